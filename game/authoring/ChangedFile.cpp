/*
 * Turns a path on disk into a ChangedFile, then test-reads its content before anything is applied.
 * ClassifyChange finds the resource path below one of the resource folders and picks the kind from
 * its parts; ProblemOf uses that kind to choose a reader and returns the first problem as text,
 * where empty means the file reads. Story readers fill local objects that are thrown away, so the
 * book being played is not touched.
 */
#include "game/authoring/ChangedFile.h"

#include <system_error>
#include <vector>

#include "engine/anim/ControllerParser.h"
#include "engine/scene/SceneCheck.h"
#include "engine/storage/Resources.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"
#include "game/story/XmlSource.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Keeps empty parts, so "XML//x" gives three. A path without a slash gives one part, so the result
// is never empty and parts[0] can be read without a check.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    parts.push_back(path.substr(start, slash - start));
  parts.push_back(path.substr(start));
  return parts;
}

// "FILE:LINE: message" with the file an author edits in place of the resource path.
std::string Located(const ChangedFile& changed, int line, const std::string& message) {
  return changed.file.string() + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

// A reader may fail without listing a problem. The text must still not be empty then, because
// callers take an empty string as success.
std::string FirstProblem(const ChangedFile& changed, const StoryProblems& problems) {
  if (problems.Empty()) return Located(changed, 0, "does not read to its end");
  const StoryProblem& first = problems.List().front();
  return Located(changed, first.line, first.message);
}

std::string SceneProblem(const ChangedFile& changed, const std::string& text) {
  StoryScene scene;
  scene.nameChapter = changed.chapter;
  scene.nameScene = changed.scene;
  StoryProblems problems;
  // The return value decides: problems noted by a read that still succeeds are dropped.
  if (Parser::ReadSceneText(scene, text, changed.resource, &problems)) return "";
  return FirstProblem(changed, problems);
}

std::string BookProblem(const ChangedFile& changed, const std::string& text) {
  StoryBook book;
  StoryProblems problems;
  // Chapter status plays no part in whether the text reads, so a constant stands in for the
  // player's saved status.
  if (!Parser::ReadBookText(
          book, text, changed.resource, [](int) { return -1; }, &problems)) {
    return FirstProblem(changed, problems);
  }
  // A book can read without error and still list nothing to play; one chapter with one scene is
  // enough to pass.
  bool hasChapter = false;
  for (const StoryChapter& chapter : book.listChapter) {
    hasChapter = hasChapter || !chapter.listStoryScene.empty();
  }
  return hasChapter ? "" : Located(changed, 0, "the story book has no chapter with scenes");
}

std::string LanguageProblem(const ChangedFile& changed, const std::string& text) {
  StoryProblems problems;
  XmlSource source(changed.resource, text, &problems);
  return source.Parse() ? "" : FirstProblem(changed, problems);
}

std::string StageProblem(const engine::Resources& resources,
                         const engine::ComponentRegistry& registry, const ChangedFile& changed,
                         const std::string& text) {
  if (changed.resource.starts_with("Animators/")) {
    // The parser gets the disk path instead of the resource path, and its first error is returned
    // as it is, without going through Located.
    const engine::ControllerParse parse =
        engine::ParseAnimatorController(text, changed.file.string());
    if (parse.controller == nullptr) return Located(changed, 0, "is not an animator controller");
    return parse.errors.empty() ? "" : parse.errors.front();
  }
  const auto kind = changed.resource.starts_with("Prefabs/") ? engine::SceneFileKind::Prefab
                                                             : engine::SceneFileKind::Scene;
  // Prefabs that the file refers to are read through the resources, so a problem may lie in
  // another file than the changed one. The source comparison below keeps this file's path off such
  // a problem.
  const engine::PrefabTextLoader loader = [&resources](const std::string& path) {
    return resources.ReadText(path);
  };
  for (const engine::SceneProblem& problem :
       engine::CheckSceneFile(changed.resource, text, kind, loader, &registry)) {
    // Problems of other levels are passed over and do not hold back the reload.
    if (problem.level == engine::LogLevel::Error) {
      return problem.source == changed.resource ? Located(changed, problem.line, problem.message)
                                                : problem.Text();
    }
  }
  return "";
}

}  // namespace

std::optional<ChangedFile> ClassifyChange(const engine::Resources& resources,
                                          const fs::path& file) {
  // The folder the file is in, the top-most one when folders are nested.
  const std::vector<fs::path>& folders = resources.Folders();
  std::optional<fs::path> relative;
  for (auto folder = folders.rbegin(); folder != folders.rend() && !relative; ++folder) {
    // Works on the path's text alone, so it also serves a file already deleted. For folder /a and
    // file /b/x it gives "../b/x", and the leading ".." sends the loop on to the next folder.
    const fs::path inside = file.lexically_relative(*folder);
    if (!inside.empty() && *inside.begin() != "..") relative = inside;
  }
  // Editors' and tools' own files (backups, swap files, sed's temporary files) are no
  // resources.
  if (!relative || !relative->has_stem() || !engine::Resources::HasTextExtension(file)) {
    return std::nullopt;
  }

  ChangedFile changed;
  changed.file = file;
  // Drops only the last extension: Scenes/scene_1.scene becomes Scenes/scene_1.
  changed.resource = (relative->parent_path() / relative->stem()).generic_string();
  const std::vector<std::string> parts = Split(changed.resource);
  if (changed.resource == Parser::kBookPath) {
    changed.kind = ChangedFile::Kind::Book;
  } else if (parts.size() == 3 && parts[0] == "XML" && parts[1] == "Language" &&
             parts[2].starts_with("Language")) {
    changed.kind = ChangedFile::Kind::Language;
    // "Language" has 8 letters, so "Languageen" leaves "en" and a bare "Language" leaves an empty
    // code.
    changed.language = parts[2].substr(8);
  } else if (parts.size() == 4 && parts[0] == "XML") {
    changed.kind = ChangedFile::Kind::Scene;
    changed.chapter = parts[1];
    changed.language = parts[2];
    changed.scene = parts[3];
  } else if (parts.size() >= 2 &&
             (parts[0] == "Scenes" || parts[0] == "Prefabs" || parts[0] == "Animators")) {
    changed.kind = ChangedFile::Kind::Stage;
  } else {
    return std::nullopt;
  }

  // Only the file the game would read now counts; one hidden by a folder laid over it does
  // not. A deleted file counts: what the game would read has changed.
  std::error_code ec;
  if (fs::exists(file, ec)) {
    const std::optional<fs::path> read = resources.FindText(changed.resource);
    // Compares the files themselves, not their spelling, so two paths to one file match. An error
    // in the comparison counts as no match.
    if (!read || !fs::equivalent(*read, file, ec)) return std::nullopt;
  }
  return changed;
}

std::string ProblemOf(const engine::Resources& resources, const engine::ComponentRegistry& registry,
                      const ChangedFile& changed) {
  std::error_code ec;
  if (!fs::exists(changed.file, ec)) {
    return Located(changed, 0, "was deleted; the game goes on with what it had read");
  }
  // Read by resource path and not from changed.file, so the text checked is the one the game would
  // get.
  const std::optional<std::string> text = resources.ReadText(changed.resource);
  if (!text) return Located(changed, 0, "cannot be read");
  switch (changed.kind) {
    case ChangedFile::Kind::Book:
      return BookProblem(changed, *text);
    case ChangedFile::Kind::Scene:
      return SceneProblem(changed, *text);
    case ChangedFile::Kind::Language:
      return LanguageProblem(changed, *text);
    case ChangedFile::Kind::Stage:
      return StageProblem(resources, registry, changed, *text);
  }
  return "";
}

}  // namespace game
