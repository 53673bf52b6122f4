// How long the story reader takes: one large scene file, and the book of a whole story.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"

namespace {

// The comma expression turns off logging to standard error while globals are initialised, so
// before main runs a benchmark. The value true only gives the constant something to hold.
const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);

// A null action leaves the attribute out altogether instead of writing an empty one.
std::string Line(int n, const char* actor, const char* emotion, const char* action = nullptr) {
  std::string line = "<line actor=\"" + std::string(actor) + "\" emotion=\"" + emotion + "\"";
  if (action != nullptr) line += " action=\"" + std::string(action) + "\"";
  return line + ">Line " + std::to_string(n) +
         ": the harbour was quiet, and **** watched the boats come in a little after "
         "dawn.</line>\n";
}

// A scene of narrator runs, spoken runs and questions, about `bytes` long.
std::string SceneText(std::size_t bytes) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<scene>\n";
  // The size is checked before a whole item is added, so the text ends past `bytes` by up to one
  // item plus the closing tag, and no item is cut short. With n stepping by one, the three kinds
  // of item take turns evenly.
  for (int n = 0; xml.size() < bytes; ++n) {
    switch (n % 3) {
      case 0:
        xml += "<storyItem type=\"Narator\">\n" + Line(n, "Narator", "Neutral", "SetClock_0800") +
               Line(n, "Narator", "Neutral") + "</storyItem>\n";
        break;
      case 1:
        xml += "<storyItem type=\"StoryLine\">\n" +
               Line(n, "Anna", "Joy", "NextScene_2#Music_Calm") + Line(n, "me", "Surprise") +
               Line(n, "Anna", "Sadness") + "</storyItem>\n";
        break;
      // The two answers point at the responses by number: idResponse 0 and 1 must match the index
      // values of the Response items above them.
      default:
        xml +=
            "<storyItem type=\"Choices\">\n<question actor=\"Anna\" emotion=\"Neutral\">Come "
            "along?</question>\n<storyItem type=\"Response\" index=\"0\">\n" +
            Line(n, "Anna", "Joy") + "</storyItem>\n<storyItem type=\"Response\" index=\"1\">\n" +
            Line(n, "Anna", "Anger") +
            "</storyItem>\n<answer tex=\"yes\" idResponse=\"0\" action=\"Love_1\">Yes</answer>\n"
            "<answer tex=\"no\" idResponse=\"1\">No</answer>\n</storyItem>\n";
        break;
    }
  }
  return xml + "</scene>\n";
}

std::string BookText(int chapters, int scenesPerChapter) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<book>\n";
  // Scene numbers run on across chapters and do not start again in each. With 7 scenes per
  // chapter, chapter 1 holds scene_1 to scene_7 and chapter 2 starts at scene_8; 18 chapters end
  // at scene_126.
  int scene = 1;
  for (int c = 1; c <= chapters; ++c) {
    xml += "<chapter name=\"" + std::to_string(c) + "\" state=\"" + (c == 1 ? "Unlock" : "Lock") +
           "\">\n";
    for (int s = 0; s < scenesPerChapter; ++s, ++scene) {
      xml += "  <scene name=\"scene_" + std::to_string(scene) + "\" numOfCharacter=\"3\"/>\n";
    }
    xml += "</chapter>\n";
  }
  // The closing chapter has no scenes and takes the next number, so BookText(18, 7) writes 19
  // chapter elements.
  xml += "<chapter name=\"" + std::to_string(chapters + 1) + "\" state=\"End\"/>\n";
  for (const char* actor : {"Narator", "Anna", "Steven", "Michael", "me", "Narator_Clock"}) {
    xml += "<actor name=\"" + std::string(actor) + "\" texture=\"cast\" isRigged=\"1\"/>\n";
  }
  return xml + "</book>\n";
}

void ReadSceneOf100KB(benchmark::State& state) {
  // Built once outside the loop, so the cost of making the text is not part of the reading time.
  const std::string text = SceneText(100 * 1024);
  std::size_t items = 0;
  engine::World world;  // the read's values belong to a world
  for (auto _ : state) {
    // A new scene for each pass, so every read fills an empty one. Its destruction at the end of
    // the pass is timed as well.
    game::StoryScene scene;
    scene.nameChapter = "1";
    scene.nameScene = "scene_1";
    game::Parser::ReadSceneText(scene, text, "XML/1/_usa/scene_1");
    items = scene.listStoryItems.size();
    benchmark::DoNotOptimize(scene.listStoryItems.data());
  }
  // Bytes are the passes times the real text length, which is a little over 100 KB, so the
  // reported throughput matches what was read.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(ReadSceneOf100KB)->Unit(benchmark::kMicrosecond);

void ReadBookOf18Chapters(benchmark::State& state) {
  const std::string text = BookText(18, 7);
  for (auto _ : state) {
    game::StoryBook book;
    // The callback answers -1 whatever it is asked, which keeps the settings store out of this
    // measurement; RestoreStoryOf18Chapters below includes one.
    game::Parser::ReadBookText(book, text, "XML/StoryBook", [](int) { return -1; });
    benchmark::DoNotOptimize(book.listChapter.data());
  }
}
BENCHMARK(ReadBookOf18Chapters)->Unit(benchmark::kMicrosecond);

// The whole restore the main menu runs: the book file from the resources, then the saved
// progress from the settings store.
void RestoreStoryOf18Chapters(benchmark::State& state) {
  // The folder name is fixed, and the library may call this function several times while it
  // settles on an iteration count. That works because create_directories accepts an existing
  // folder and the stream overwrites the file.
  const auto folder = std::filesystem::temp_directory_path() / "amourette-story-bench";
  std::filesystem::create_directories(folder / "XML");
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // book is complete on disk before the resources look for it.
  std::ofstream(folder / "XML/StoryBook.xml") << BookText(18, 7);
  {
    // The world and the local resources pointer live in an inner block, so they are gone before
    // the folder under them is deleted.
    engine::World world;
    auto resources = std::make_shared<engine::Resources>();
    resources->AddFolder(folder);
    world.SetResources(resources);
    world.SetSettings(engine::SettingsStore::InMemory());
    for (auto _ : state) {
      game::GlobalVariables::SetStoryBook();
      benchmark::DoNotOptimize(game::GlobalVariables::storyBook().get());
    }
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(RestoreStoryOf18Chapters)->Unit(benchmark::kMicrosecond);

}  // namespace
