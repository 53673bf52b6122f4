#include "tests/soak/SoakPlayer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <tuple>

#include "engine/host/HostSetup.h"
#include "engine/host/TapAim.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/InputField.h"
#include "game/chapters/ScrolItemChapter.h"
#include "game/platform/NativeMethods.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsKeys.h"
#include "game/story/StoryBook.h"
#include "tests/support/BundledStoryErrors.h"
#include "tests/support/GameWorld.h"
#include "tests/support/TempFolder.h"

namespace testing_support {
namespace {

using game::ChapterStatus;
using game::SettingsKeys;

// Game seconds a frame: coarse, so that a whole story stays quick; every wait still takes
// its frames.
constexpr double kFrame = 1.0 / 20;
constexpr double kClockStart = 1798259412;  // 2026-12-26 04:30:12 UTC
constexpr int kUtcOffset = 3600;
// Names a player types: plain, long, right to left, blanks only, with a marker of the story's.
const char* const kNames[] = {
    "Mila", "Anastasia-Konstantina",  "ليلى", "Ana Marija", "   ", "Zoë", "a#b",
    "سارا", "12345678901234567890123"};
// A player whose game shows nothing new for this many actions is stuck.
constexpr long kStuckAfterSteps = 800;

// The reading position as the book holds it.
struct Cursor {
  int chapter = 0, scene = 0, item = 0, answer = -1, line = 0;
  auto Tie() const { return std::tie(chapter, scene, item, answer, line); }
  bool operator==(const Cursor& other) const { return Tie() == other.Tie(); }
  std::string Describe() const {
    return std::to_string(chapter) + "/" + std::to_string(scene) + "/" + std::to_string(item) +
           "/" + std::to_string(answer) + "/" + std::to_string(line);
  }
};

Cursor CursorOf(const game::StoryBook& book) {
  return {book.CurrentChapterIndex(), book.GetCurrentNumOfScene(), book.GetCurrentNumOfStoryItem(),
          book.GetCurrentAnswerIndex(), book.GetCurrentNumOfLine()};
}

// The reading position as the store holds it; none while no position is stored.
std::optional<Cursor> StoredCursor(const engine::SettingsStore& store) {
  if (!store.HasKey(SettingsKeys::currentScene)) return std::nullopt;
  return Cursor{
      store.GetInt(SettingsKeys::currentChapter), store.GetInt(SettingsKeys::currentScene),
      store.GetInt(SettingsKeys::currentStoryItem), store.GetInt(SettingsKeys::currentAnswer, -1),
      store.GetInt(SettingsKeys::currentLine)};
}

// Why a player stopped early.
struct Failure {
  std::string what;
};

// One run of the game on the player's store, a file in the player's data folder as on a phone:
// what the game saved is what the next run finds.
struct RunningGame {
  RunningGame(double clockOffset, const TempFolder& data)
      : store(engine::SettingsStore::Open(data.Path() / "settings.db")) {
    if (store == nullptr) throw Failure{"the player's settings store does not open"};
    game.world.SetSettings(store);
    engine::Platform& platform = game.world.GetPlatform();
    platform.SetDataFolder(data.Path());
    platform.SetClock([this, clockOffset] {
      return engine::ClockReading{kClockStart + clockOffset + awayFor + game.world.Time(),
                                  kUtcOffset};
    });
    platform.SetUrlOpener([this](std::string_view) {
      ++addressesOpened;
      return true;
    });
    game.world.Scenes().AddLoadedListener([this](const engine::SceneInfo& scene) {
      loaded.push_back(scene.name);
      loadedAtFrame = game.world.FrameCount();
    });
  }

  // As the player starts the game: the first scene of the build list, the loading screen.
  bool Start() { return engine::LoadFirstScene(game.world); }

  double DeviceSecondsPlayed() const { return awayFor + game.world.Time(); }

  GameWorld game;
  std::shared_ptr<engine::SettingsStore> store;
  std::vector<std::string> loaded;  // every scene loaded, in order
  long loadedAtFrame = 0;           // the frame that loaded the last
  double awayFor = 0;               // the time the phone was put down, in all
  int addressesOpened = 0;
};

class Player {
 public:
  Player(unsigned seed, const SoakLimits& limits, SoakFigures& figures)
      : seed(seed), limits(limits), figures(figures), random(seed) {}

  void Live() {
    ++figures.players;
    try {
      StartGame();
      while (!storyEnded && figures.steps - firstStep < limits.mostSteps &&
             playsStarted < limits.mostReadings) {
        Act();
        Check();
        if (World().GetPlatform().QuitRequested()) {
          // The game closed itself (the consent panel's exit): the player starts it again.
          ++figures.restarts;
          EndPlay();
          EndGame();
          StartGame();
        }
      }
    } catch (const Failure& failure) {
      std::ostringstream out;
      out << "seed " << seed << ", step " << (figures.steps - firstStep) << ", in "
          << (game ? game->game.ActiveScene() : "no game") << ": " << failure.what;
      if (game) {
        const auto& entries = game->game.log.Entries();
        for (size_t i = entries.size() > 20 ? entries.size() - 20 : 0; i < entries.size(); ++i)
          out << "\n    " << engine::LogLevelPrefix(entries[i].level) << entries[i].text;
      }
      figures.failures.push_back(out.str());
    }
    EndGame();
  }

 private:
  engine::World& World() { return game->game.world; }
  game::StoryBook* Book() {
    return World().State().Get<game::GlobalVariables::Values>().storyBook.get();
  }
  engine::SettingsStore& Store() { return *game->store; }
  const std::string& Scene() { return game->game.ActiveScene(); }
  bool InStory() { return Scene().rfind("scene_", 0) == 0; }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random); }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

  void StartGame() {
    game = std::make_unique<RunningGame>(clockOffset, data);
    seenLog = 0;
    seenScenes = 0;
    seenCalls = 0;
    if (!game->Start()) throw Failure{"the game did not start"};
  }

  // The player leaves the game as a phone does: to the background first, which saves.
  void EndGame() {
    if (!game) return;
    World().SetApplicationPaused(true);
    World().Step(kFrame);
    clockOffset += game->DeviceSecondsPlayed();
    figures.gameSeconds += World().Time();
    game.reset();
  }

  struct Press {
    engine::Vec2 point;
    engine::GameObject* object;
    double weight;
  };

  // How much this player wants to press a button: reading on above all, going home rarely.
  double Appeal(engine::GameObject& object) {
    const std::string& name = object.Name();
    if (auto* entry = object.GetComponent<game::ScrolItemChapter>()) {
      game::StoryBook* book = Book();
      const game::StoryChapter* chapter = entry->Chapter();
      const bool reading =
          book != nullptr && chapter != nullptr && book->CurrentChapterIndex() >= 0 &&
          book->CurrentChapterIndex() < static_cast<int>(book->listChapter.size()) &&
          chapter == &book->listChapter[static_cast<size_t>(book->CurrentChapterIndex())];
      return reading ? 12 : 1;
    }
    if (name == "ButtonNext" || name == "ButtonPlay") return 12;
    if (name.rfind("Answer", 0) == 0) return 10;
    if (name.rfind("Option", 0) == 0) return 5;
    if (name == "OK") return 8;
    if (name == "ButtonEOL") return 4;
    if (name == "KissAnimation" || name == "Unconscious" || name == "MomentShare") return 4;
    if (name == "ButtonBack") return 0.4;
    if (object.GetComponent<engine::InputField>() != nullptr) return 6;
    return 1;
  }

  std::vector<Press> Presses() {
    std::vector<Press> presses;
    const std::vector<engine::UiElement> elements = engine::CollectUiElements(World());
    for (const engine::UiElement& e : elements) {
      if (!e.onScreen) continue;
      const engine::InputField* field = e.object->GetComponent<engine::InputField>();
      const bool pressable = (e.button != nullptr && e.button->IsPressable()) ||
                             (field != nullptr && field->IsPressable() && !field->IsFocused());
      if (!pressable) continue;
      if (auto spot = engine::SpotReaching(*e.object, e.rect, elements))
        presses.push_back({*spot, e.object, Appeal(*e.object)});
    }
    return presses;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) World().Step(kFrame);
  }

  // One action of the player, and the moments until the next. Most are presses of what
  // shows, chosen by their appeal; going home, the back key, putting the phone down and
  // closing the game come now and then, whatever shows.
  void Act() {
    ++figures.steps;
    if (WatchVideo()) return;
    if (Chance(0.003)) {
      World().GetInput().QueueKeyDown(engine::Key::Back);
      Frames(1);
      World().GetInput().QueueKeyUp(engine::Key::Back);
      Frames(Between(1, 6));
      return;
    }
    if (Chance(0.0015)) {
      PutThePhoneDown();
      return;
    }
    if (Chance(0.0008)) {
      ++figures.restarts;
      EndPlay();
      EndGame();
      StartGame();
      Frames(Between(10, 40));
      return;
    }
    std::vector<Press> presses = Presses();
    auto home = std::find_if(presses.begin(), presses.end(),
                             [](const Press& p) { return p.object->Name() == "Home"; });
    if (home != presses.end()) {
      if (Chance(0.002)) {
        Tap(*home);
        Frames(Between(1, 8));
        return;
      }
      presses.erase(home);
    }
    double total = 0;
    for (const Press& p : presses) total += p.weight;
    if (presses.empty() || Chance(0.05)) {
      // Reading, or watching what moves.
      Frames(Between(4, 60));
      return;
    }
    double pick = std::uniform_real_distribution<double>(0, total)(random);
    for (const Press& p : presses) {
      if (pick < p.weight || &p == &presses.back()) {
        Tap(p);
        break;
      }
      pick -= p.weight;
    }
    Frames(Between(1, 8));
  }

  void Tap(const Press& press) {
    const bool home = press.object->Name() == "Home";
    if (RefusesAnEmptyName(*press.object)) ++emptyNamesPressed;
    World().GetInput().QueuePointer({engine::PointerEvent::Kind::Down, press.point});
    World().GetInput().QueuePointer({engine::PointerEvent::Kind::Up, press.point});
    if (press.object->GetComponent<engine::InputField>() != nullptr) {
      // A name typed, or nothing before the field is left.
      Frames(1);
      if (Chance(0.8)) World().GetInput().QueueText(kNames[Between(0, std::size(kNames) - 1)]);
    }
    if (home && InStory()) {
      // Home saves the place read at once; the main menu must give it back.
      const Cursor before = CursorOf(*Book());
      Frames(1);
      const std::optional<Cursor> saved = StoredCursor(Store());
      if (Scene() != "MainMenu" && !(saved && *saved == before) && Book() != nullptr)
        throw Failure{"home stored " + (saved ? saved->Describe() : "no position") +
                      " while the reading was at " + before.Describe()};
    }
  }

  // Minutes to hours away from the game, which waits in the background meanwhile.
  void PutThePhoneDown() {
    World().SetApplicationPaused(true);
    Frames(1);
    game->awayFor += std::uniform_real_distribution<double>(60, 4 * 3600)(random);
    World().SetApplicationPaused(false);
    Frames(Between(2, 20));
  }

  // A rewarded video the game asked for: most players watch it to its end.
  bool WatchVideo() {
    const auto& calls = game->game.native->Calls();
    bool asked = false;
    for (; seenCalls < calls.size(); ++seenCalls) {
      const auto& call = calls[seenCalls];
      if (call.method == game::NativeMethods::startAction && !call.args.empty() &&
          std::get_if<std::string>(&call.args[0]) != nullptr &&
          std::get<std::string>(call.args[0]) == "Reward")
        asked = true;
    }
    if (!asked || !Chance(0.75)) return false;
    World().SetApplicationPaused(true);
    Frames(Between(20, 60));
    World().SetApplicationPaused(false);
    World().QueueNativeCallback("TarqestoCMS", "RewardFinished", "1");
    ++figures.videos;
    Frames(Between(2, 20));
    return true;
  }

  void StartPlay() {
    inPlay = true;
    ++playsStarted;
  }
  // A reading that did not reach its chapter's end was put down.
  void EndPlay() {
    if (inPlay) ++figures.putDown;
    inPlay = false;
  }

  // What must hold after every action.
  void Check() {
    CheckLog();
    FollowScenes();
    game::StoryBook* book = Book();
    if (book == nullptr) {
      // Only the loading screen comes before the main menu restores the story.
      if (game->loaded.size() > 1 || World().Time() > 30)
        throw Failure{"no story book in " + Scene()};
      return;
    }
    CheckCursor(*book, CursorOf(*book), "the reading position");
    if (std::optional<Cursor> saved = StoredCursor(Store()))
      CheckCursor(*book, *saved, "the stored position");
    CheckStoredKeys(*book);
    CheckProgress(*book);
  }

  void CheckLog() {
    const auto& entries = game->game.log.Entries();
    for (; seenLog < entries.size(); ++seenLog) {
      const engine::LogEntry& entry = entries[seenLog];
      if (entry.level != engine::LogLevel::Error || IsBundledStoryError(entry.text)) continue;
      if (entry.text == kEmptyNameRefused && emptyNamesPressed > 0) {
        --emptyNamesPressed;
        continue;
      }
      throw Failure{"error line: " + entry.text};
    }
  }

  // Plays begin when a chapter's scene follows a menu and end in a menu.
  void FollowScenes() {
    for (; seenScenes < game->loaded.size(); ++seenScenes) {
      const std::string& scene = game->loaded[seenScenes];
      const bool story = scene.rfind("scene_", 0) == 0;
      if (story && !inPlay) StartPlay();
      if (!story && inPlay) {
        inPlay = false;
        if (scene == "EndMenu") {
          ++figures.plays;
          endMenuPending = true;
        } else {
          ++figures.putDown;
        }
      }
      if (scene == "MainMenu") mainMenuPending = true;
    }
    game::StoryBook* book = Book();
    // A scene is set up in the frame after its load.
    if (book == nullptr || World().FrameCount() < game->loadedAtFrame + 2) return;
    if (mainMenuPending && Scene() == "MainMenu") {
      // Every entry into the main menu restores the stored position.
      mainMenuPending = false;
      const std::optional<Cursor> saved = StoredCursor(Store());
      const Cursor restored = CursorOf(*book);
      if (saved && !(*saved == restored))
        throw Failure{"the main menu restored " + restored.Describe() + " from a stored " +
                      saved->Describe()};
    }
    if (endMenuPending && Scene() == "EndMenu") {
      endMenuPending = false;
      // The end of a chapter opens the next one, or shows the end of the story.
      const int next = book->CurrentChapterIndex();
      const game::StoryChapter& chapter = book->listChapter.at(static_cast<size_t>(next));
      if (chapter.state == ChapterStatus::Lock)
        throw Failure{"chapter " + chapter.name + " stays closed after the chapter before it"};
      if (chapter.state == ChapterStatus::End) {
        storyEnded = true;
        ++figures.storyEnds;
      }
    }
  }

  void CheckCursor(game::StoryBook& book, const Cursor& at, const std::string& what) {
    auto fail = [&](const std::string& why) {
      throw Failure{what + " " + at.Describe() + " " + why};
    };
    if (at.chapter < 0 || at.chapter >= static_cast<int>(book.listChapter.size()))
      fail("names no chapter of the book");
    const game::StoryChapter& chapter = book.listChapter[static_cast<size_t>(at.chapter)];
    const int scenes = static_cast<int>(chapter.listStoryScene.size());
    if (at.scene < 0 || at.scene >= std::max(scenes, 1)) fail("names no scene of its chapter");
    if (at.item < 0 || at.line < 0 || at.answer < -1) fail("holds a negative place");
    if (scenes == 0) return;
    const auto& items = chapter.listStoryScene[static_cast<size_t>(at.scene)].listStoryItems;
    if (!items.empty() && at.item > static_cast<int>(items.size()))
      fail("names no item of its scene");
  }

  void CheckStoredKeys(game::StoryBook& book) {
    for (const char* key :
         {SettingsKeys::currentChapter, SettingsKeys::currentScene, SettingsKeys::currentStoryItem,
          SettingsKeys::currentAnswer, SettingsKeys::currentLine}) {
      auto value = Store().Get(key);
      if (value && std::get_if<int>(&*value) == nullptr)
        throw Failure{std::string("the stored \"") + key + "\" is not a number"};
    }
    for (size_t i = 0; i < book.listChapter.size(); ++i) {
      auto value = Store().Get(SettingsKeys::chapterStatus + std::to_string(i));
      if (!value) continue;
      const int* state = std::get_if<int>(&*value);
      if (state == nullptr || *state < 0 || *state > static_cast<int>(ChapterStatus::Promotion))
        throw Failure{"the stored state of chapter index " + std::to_string(i) +
                      " is no chapter state"};
      if (*state != static_cast<int>(book.listChapter[i].state))
        throw Failure{"chapter index " + std::to_string(i) + " is stored as " +
                      std::to_string(*state) + " and shown as " +
                      std::to_string(static_cast<int>(book.listChapter[i].state))};
    }
  }

  // Something the player sees moves on: the screen, the place read, the chapters' states.
  void CheckProgress(game::StoryBook& book) {
    std::ostringstream now;
    now << Scene() << " " << game->loaded.size() << " " << CursorOf(book).Describe();
    for (const auto& chapter : book.listChapter) now << " " << static_cast<int>(chapter.state);
    if (now.str() != lastProgress || PutDownMeanwhile()) {
      lastProgress = now.str();
      lastProgressStep = figures.steps;
      return;
    }
    if (figures.steps - lastProgressStep > kStuckAfterSteps)
      throw Failure{"stuck: nothing has moved on for " + std::to_string(kStuckAfterSteps) +
                    " actions at " + lastProgress};
  }
  // A new game run counts as moving on.
  bool PutDownMeanwhile() {
    const bool restarted = game.get() != lastGame;
    lastGame = game.get();
    return restarted;
  }

  const unsigned seed;
  const SoakLimits limits;
  SoakFigures& figures;
  std::mt19937 random;
  const long firstStep = figures.steps;

  TempFolder data;
  double clockOffset = 0;  // device seconds that passed in earlier runs
  std::unique_ptr<RunningGame> game;
  const RunningGame* lastGame = nullptr;
  size_t seenLog = 0, seenScenes = 0, seenCalls = 0;
  bool inPlay = false, mainMenuPending = false, endMenuPending = false, storyEnded = false;
  int playsStarted = 0;
  int emptyNamesPressed = 0;  // presses of the name screen's OK with nothing typed
  std::string lastProgress;
  long lastProgressStep = 0;
};

}  // namespace

void SoakFigures::Add(const SoakFigures& other) {
  players += other.players;
  plays += other.plays;
  putDown += other.putDown;
  storyEnds += other.storyEnds;
  steps += other.steps;
  restarts += other.restarts;
  videos += other.videos;
  gameSeconds += other.gameSeconds;
  failures.insert(failures.end(), other.failures.begin(), other.failures.end());
}

std::string SoakFigures::Summary() const {
  std::ostringstream out;
  out << plays << " plays (" << putDown << " more put down before the chapter's end) by " << players
      << " players, " << storyEnds << " to the end of the story; " << steps << " steps, "
      << restarts << " restarts, " << videos << " videos, " << static_cast<long>(gameSeconds)
      << " s of game time; " << failures.size() << " failures";
  return out.str();
}

SoakFigures PlaySoak(unsigned seed, const SoakLimits& limits) {
  SoakFigures figures;
  Player(seed, limits, figures).Live();
  return figures;
}

}  // namespace testing_support
