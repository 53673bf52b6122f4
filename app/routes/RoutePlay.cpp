#include "app/routes/RoutePlay.h"

#include <algorithm>
#include <sstream>

#include "app/checker/SpeechBox.h"
#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/host/TapAim.h"
#include "engine/host/TextScreen.h"
#include "engine/platform/WebLink.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/DrawList.h"
#include "game/GameComponents.h"
#include "game/chapters/ScrolItemChapter.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/shell/NameField.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Choices.h"
#include "game/story/StoryBook.h"
#include "game/terminal/ScreenDescriber.h"

namespace game::routes {
namespace {

constexpr int kFps = 30;
// A screen counts as settled once it has stayed the same this long with something to press.
constexpr double kCalmSeconds = 0.2;
// Nothing to press for this long, with the game left to run, is a dead end.
constexpr double kLongestSettle = 30;
constexpr long kFramesPerLook = 3;
// Presses on the menus before the chapter starts; a menu that keeps coming back is a problem.
constexpr int kMostMenuPresses = 40;
constexpr int kMostSteps = 20000;
// A waiting time is waited out in steps of a day, for at most a week.
constexpr double kWaitStep = 25 * 3600;
constexpr int kMostWaitSteps = 7;
// What a first start's player types as their name.
constexpr const char* kPlayerName = "Alex";
// Error lines the game writes on every ordinary play, whatever the story: at the end of each
// chapter, and for each action that takes no parameters.
constexpr std::string_view kRoutineErrorLines[] = {"currentScene >= listStoryScene.Count",
                                                   "Action bez parametara: "};
constexpr const char* kEndMenu = "EndMenu";

bool SameScreen(const engine::TextScreen& a, const engine::TextScreen& b) {
  if (a.moment != b.moment || a.busy != b.busy || a.passages.size() != b.passages.size() ||
      a.choices.size() != b.choices.size() || a.next.has_value() != b.next.has_value())
    return false;
  for (size_t i = 0; i < a.passages.size(); ++i)
    if (a.passages[i].text != b.passages[i].text) return false;
  for (size_t i = 0; i < a.choices.size(); ++i)
    if (a.choices[i].object != b.choices[i].object || a.choices[i].label != b.choices[i].label)
      return false;
  return !a.next || a.next->object == b.next->object;
}

bool CallsLanguage(const engine::GameObject& object) {
  const engine::Button* button = object.GetComponent<engine::Button>();
  if (button == nullptr) return false;
  for (const engine::EventBinding& b : button->OnClick().Bindings())
    if (b.enabled && b.valid && b.component == "AplicationOptionController" &&
        b.op == "SetLanguage")
      return true;
  return false;
}

bool Routine(const std::string& errorLine) {
  for (std::string_view routine : kRoutineErrorLines)
    if (errorLine.starts_with(routine)) return true;
  return false;
}

bool Offers(const engine::TextScreen& screen, const engine::GameObject* object) {
  for (const engine::TextChoice& choice : screen.choices)
    if (choice.object.Get() == object) return true;
  return false;
}

std::string Labels(const engine::TextScreen& screen) {
  std::string labels;
  for (const engine::TextChoice& choice : screen.choices)
    labels += (labels.empty() ? "" : ", ") + ("\"" + choice.label + "\"");
  if (screen.next) labels += std::string(labels.empty() ? "" : ", ") + "the next button";
  return labels.empty() ? "nothing" : labels;
}

class ChapterRoute {
 public:
  ChapterRoute(const std::shared_ptr<engine::Resources>& resources, const PlayPlan& plan)
      : plan(plan), host(world, kFps, quiet, quiet) {
    engine::RegisterEngineComponents(world.Registry());
    RegisterGameComponents(world.Registry());
    world.SetResources(resources);
    std::shared_ptr<engine::SettingsStore> store = engine::SettingsStore::InMemory();
    for (const auto& [key, value] : plan.store) {
      if (const int* number = std::get_if<int>(&value))
        store->SetInt(key, *number);
      else
        store->SetString(key, std::get<std::string>(value));
    }
    world.SetSettings(store);
    engine::Platform& platform = world.GetPlatform();
    platform.SetNativeSide(std::make_shared<engine::RecordingNativeSide>());
    platform.SetUrlOpener(
        [](std::string_view url) { return engine::OpenWebAddress(url, engine::RecordWebAddress); });
    // The device's clock goes with game time, and on by a jump when the player puts the phone
    // down to wait for a chapter.
    const engine::ClockReading start = engine::Platform::SystemNow();
    platform.SetClock([this, start] {
      return engine::ClockReading{start.utcSeconds + world.Time() + clockAhead,
                                  start.utcOffsetSeconds};
    });
    engine::UseResourceScenes(world, resources);
  }

  PlayResult Play() {
    engine::World::Scope entered(world);
    engine::LogCapture capture;
    log = &capture;
    if (Start()) Run();
    TakeErrorLines();
    log = nullptr;
    if (engine::SettingsStore* store = world.GetSettings())
      for (const std::string& key : store->Keys()) result.storeAtEnd[key] = *store->Get(key);
    return std::move(result);
  }

 private:
  const PlayPlan& plan;
  std::ostringstream quiet;
  engine::World world;
  engine::HeadlessHost host;
  PlayResult result;
  engine::LogCapture* log = nullptr;
  size_t logRead = 0;
  double clockAhead = 0;
  size_t decisionsMade = 0;
  bool languagePressed = false;
  bool nameTyped = false;
  bool storyEntered = false;
  bool looped = false;
  int menuPresses = 0;
  std::string lastCheckedLine;

  // Where every run starts; false when the game has no start scene.
  bool Start() {
    const std::vector<std::string>& list = world.Scenes().BuildList();
    engine::SceneSource* source = world.Scenes().Source();
    if (list.empty() || source == nullptr || !source->Has(list.front())) {
      Problem("the game has no start scene to play from");
      return false;
    }
    world.Scenes().LoadImmediately(list.front());
    host.RunFrames(1);
    return true;
  }

  void Problem(const std::string& text) {
    result.problems.push_back({world.Scenes().ActiveSceneName(), text});
  }

  StoryManager* Director() {
    engine::GameObject* aplikacija = world.Find("Aplikacija");
    return aplikacija ? aplikacija->GetComponent<StoryManager>() : nullptr;
  }

  StoryBook* Book() { return world.State().Get<GlobalVariables::Values>().storyBook.get(); }

  void Run() {
    for (int step = 0; step < kMostSteps; ++step) {
      bool settled = false;
      engine::TextScreen screen = Settle(settled);
      if (host.Stopped()) return Problem("the game quit");
      const std::string scene = world.Scenes().ActiveSceneName();
      if (scene == kEndMenu) {
        result.reachedEnd = storyEntered;
        if (!storyEntered) Problem("the end-of-chapter menu came before the chapter's story");
        return;
      }
      if (looped) return;
      if (StoryManager* director = Director()) {
        if (!StoryStep(*director, screen)) {
          return Problem(settled ? "a dead end: nothing to press but " + Labels(screen)
                                 : "a dead end: nothing left to press and nothing going on");
        }
        continue;
      }
      if (storyEntered) {
        return Problem("the chapter left its story for " + scene +
                       " before its end-of-chapter menu");
      }
      if (!MenuStep(screen, settled)) return;
    }
    Problem("still playing after " + std::to_string(kMostSteps) + " presses");
  }

  // Notes a story scene as it comes, however briefly it shows; the chapter has gone round in
  // a loop once it has taken more scenes than it can without one.
  void NoteScene() {
    if (looped || Director() == nullptr) return;
    const std::string& scene = world.Scenes().ActiveSceneName();
    storyEntered = true;
    if (!result.scenes.empty() && result.scenes.back() == scene) return;
    result.scenes.push_back(scene);
    if (static_cast<int>(result.scenes.size()) <= plan.mostScenes) return;
    looped = true;
    std::string round;
    const size_t from = result.scenes.size() > 6 ? result.scenes.size() - 6 : 0;
    for (size_t i = from; i < result.scenes.size(); ++i) round += " " + result.scenes[i];
    Problem("a loop: " + std::to_string(result.scenes.size()) +
            " scenes without reaching the chapter's end (last:" + round + ")");
  }

  // Error lines the story provoked, told by the scene they came in.
  void TakeErrorLines() {
    if (log == nullptr) return;
    const std::vector<engine::LogEntry>& entries = log->Entries();
    for (; logRead < entries.size(); ++logRead)
      if (entries[logRead].level == engine::LogLevel::Error && !Routine(entries[logRead].text))
        Problem("error line: " + entries[logRead].text);
  }

  engine::TextScreen Look() {
    engine::TextScreen screen = engine::ReadInterface(world);
    screen.moment = world.Scenes().ActiveSceneName();
    describer.Describe(world, screen);
    return screen;
  }

  // The item at the cursor, read without the cursor's own look-ups, which write to the log.
  const StoryItem* ItemAtCursor(StoryBook& book) {
    if (plan.chapterIndex < 0 || plan.chapterIndex >= static_cast<int>(book.listChapter.size()))
      return nullptr;
    const auto& scenes = book.listChapter[static_cast<size_t>(plan.chapterIndex)].listStoryScene;
    const int scene = book.GetCurrentNumOfScene();
    if (scene < 0 || scene >= static_cast<int>(scenes.size())) return nullptr;
    const auto& items = scenes[static_cast<size_t>(scene)].listStoryItems;
    const int item = book.GetCurrentNumOfStoryItem();
    if (item < 0 || item >= static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(item)].get();
  }

  // The cursor's line, and whether the speech box holds it.
  void NoteReading() {
    StoryManager* director = Director();
    StoryBook* book = Book();
    if (director == nullptr || book == nullptr) return;
    const StoryItem* item = ItemAtCursor(*book);
    if (item == nullptr) return;
    result.lines.insert({plan.chapterIndex, book->GetCurrentNumOfScene(),
                         book->GetCurrentNumOfStoryItem(), book->GetCurrentNumOfLine(),
                         book->GetCurrentAnswerIndex()});
    TextBox* box = director->_textBox.Get();
    if (box == nullptr || !box->_line || box->_line->textLine == lastCheckedLine) return;
    lastCheckedLine = box->_line->textLine;
    const bool question =
        dynamic_cast<const Choices*>(item) != nullptr && book->GetCurrentAnswerIndex() < 0;
    const std::string& language = world.State().Get<GlobalVariables::Values>().strMyLanguage;
    if (const std::optional<std::string> problem = checker::SpeechBoxProblem(
            lastCheckedLine, language, question ? checker::kQuestionRows : checker::kLineRows))
      Problem("the line \"" + lastCheckedLine + "\": " + *problem);
  }

  bool Actionable(const engine::TextScreen& screen) {
    if (StoryManager* director = Director()) {
      if (screen.next) return true;
      for (const auto& list : {director->listBtnAnswers, director->listBtnAnswersHairClothes})
        for (const auto& button : list)
          if (Offers(screen, button.Get())) return true;
      return false;
    }
    return screen.Pressable();
  }

  // A line being typed is tapped short, as an impatient reader does.
  void CutTypingShort(const engine::TextScreen& screen) {
    StoryManager* director = Director();
    TextBox* box = director ? director->_textBox.Get() : nullptr;
    if (!screen.busy || box == nullptr || !box->isShowTextProgress) return;
    engine::Button* endOfLine = box->btnEndOfLine.Get();
    if (endOfLine != nullptr && endOfLine->Interactable() &&
        endOfLine->GetGameObject().ActiveInHierarchy())
      Touch(&endOfLine->GetGameObject(), false);
  }

  static bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->ActiveInHierarchy();
  }

  // What a look at the screen would find changed, told cheaply from the story's own objects
  // (reading the whole interface is the costly part of a play); empty outside a story scene.
  std::string Glance() {
    NoteScene();
    NoteReading();
    TakeErrorLines();
    StoryManager* director = Director();
    StoryBook* book = Book();
    if (director == nullptr || book == nullptr) return {};
    std::string glance = world.Scenes().ActiveSceneName() + " " +
                         std::to_string(book->GetCurrentNumOfScene()) + "/" +
                         std::to_string(book->GetCurrentNumOfStoryItem()) + "/" +
                         std::to_string(book->GetCurrentNumOfLine()) + "/" +
                         std::to_string(book->GetCurrentAnswerIndex());
    TextBox* box = director->_textBox.Get();
    const engine::Button* next = box ? box->btnNext.Get() : nullptr;
    glance += box && box->isShowTextProgress ? " typing" : "";
    glance += next && next->Interactable() && Shown(&next->GetGameObject()) ? " next" : "";
    for (const auto* list : {&director->listBtnAnswers, &director->listBtnAnswersHairClothes})
      for (const auto& button : *list) glance += Shown(button.Get()) ? "+" : "-";
    return glance;
  }

  // A line being typed is tapped short, as an impatient reader does.
  void CutTypingShort() {
    StoryManager* director = Director();
    TextBox* box = director ? director->_textBox.Get() : nullptr;
    if (box == nullptr || !box->isShowTextProgress) return;
    engine::Button* endOfLine = box->btnEndOfLine.Get();
    if (endOfLine != nullptr && endOfLine->Interactable() && Shown(&endOfLine->GetGameObject()))
      Touch(&endOfLine->GetGameObject(), false);
  }

  // Runs the game until the screen has stayed the same for a moment with something to press;
  // `settled` is false when that never came.
  engine::TextScreen Settle(bool& settled) {
    const double deadline = world.Time() + kLongestSettle;
    std::string glance = Glance();
    engine::TextScreen last;
    double calmSince = world.Time();
    settled = false;
    while (!host.Stopped() && !looped && world.Time() < deadline) {
      CutTypingShort();
      host.RunFrames(kFramesPerLook);
      std::string now = Glance();
      if (now != glance) {
        glance = std::move(now);
        calmSince = world.Time();
        continue;
      }
      if (world.Time() - calmSince < kCalmSeconds) continue;
      engine::TextScreen screen = Look();
      const bool same = SameScreen(screen, last);
      last = std::move(screen);
      if (!same) {
        calmSince = world.Time();
        continue;
      }
      if (!last.busy && Actionable(last)) {
        settled = true;
        break;
      }
    }
    if (last.moment.empty()) last = Look();
    return last;
  }

  // Where a touch reaches the object now, past whatever lies over it; none when nothing does.
  std::optional<engine::Vec2> Reach(engine::GameObject& object) {
    const std::vector<engine::UiElement> elements = engine::CollectUiElements(world);
    for (const engine::UiElement& element : elements)
      if (element.object == &object && element.onScreen)
        return engine::SpotReaching(object, element.rect, elements);
    return std::nullopt;
  }

  // A finger on the object, scrolled into view first when it lies in a scrolling row.
  bool Touch(engine::GameObject* object, bool report = true) {
    if (object == nullptr) return false;
    std::optional<engine::Vec2> spot = Reach(*object);
    if (!spot && engine::ScrollIntoView(*object)) {
      host.RunFrames(1);
      spot = Reach(*object);
    }
    if (!spot) {
      if (report) Problem("no touch reaches the button " + object->Path());
      return false;
    }
    world.GetInput().QueuePointer({engine::PointerEvent::Kind::Down, *spot});
    world.GetInput().QueuePointer({engine::PointerEvent::Kind::Up, *spot});
    host.RunFrames(1);
    return true;
  }

  int Pick(const QuestionPlace& place, const std::vector<int>& offered) {
    int wanted = decisionsMade < plan.answers.size() ? plan.answers[decisionsMade]
                                                     : plan.pick(place, offered);
    ++decisionsMade;
    if (std::find(offered.begin(), offered.end(), wanted) == offered.end())
      wanted = offered.front();
    return wanted;
  }

  // Presses one of the panel's answers; false when the panel shows none.
  bool Answer(const engine::TextScreen& screen,
              const std::vector<engine::Ref<engine::GameObject>>& buttons, bool hairOrClothes) {
    std::vector<int> offered;
    for (size_t i = 0; i < buttons.size(); ++i)
      if (Offers(screen, buttons[i].Get())) offered.push_back(static_cast<int>(i));
    if (offered.empty()) return false;
    StoryBook* book = Book();
    const QuestionPlace place{plan.chapterIndex, world.Scenes().ActiveSceneName(),
                              book ? book->GetCurrentNumOfStoryItem() : 0};
    const int chosen = Pick(place, offered);
    std::string label;
    if (std::vector<game::Answer>* answers = book ? book->GetListAnswer() : nullptr)
      if (chosen < static_cast<int>(answers->size()))
        label = (*answers)[static_cast<size_t>(chosen)].textAnswer;
    result.decisions.push_back({place, offered, chosen, label});
    if (!Touch(buttons[static_cast<size_t>(chosen)].Get())) return true;
    if (!hairOrClothes) return true;
    // An outfit is tried on first; its confirmation comes once one is picked.
    bool settled = false;
    const engine::TextScreen tried = Settle(settled);
    if (tried.next) Touch(tried.next->object.Get());
    return true;
  }

  bool StoryStep(StoryManager& director, const engine::TextScreen& screen) {
    if (Answer(screen, director.listBtnAnswers, false)) return true;
    if (Answer(screen, director.listBtnAnswersHairClothes, true)) return true;
    if (!screen.next) return false;
    Touch(screen.next->object.Get());
    return true;
  }

  const engine::TextChoice* Find(const engine::TextScreen& screen,
                                 const std::function<bool(engine::GameObject&)>& test) {
    for (const engine::TextChoice& choice : screen.choices)
      if (engine::GameObject* object = choice.object.Get(); object && test(*object)) return &choice;
    return nullptr;
  }

  bool Press(const engine::TextChoice& choice) {
    if (++menuPresses > kMostMenuPresses) {
      Problem("the menus never led into chapter " + plan.chapterName +
              " (last on screen: " + Labels(Look()) + ")");
      return false;
    }
    return Touch(choice.object.Get());
  }

  // The chapter's entry in the chapter list, when the list shows it.
  const engine::TextChoice* Entry(const engine::TextScreen& screen) {
    return Find(screen, [&](engine::GameObject& object) {
      ScrolItemChapter* entry = object.GetComponent<ScrolItemChapter>();
      const StoryChapter* chapter = entry ? entry->Chapter() : nullptr;
      return chapter != nullptr && chapter->name == plan.chapterName;
    });
  }

  ChapterStatus StateOf(const engine::TextChoice& entry) {
    ScrolItemChapter* item = entry.object.Get()->GetComponent<ScrolItemChapter>();
    return item->Chapter()->state;
  }

  // Waits with the phone put down until the chapter's time is up; false when it never is.
  bool WaitOutTime() {
    for (int day = 0; day < kMostWaitSteps; ++day) {
      clockAhead += kWaitStep;
      // The entries look at the clock once a minute at most.
      for (int second = 0; second < 65; ++second) {
        host.RunFrames(kFps);
        const engine::TextScreen screen = Look();
        const engine::TextChoice* entry = Entry(screen);
        if (entry != nullptr && StateOf(*entry) == ChapterStatus::Unlock) return true;
      }
    }
    return false;
  }

  // Works the menus towards the chapter; false (with a problem) when it cannot be opened.
  bool MenuStep(const engine::TextScreen& screen, bool settled) {
    if (!settled && !screen.Pressable()) {
      Problem("nothing to press on " + world.Scenes().ActiveSceneName());
      return false;
    }
    // A first start asks for the language, then the name, which is left as it is.
    if (!languagePressed) {
      if (Find(screen, CallsLanguage) != nullptr) {
        const engine::TextChoice* language = Find(screen, [&](engine::GameObject& object) {
          return CallsLanguage(object) && object.Name() == plan.language;
        });
        if (language == nullptr) {
          Problem("the language screen has no button for " + plan.language);
          return false;
        }
        languagePressed = true;
        return Press(*language);
      }
    }
    if (const engine::TextChoice* field = Find(
            screen, [](engine::GameObject& o) { return o.GetComponent<NameField>() != nullptr; })) {
      if (!nameTyped) {
        nameTyped = true;
        if (!Press(*field)) return false;
        // The letters and Enter in one frame: the field takes the letters, then ends the edit.
        world.GetInput().QueueText(kPlayerName);
        world.GetInput().QueueKeyDown(engine::Key::Enter);
        host.RunFrames(1);
        world.GetInput().QueueKeyUp(engine::Key::Enter);
        return true;
      }
      if (const engine::TextChoice* ok =
              Find(screen, [](engine::GameObject& o) { return o.Name() == "ButtonOK"; }))
        return Press(*ok);
    }
    if (const engine::TextChoice* entry = Entry(screen)) {
      switch (StateOf(*entry)) {
        case ChapterStatus::Unlock:
          if (result.opened.empty()) result.opened = "open";
          return Press(*entry);
        case ChapterStatus::FreeToUnlock:
          if (plan.waitOutTime) {
            if (!WaitOutTime()) {
              Problem("chapter " + plan.chapterName + " was still waiting after a week");
              return false;
            }
            result.opened = "waited";
            return true;
          }
          // Pressed, it asks for a video; the phone says when the video was watched.
          if (!Press(*entry)) return false;
          host.RunFrames(kFps / 2);
          host.RunLine("native TarqestoCMS RewardFinished 1", 0);
          result.opened = "video";
          return true;
        default:
          Problem("chapter " + plan.chapterName + " is closed in the chapter list");
          return false;
      }
    }
    for (const char* name : {"ButtonClose", "ButtonPlay"}) {
      if (const engine::TextChoice* button =
              Find(screen, [&](engine::GameObject& o) { return o.Name() == name; }))
        return Press(*button);
    }
    Problem("the menus show nothing that leads to chapter " + plan.chapterName + ": " +
            Labels(screen));
    return false;
  }

  ScreenDescriber describer;
};

}  // namespace

PlayResult PlayChapter(const std::shared_ptr<engine::Resources>& resources, const PlayPlan& plan) {
  ChapterRoute route(resources, plan);
  return route.Play();
}

}  // namespace game::routes
