// The game binary: a desktop window, headless play from a command script, or play as text.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/BuiltinResources.h"
#include "app/checker/CheckCommand.h"
#include "app/map/MapCommand.h"
#include "app/routes/RoutesCommand.h"
#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostOptions.h"
#include "engine/host/HostSetup.h"
#include "engine/host/OffScreenLog.h"
#include "engine/host/TextMode.h"
#include "engine/storage/Resources.h"
#include "engine/web/BrowserHost.h"
#include "game/GameComponents.h"
#include "game/authoring/StoryWatch.h"
#include "game/playback/DevelopmentStart.h"
#include "game/story/StoryFolder.h"
#include "game/terminal/ScreenDescriber.h"

#ifdef AMOURETTE_HAS_DESKTOP
#include "engine/sdl/DesktopHost.h"
#endif

namespace {

// Exit statuses of their own let a calling script tell a mistake in the options (2) and a second
// game on the same data folder (3) from other failures, which return 1 here.
constexpr int kBadCommandLine = 2;
constexpr int kAlreadyRunning = 3;

int BadCommandLine(const std::string& message) {
  std::cerr << "amourette: " << message << "\nTry 'amourette --help'.\n";
  return kBadCommandLine;
}

int NoResources() {
  std::cerr << "amourette: the game's resources are missing (looked in " << BuiltinResourcePlaces()
            << ")\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Only looked up here. Each path that needs the resources tests the result itself, so the help
  // text and option errors still work without them.
  const std::optional<std::filesystem::path> builtin = FindBuiltinResources();
  // The author tools are the desktop's; the browser's page is the game alone.
#if !defined(AMOURETTE_HAS_WEB)
  const std::string tool = argc > 1 ? argv[1] : "";
  if (tool == "check" || tool == "map" || tool == "routes") {
    if (!builtin) return NoResources();
    // The tool's name is cut off as well as the program's. A matching name means argc is at least
    // 2, so the range is valid even when nothing follows it.
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (tool == "check")
      return game::checker::RunCheckCommand(args, *builtin, std::cout, std::cerr);
    if (tool == "map") return game::map::RunMapCommand(args, *builtin, std::cout, std::cerr);
    return game::routes::RunRoutesCommand(args, *builtin, std::cout, std::cerr);
  }
#endif
  engine::HostCommandLine commandLine =
      engine::ParseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!commandLine.error.empty()) return BadCommandLine(commandLine.error);
  if (commandLine.showHelp) {
    std::cout
        << engine::HostUsage("amourette")
        << "\namourette check [--resources DIR] checks a story for problems (see its --help).\n"
        << "amourette map [--resources DIR] [-o FILE.svg] draws the story (see its --help).\n"
        << "amourette routes [--resources DIR] [--language CODE] plays every branch of the story "
           "(see its --help).\n";
    return 0;
  }
  engine::HostOptions options = commandLine.options;

  if (options.probeWindowOnly) {
#ifdef AMOURETTE_HAS_DESKTOP
    // The probe gets a bare world, with no components or resources, and therefore runs before the
    // test for missing resources.
    engine::World probe;
    return engine::sdl::RunDesktop(probe, options);
#else
    return 1;
#endif
  }

  if (!options.resourcesDir.empty()) {
    // Tested before any world exists, so a wrong folder ends as a command line error with nothing
    // started.
    const std::string problem = engine::Resources::FolderProblem(options.resourcesDir);
    if (!problem.empty())
      return BadCommandLine("--resources: '" + options.resourcesDir.string() + "' " + problem);
  }
  // Declared outside the block because the host reads from it at the very end of main. Opening it
  // this early makes an unreadable script fail before the game is set up.
  std::ifstream scriptFile;
  if (!options.script.empty()) {
    scriptFile.open(options.script);
    if (!scriptFile)
      return BadCommandLine("--script: cannot read '" + options.script.string() + "'");
  }

#ifndef AMOURETTE_HAS_DESKTOP
  if (!options.headless) {
    engine::Log::Warning("This build has no desktop window; running headless");
    options.headless = true;
  }
#endif

  // Needed even when another resource folder is given, since SetUpWorld below takes the built-in
  // one in either case.
  if (!builtin) return NoResources();
  // The text mode's screen is the player's: the log goes to a file of the data folder instead.
  std::optional<engine::OffScreenLog> offScreenLog;
  // Starts before the world is set up, so that messages from the setup stay off the screen too;
  // the folder to write to is only known afterwards.
  if (options.text) offScreenLog.emplace();

  engine::World world;
  // Both sets of components are registered before the setup and before a scene is loaded.
  engine::RegisterEngineComponents(world.Registry());
  game::RegisterGameComponents(world.Registry());
  engine::HostServices services = engine::SetUpWorld(world, options, *builtin);
  // Leaves before a scene is loaded or the story watch begins, so this second process plays
  // nothing.
  if (services.alreadyRunning) {
    std::cerr << "amourette: the game is already running with the data folder "
              << services.dataFolder.string()
              << "; this one stops and leaves its settings as they are (use another --data-dir "
                 "to run a second game)\n";
    return kAlreadyRunning;
  }
  // An empty data folder means there is no place for a log file, so WriteTo is not called.
  if (offScreenLog && !world.GetPlatform().DataFolder().empty())
    offScreenLog->WriteTo(world.GetPlatform().DataFolder());
  // Comes before the first scene or chapter is opened, so that nothing of the story is read before
  // its folders are settled.
  game::KeepStoryTogether(*world.GetResources());
  if (options.watch) game::StoryWatch::Begin(world);
  // --chapter N skips the start-up scenes; a chapter the story does not have starts normally,
  // one without scenes is a mistake in the story and nothing is played.
  if (options.chapter != 0) {
    const game::ChapterStart start = game::OpenChapterForDevelopment(world, options.chapter);
    if (start == game::ChapterStart::NoScenes) return 1;
    if (start != game::ChapterStart::Opened) engine::LoadFirstScene(world);
  } else {
    engine::LoadFirstScene(world);
  }

#if defined(AMOURETTE_HAS_WEB)
  if (!options.headless) return engine::web::RunInBrowser(world, options);
#elif defined(AMOURETTE_HAS_DESKTOP)
  if (!options.headless)
    return engine::sdl::RunDesktop(world, options, options.script.empty() ? nullptr : &scriptFile);
#endif

  // From here on the run is headless in every build: a windowed one has returned above, or was
  // switched to headless where there is no window.
  if (options.text) {
    game::ScreenDescriber describer;
    engine::TextMode text(world, options.fps, &describer, STDIN_FILENO, STDOUT_FILENO, std::cout);
    return text.Run();
  }
  engine::HeadlessHost host(world, options.fps, std::cout, std::cerr);
  // Interactive only if commands are typed at a terminal. With a script, or with input piped in,
  // this is false.
  bool interactive = options.script.empty() && isatty(STDIN_FILENO);
  return host.Run(options.script.empty() ? std::cin : scriptFile, interactive);
}
