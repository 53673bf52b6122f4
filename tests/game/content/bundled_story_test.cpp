// The story that ships with the game, read by the game's own reader straight from assets/.
// Catches what breaks when authors and translators edit it: a file that does not read
// cleanly, an actor the book does not know, a translation whose actions, speakers or
// answers drift from the English original, a branch target that leads nowhere.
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

#include "engine/base/Log.h"
#include "game/story/Choices.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path kStoryFolder = fs::path(AMOURETTE_SOURCE_DIR) / "assets" / "story";
const char* const kOriginal = "_usa";
// Languages that must have every scene; others may be partly translated.
const std::vector<std::string> kCompleteLanguages = {"_usa", "_fr", "_ar", "_ir"};

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Describe(const StoryProblems& problems) {
  std::string text;
  for (const StoryProblem& p : problems.List()) {
    text += p.path + ":" + std::to_string(p.line) + ": " + p.message + "\n";
  }
  return text;
}

StoryBook ReadBook() {
  StoryBook book;
  StoryProblems problems;
  const bool complete = Parser::ReadBookText(
      book, ReadFile(kStoryFolder / "StoryBook.xml"), "XML/StoryBook", [](int) { return -1; },
      &problems);
  EXPECT_TRUE(complete && problems.Empty()) << Describe(problems);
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
  ReadLanguage result{ReadBook(), {}, {}};
  for (StoryChapter& chapter : result.book.listChapter) {
    for (StoryScene& scene : chapter.listStoryScene) {
      const fs::path file = kStoryFolder / chapter.name / language / (scene.nameScene + ".xml");
      if (!fs::exists(file)) continue;
      engine::LogCapture log;
      StoryProblems problems;
      const std::string path = Parser::ScenePath(scene, language);
      EXPECT_TRUE(Parser::ReadSceneText(scene, ReadFile(file), path, &problems) && problems.Empty())
          << Describe(problems);
      for (const std::string& error : log.Errors()) {
        // Actions without parameters are reported by design; nothing else may be.
        EXPECT_EQ(error.rfind("Action bez parametara: ", 0), 0u) << path << ": " << error;
      }
      for (const Line* line : AllLines(scene)) {
        EXPECT_TRUE(result.book.dicActorsData.contains(line->actor))
            << path << ": unknown actor " << line->actor;
      }
      result.shapes[scene.nameScene] = Shape(scene);
    }
  }
  const StoryChapter& last = result.book.listChapter[result.book.numberOfStoryChapter - 1];
  const std::vector<const Line*> lines = AllLines(last.listStoryScene.back());
  if (!lines.empty()) result.lastLineOfStory = lines.back()->textLine;
  return result;
}

TEST(BundledStory, BookHasNumberedChaptersThenAnEndEntry) {
  const StoryBook book = ReadBook();
  ASSERT_GE(book.numberOfStoryChapter, 8);
  for (int i = 0; i < book.numberOfStoryChapter; ++i) {
    EXPECT_EQ(book.listChapter[i].name, std::to_string(i + 1));
    EXPECT_FALSE(book.listChapter[i].listStoryScene.empty()) << "chapter " << i + 1;
  }
  ASSERT_GT(book.listChapter.size(), static_cast<size_t>(book.numberOfStoryChapter));
  EXPECT_EQ(book.listChapter[book.numberOfStoryChapter].state, ChapterStatus::End);
}

TEST(BundledStory, EveryLanguageReadsCleanlyAndCompleteOnesHaveEveryScene) {
  const std::vector<std::string> languages = SceneLanguages(ReadBook());
  for (const std::string& complete : kCompleteLanguages) {
    EXPECT_NE(std::find(languages.begin(), languages.end(), complete), languages.end()) << complete;
  }
  for (const std::string& language : languages) {
    SCOPED_TRACE(language);
    const ReadLanguage read = ReadAllScenes(language);
    if (std::find(kCompleteLanguages.begin(), kCompleteLanguages.end(), language) ==
        kCompleteLanguages.end()) {
      continue;
    }
    for (const StoryChapter& chapter : read.book.listChapter) {
      for (const StoryScene& scene : chapter.listStoryScene) {
        EXPECT_TRUE(read.shapes.contains(scene.nameScene)) << "missing " << scene.nameScene;
      }
    }
    // The scene director recognises the end of the story by this exact text, in every
    // language, so translators must leave it as it is.
    EXPECT_EQ(read.lastLineOfStory, "THE END !!!");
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

TEST(BundledStory, BranchTargetsNameAScene) {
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

TEST(BundledStory, LanguageFilesHoldAllInterfaceTexts) {
  int files = 0;
  for (const auto& entry : fs::directory_iterator(kStoryFolder / "Language")) {
    SCOPED_TRACE(entry.path().filename().string());
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(entry.path().c_str()));
    int entries = 0;
    for (const pugi::xml_node node : document.document_element().children()) {
      if (node.type() == pugi::node_element) ++entries;
    }
    EXPECT_EQ(entries, 34);
    ++files;
  }
  EXPECT_GE(files, static_cast<int>(kCompleteLanguages.size()));
}

}  // namespace
}  // namespace game
