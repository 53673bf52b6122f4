// The story that ships with the game, as the build cooked it. The story checker reads it as
// the game would and must find nothing; past what it checks, a translation must keep the
// speakers, actions and answers of the English original, the story must end on the text the
// director knows its end by, and branch targets must stay in their chapter or lead into the
// next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/checker/LanguageFiles.h"
#include "app/checker/StoryChecker.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/localisation/InterfaceTexts.h"
#include "game/story/Choices.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path kResources = AMOURETTE_RESOURCES_DIR;
const fs::path kStoryFolder = kResources / "XML";
const char* const kOriginal = "_usa";
// Languages that must have every scene; others may be partly translated. The checker holds
// every language with a language file to that.
const std::vector<std::string> kCompleteLanguages = {"_usa", "_fr", "_ar", "_ir"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

StoryBook ReadBook() {
  StoryBook book;
  engine::LogCapture quiet;
  Parser::ReadBookText(book, ReadFile(kStoryFolder / "StoryBook.xml"), "XML/StoryBook",
                       [](int) { return -1; });
  return book;
}

// Languages that have at least one scene folder.
std::vector<std::string> SceneLanguages(const StoryBook& book) {
  std::set<std::string> languages;
  for (const StoryChapter& chapter : book.listChapter) {
    const fs::path folder = kStoryFolder / chapter.name;
    if (!fs::is_directory(folder)) continue;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_directory()) languages.insert(entry.path().filename().string());
    }
  }
  return {languages.begin(), languages.end()};
}

std::string ActionsText(const std::vector<ActionStory>& actions) {
  std::string text;
  for (const ActionStory& action : actions) {
    text += "[" + action.function;
    for (const std::string& parameter : action.listParameter) text += "_" + parameter;
    text += "]";
  }
  return text;
}

void DescribeLine(std::ostream& out, const Line& line) {
  out << line.actor << " " << static_cast<int>(line.emotion) << " " << ActionsText(line.actions)
      << "\n";
}

// Everything about a scene except its words: what a translation must keep.
std::string Shape(const StoryScene& scene) {
  std::ostringstream out;
  for (const auto& item : scene.listStoryItems) {
    out << "item " << static_cast<int>(item->type) << "\n";
    if (const auto* lines = dynamic_cast<const StoryLine*>(item.get())) {
      for (const Line& line : lines->listLines) DescribeLine(out, line);
    } else if (const auto* choices = dynamic_cast<const Choices*>(item.get())) {
      if (choices->question) DescribeLine(out, *choices->question);
      for (const Answer& answer : choices->listAnswers) {
        out << "answer " << answer.tex << " " << answer.idResponse << " "
            << ActionsText(answer.actions) << "\n";
      }
      for (const Response& response : choices->listResponses) {
        out << "response\n";
        for (const Line& line : response.listLines) DescribeLine(out, line);
      }
    }
  }
  return out.str();
}

std::vector<const Line*> AllLines(const StoryScene& scene) {
  std::vector<const Line*> lines;
  for (const auto& item : scene.listStoryItems) {
    if (const auto* run = dynamic_cast<const StoryLine*>(item.get())) {
      for (const Line& line : run->listLines) lines.push_back(&line);
    } else if (const auto* choices = dynamic_cast<const Choices*>(item.get())) {
      if (choices->question) lines.push_back(&*choices->question);
      for (const Response& response : choices->listResponses) {
        for (const Line& line : response.listLines) lines.push_back(&line);
      }
    }
  }
  return lines;
}

std::vector<const std::vector<ActionStory>*> AllActionLists(const StoryScene& scene) {
  std::vector<const std::vector<ActionStory>*> lists;
  for (const Line* line : AllLines(scene)) lists.push_back(&line->actions);
  for (const auto& item : scene.listStoryItems) {
    if (const auto* choices = dynamic_cast<const Choices*>(item.get())) {
      for (const Answer& answer : choices->listAnswers) lists.push_back(&answer.actions);
    }
  }
  return lists;
}

// Every scene of the book read in one language; scenes without a file are left empty.
struct ReadLanguage {
  StoryBook book;
  std::map<std::string, std::string> shapes;  // scene name -> shape
  std::string lastLineOfStory;                // of the last story chapter's last scene
};

ReadLanguage ReadAllScenes(const std::string& language) {
  engine::World world;  // the reads' values belong to a world
  ReadLanguage result{ReadBook(), {}, {}};
  for (StoryChapter& chapter : result.book.listChapter) {
    for (StoryScene& scene : chapter.listStoryScene) {
      const fs::path file = kStoryFolder / chapter.name / language / (scene.nameScene + ".xml");
      if (!fs::exists(file)) continue;
      engine::LogCapture quiet;
      Parser::ReadSceneText(scene, ReadFile(file), Parser::ScenePath(scene, language));
      result.shapes[scene.nameScene] = Shape(scene);
    }
  }
  const StoryChapter& last = result.book.listChapter[result.book.numberOfStoryChapter - 1];
  const std::vector<const Line*> lines = AllLines(last.listStoryScene.back());
  if (!lines.empty()) result.lastLineOfStory = lines.back()->textLine;
  return result;
}

std::string Describe(const checker::CheckReport& report) {
  std::string text;
  for (const checker::Problem& p : report.Problems()) {
    text += report.FileOf(p.resource) + ":" + std::to_string(p.line) + ": " + p.message + "\n";
  }
  return text;
}

TEST(BundledStory, PassesTheCheckerWithEveryCompleteLanguage) {
  auto shared = std::make_shared<engine::Resources>();
  engine::Resources& resources = *shared;
  resources.AddFolder(kResources);
  const checker::CheckReport report = checker::CheckStory(shared);
  EXPECT_TRUE(report.Clean()) << Describe(report);
  EXPECT_GE(report.chapters, 8);
  const std::set<std::string> languageFiles = checker::LanguageFileCodes(resources);
  for (const std::string& language : kCompleteLanguages) {
    EXPECT_TRUE(language == kOriginal || languageFiles.contains(language)) << language;
  }
}

TEST(BundledStory, EveryCompleteLanguageEndsOnTheTextTheDirectorKnowsTheEndBy) {
  for (const std::string& language : kCompleteLanguages) {
    // The scene director recognises the end of the story by this exact text, in every
    // language, so translators must leave it as it is.
    EXPECT_EQ(ReadAllScenes(language).lastLineOfStory, "THE END !!!") << language;
  }
}

TEST(BundledStory, TranslationsKeepSpeakersActionsAndAnswersOfTheOriginal) {
  const ReadLanguage original = ReadAllScenes(kOriginal);
  for (const std::string& language : SceneLanguages(original.book)) {
    if (language == kOriginal) continue;
    const ReadLanguage translated = ReadAllScenes(language);
    for (const auto& [scene, shape] : translated.shapes) {
      EXPECT_EQ(shape, original.shapes.at(scene)) << language << " " << scene;
    }
  }
}

TEST(BundledStory, BranchTargetsStayInTheirChapterOrLeadIntoTheNext) {
  // A target is a scene of its own chapter, or the next chapter's opening it leads into
  // (the chapter then ends), or "Check", which hands the choice to the game's rules.
  const ReadLanguage read = ReadAllScenes(kOriginal);
  const auto& chapters = read.book.listChapter;
  for (size_t c = 0; c < chapters.size(); ++c) {
    std::set<std::string> reachable;
    for (size_t k = c; k < std::min(c + 2, chapters.size()); ++k) {
      for (const StoryScene& scene : chapters[k].listStoryScene) reachable.insert(scene.nameScene);
    }
    for (const StoryScene& scene : chapters[c].listStoryScene) {
      for (const auto* actions : AllActionLists(scene)) {
        for (const ActionStory& action : *actions) {
          if (action.function != "NextScene") continue;
          ASSERT_EQ(action.listParameter.size(), 1u) << scene.nameScene;
          const std::string& target = action.listParameter[0];
          EXPECT_TRUE(target == "Check" || reachable.contains("scene_" + target))
              << scene.nameScene << " leads to " << target;
        }
      }
    }
  }
}

TEST(BundledStory, LanguageFilesNameTheirEntriesInTheOrderOfTheInterfaceTexts) {
  // The game reads the entries by position; their names are how a translator sees that none
  // is missing or out of place.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kStoryFolder / "Language")) {
    SCOPED_TRACE(entry.path().filename().string());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(entry.path().c_str()));
    std::vector<std::string> names;
    for (const pugi::xml_node node : document.document_element().children()) {
      if (node.type() == pugi::node_element) names.emplace_back(node.name());
    }
    std::vector<std::string> expected;
    for (const InterfaceText& text : kInterfaceTexts) expected.emplace_back(text.name);
    EXPECT_EQ(names, expected);
    ++files;
  }
  EXPECT_GE(files, static_cast<int>(kCompleteLanguages.size()));
}

}  // namespace
}  // namespace game
