// How long `amourette map` takes: the bundled story as the build cooked it (read, followed
// and laid out by Graphviz into SVG), and a made-up story of many scenes to see how the layout
// grows.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/map/MapCommand.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the command with no arguments on the built resources. The streams are made afresh in each
// iteration, so no output piles up from one run to the next.
void MapBundledStory(benchmark::State& state) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::ostringstream svg, summary;
    // A non-zero result ends the benchmark, with what the command wrote to `summary` as the error
    // text.
    if (game::map::RunMapCommand({}, AMOURETTE_RESOURCES_DIR, svg, summary) != 0) {
      state.SkipWithError(summary.str().c_str());
      return;
    }
    // Overwritten each time round, so the counter holds the size from the last run. `str()` copies
    // the SVG, and that copy is within the timed loop.
    bytes = svg.str().size();
  }
  state.counters["svg_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(MapBundledStory)->Unit(benchmark::kMillisecond);

// Chapters of 30 scenes, every third a question whose answers jump two and three scenes on.
void WriteStory(const testing_support::TempFolder& folder, int scenes) {
  std::string book = "<book>";
  // Scene numbers run on across chapters: 100 scenes give chapters starting at 0, 30, 60 and 90,
  // the last holding only ten.
  for (int first = 0, chapter = 1; first < scenes; first += 30, ++chapter) {
    const int last = std::min(scenes, first + 30) - 1;
    book += "<chapter name=\"" + std::to_string(chapter) + "\" state=\"" +
            (chapter == 1 ? "Unlock" : "Lock") + "\">";
    for (int s = first; s <= last; ++s) {
      const std::string name = "scene_" + std::to_string(s);
      book += "<scene name=\"" + name + "\" numOfCharacter=\"1\"/>";
      std::string scene;
      // Jumps are clamped to the chapter's last scene, so an answer never names a scene of another
      // chapter: in the first of several chapters, scene 27 sends both answers to 29.
      if (s % 3 == 0) {
        scene =
            "<scene><storyItem type=\"Choices\"><question actor=\"Me\" emotion=\"Neutral\">"
            "Where to now?</question><storyItem type=\"Response\" index=\"0\"><line "
            "actor=\"Me\" emotion=\"Joy\">Left.</line></storyItem><answer tex=\"Star\" "
            "idResponse=\"0\" action=\"NextScene_" +
            std::to_string(std::min(last, s + 2)) +
            "\">Left</answer><answer tex=\"Star\" idResponse=\"0\" action=\"NextScene_" +
            std::to_string(std::min(last, s + 3)) + "\">Right</answer></storyItem></scene>";
      } else {
        scene =
            "<scene><storyItem type=\"Narator\"><line actor=\"Me\" emotion=\"Neutral\">"
            "The story goes on quietly for a while.</line></storyItem></scene>";
      }
      folder.Write("XML/" + std::to_string(chapter) + "/_usa/" + name + ".xml", scene);
    }
    book += "</chapter>";
  }
  // The actor's name must match the `actor="Me"` of the lines written above.
  folder.Write("XML/StoryBook.xml", book +
                                        "<chapter name=\"x\" state=\"End\"/>"
                                        "<actor name=\"Me\" texture=\"Me\" isRigged=\"1\"/>"
                                        "</book>");
}

void MapMadeUpStory(benchmark::State& state) {
  testing_support::TempFolder story;
  // Written before the loop, so making the files is not timed.
  WriteStory(story, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::ostringstream svg, summary;
    if (game::map::RunMapCommand({"--resources", story.Path().string()}, AMOURETTE_RESOURCES_DIR,
                                 svg, summary) != 0) {
      state.SkipWithError(summary.str().c_str());
      return;
    }
  }
  state.counters["scenes"] = static_cast<double>(state.range(0));
}
// Each size is four times the one before: 4, 14 and 54 chapters.
BENCHMARK(MapMadeUpStory)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMillisecond);

}  // namespace
