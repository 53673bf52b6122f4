#include "app/map/MapCommand.h"

#include <fstream>
#include <memory>
#include <optional>

#include "app/map/MapDrawing.h"
#include "app/map/StoryMap.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"
#include "game/story/StoryFolder.h"

namespace game::map {
namespace {

constexpr int kDrawn = 0;
constexpr int kNotDrawn = 1;
constexpr int kBadCommandLine = 2;

constexpr const char* kUsage =
    "Usage: amourette map [--resources DIR] [--language CODE] [-o FILE.svg]\n"
    "Draws the story (the built-in one, with DIR laid over it) as an SVG picture: chapters in\n"
    "order, each scene a box with its first line, arrows for the scene order and every branch,\n"
    "labelled with the answers that take it; scenes that cannot be reached and missing scene\n"
    "files in red. The lines are those of language CODE (default _usa). Writes FILE, or\n"
    "standard output without -o. Exit code 0 when the map is drawn, 1 when it cannot be.\n";

struct MapRequest {
  std::optional<std::filesystem::path> overlay;
  std::string language = "_usa";
  std::optional<std::filesystem::path> output;
};

// The book and every scene of it in one language, as the game would read them.
struct ReadStory {
  StoryBook book;
  std::vector<std::string> missing;  // scenes without a file in the language
  bool problems = false;             // a file did not read to its end
};

std::optional<ReadStory> Read(const std::shared_ptr<engine::Resources>& resources,
                              const std::string& language) {
  engine::LogCapture quiet;  // the checker is the place for the reader's complaints
  engine::World world;
  world.SetResources(resources);
  engine::World::Scope entered(world);
  if (!resources->FindText(Parser::kBookPath)) return std::nullopt;
  ReadStory story;
  story.problems = !Parser::ReadBook(story.book, *resources, [](int) { return -1; });
  for (StoryChapter& chapter : story.book.listChapter) {
    if (chapter.state == ChapterStatus::End || chapter.state == ChapterStatus::Promotion) continue;
    for (StoryScene& scene : chapter.listStoryScene) {
      if (!resources->FindText(Parser::ScenePath(scene, language))) {
        story.missing.push_back(scene.nameScene);
        continue;
      }
      if (!Parser::ReadScene(scene, *resources, language)) story.problems = true;
    }
  }
  return story;
}

std::string Counted(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Summary(const StoryMap& map) {
  std::string summary = "map of " + Counted(map.chapters, "chapter", "chapters") + " and " +
                        Counted(map.scenes, "scene", "scenes");
  std::vector<std::string> marks;
  if (map.unreachable > 0) {
    marks.push_back(Counted(map.unreachable, "scene", "scenes") + " cannot be reached");
  }
  if (map.missingFiles > 0) {
    marks.push_back(Counted(map.missingFiles, "scene file", "scene files") + " missing");
  }
  for (std::size_t i = 0; i < marks.size(); ++i) {
    summary += (i == 0 ? " (" : ", ") + marks[i];
  }
  return summary + (marks.empty() ? "" : ")");
}

}  // namespace

int RunMapCommand(const std::vector<std::string>& args,
                  const std::filesystem::path& builtinResources, std::ostream& out,
                  std::ostream& err) {
  const auto bad = [&](const std::string& message) {
    err << "amourette map: " << message << "\n" << kUsage;
    return kBadCommandLine;
  };
  MapRequest request;
  bool languageGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      out << kUsage;
      return kDrawn;
    }
    std::optional<std::string> value;
    if (const std::size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg.resize(eq);
    }
    if (arg != "--resources" && arg != "--language" && arg != "-o" && arg != "--output") {
      return bad("unknown argument '" + args[i] + "'");
    }
    if (!value) {
      if (i + 1 >= args.size()) return bad(arg + " needs a value");
      value = args[++i];
    }
    if (value->empty()) return bad(arg + " needs a value, not an empty text");
    if (arg == "--resources") {
      if (request.overlay) return bad("--resources given twice");
      request.overlay = *value;
    } else if (arg == "--language") {
      if (languageGiven) return bad("--language given twice");
      if (!GlobalVariables::IsLanguageCode(*value)) {
        return bad("--language: '" + *value + "' is not a language code of the game (as _usa)");
      }
      languageGiven = true;
      request.language = *value;
    } else {
      if (request.output) return bad(arg + " given twice");
      request.output = *value;
    }
  }
  if (request.overlay) {
    const std::string problem = engine::Resources::FolderProblem(*request.overlay);
    if (!problem.empty()) {
      err << "amourette map: --resources: '" << request.overlay->string() << "' " << problem
          << "\n";
      return kBadCommandLine;
    }
  }

  auto resources = std::make_shared<engine::Resources>();
  resources->AddFolder(builtinResources);
  if (request.overlay) resources->AddFolder(*request.overlay);
  KeepStoryTogether(*resources);
  const std::optional<ReadStory> story = Read(resources, request.language);
  if (!story) {
    err << "amourette map: there is no story book (" << Parser::kBookPath << ") to draw\n";
    return kNotDrawn;
  }
  const StoryMap map = BuildStoryMap(story->book, story->missing);
  if (map.chapters == 0) {
    err << "amourette map: the story book has no story chapter to draw\n";
    return kNotDrawn;
  }
  std::string error;
  const std::optional<std::string> svg = DrawMap(map, {request.language}, error);
  if (!svg) {
    err << "amourette map: " << error << "\n";
    return kNotDrawn;
  }

  std::ostream* summary = &err;
  if (request.output) {
    std::ofstream file(*request.output, std::ios::binary | std::ios::trunc);
    file << *svg;
    file.close();
    if (!file) {
      err << "amourette map: cannot write '" << request.output->string() << "'\n";
      return kNotDrawn;
    }
    summary = &out;
  } else {
    out << *svg;
  }
  *summary << Summary(map);
  if (request.output) *summary << " written to " << request.output->string();
  *summary << "\n";
  if (story->problems) {
    *summary << "some story files did not read to their end: 'amourette check' says where\n";
  }
  return kDrawn;
}

}  // namespace game::map
