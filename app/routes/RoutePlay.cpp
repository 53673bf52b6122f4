#include "app/routes/RoutePlay.h"

#include <algorithm>

#include "app/checker/SpeechBox.h"
#include "app/routes/ChapterMenus.h"
#include "app/routes/PlayWorld.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Choices.h"
#include "game/story/StoryBook.h"

namespace game::routes {
namespace {

// A screen counts as settled once it has stayed the same this long with something to press.
constexpr double kCalmSeconds = 0.2;
// Nothing to press for this long, with the game left to run, is a dead end.
constexpr double kLongestSettle = 30;
constexpr long kFramesPerGlance = 3;
constexpr int kMostSteps = 20000;
constexpr const char* kEndMenu = "EndMenu";
// Error lines the game writes on every ordinary play, whatever the story: at the end of each
// chapter, and for each action that takes no parameters.
constexpr std::string_view kRoutineErrorLines[] = {"currentScene >= listStoryScene.Count",
                                                   "Action bez parametara: "};

bool Routine(const std::string& errorLine) {
  for (std::string_view routine : kRoutineErrorLines)
    if (errorLine.starts_with(routine)) return true;
  return false;
}

bool Shown(const engine::GameObject* object) {
  return object != nullptr && object->ActiveInHierarchy();
}

// Plays one chapter: the menus up to it, then its story scenes to the end-of-chapter menu.
class ChapterRoute {
 public:
  ChapterRoute(const std::shared_ptr<engine::Resources>& resources, const PlayPlan& plan)
      : plan(plan), game(resources, plan.store), menus(game, plan) {}

  PlayResult Play() {
    engine::World::Scope entered(game.World());
    engine::LogCapture capture;
    log = &capture;
    if (game.Start())
      Run();
    else
      Problem("the game has no start scene to play from");
    TakeErrorLines();
    log = nullptr;
    result.opened = menus.Opened();
    result.closed = menus.Closed();
    result.storeAtEnd = game.Store();
    return std::move(result);
  }

 private:
  const PlayPlan& plan;
  PlayWorld game;
  ChapterMenus menus;
  PlayResult result;
  engine::LogCapture* log = nullptr;
  size_t logRead = 0;
  size_t decisionsMade = 0;
  bool storyEntered = false;
  bool looped = false;
  std::string lastCheckedLine;

  void Problem(const std::string& text) { result.problems.push_back({game.SceneName(), text}); }

  void Run() {
    for (int step = 0; step < kMostSteps; ++step) {
      bool settled = false;
      engine::TextScreen screen = Settle(settled);
      if (game.Stopped()) return Problem("the game quit");
      const std::string scene = game.SceneName();
      if (scene == kEndMenu) {
        result.reachedEnd = storyEntered;
        if (!storyEntered) Problem("the end-of-chapter menu came before the chapter's story");
        return;
      }
      if (looped) return;
      if (StoryManager* director = game.Director()) {
        if (!StoryStep(*director, screen)) {
          return Problem(settled ? "a dead end: nothing to press but " + Labels(screen)
                                 : "a dead end: nothing left to press and nothing going on");
        }
        continue;
      }
      if (storyEntered)
        return Problem("the chapter left its story for " + scene +
                       " before its end-of-chapter menu");
      if (!menus.Step(screen, settled)) return Problem(menus.Blocked());
    }
    Problem("still playing after " + std::to_string(kMostSteps) + " presses");
  }

  // Notes a story scene as it comes, however briefly it shows; the chapter has gone round in
  // a loop once it has taken more scenes than it can without one.
  void NoteScene() {
    if (looped || game.Director() == nullptr) return;
    const std::string& scene = game.SceneName();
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
    StoryManager* director = game.Director();
    StoryBook* book = game.Book();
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
    const std::string& language = game.World().State().Get<GlobalVariables::Values>().strMyLanguage;
    if (const std::optional<std::string> problem = checker::SpeechBoxProblem(
            lastCheckedLine, language, question ? checker::kQuestionRows : checker::kLineRows))
      Problem("the line \"" + lastCheckedLine + "\": " + *problem);
  }

  bool Actionable(const engine::TextScreen& screen) {
    StoryManager* director = game.Director();
    if (director == nullptr) return screen.Pressable();
    if (screen.next) return true;
    for (const auto* list : {&director->listBtnAnswers, &director->listBtnAnswersHairClothes})
      for (const auto& button : *list)
        if (Offers(screen, button.Get())) return true;
    return false;
  }

  // What a look at the screen would find changed, told cheaply from the story's own objects
  // (reading the whole interface is the costly part of a play); empty outside a story scene.
  std::string Glance() {
    NoteScene();
    NoteReading();
    TakeErrorLines();
    StoryManager* director = game.Director();
    StoryBook* book = game.Book();
    if (director == nullptr || book == nullptr) return {};
    std::string glance = game.SceneName() + " " + std::to_string(book->GetCurrentNumOfScene()) +
                         "/" + std::to_string(book->GetCurrentNumOfStoryItem()) + "/" +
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
    StoryManager* director = game.Director();
    TextBox* box = director ? director->_textBox.Get() : nullptr;
    if (box == nullptr || !box->isShowTextProgress) return;
    engine::Button* endOfLine = box->btnEndOfLine.Get();
    if (endOfLine != nullptr && endOfLine->Interactable() && Shown(&endOfLine->GetGameObject()))
      game.Touch(endOfLine->GetGameObject());
  }

  // Runs the game until the screen has stayed the same for a moment with something to press;
  // `settled` is false when that never came.
  engine::TextScreen Settle(bool& settled) {
    const double deadline = game.Time() + kLongestSettle;
    std::string glance = Glance();
    engine::TextScreen last;
    double calmSince = game.Time();
    settled = false;
    while (!game.Stopped() && !looped && game.Time() < deadline) {
      CutTypingShort();
      game.RunFrames(kFramesPerGlance);
      std::string now = Glance();
      if (now != glance) {
        glance = std::move(now);
        calmSince = game.Time();
        continue;
      }
      if (game.Time() - calmSince < kCalmSeconds) continue;
      engine::TextScreen screen = game.Look();
      const bool same = SameScreen(screen, last);
      last = std::move(screen);
      if (!same) {
        calmSince = game.Time();
        continue;
      }
      if (!last.busy && Actionable(last)) {
        settled = true;
        break;
      }
    }
    if (last.moment.empty()) last = game.Look();
    return last;
  }

  void Press(engine::GameObject* object) {
    if (object != nullptr && !game.Touch(*object))
      Problem("no touch reaches the button " + object->Path());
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
    StoryBook* book = game.Book();
    const QuestionPlace place{plan.chapterIndex, game.SceneName(),
                              book ? book->GetCurrentNumOfStoryItem() : 0};
    const int chosen = Pick(place, offered);
    std::string label;
    if (std::vector<game::Answer>* answers = book ? book->GetListAnswer() : nullptr)
      if (chosen < static_cast<int>(answers->size()))
        label = (*answers)[static_cast<size_t>(chosen)].textAnswer;
    result.decisions.push_back({place, offered, chosen, label});
    Press(buttons[static_cast<size_t>(chosen)].Get());
    if (!hairOrClothes) return true;
    // An outfit is tried on first; its confirmation comes once one is picked.
    bool settled = false;
    const engine::TextScreen tried = Settle(settled);
    if (tried.next) Press(tried.next->object.Get());
    return true;
  }

  bool StoryStep(StoryManager& director, const engine::TextScreen& screen) {
    if (Answer(screen, director.listBtnAnswers, false)) return true;
    if (Answer(screen, director.listBtnAnswersHairClothes, true)) return true;
    if (!screen.next) return false;
    Press(screen.next->object.Get());
    return true;
  }
};

}  // namespace

PlayResult PlayChapter(const std::shared_ptr<engine::Resources>& resources, const PlayPlan& plan) {
  ChapterRoute route(resources, plan);
  return route.Play();
}

}  // namespace game::routes
