// The settings store is the player's, kept across versions of the game and open to anyone who
// edits a phone's files: whatever it holds, the restore must take it and the chapter it names
// must play. The input fills an in-memory store, one key a line; then the game restores the
// bundled story from it (AMOURETTE_RESOURCES_DIR, cooked) and plays the first frames of the
// chapter the reading position names, through the real components, tapping at what shows.
//
// A line is a key and its value, apart by one blank:
//   KEY     a name as it stands, or "@N" for the game's own key N (any number: it wraps) with
//           "@N:SUFFIX" adding a suffix, so that the game's keys come up in most inputs;
//   VALUE   a whole number (an int value), "~N" for hostile value N (wraps), a text in double
//           quotes with \n, \t, \\, \" and \xHH, or any other text as it stands.
// Lines that start with "#" are left out. A line "> menu" takes the player's road instead of the
// development start: the main menu, its chapters screen and a press on the entry of the chapter
// being read.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/core/World.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/host/TapAim.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/HitTest.h"
#include "engine/ui/SpriteMeshPart.h"
#include "game/GameComponents.h"
#include "game/chapters/ScrolItemChapter.h"
#include "game/playback/DevelopmentStart.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsKeys.h"
#include "game/story/StoryBook.h"
#include "tests/support/BundledStoryErrors.h"

namespace {

namespace fs = std::filesystem;

constexpr double kFrame = 1.0 / 30;
constexpr double kClockStart = 1798259412;  // 2026-12-26 04:30:12 UTC

const std::shared_ptr<engine::Resources>& TheResources() {
  static const std::shared_ptr<engine::Resources> resources = [] {
    const char* builtIn = std::getenv("AMOURETTE_RESOURCES_DIR");
    if (builtIn == nullptr || !fs::is_directory(fs::path(builtIn) / "Scenes")) {
      std::fprintf(stderr, "restore_fuzz: set AMOURETTE_RESOURCES_DIR to cooked resources\n");
      std::abort();
    }
    auto r = std::make_shared<engine::Resources>();
    r->AddFolder(builtIn);
    return r;
  }();
  return resources;
}

// Values a store from another version, a failing disk or a meddling hand may hold.
engine::SettingsStore::Value HostileValue(std::size_t n) {
  static const int kNumbers[] = {std::numeric_limits<int>::min(),
                                 std::numeric_limits<int>::max(),
                                 -2,
                                 -1,
                                 0,
                                 1,
                                 2,
                                 3,
                                 4,
                                 5,
                                 9,
                                 10,
                                 11,
                                 12,
                                 13,
                                 99,
                                 1'000'000,
                                 1'000'001};
  static const char* const kTexts[] = {"",
                                       "seven",
                                       "_hol",
                                       "_el",
                                       "_ar",
                                       "_ir",
                                       "_fr",
                                       "_zz",
                                       "usa",
                                       "Check",
                                       "End",
                                       "70b",
                                       "41b",
                                       " 108b",
                                       "-1",
                                       "2147483648",
                                       "../../etc/passwd",
                                       "Casual",
                                       "Straight",
                                       "\xff\xfe\xc0",
                                       "line\nbreak\x1b[2J",
                                       "2026-12-26 05:30:12 +0100",
                                       "9999-99-99 99:99:99 +9999",
                                       "1970-01-01 00:00:00 -2400",
                                       "Lighthouse"};
  constexpr std::size_t kNumberCount = std::size(kNumbers);
  n %= kNumberCount + std::size(kTexts) + 1;
  if (n < kNumberCount) return kNumbers[n];
  n -= kNumberCount;
  if (n < std::size(kTexts)) return std::string(kTexts[n]);
  return std::string(5000, 'W');  // longer than any box shows
}

std::size_t LeadingNumber(std::string_view text, std::size_t& used) {
  std::size_t n = 0;
  used = 0;
  while (used < text.size() && text[used] >= '0' && text[used] <= '9' && used < 9)
    n = n * 10 + static_cast<std::size_t>(text[used++] - '0');
  return n;
}

std::string KeyOf(std::string_view token) {
  if (token.size() < 2 || token[0] != '@') return std::string(token);
  std::size_t used = 0;
  const std::size_t n = LeadingNumber(token.substr(1), used);
  if (used == 0) return std::string(token);
  constexpr std::size_t kCount = std::size(game::SettingsKeys::kEveryKey);
  std::string key = game::SettingsKeys::kEveryKey[n % kCount];
  std::string_view rest = token.substr(1 + used);
  if (!rest.empty() && rest[0] == ':') key += rest.substr(1);
  return key;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string Unquoted(std::string_view text) {
  std::string out;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') break;
    if (c != '\\' || i + 1 == text.size()) {
      out += c;
      continue;
    }
    const char e = text[++i];
    if (e == 'n') {
      out += '\n';
    } else if (e == 't') {
      out += '\t';
    } else if (e == 'x' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
               HexDigit(text[i + 2]) >= 0) {
      out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
    } else {
      out += e;
    }
  }
  return out;
}

engine::SettingsStore::Value ValueOf(std::string_view text) {
  int number = 0;
  if (engine::ParseInt(text, number)) return number;
  if (text.size() > 1 && text[0] == '~') {
    std::size_t used = 0;
    const std::size_t n = LeadingNumber(text.substr(1), used);
    if (used > 0) return HostileValue(n);
  }
  if (!text.empty() && text[0] == '"') return Unquoted(text);
  return std::string(text);
}

struct Input {
  std::unique_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
  bool throughMenu = false;
};

std::vector<std::string_view> Lines(std::string_view data) {
  std::vector<std::string_view> lines;
  while (!data.empty()) {
    const std::size_t end = data.find('\n');
    lines.push_back(data.substr(0, end));
    if (end == std::string_view::npos) break;
    data.remove_prefix(end + 1);
  }
  return lines;
}

Input Read(std::string_view data) {
  Input input;
  for (std::string_view line : Lines(data)) {
    if (line.empty() || line[0] == '#') continue;
    if (line == "> menu") {
      input.throughMenu = true;
      continue;
    }
    const std::size_t blank = line.find(' ');
    const std::string key = KeyOf(line.substr(0, blank));
    const std::string_view text = blank == std::string_view::npos ? "" : line.substr(blank + 1);
    const engine::SettingsStore::Value value = ValueOf(text);
    if (const int* number = std::get_if<int>(&value))
      input.store->SetInt(key, *number);
    else
      input.store->SetString(key, std::get<std::string>(value));
  }
  input.store->Save();
  return input;
}

// Every shown part of a figure has its picture: no stored value may undress the player.
void CheckFigures(engine::World& world) {
  for (engine::GameObject* top : world.Roots()) {
    for (engine::SpriteMeshPart* part : top->GetComponentsInChildren<engine::SpriteMeshPart>()) {
      if (part->GetPicture() != nullptr) continue;
      std::fprintf(stderr, "restore_fuzz: %s is shown without its picture\n",
                   part->GetGameObject().Path().c_str());
      __builtin_trap();
    }
  }
}

// Whatever the store held, the game says no more than warnings about it; an empty name is
// refused once for each press of the name screen's OK with nothing typed.
void CheckLog(const engine::LogCapture& log, int emptyNamesPressed) {
  for (const engine::LogEntry& entry : log.Entries()) {
    if (entry.level != engine::LogLevel::Error || testing_support::IsBundledStoryError(entry.text))
      continue;
    if (entry.text == testing_support::kEmptyNameRefused && emptyNamesPressed-- > 0) continue;
    // The lines before it tell how the game got there.
    const auto& entries = log.Entries();
    const std::size_t from = static_cast<std::size_t>(&entry - entries.data());
    for (std::size_t i = from > 40 ? from - 40 : 0; i < from; ++i)
      std::fprintf(stderr, "  %s%s\n",
                   std::string(engine::LogLevelPrefix(entries[i].level)).c_str(),
                   entries[i].text.c_str());
    std::fprintf(stderr, "restore_fuzz: an error line: %s\n", entry.text.c_str());
    __builtin_trap();
  }
}

struct Taps {
  std::size_t at = 0;         // the input's next byte to choose by
  int emptyNamesPressed = 0;  // presses of the name screen's OK with nothing typed
};

// A finger on a button that a touch reaches now, chosen by the input's bytes.
void TapSomething(engine::World& world, std::string_view data, Taps& taps) {
  if (data.empty()) return;
  const std::vector<engine::UiElement> elements = engine::CollectUiElements(world);
  struct Spot {
    engine::Vec2 point;
    engine::GameObject* object;
  };
  std::vector<Spot> spots;
  for (const engine::UiElement& e : elements) {
    if (e.button == nullptr || !e.onScreen || !e.button->IsPressable()) continue;
    if (auto spot = engine::SpotReaching(*e.object, e.rect, elements))
      spots.push_back({*spot, e.object});
  }
  if (spots.empty()) return;
  const Spot& spot =
      spots[static_cast<unsigned char>(data[taps.at++ % data.size()]) % spots.size()];
  if (testing_support::RefusesAnEmptyName(*spot.object)) ++taps.emptyNamesPressed;
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, spot.point});
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, spot.point});
}

void Run(engine::World& world, int frames, std::string_view data, Taps& taps) {
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % 10 == 9) {
      CheckFigures(world);
      TapSomething(world, data, taps);
    }
    world.Step(kFrame);
  }
}

void MakeRunLongObjects(engine::World& world) {
  auto* scenes = dynamic_cast<engine::ResourceScenes*>(world.Scenes().Source());
  world.BeginBatch();
  // As the loading scene makes them.
  scenes->InstantiatePrefab(world, "Prefabs/RunLongObjects", nullptr);
  world.EndBatch();
}

// The entry of the chapter being read on the chapters screen, pressed; any entry when none is.
void PressChapterBeingRead(engine::World& world) {
  game::StoryBook* book = game::GlobalVariables::storyBook().get();
  if (book == nullptr) return;
  const int reading = book->GetCurrentNumOfChapter();
  engine::GameObject* chosen = nullptr;
  engine::GameObject* row = world.Find("Canvas/Chapters/ChapterScroll/Scroll");
  if (row == nullptr) return;
  for (engine::GameObject* child : row->Children()) {
    auto* entry = child->GetComponent<game::ScrolItemChapter>();
    if (entry == nullptr || entry->Chapter() == nullptr) continue;
    if (chosen == nullptr) chosen = child;
    const game::StoryChapter* chapter = entry->Chapter();
    if (reading >= 0 && reading < static_cast<int>(book->listChapter.size()) &&
        chapter == &book->listChapter[static_cast<std::size_t>(reading)]) {
      chosen = child;
      break;
    }
  }
  if (chosen == nullptr) return;
  const engine::TapAim aim = engine::AimAtObject(world, *chosen);
  if (aim.object == nullptr) return;
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, aim.point});
  world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, aim.point});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  const std::string_view data(reinterpret_cast<const char*>(bytes), size);
  Input input = Read(data);
  engine::LogCapture log;

  const std::shared_ptr<engine::Resources>& resources = TheResources();
  engine::World world;
  engine::RegisterEngineComponents(world.Registry());
  game::RegisterGameComponents(world.Registry());
  world.SetResources(resources);
  world.SetSettings(std::move(input.store));
  world.GetPlatform().SetNativeSide(std::make_shared<engine::RecordingNativeSide>());
  world.GetPlatform().SetUrlOpener([](std::string_view) { return true; });
  world.GetPlatform().SetClock([&world] {
    return engine::ClockReading{kClockStart + world.Time(), 3600};
  });
  engine::UseResourceScenes(world, resources);
  engine::World::Scope entered(world);

  Taps taps;
  if (input.throughMenu) {
    MakeRunLongObjects(world);
    if (!world.Scenes().LoadImmediately("MainMenu")) std::abort();
    Run(world, 15, {}, taps);
    const engine::TapAim play = engine::AimAtPath(world, "Canvas/MainMenu/ButtonPlay");
    if (play.object != nullptr) {
      world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, play.point});
      world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, play.point});
    }
    Run(world, 20, {}, taps);
    PressChapterBeingRead(world);
    Run(world, 40, {}, taps);
  } else {
    game::GlobalVariables::SetStoryBook();
    game::StoryBook* book = game::GlobalVariables::storyBook().get();
    if (book == nullptr) std::abort();
    // A position on the book's closing entry or a promotion names no chapter to open; the
    // player then presses another from the menu.
    const int reading = book->GetCurrentNumOfChapter();
    const bool storyChapter =
        reading >= 0 && reading < book->numberOfStoryChapter &&
        !book->listChapter[static_cast<std::size_t>(reading)].listStoryScene.empty();
    if (!storyChapter || !game::StartInChapter(world, reading + 1)) {
      CheckLog(log, taps.emptyNamesPressed);
      resources->UnloadUnused();
      return 0;
    }
  }
  Run(world, 60, data, taps);
  CheckFigures(world);
  CheckLog(log, taps.emptyNamesPressed);
  resources->UnloadUnused();
  return 0;
}
