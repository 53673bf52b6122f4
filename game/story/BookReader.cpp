/*
 * Fills a StoryBook from the book XML, chapters with their scenes first and then the actors.
 * ReadXMLBook checks the resources pointer, ReadBook loads the text, and ReadBookText parses it
 * through XmlSource and lets BookFileReader walk the tree. StoryReadStopped thrown during that
 * walk becomes a false result, while chapters and actors already added stay in the book. Nothing
 * here empties the book first, so a read adds to what it holds.
 */
#include <algorithm>
#include <climits>
#include <optional>

#include "engine/base/Log.h"
#include "engine/storage/Resources.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"
#include "game/story/XmlSource.h"

namespace game {

namespace {

// A chapter whose ending comes in variants names its last scene after the number of variants:
// scene_70b is the second of two last scenes, scene_88d the fourth of four.
std::size_t LastSceneCount(const std::string& lastSceneName) {
  // back() is undefined on an empty string, so that case is answered first.
  if (lastSceneName.empty()) return 1;
  switch (lastSceneName.back()) {
    case 'd':
      return 4;
    case 'c':
      return 3;
    case 'b':
      return 2;
    default:
      return 1;
  }
}

// The list must not be empty, because the count comes from its last scene's name; GetChapter
// checks this before calling. Five scenes ending in a name with "c" give a count of 3, so indexes
// 2, 3 and 4 are marked.
void MarkLastScenes(StoryChapter& chapter) {
  auto& scenes = chapter.listStoryScene;
  // Capping at the list size keeps the subtraction below from wrapping: two scenes ending in a "d"
  // name would otherwise start at 2 - 4.
  const std::size_t count = std::min(LastSceneCount(scenes.back().nameScene), scenes.size());
  for (std::size_t i = scenes.size() - count; i < scenes.size(); ++i) scenes[i].isLast = true;
}

class BookFileReader {
 public:
  BookFileReader(XmlSource& source, StoryBook& book, const Parser::SavedChapterStatus& saved)
      : source(source), book(book), savedStatus(saved) {}

  void Read() {
    const pugi::xml_node root = source.Root();
    for (pugi::xml_node element : root.children("chapter")) {
      // The chapter is added once it is complete, so one whose read throws does not enter the
      // list.
      book.listChapter.push_back(GetChapter(element));
    }
    for (pugi::xml_node element : root.children("actor")) AddActor(element);
    engine::Log::Info("+ Number of Story chapter + " + std::to_string(book.numberOfStoryChapter));
    engine::Log::Info("+ Finished ReadXMLBook + " + std::to_string(book.listChapter.size()) +
                      " : " + std::to_string(book.dicActorsData.size()));
  }

 private:
  StoryChapter GetChapter(pugi::xml_node element) {
    StoryChapter chapter;
    chapter.sourceLine = source.LineOf(element);
    chapter.name = source.Require(element, "name");
    const std::string stateName = source.Require(element, "state");
    const ChapterStatus fileState = GlobalEnum::GetEnumType<ChapterStatus>(stateName);
    // An unknown name comes back as 5, one past Promotion, and that is what IsMember rejects.
    if (!GlobalEnum::IsMember(fileState)) {
      source.Note(element, "unknown chapter state \"" + stateName + "\"", false);
    }

    // A promotion returns before the numeric name, the saved state and the scenes are looked at,
    // so its name need not be a number and it is not counted.
    if (fileState == ChapterStatus::Promotion) {
      chapter.state = ChapterStatus::Promotion;
      chapter.linkgp = source.Require(source.RequireChild(element, "linkgp"), "url");
      chapter.linkios = source.Require(source.RequireChild(element, "linkios"), "url");
      return chapter;
    }

    const std::int32_t number = source.RequireInt(element, "name");
    // Saved states are looked up by the chapter's name less one, not by its place in the list:
    // chapter "3" asks for index 2. An empty function would throw when called, and INT_MIN - 1
    // would overflow, so both give -1 and the file's state holds.
    const int saved = savedStatus && number > INT_MIN ? savedStatus(number - 1) : -1;
    // A state the player has reached wins over the one the file starts with.
    chapter.state = saved >= 0 ? static_cast<ChapterStatus>(saved) : fileState;

    for (pugi::xml_node sceneElement : element.children("scene")) {
      StoryScene scene;
      scene.sourceLine = source.LineOf(sceneElement);
      scene.nameChapter = chapter.name;
      scene.nameScene = source.Require(sceneElement, "name");
      scene.numOfCharacter = source.RequireInt(sceneElement, "numOfCharacter");
      chapter.listStoryScene.push_back(std::move(scene));
    }

    // The file's state decides here, not the saved one, so the player's progress never changes the
    // count.
    if (fileState != ChapterStatus::End) {
      ++book.numberOfStoryChapter;
      if (chapter.listStoryScene.empty()) {
        source.Note(element, "chapter " + chapter.name + " has no scene", true);
      } else {
        MarkLastScenes(chapter);
      }
    }
    return chapter;
  }

  void AddActor(pugi::xml_node element) {
    std::string name = source.Require(element, "name");
    std::string texture = source.Require(element, "texture");
    const std::int32_t isRigged = source.RequireInt(element, "isRigged");
    // try_emplace leaves an existing entry untouched and reports false. The name is copied rather
    // than moved because the note below still needs it.
    const bool added =
        book.dicActorsData.try_emplace(name, ActorData(name, std::move(texture), isRigged)).second;
    if (!added)
      source.Note(element, "actor \"" + name + "\" is listed twice; the first counts", true);
  }

  XmlSource& source;
  StoryBook& book;
  const Parser::SavedChapterStatus& savedStatus;
};

}  // namespace

void Parser::ReadXMLBook(StoryBook& book, const engine::Resources* resources,
                         const SavedChapterStatus& savedStatus) {
  if (resources == nullptr) {
    engine::Log::Error("ReadXMLBook: no resources to read the story book from");
    return;
  }
  ReadBook(book, *resources, savedStatus);
}

bool Parser::ReadBook(StoryBook& book, const engine::Resources& resources,
                      const SavedChapterStatus& savedStatus, StoryProblems* problems) {
  const std::optional<std::string> text = resources.ReadText(kBookPath);
  if (!text) {
    XmlSource::ReportMissingFile(kBookPath, problems);
    return false;
  }
  // ReadBookText only views the text, so the string has to live until it returns, as this local
  // does.
  return ReadBookText(book, *text, kBookPath, savedStatus, problems);
}

bool Parser::ReadBookText(StoryBook& book, std::string_view text, std::string_view path,
                          const SavedChapterStatus& savedStatus, StoryProblems* problems) {
  XmlSource source(path, text, problems);
  if (!source.Parse()) return false;
  try {
    BookFileReader(source, book, savedStatus).Read();
    return true;
  } catch (const StoryReadStopped&) {
    return false;
  }
}

}  // namespace game
