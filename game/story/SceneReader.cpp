/*
 * Turns a scene file into the story items of a StoryScene. ReadScene and ReadSceneText both begin
 * with BeginScene, which refuses a scene that already holds items and resets the shared Values;
 * ReadSceneItems then parses the text and SceneFileReader builds the items. The scene name and
 * item counter in Values go into the analytics actions, so BeginScene has to run before any item
 * is built. A last scene that was read through also gets the end-of-chapter actions on its first
 * line. A stopped read leaves the items added so far in the scene.
 */
#include <optional>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"
#include "game/story/XmlSource.h"

namespace game {

Parser::Values& Parser::Current() { return engine::World::Current().State().Get<Values>(); }

namespace {

// The parentheses matter: with braces this would be a string of two characters instead of fifty
// dashes.
const std::string kSeparator(50, '-');

class SceneFileReader {
 public:
  explicit SceneFileReader(XmlSource& source) : source(source), read(Parser::Current()) {}

  // Adds the scene's items in file order. False when an unknown kind stopped the read.
  bool ReadItems(StoryScene& scene) {
    // Only direct children of the root are visited. Responses are storyItem elements too, but they
    // sit inside a choices item and are read by GetChoices.
    for (pugi::xml_node element : source.Root().children("storyItem")) {
      const std::string typeName = source.Require(element, "type");
      std::unique_ptr<StoryItem> item;
      switch (GlobalEnum::GetEnumType<StoryItemType>(typeName)) {
        case StoryItemType::Narator:
          item = GetNarator(element);
          break;
        case StoryItemType::StoryLine:
          item = GetStoryLine(element);
          break;
        case StoryItemType::Choices:
          item = GetChoices(element);
          break;
        case StoryItemType::ChoicesHairClothes:
          item = GetChoices(element);
          // GetChoices builds an item of kind Choices, so the kind is replaced afterwards.
          // AttachEndOfChapterActions relies on the difference.
          item->type = StoryItemType::ChoicesHairClothes;
          break;
        case StoryItemType::TheEnd:
          engine::Log::Info("Preskacemo THE END, sekciju, ipak nam nije potrebna");
          // Skips both the push and the counter, so this element leaves no gap in the item
          // numbers.
          continue;
        // Unknown names arrive here as 6, the number of member names. Response arrives here too:
        // it is a known name, but no item of its own at this level.
        default:
          engine::Log::Error("Nije ni jedan od tipova: " + typeName);
          source.Fail(element, "unknown story item type \"" + typeName + "\"");
      }
      scene.listStoryItems.push_back(std::move(item));
      // Counted after the item is built, so the analytics action inside it carries the zero-based
      // position: the third item kept gets 2.
      ++read.storyItemNum;
    }
    return true;
  }

 private:
  Line GetLine(pugi::xml_node element) {
    Line line;
    line.sourceLine = source.LineOf(element);
    line.actor = source.Require(element, "actor");
    line.textLine = XmlSource::InnerText(element);
    const std::string emotionName = source.Require(element, "emotion");
    line.emotion = GlobalEnum::GetEnumType<ActorEmotion>(emotionName);
    if (!GlobalEnum::IsMember(line.emotion)) {
      source.Note(element, "unknown emotion \"" + emotionName + "\"", false);
    }
    line.actions = GetActions(element);
    // Narration, story lines, questions and responses all pass through here and are counted;
    // answer texts are read by GetAnswer and are not.
    read.test_sceneNumWord += Parser::CountWords(line.textLine);
    return line;
  }

  Answer GetAnswer(pugi::xml_node element) {
    Answer answer;
    answer.sourceLine = source.LineOf(element);
    answer.tex = source.Require(element, "tex");
    answer.idResponse = source.RequireInt(element, "idResponse");
    answer.textAnswer = XmlSource::InnerText(element);
    answer.actions = GetActions(element);
    return answer;
  }

  Response GetResponse(pugi::xml_node element) {
    Response response;
    response.index = source.RequireInt(element, "index");
    for (pugi::xml_node lineElement : element.children("line")) {
      response.listLines.push_back(GetLine(lineElement));
    }
    return response;
  }

  std::unique_ptr<Narator> GetNarator(pugi::xml_node element) {
    auto item = std::make_unique<Narator>();
    ReadLines(*item, element);
    engine::Log::Info("\t+ Finished Narator + " + std::to_string(item->listLines.size()));
    return item;
  }

  std::unique_ptr<StoryLine> GetStoryLine(pugi::xml_node element) {
    auto item = std::make_unique<StoryLine>();
    ReadLines(*item, element);
    engine::Log::Info("\t+ Finished StoryLine + " + std::to_string(item->listLines.size()));
    return item;
  }

  std::unique_ptr<Choices> GetChoices(pugi::xml_node element) {
    auto item = std::make_unique<Choices>();
    // Without its question the item cannot be asked: the reader says so, and the director
    // passes it over when it is reached.
    if (pugi::xml_node question = element.child("question")) {
      item->question = GetLine(question);
      // Added behind the question's own actions, so it runs after them.
      item->question->actions.push_back(AnalyticsAction());
    } else {
      source.Report(element, std::string(element.name()) + " has no question element");
    }
    // Responses first, so that answers can be checked whatever the order in the file.
    for (pugi::xml_node child : element.children("storyItem")) {
      item->listResponses.push_back(GetResponse(child));
    }
    for (pugi::xml_node child : element.children("answer")) {
      item->listAnswers.push_back(GetAnswer(child));
      const std::int32_t id = item->listAnswers.back().idResponse;
      // With two responses the ids 0 and 1 are good and 2 is noted. The answer is already in the
      // list by then, and Choices::GetResponse gives none for such an id.
      if (id < 0 || static_cast<std::size_t>(id) >= item->listResponses.size()) {
        engine::Log::Error("Ne postoji responese: " + std::to_string(id));
        source.Note(child,
                    "answer leads to response " + std::to_string(id) + ", which does not exist",
                    false);
      }
    }
    engine::Log::Info("\t+ Finished Choices + " + std::to_string(item->listAnswers.size()) + " : " +
                      std::to_string(item->listResponses.size()));
    return item;
  }

  // Serves narrator items as well, since a Narator is also a StoryLine.
  void ReadLines(StoryLine& item, pugi::xml_node element) {
    for (pugi::xml_node lineElement : element.children("line")) {
      item.listLines.push_back(GetLine(lineElement));
    }
    if (item.listLines.empty()) {
      source.Note(element, "story item has no line", true);
      return;
    }
    // Only the first line carries the analytics action, so it belongs to the item and not to each
    // line. front() needs a line, hence the return above.
    item.listLines.front().actions.push_back(AnalyticsAction());
  }

  // Several actions in one attribute are separated by "#"; empty pieces are kept.
  std::vector<ActionStory> GetActions(pugi::xml_node element) {
    std::vector<ActionStory> actions;
    const pugi::xml_attribute attribute = element.attribute("action");
    if (!attribute) return actions;
    std::string_view rest = attribute.value();
    // Each turn takes the text up to the next "#", or the whole rest when there is none. "A##B"
    // gives "A", an empty piece and "B"; an empty attribute gives one empty piece, whereas a
    // missing attribute gave no action at all.
    while (true) {
      const std::size_t end = rest.find('#');
      const std::string_view piece = rest.substr(0, end);
      actions.emplace_back(piece);
      if (piece.empty()) source.Note(element, "empty action", false);
      if (end == std::string_view::npos) break;
      rest.remove_prefix(end + 1);
    }
    return actions;
  }

  // Uses the counter as it stands while the item is being built: the second item of scene_70b
  // gives "AnalitcStoryItem_70b_1".
  ActionStory AnalyticsAction() const {
    return ActionStory("AnalitcStoryItem_" + read.sceneName + "_" +
                       std::to_string(read.storyItemNum));
  }

  XmlSource& source;
  Parser::Values& read;  // the values of the read in progress
};

// The first line a player sees in a last scene carries the end-of-chapter actions.
void AttachEndOfChapterActions(StoryScene& scene, XmlSource& source) {
  if (scene.listStoryItems.empty()) {
    source.Note(source.Root(), "last scene has no story item for the end-of-chapter actions", true);
    return;
  }
  StoryItem& first = *scene.listStoryItems.front();
  Line* line = nullptr;
  auto* lines = dynamic_cast<StoryLine*>(&first);
  auto* choices = dynamic_cast<Choices*>(&first);
  // The class alone does not settle the kind: a hair or clothes choice is also a Choices object,
  // and a Response is also a StoryLine. The type field is therefore checked as well.
  if (lines != nullptr &&
      (first.type == StoryItemType::Narator || first.type == StoryItemType::StoryLine)) {
    if (!lines->listLines.empty()) line = &lines->listLines.front();
  } else if (choices != nullptr && first.type == StoryItemType::Choices) {
    // May be null when the question element was absent; the check below handles that together with
    // an item without lines.
    line = choices->GetQuestion();
  } else {
    engine::Log::Error("Nije ni jedan od tipova: " + GlobalEnum::GetEnumName(first.type));
    source.Note(source.Root(),
                "a last scene cannot open with a " + GlobalEnum::GetEnumName(first.type) + " item",
                false);
    return;
  }
  if (line == nullptr) {
    source.Note(source.Root(), "last scene has no first line for the end-of-chapter actions", true);
    return;
  }
  // Both go behind the actions already on the line, the analytics action included. For scene_70b
  // of chapter 5 they are "LoadFBVideo_70b" and "Finished_5". The name comes from the shared
  // Values, so this must run before another scene is begun.
  line->actions.emplace_back("LoadFBVideo_" + Parser::sceneName());
  line->actions.emplace_back("Finished_" + scene.nameChapter);
}

}  // namespace

std::string Parser::ScenePath(const StoryScene& scene, std::string_view language) {
  return "XML/" + scene.nameChapter + "/" + std::string(language) + "/" + scene.nameScene;
}

void Parser::ReadXMLScene(StoryScene& tempScene, const engine::Resources* resources,
                          std::string_view language) {
  if (resources == nullptr) {
    engine::Log::Error("ReadXMLScene: no resources to read " + tempScene.nameScene + " from");
    return;
  }
  ReadScene(tempScene, *resources, language);
}

bool Parser::BeginScene(const StoryScene& scene) {
  // Items are appended, so a second read would double them. StoryBook::ClearAllStoryItems empties
  // the scenes when they are to be read again.
  if (!scene.listStoryItems.empty()) {
    engine::Log::Error("lista je puna " + std::to_string(scene.listStoryItems.size()));
    return false;
  }
  test_sceneNumWord() = 0;
  storyItemNum() = 0;
  // Drops the six characters of "scene_", so "scene_70b" becomes "70b". Only the length is
  // checked, not the prefix; a shorter name gives an empty string, where substr(6) would throw.
  sceneName() = scene.nameScene.size() > 6 ? scene.nameScene.substr(6) : std::string();
  engine::Log::Info("---------- parsiramo : " + scene.nameScene);
  return true;
}

bool Parser::ReadScene(StoryScene& scene, const engine::Resources& resources,
                       std::string_view language, StoryProblems* problems) {
  // Runs before the file is looked up, so the shared Values are reset even when the file turns out
  // to be missing.
  if (!BeginScene(scene)) return false;
  const std::string path = ScenePath(scene, language);
  const std::optional<std::string> text = resources.ReadText(path);
  if (!text) {
    XmlSource::ReportMissingFile(path, problems);
    return false;
  }
  return ReadSceneItems(scene, *text, path, problems);
}

bool Parser::ReadSceneText(StoryScene& scene, std::string_view text, std::string_view path,
                           StoryProblems* problems) {
  if (!BeginScene(scene)) return false;
  return ReadSceneItems(scene, text, path, problems);
}

bool Parser::ReadSceneItems(StoryScene& scene, std::string_view text, std::string_view path,
                            StoryProblems* problems) {
  XmlSource source(path, text, problems);
  if (!source.Parse()) return false;
  try {
    if (!SceneFileReader(source).ReadItems(scene)) return false;
  } catch (const StoryReadStopped&) {
    return false;
  }
  engine::Log::Info("+ Finished ReadXMLScene + " + std::to_string(scene.listStoryItems.size()));
  engine::Log::Info(kSeparator);
  engine::Log::Info("--------------------   " + sceneName() + "   ---------------");
  engine::Log::Info(kSeparator);
  engine::Log::Info("+ Num of words = " + std::to_string(test_sceneNumWord()));
  // Reached only after a full read, so a last scene whose read stopped gets no end-of-chapter
  // actions.
  if (scene.isLast) AttachEndOfChapterActions(scene, source);
  return true;
}

}  // namespace game
