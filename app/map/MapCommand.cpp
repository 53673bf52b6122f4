/*
 * Runs the map command from its arguments to its exit code. The story is read from the built-in
 * resources with the overlay laid on top, BuildStoryMap turns it into boxes and arrows, DrawMap
 * turns those into SVG text, and the text is written out. The output file is opened after the
 * drawing has succeeded, so a story that cannot be drawn leaves an existing picture untouched.
 */
#include "app/map/MapCommand.h"

#include <fstream>
#include <memory>
#include <optional>

#include "app/author/CommandLine.h"
#include "app/author/StoryReading.h"
#include "app/map/MapDrawing.h"
#include "app/map/StoryMap.h"
#include "engine/storage/Resources.h"
#include "game/story/Parser.h"

namespace game::map {
namespace {

constexpr int kDrawn = 0;
constexpr int kNotDrawn = 1;

constexpr const char* kUsage =
    "Usage: amourette map [--resources DIR] [--language CODE] [-o FILE.svg]\n"
    "Draws the story (the built-in one, with DIR laid over it) as an SVG picture: chapters in\n"
    "order, each scene a box with its first line, arrows for the scene order and every branch,\n"
    "labelled with the answers that take it; scenes that cannot be reached and missing scene\n"
    "files in red. The lines are those of language CODE (default _usa). Writes FILE, or\n"
    "standard output without -o. Exit code 0 when the map is drawn, 1 when it cannot be.\n";

std::string Counted(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// With 3 chapters, 41 scenes, 2 of them unreachable and 1 file missing this gives "map of 3
// chapters and 41 scenes (2 scenes cannot be reached, 1 scene file missing)". Without marks the
// brackets are left out.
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
  author::Request request;
  // A value here is the exit code to stop with; without one, `request` is filled and the run goes
  // on.
  if (const std::optional<int> stop = author::ReadCommandLine(
          {.name = "map", .usage = kUsage, .takesLanguage = true, .takesOutput = true}, args,
          request, out, err))
    return *stop;

  const std::shared_ptr<engine::Resources> resources =
      author::StoryResources(builtinResources, request.overlay);
  const std::optional<author::ReadStory> story = author::ReadStoryIn(resources, request.language);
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

  // When the picture itself goes to `out`, the summary has to go to `err`, or its text would end
  // up inside the SVG.
  std::ostream* summary = &err;
  if (request.output) {
    std::ofstream file(*request.output, std::ios::binary | std::ios::trunc);
    file << *svg;
    file.close();
    // Tested after close(), because buffered bytes may be written only then. A file that could not
    // be opened fails the same test.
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
  // An incomplete story is still drawn and still ends in code 0; this line is the hint that the
  // map may lack something.
  if (!story->bookReads || !story->scenesRead) {
    *summary << "some story files did not read to their end: 'amourette check' says where\n";
  }
  return kDrawn;
}

}  // namespace game::map
