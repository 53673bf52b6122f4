/*
 * Turns the program's arguments into a filled set of options, a request for help or one error
 * text, and holds the help text itself. The reader walks the arguments once, left to right, and
 * stops at the first error. Values are checked as they are met, while the rules between options
 * wait until the walk is over, so the order of the arguments doesn't matter to them. Nothing is
 * printed and no path is looked up here: the caller acts on the result.
 */
#include "engine/host/HostOptions.h"

#include <optional>
#include <string_view>

#include "engine/base/Numbers.h"

namespace engine {
namespace {

// Turns ParseInt's success flag and out-parameter into one optional. Ranges are left to the
// caller, since each option has its own.
std::optional<int> ParseWholeNumber(std::string_view text) {
  int value = 0;
  if (!ParseInt(text, value)) return std::nullopt;
  return value;
}

// Zero is accepted, as "--after 0" asks for a screenshot at once; a negative time is refused like
// text that is no number.
std::optional<double> ParseSeconds(std::string_view text) {
  double value = 0;
  if (!ParseDouble(text, value) || value < 0) return std::nullopt;
  return value;
}

// Upper limits, each itself still allowed. The fps and chapter limits are put into their error
// texts from here, so changing one keeps its message right.
constexpr int kMaxFps = 1000;
constexpr int kMaxChapter = 9999;
constexpr int kMaxWindowSide = 16384;

}  // namespace

// An option given twice keeps its last value: "--fps 30 --fps 60" leaves 60. Options that were
// read before an error stay set in the result, so a caller must look at the error before using
// them.
HostCommandLine ParseHostOptions(const std::vector<std::string>& args) {
  HostCommandLine result;
  HostOptions& o = result.options;
  for (size_t i = 0; i < args.size() && result.error.empty(); ++i) {
    std::string arg = args[i];
    std::optional<std::string> inlineValue;
    // Splits at the first "=" only, so "--data-dir=a=b" gives the name "--data-dir" and the value
    // "a=b". A single dash is not split: "-h=1" stays whole and ends as an unknown option. Cutting
    // the name out of the argument lets the comparisons and messages below use it for both
    // spellings.
    if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
      inlineValue = arg.substr(eq + 1);
      arg.resize(eq);
    }
    // Setting the error also ends the loop, through its condition.
    auto fail = [&](std::string message) { result.error = std::move(message); };
    // The value of an option: after "=" or the next argument.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      // Moves the loop's own index on, so the value isn't read again as an argument: for "--fps
      // 30" at index 0, i becomes 1 here and the loop goes on at 2. The next argument is taken
      // whatever it looks like, even with a leading dash.
      if (i + 1 < args.size()) return args[++i];
      fail(arg + " needs a value");
      return std::nullopt;
    };
    auto flag = [&](bool& field) {
      // Refuses "--headless=no" rather than switching the option on against what was written.
      if (inlineValue) return fail(arg + " takes no value");
      field = true;
    };

    // Help doesn't end the reading, so a later bad argument can leave both the help request and an
    // error in the result.
    if (arg == "--help" || arg == "-h") {
      flag(result.showHelp);
    } else if (arg == "--headless") {
      flag(o.headless);
    } else if (arg == "--text") {
      flag(o.text);
    } else if (arg == "--has-window") {
      flag(o.probeWindowOnly);
    } else if (arg == "--virtual-clock") {
      flag(o.virtualClock);
    } else if (arg == "--watch") {
      flag(o.watch);
    } else if (arg == "--data-dir" || arg == "--resources" || arg == "--script" ||
               arg == "--screenshot") {
      std::optional<std::string> v = value();
      // value() has already set the error here; leaving the loop is all that remains.
      if (!v) break;
      // "--script=" arrives here as an empty text, not as a missing value. An empty path in the
      // options means the default, so letting it through would hide the mistake.
      if (v->empty()) {
        fail(arg + " needs a path, not an empty text");
        break;
      }
      // Ends in the screenshot path for want of another match, so a new path option needs its name
      // both in the condition above and in this chain.
      std::filesystem::path& field = arg == "--data-dir"    ? o.dataDir
                                     : arg == "--resources" ? o.resourcesDir
                                     : arg == "--script"    ? o.script
                                                            : o.screenshot;
      field = *v;
    } else if (arg == "--fps") {
      std::optional<std::string> v = value();
      if (!v) break;
      std::optional<int> n = ParseWholeNumber(*v);
      if (!n || *n < 1 || *n > kMaxFps)
        fail("--fps needs a whole number from 1 to " + std::to_string(kMaxFps) + ", not '" + *v +
             "'");
      else
        o.fps = *n;
    } else if (arg == "--chapter") {
      std::optional<std::string> v = value();
      if (!v) break;
      std::optional<int> n = ParseWholeNumber(*v);
      if (!n || *n < 1 || *n > kMaxChapter)
        fail("--chapter needs a chapter number from 1 to " + std::to_string(kMaxChapter) +
             ", not '" + *v + "'");
      else
        o.chapter = *n;
    } else if (arg == "--window") {
      std::optional<std::string> v = value();
      if (!v) break;
      // For "540x960" the "x" is at 3, giving "540" and "960". Without an "x" both numbers stay
      // empty and fail the one check below, as does a side that isn't a number.
      size_t x = v->find('x');
      std::optional<int> w =
          x == std::string::npos ? std::nullopt : ParseWholeNumber(v->substr(0, x));
      std::optional<int> h =
          x == std::string::npos ? std::nullopt : ParseWholeNumber(v->substr(x + 1));
      if (!w || !h || *w < 1 || *h < 1 || *w > kMaxWindowSide || *h > kMaxWindowSide) {
        fail("--window needs WIDTHxHEIGHT in pixels (for example 540x960), not '" + *v + "'");
      } else {
        o.windowWidth = *w;
        o.windowHeight = *h;
      }
    } else if (arg == "--renderer") {
      std::optional<std::string> v = value();
      if (!v) break;
      if (*v == "auto")
        o.renderer = Renderer::Automatic;
      else if (*v == "gpu")
        o.renderer = Renderer::GraphicsCard;
      else if (*v == "software")
        o.renderer = Renderer::Software;
      else
        fail("--renderer needs auto, gpu or software, not '" + *v + "'");
    } else if (arg == "--after") {
      std::optional<std::string> v = value();
      if (!v) break;
      std::optional<double> s = ParseSeconds(*v);
      if (!s)
        fail("--after needs a number of seconds (0 or more), not '" + *v + "'");
      else
        o.screenshotAfter = *s;
    } else if (arg.starts_with("-")) {
      // For "--colour=red" the message names only "--colour", as the value was cut off above.
      fail("unknown option '" + arg + "'");
    } else {
      fail("unexpected argument '" + arg + "'");
    }
  }
  // Checked after the loop, because --text and --script may come in either order. An earlier error
  // is kept rather than replaced by this one.
  if (result.error.empty() && o.text && !o.script.empty())
    result.error = "--text plays from the keyboard; a --script plays with --headless";
  // Callers can test headless alone for "no window"; those that treat text play differently must
  // test text as well.
  if (o.text) o.headless = true;
  return result;
}

// The defaults named in this text (60 frames per second, 540x960, 0 seconds) are written by hand
// and repeat the initial values in HostOptions, so a change there must be made here too.
std::string HostUsage(const std::string& program) {
  return "Usage: " + program +
         " [options]\n"
         "Plays Amourette in a window, or headless from a command script.\n"
         "\n"
         "Options:\n"
         "  --headless          run without a window; read commands from the script\n"
         "  --text              play without a window as text, at a terminal\n"
         "  --script FILE       play a command script: headless (default: standard input), or\n"
         "                      in the window on the real clock\n"
         "  --fps N             frames per second of the virtual clock (default 60)\n"
         "  --virtual-clock     in a window, play the script on the virtual clock, as headless,\n"
         "                      drawing every frame\n"
         "  --data-dir DIR      the game's data folder (settings); default "
         "$XDG_DATA_HOME/amourette\n"
         "  --resources DIR     a resource folder laid over the built-in one (one with its own\n"
         "                      XML/StoryBook holds a whole story)\n"
         "  --watch             re-read story, scene, language, prefab and animator files when\n"
         "                      they change on disk, and restart the scene being read\n"
         "  --chapter N         start in chapter N of the story, as if chosen in the main menu\n"
         "  --window WxH        window size in pixels (default 540x960)\n"
         "  --renderer KIND     who draws the window: gpu (the graphics card), software (the\n"
         "                      game's own compositor) or auto (default: the graphics card\n"
         "                      when the display has one)\n"
         "  --screenshot FILE   write a PNG of the window after --after SECONDS of game time, then "
         "quit\n"
         "  --after SECONDS     when to take the screenshot (default 0)\n"
         "  --has-window        exit 0 when a window can be shown, 1 otherwise\n"
         "  --help              show this text\n"
         "\n"
         "Headless commands, one a line (# starts a comment):\n"
         "  wait SECONDS        run the game for that much game time\n"
         "  frames N            run N frames\n"
         "  tap PATH            press the button (or focus the input field) at that object path\n"
         "  tap \"LABEL\"         press the visible button whose text reads LABEL\n"
         "  back                press the back key\n"
         "  type TEXT           type into the focused input field and end the edit\n"
         "  dump                print the visible scene\n"
         "  scene               print the active scene's name and build number\n"
         "  time                print the game time and frame count\n"
         "  prefs [KEY...]      print settings keys and values\n"
         "  log on|off          echo log lines to standard output\n"
         "  native OBJECT METHOD [TEXT]\n"
         "                      deliver a callback from the phone's native side, and run a frame\n"
         "  quit                stop\n";
}

}  // namespace engine
