#include "engine/host/HeadlessHost.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/core/World.h"
#include "engine/host/SceneDump.h"
#include "engine/storage/SettingsStore.h"

namespace engine {
namespace {

// Long enough for any waiting time a story sets, short enough that a typo ends.
constexpr double kLongestWait = 7 * 24 * 3600.0;
constexpr double kInteractiveSettleSeconds = 3;
constexpr long kMostFrames = 100'000'000;

// A script is text of short lines; a longer one (a file without line breaks, say) is skipped
// rather than held whole in memory.
constexpr size_t kLongestCommandLine = 1 << 20;

enum class ScriptLine { Read, TooLong, End };

// Reads up to the next line break, keeping at most kLongestCommandLine bytes of it.
ScriptLine ReadScriptLine(std::istream& script, std::string& line) {
  line.clear();
  std::streambuf* buffer = script.rdbuf();
  bool tooLong = false;
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      script.setstate(std::ios::eofbit);
      if (!any) return ScriptLine::End;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (line.size() < kLongestCommandLine) {
      line += static_cast<char>(c);
    } else {
      tooLong = true;
    }
  }
  if (tooLong) line.clear();
  return tooLong ? ScriptLine::TooLong : ScriptLine::Read;
}

}  // namespace

HeadlessHost::HeadlessHost(World& world, int fps, std::ostream& out, std::ostream& err)
    : HeadlessHost(world, virtualClock, fps, out, err) {}

HeadlessHost::HeadlessHost(World& world, FrameDriver& frames, int fps, std::ostream& out,
                           std::ostream& err)
    : world(world), virtualClock(world, fps), frames(frames), fps(fps), out(out), err(err) {
  commands = {
      {"wait", &HeadlessHost::Wait},      {"frames", &HeadlessHost::Frames},
      {"back", &HeadlessHost::Back},      {"scene", &HeadlessHost::Scene},
      {"time", &HeadlessHost::Time},      {"prefs", &HeadlessHost::Prefs},
      {"log", &HeadlessHost::LogCommand}, {"quit", &HeadlessHost::Quit},
      {"native", &HeadlessHost::Native},  {"tap", &HeadlessHost::Tap},
      {"type", &HeadlessHost::Type},      {"dump", &HeadlessHost::Dump},
  };
}

HeadlessHost::~HeadlessHost() { EchoLog(false); }

bool HeadlessHost::Stopped() const {
  return quit || world.GetPlatform().QuitRequested() || frames.Ended();
}

bool HeadlessHost::Fail(const std::string& message) {
  out.flush();
  err << "error: line " << currentLine << ": " << message << std::endl;
  return false;
}

void HeadlessHost::Warn(const std::string& message) {
  out.flush();
  err << "warning: line " << currentLine << ": " << message << std::endl;
}

void HeadlessHost::VirtualClock::RunFrames(long count) {
  const double step = 1.0 / fps;
  for (long i = 0; i < count && !Ended(); ++i) world.Step(step);
}

void HeadlessHost::VirtualClock::RunFor(double seconds) {
  // Whole frames, at least as long as asked; the small slack keeps 0.1 s at 6 frames, not 7.
  RunFrames(static_cast<long>(std::ceil(seconds * fps - 1e-6)));
}

bool HeadlessHost::VirtualClock::Ended() const { return world.GetPlatform().QuitRequested(); }

bool HeadlessHost::RunLine(std::string_view line, int lineNumber) {
  currentLine = lineNumber;
  std::optional<CommandLine> command = ParseCommandLine(line);
  if (!command) return true;
  if (!command->error.empty()) return Fail(command->error);
  auto it = commands.find(command->verb);
  if (it == commands.end()) return Fail("unknown command '" + EchoText(command->verb) + "'");
  return (this->*(it->second))(*command);
}

int HeadlessHost::Run(std::istream& script, bool interactive) {
  // One frame first, so that what the first scene starts with is in place.
  RunFrames(1);
  bool failed = false;
  std::string line;
  int number = 0;
  while (!Stopped()) {
    if (interactive) {
      // A person at a terminal sees the scene once it has settled: a line typed to its end,
      // a panel fully open.
      RunFrames(static_cast<long>(kInteractiveSettleSeconds * fps));
      out << DumpVisibleScene(world) << "> " << std::flush;
    }
    const ScriptLine read = ReadScriptLine(script, line);
    if (read == ScriptLine::End) break;
    if (read == ScriptLine::TooLong) {
      currentLine = ++number;
      Fail("the line is longer than 1 MB (" + std::to_string(kLongestCommandLine) +
           " bytes); skipped");
      failed = true;
      continue;
    }
    if (!RunLine(line, ++number)) failed = true;
    out.flush();
  }
  world.SetApplicationPaused(true);
  if (SettingsStore* settings = world.GetSettings()) settings->Save();
  return failed ? 1 : 0;
}

bool HeadlessHost::Wait(const CommandLine& c) {
  double seconds = 0;
  if (c.words.size() != 1 || !ParseDouble(c.words[0], seconds) || seconds < 0 ||
      seconds > kLongestWait)
    return Fail("wait needs a number of seconds from 0 to " +
                std::to_string(static_cast<long>(kLongestWait)) + ", not '" + EchoText(c.rest) +
                "'");
  frames.RunFor(seconds);
  return true;
}

bool HeadlessHost::Frames(const CommandLine& c) {
  int count = 0;
  if (c.words.size() != 1 || !ParseInt(c.words[0], count) || count < 0 || count > kMostFrames)
    return Fail("frames needs a whole number from 0 to " + std::to_string(kMostFrames) + ", not '" +
                EchoText(c.rest) + "'");
  RunFrames(count);
  return true;
}

bool HeadlessHost::Back(const CommandLine& c) {
  if (!c.words.empty()) return Fail("back takes nothing after it");
  // Down for one frame; the release is seen at the start of the next.
  world.GetInput().QueueKeyDown(Key::Back);
  RunFrames(1);
  world.GetInput().QueueKeyUp(Key::Back);
  return true;
}

bool HeadlessHost::Scene(const CommandLine& c) {
  if (!c.words.empty()) return Fail("scene takes nothing after it");
  const SceneInfo& active = world.Scenes().ActiveScene();
  out << "scene " << (active.name.empty() ? "(none)" : active.name) << " " << active.buildIndex
      << "\n";
  return true;
}

bool HeadlessHost::Time(const CommandLine& c) {
  if (!c.words.empty()) return Fail("time takes nothing after it");
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", world.Time());
  out << "time " << seconds << " frame " << world.FrameCount() << "\n";
  return true;
}

bool HeadlessHost::Prefs(const CommandLine& c) {
  SettingsStore* settings = world.GetSettings();
  if (!settings) return Fail("prefs: there is no settings store");
  std::vector<std::string> keys = c.words.empty() ? settings->Keys() : c.words;
  for (const std::string& key : keys) {
    std::optional<SettingsStore::Value> value = settings->Get(key);
    if (!value)
      out << key << " (not set)\n";
    else if (auto* n = std::get_if<int>(&*value))
      out << key << " = " << *n << "\n";
    else
      out << key << " = " << Quote(std::get<std::string>(*value)) << "\n";
  }
  return true;
}

bool HeadlessHost::LogCommand(const CommandLine& c) {
  if (c.words.size() != 1 || (c.words[0] != "on" && c.words[0] != "off"))
    return Fail("log needs on or off, not '" + EchoText(c.rest) + "'");
  EchoLog(c.words[0] == "on");
  return true;
}

void HeadlessHost::EchoLog(bool on) {
  if (on == (logSink >= 0)) return;
  if (on) {
    // The log moves to standard output, in order with what the commands print.
    logSink = Log::AddSink([this](const LogEntry& e) { out << FormatLogLine(e) << "\n"; });
    echoedFromStandardError = Log::StandardErrorEnabled();
    Log::SetStandardErrorEnabled(false);
  } else {
    Log::RemoveSink(logSink);
    logSink = -1;
    // Back where it was: the text mode keeps the log off the screen.
    Log::SetStandardErrorEnabled(echoedFromStandardError);
  }
}

bool HeadlessHost::Quit(const CommandLine& c) {
  if (!c.words.empty()) return Fail("quit takes nothing after it");
  quit = true;
  return true;
}

// A callback from the native side, as a phone would send it: delivered in the next frame,
// which runs at once.
bool HeadlessHost::Native(const CommandLine& c) {
  if (c.words.size() < 2 || c.words.size() > 3)
    return Fail(
        "native needs an object, a method and an optional text (in quotes if it has blanks), not "
        "'" +
        EchoText(c.rest) + "'");
  world.QueueNativeCallback(c.words[0], c.words[1], c.words.size() == 3 ? c.words[2] : "");
  RunFrames(1);
  return true;
}

}  // namespace engine
