#include "engine/host/TextMode.h"

#include <poll.h>
#include <signal.h>

#include <chrono>
#include <csignal>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/host/TapAim.h"
#include "engine/host/TerminalText.h"
#include "engine/host/TextDescriber.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/Utf8.h"

namespace engine {
namespace {

// How long a screen must stay the same before it counts as settled, and the longest the game
// runs on for one key when it never settles (nothing to press comes up).
constexpr double kCalmSeconds = 0.5;
constexpr double kLongestSettle = 30;
// While the player reads, the game catches up with real time in steps of at most this much,
// so a terminal left stopped for an hour does not run an hour of frames at once.
constexpr double kMostCatchUp = 2;
constexpr int kIdleMilliseconds = 250;

volatile std::sig_atomic_t leaveSignal = 0;
void OnLeaveSignal(int signal) { leaveSignal = signal; }

// Ctrl-C, a terminal that goes away and a polite kill save and quit, as closing the window does;
// so does a screen that can no longer be written to, which is told by the failed write rather
// than by SIGPIPE, which would end the game unsaved.
class LeaveSignals {
 public:
  LeaveSignals() {
    leaveSignal = 0;
    struct sigaction action {};
    action.sa_handler = OnLeaveSignal;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &action, &previous[i]);
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previousPipe);
  }
  ~LeaveSignals() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &previous[i], nullptr);
    sigaction(SIGPIPE, &previousPipe, nullptr);
  }
  LeaveSignals(const LeaveSignals&) = delete;
  LeaveSignals& operator=(const LeaveSignals&) = delete;

 private:
  static constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
  struct sigaction previous[std::size(kSignals)]{};
  struct sigaction previousPipe {};
};

// Nobody can read the screen any more: the pipe it went down has no reader, the terminal has
// gone. Buffered writes do not always say so.
bool ScreenGone(int fd) {
  if (fd < 0) return false;
  pollfd screen{fd, 0, 0};
  return poll(&screen, 1, 0) > 0 && (screen.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
}

std::string Trimmed(const std::string& s) {
  constexpr std::string_view blanks = " \t\r\n";
  const size_t first = s.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

bool SameChoice(const std::optional<TextChoice>& a, const std::optional<TextChoice>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->object == b->object && a->label == b->label);
}

bool SamePassages(const TextScreen& a, const TextScreen& b) {
  if (a.passages.size() != b.passages.size()) return false;
  for (size_t i = 0; i < a.passages.size(); ++i)
    if (a.passages[i].text != b.passages[i].text) return false;
  return true;
}

bool SameChoices(const TextScreen& a, const TextScreen& b) {
  if (a.choices.size() != b.choices.size()) return false;
  for (size_t i = 0; i < a.choices.size(); ++i)
    if (a.choices[i].label != b.choices[i].label || a.choices[i].object != b.choices[i].object)
      return false;
  return SameChoice(a.next, b.next) && SameChoice(a.home, b.home);
}

// The same to the player, what changes by itself (a time left) aside.
bool SameScreen(const TextScreen& a, const TextScreen& b) {
  return a.moment == b.moment && a.busy == b.busy && SamePassages(a, b) && SameChoices(a, b);
}

constexpr const char* kBanner =
    "Amourette, in text. Enter goes on, a number chooses, ? lists the keys.";

struct KeyHelp {
  const char* key;
  const char* does;
};
constexpr KeyHelp kKeys[] = {
    {"Enter", "go on (the next button, or the only button there is)"},
    {"1, 2, ...", "press that choice"},
    {"h", "Home"},
    {"b", "the back key"},
    {"r", "show the screen again"},
    {"q", "save and quit (so does Ctrl-D)"},
    {"?", "this list"},
    {":COMMAND", "one command of the headless command language, for authors (:dump, :prefs)"},
};

}  // namespace

TextMode::TextMode(World& world, int fps, TextDescriber* describer, int inputFd, int outputFd,
                   std::ostream& out)
    : world(world),
      fps(fps),
      describer(describer),
      outputFd(outputFd),
      out(out),
      commands(world, fps, out, out),
      keyboard(inputFd) {}

bool TextMode::Stopped() const {
  return quit || leaveSignal != 0 || commands.Stopped() || out.fail() || ScreenGone(outputFd);
}

int TextMode::Run() {
  LeaveSignals signals;
  Print(kBanner);
  commands.RunFrames(1);
  Settle();
  Show(true);
  std::string line;
  while (!Stopped()) {
    Prompt();
    const Read read = NextLine(line);
    if (read != Read::Line) {
      // The prompt's line is left open by Ctrl-D or a signal.
      out << "\n";
      break;
    }
    Handle(line);
  }
  world.SetApplicationPaused(true);
  if (SettingsStore* settings = world.GetSettings()) settings->Save();
  out << "Progress saved.\n" << std::flush;
  return 0;
}

TextMode::Read TextMode::NextLine(std::string& line) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  for (;;) {
    const KeyboardLines::Status status = keyboard.Next(line, kIdleMilliseconds);
    if (leaveSignal != 0) return Read::Interrupted;
    if (status == KeyboardLines::Status::Line) return Read::Line;
    if (status == KeyboardLines::Status::End) return Read::End;
    if (status == KeyboardLines::Status::Interrupted) continue;

    // The player is reading: the game's time goes on as the clock's does.
    const Clock::time_point time = Clock::now();
    const double seconds = std::chrono::duration<double>(time - last).count();
    last = time;
    owedFrames += std::min(seconds, kMostCatchUp) * fps;
    const long frames = static_cast<long>(owedFrames);
    if (frames == 0) continue;
    owedFrames -= static_cast<double>(frames);
    commands.RunFrames(frames);
    if (Stopped()) return Read::End;
    const TextScreen looked = Look();
    if (SameScreen(looked, current) || looked.busy) continue;
    Settle();
    if (Show()) Prompt();
  }
}

void TextMode::Handle(const std::string& typed) {
  ++lineNumber;
  const std::string key = Trimmed(typed);
  if (!key.empty() && key.front() == ':') return Command(key.substr(1));
  if (key.empty()) return GoOn();
  if (AllDigits(key)) return Choose(key);
  if (key == "h" || key == "H") {
    if (!current.home) return Hint("There is no Home button here.");
    return Press(*current.home);
  }
  if (key == "b" || key == "B") return Back();
  if (key == "q" || key == "Q") {
    quit = true;
    return;
  }
  if (key == "?") return Help();
  if (key == "r" || key == "R") {
    Show(true);
    return;
  }
  Hint("'" + PrintableText(FirstCodePoints(key, 20)) + "' means nothing here; ? lists the keys.");
}

void TextMode::GoOn() {
  if (current.next) return Press(*current.next);
  std::vector<const TextChoice*> buttons;
  for (const TextChoice& choice : current.choices) buttons.push_back(&choice);
  if (current.home) buttons.push_back(&*current.home);
  if (buttons.size() == 1) return Press(*buttons.front());
  if (buttons.empty()) return Hint("There is nothing to go on with yet; q quits.");
  if (current.choices.empty()) return Hint("h goes Home.");
  Hint("Choose a number from 1 to " + std::to_string(current.choices.size()) + ".");
}

void TextMode::Choose(const std::string& digits) {
  const size_t count = current.choices.size();
  if (count == 0) return Hint("There is nothing to choose here; Enter goes on.");
  // Past any sensible choice, however many digits it has.
  const size_t chosen = digits.size() > 6 ? 0 : std::stoul(digits);
  if (chosen < 1 || chosen > count) {
    if (count == 1) return Hint("There is only 1 choice here.");
    return Hint("Choose a number from 1 to " + std::to_string(count) + ".");
  }
  Press(current.choices[chosen - 1]);
}

bool TextMode::Touch(const TextChoice& choice) {
  GameObject* object = choice.object.Get();
  auto reaches = [&](const TapAim& aim) {
    return aim.object && HitTest(world, aim.point).pressTarget == object;
  };
  TapAim aim = object ? AimAtObject(world, *object) : TapAim{};
  // A player scrolls a row to an entry before touching it.
  if (object && !reaches(aim) && ScrollIntoView(*object)) {
    commands.RunFrames(1);
    aim = AimAtObject(world, *object);
  }
  if (!reaches(aim)) return false;
  world.GetInput().QueuePointer({PointerEvent::Kind::Down, aim.point});
  world.GetInput().QueuePointer({PointerEvent::Kind::Up, aim.point});
  commands.RunFrames(1);
  return true;
}

void TextMode::Press(const TextChoice& choice) {
  if (!Touch(choice)) {
    Hint("That cannot be pressed any more; here is the screen now.");
    Settle();
    Show(true);
    return;
  }
  if (choice.kind == TextChoice::Kind::InputField) TypeInto(choice);
  Settle();
  if (!Show()) Hint("Nothing changed.");
}

void TextMode::TypeInto(const TextChoice& field) {
  out << "Type " << PrintableText(field.label) << ", then Enter: " << std::flush;
  std::string typed;
  if (NextLine(typed) != Read::Line) {
    quit = true;
    return;
  }
  // The letters and Enter in one frame: the field takes the letters, then ends the edit.
  world.GetInput().QueueText(WithoutControlCharacters(typed));
  world.GetInput().QueueKeyDown(Key::Enter);
  commands.RunFrames(1);
  world.GetInput().QueueKeyUp(Key::Enter);
}

void TextMode::Back() {
  world.GetInput().QueueKeyDown(Key::Back);
  commands.RunFrames(1);
  world.GetInput().QueueKeyUp(Key::Back);
  Settle();
  if (!Show()) Hint("The back key does nothing here.");
}

void TextMode::Command(const std::string& command) {
  commands.RunLine(command, lineNumber);
  out.flush();
  if (Stopped()) return;
  Settle();
  Show();
}

void TextMode::Help() {
  Print("Keys, each followed by Enter:");
  for (const KeyHelp& key : kKeys) {
    std::string prefix = std::string("  ") + key.key;
    prefix.resize(std::max<size_t>(prefix.size() + 1, 12), ' ');
    Print(key.does, prefix);
  }
}

void TextMode::Hint(const std::string& text) { Print("(" + text + ")"); }

TextScreen TextMode::Look() {
  TextScreen screen = ReadInterface(world);
  screen.moment = world.Scenes().ActiveScene().name;
  if (describer) describer->Describe(world, screen);
  return screen;
}

void TextMode::Settle() {
  // A few at most, should a game say to pass on from every screen.
  constexpr int kMostPassesOn = 10;
  current = SettledScreen();
  for (int passes = 0; passes < kMostPassesOn && current.passOn && current.next && !Stopped();
       ++passes) {
    if (!Touch(*current.next)) break;
    current = SettledScreen();
  }
}

TextScreen TextMode::SettledScreen() {
  const double deadline = world.Time() + kLongestSettle;
  const long step = std::max(1, fps / 10);
  TextScreen settled = Look();
  double calmSince = world.Time();
  while (!Stopped() && world.Time() < deadline) {
    commands.RunFrames(step);
    TextScreen now = Look();
    if (!SameScreen(now, settled)) {
      settled = std::move(now);
      calmSince = world.Time();
      continue;
    }
    // What changes by itself is taken as it is now.
    settled = std::move(now);
    if (!settled.busy && settled.Pressable() && world.Time() - calmSince >= kCalmSeconds) break;
  }
  return settled;
}

bool TextMode::Show(bool everything) {
  const bool newMoment =
      everything || current.moment != shown.moment || !SamePassages(current, shown);
  if (!newMoment && SameChoices(current, shown)) return false;
  if (newMoment)
    for (const TextPassage& passage : current.passages) Print(passage.text);
  for (size_t i = 0; i < current.choices.size(); ++i) {
    const TextChoice& choice = current.choices[i];
    std::string label = choice.label;
    if (!choice.detail.empty()) label += ", " + choice.detail;
    Print(label, "  " + std::to_string(i + 1) + ". ");
  }
  if (current.next && !current.next->label.empty() && !current.choices.empty())
    Print(current.next->label, "  Enter: ");
  // Home is said where there is no reading to go on with.
  if (current.home && !current.next) Print(current.home->label, "  h. ");
  if (!current.Pressable()) Hint("Nothing to press here yet; q quits.");
  shown = current;
  return true;
}

// Wraps at the terminal's width as it is now (it may have been resized). Rows after the first
// line up under the text when the prefix leaves room for it; on a very narrow terminal the
// prefix is wrapped with the text.
void TextMode::Print(const std::string& text, const std::string& prefix) {
  const int columns = TerminalColumns(outputFd);
  const int indent = ColumnsOf(prefix);
  if (columns - indent < 20) {
    for (const std::string& row : TerminalRows(prefix + text, columns)) out << row << "\n";
    return;
  }
  const std::vector<std::string> rows = TerminalRows(text, columns - indent);
  for (size_t i = 0; i < rows.size(); ++i)
    out << (i == 0 ? prefix : std::string(static_cast<size_t>(indent), ' ')) << rows[i] << "\n";
  if (rows.empty() && !prefix.empty()) out << prefix << "\n";
}

void TextMode::Prompt() { out << "> " << std::flush; }

}  // namespace engine
