/*
 * Runs the whole story check in one pass over a world set up for it. The book is read first,
 * because its chapters and actors steer the scene checks; each scene is then read once for each
 * language, and its branches are kept so that reachability can be worked out when all scenes are
 * in. Language files are checked even if the book is missing. The suffixes for missing pictures
 * come last, when no check can add another use.
 */
#include "app/checker/StoryChecker.h"

#include <map>
#include <set>

#include "app/checker/BookChecks.h"
#include "app/checker/Branches.h"
#include "app/checker/FileShape.h"
#include "app/checker/LanguageFiles.h"
#include "app/checker/ResourceFiles.h"
#include "app/checker/SceneChecks.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"
#include "game/story/StoryFolder.h"

namespace game::checker {
namespace {

// The language the game starts in when none is chosen: its scenes are always needed.
constexpr const char* kDefaultLanguage = "_usa";

// End and Promotion chapters take no part in the scene checks: folder listing, scene reading and
// reachability all use this same test and must agree on it.
bool IsStoryChapter(const StoryChapter& chapter) {
  return chapter.state != ChapterStatus::End && chapter.state != ChapterStatus::Promotion;
}

class StoryCheck {
 public:
  StoryCheck(const engine::Resources& resources, CheckReport& report)
      : resources(resources), pictures(resources), context{book, pictures, report, {}} {}

  void Run() {
    const bool haveBook = ReadBook();
    const std::set<std::string> languageFiles = LanguageFileCodes(resources);
    if (haveBook) {
      for (const StoryChapter& chapter : book.listChapter) {
        for (const StoryScene& scene : chapter.listStoryScene) {
          // Names are gathered from all chapters, also those whose scenes are not checked, and
          // before the context is passed to any check.
          context.sceneNames.insert(scene.nameScene);
        }
      }
      CheckBookContent(std::string(Parser::kBookPath), context);
      // A language the game does not offer cannot be chosen, so its scenes are not needed.
      std::set<std::string> needed = {kDefaultLanguage};
      for (const std::string& code : languageFiles) {
        if (GlobalVariables::IsLanguageCode(code)) needed.insert(code);
      }
      CheckScenes(needed);
    }
    for (const std::string& code : languageFiles) {
      // Codes the game does not offer are included here, since reporting them is part of this
      // check.
      CheckLanguageFile(resources, code, context.report);
    }
    pictures.FinishReports(context.report);
  }

 private:
  bool ReadBook() {
    const std::string resource(Parser::kBookPath);
    const std::optional<ResourceFile> read = ReadResourceFile(resources, resource);
    if (!read) {
      context.report.Add(resource, 0, "the story book is missing");
      return false;
    }
    context.report.SetFile(resource, read->file);
    StoryProblems problems;
    Parser::ReadBookText(
        book, read->text, resource, [](int) { return -1; }, &problems);
    // Problems in the text do not stop the run: the later checks go on with whatever the reader
    // could fill in.
    context.report.Take(problems);
    // A second parse of the same text, for the shape check alone. It gets no problem list, because
    // the reader's problems have already been taken over.
    XmlSource source(resource, read->text, nullptr);
    if (source.Parse()) CheckBookShape(source, context.report);
    return true;
  }

  // Languages with scene folders of their own are checked too, even without a language file;
  // the default language comes first, as the one the others are translated from.
  std::vector<std::string> SceneLanguages(const std::set<std::string>& needed) const {
    std::set<std::string> found = needed;
    for (const StoryChapter& chapter : book.listChapter) {
      if (!IsStoryChapter(chapter)) continue;
      const auto folders = ListResourceFolder(resources, "XML/" + chapter.name, true);
      // Each subfolder of a chapter counts as a language, whether or not the game offers that
      // code.
      found.insert(folders.begin(), folders.end());
    }
    std::vector<std::string> languages = {kDefaultLanguage};
    for (const std::string& language : found) {
      if (language != kDefaultLanguage) languages.push_back(language);
    }
    return languages;
  }

  void CheckScenes(const std::set<std::string>& needed) {
    const std::vector<std::string> languages = SceneLanguages(needed);
    std::map<std::string, BranchMap> branches;  // by language
    for (const StoryChapter& chapter : book.listChapter) {
      if (!IsStoryChapter(chapter)) continue;
      ++context.report.chapters;
      for (const StoryScene& scene : chapter.listStoryScene) {
        ++context.report.scenes;
        for (const std::string& language : languages) {
          // Indexing creates the language's map even if none of its scenes has a file, so the
          // number of maps equals the number of languages that CheckReachable compares with.
          CheckScene(scene, language, needed.contains(language), branches[language]);
        }
      }
    }
    context.report.languages = static_cast<int>(languages.size());
    CheckReachable(branches);
  }

  void CheckScene(const StoryScene& listed, const std::string& language, bool needed,
                  BranchMap& branches) {
    // Each language fills a fresh scene, so items of one never mix with another's and the book's
    // entry stays untouched. The names must be set before ScenePath is asked for the path.
    StoryScene scene;
    scene.nameChapter = listed.nameChapter;
    scene.nameScene = listed.nameScene;
    scene.isLast = listed.isLast;
    const std::string resource = Parser::ScenePath(scene, language);
    const std::optional<ResourceFile> read = ReadResourceFile(resources, resource);
    if (!read) {
      // Only needed languages must be complete. For one known just by its folders, a scene without
      // a file is skipped without a report and has no entry in its branch map.
      if (needed) {
        context.report.Add(std::string(Parser::kBookPath), listed.sourceLine,
                           scene.nameScene + " has no file in " + language + " (" + resource + ")");
      }
      return;
    }
    // Counted for each language: two scenes with files in three languages add 2 to scenes and 6 to
    // sceneFiles.
    ++context.report.sceneFiles;
    context.report.SetFile(resource, read->file);
    StoryProblems problems;
    Parser::ReadSceneText(scene, read->text, resource, &problems);
    context.report.Take(problems);
    XmlSource source(resource, read->text, nullptr);
    if (source.Parse()) CheckSceneShape(source, context.report);
    CheckSceneContent(scene, resource, language, context);
    branches[scene.nameScene] = BranchesOf(scene);
  }

  void CheckReachable(const std::map<std::string, BranchMap>& branches) {
    for (std::size_t c = 0; c < book.listChapter.size(); ++c) {
      const StoryChapter& chapter = book.listChapter[c];
      if (!IsStoryChapter(chapter)) continue;
      // Collecting the languages by scene gives one message for each unreachable scene instead of
      // one for each language, in the order of the book.
      std::map<std::size_t, std::vector<std::string>> unreachableIn;  // scene index: languages
      for (const auto& [language, map] : branches) {
        const std::vector<bool> reached = ReachableScenes(book, c, map);
        // Each index is used below to pick the scene from the chapter without a range check, so
        // the flags must match listStoryScene one for one.
        for (std::size_t s = 0; s < reached.size(); ++s) {
          if (!reached[s]) unreachableIn[s].push_back(language);
        }
      }
      for (const auto& [s, languages] : unreachableIn) {
        const StoryScene& scene = chapter.listStoryScene[s];
        std::string message =
            scene.nameScene + " cannot be reached from the start of chapter " + chapter.name;
        // Languages are named only when they differ: with three checked, a scene unreachable in
        // "_usa" alone ends in " in _usa", while one unreachable in all three has no list.
        if (languages.size() < branches.size()) {
          message += " in";
          for (const std::string& language : languages) message += " " + language;
        }
        context.report.Add(std::string(Parser::kBookPath), scene.sourceLine, message);
      }
    }
  }

  const engine::Resources& resources;
  StoryBook book;
  Pictures pictures;
  // Declared last because it is built from book and pictures, and members are initialised in the
  // order of declaration.
  CheckContext context;
};

}  // namespace

CheckReport CheckStory(std::shared_ptr<engine::Resources> resources) {
  // The reader's log lines say what the report says, in the game's words; keep them out.
  engine::LogCapture quiet;
  // The story is read from the folders the game would read it from.
  KeepStoryTogether(*resources);
  // The game's reads and picture lookups run in a world of their own, on these resources.
  engine::World world;
  world.SetResources(resources);
  // Must stay in scope until Run returns, since the picture lookups use the current world. Being
  // declared after the world, it is left before the world is destroyed.
  engine::World::Scope entered(world);
  CheckReport report;
  StoryCheck(*resources, report).Run();
  return report;
}

}  // namespace game::checker
