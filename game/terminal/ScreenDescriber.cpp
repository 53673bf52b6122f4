#include "game/terminal/ScreenDescriber.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/host/TextScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/localisation/LanguageNames.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/playback/TextBoxShadow.h"
#include "game/shell/NameField.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "game/terminal/ChapterEntries.h"
#include "game/terminal/EffectNotes.h"
#include "game/terminal/SpeakerNames.h"
#include "game/terminal/TextsAsRead.h"
#include "game/utilities/FindComponents.h"

namespace game {
namespace {

using engine::TextChoice;
using engine::TextPassage;
using engine::TextScreen;

bool BindingCalls(const engine::Button& button, std::string_view component, std::string_view op) {
  for (const engine::EventBinding& b : button.OnClick().Bindings())
    if (b.enabled && b.valid && b.component == component && b.op == op) return true;
  return false;
}

// A moment over the stage that a tap closes (a kiss, a picture, fainting).
bool ClosesItself(const engine::Button& button) {
  for (const engine::EventBinding& b : button.OnClick().Bindings())
    if (b.enabled && b.target == "." && b.component == "GameObject" && b.op == "SetActive" &&
        b.arg == "false")
      return true;
  return false;
}

engine::Button* ButtonOf(const TextChoice& choice) {
  engine::GameObject* object = choice.object.Get();
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

// The first choice whose button does that; taken out of the numbered ones.
template <class Test>
std::optional<TextChoice> TakeFirst(TextScreen& screen, Test test) {
  for (const TextChoice& choice : screen.choices)
    if (engine::Button* button = ButtonOf(choice); button && test(*button))
      return screen.TakeChoice(choice.object.Get());
  return std::nullopt;
}

// Language buttons show only a picture: they read as the language's own name, the player's
// marked; the name field reads as what it is, with the name it keeps when nothing is typed.
void NameLanguagesAndTheNameField(engine::World& world, TextScreen& screen) {
  const std::string& language = world.State().Get<GlobalVariables::Values>().strMyLanguage;
  for (TextChoice& choice : screen.choices) {
    engine::GameObject* object = choice.object.Get();
    if (object == nullptr) continue;
    if (object->GetComponent<NameField>() != nullptr) {
      const engine::InputField* field = object->GetComponent<engine::InputField>();
      const std::string typed = field ? field->GetText() : "";
      choice.label = typed.empty() ? "Name" : "Name: " + typed;
      if (typed.empty())
        choice.detail = "now " + world.State().Get<GlobalVariables::Values>().strMyName;
      continue;
    }
    const engine::Button* button = ButtonOf(choice);
    if (button == nullptr || !BindingCalls(*button, "AplicationOptionController", "SetLanguage"))
      continue;
    const std::string_view name = LanguageNameOf(object->Name());
    if (name.empty()) continue;
    choice.label = std::string(name) + (object->Name() == language ? " (chosen)" : "");
  }
}

bool CloudOpen(const ActorManager* stage, const std::string& actor) {
  engine::GameObject* object = stage ? stage->GetActor(actor) : nullptr;
  engine::GameObject* cloud = object ? object->Find("HolderTexBox/Cloud") : nullptr;
  if (cloud == nullptr || !cloud->ActiveInHierarchy()) return false;
  const engine::Animator* animator = cloud->GetComponent<engine::Animator>();
  return animator != nullptr && animator->GetBool("IsOpen");
}

// The cursor is on a question's own line, before any answer.
bool IsQuestionLine(StoryBook& book) {
  const StoryItemType type = book.GetCurrentType();
  return (type == StoryItemType::Choices || type == StoryItemType::ChoicesHairClothes) &&
         book.GetCurrentAnswerIndex() < 0 && book.GetCurrentLine() != nullptr;
}

std::string Speech(const Line& line, const ActorManager* stage) {
  const std::string name = SpeakerName(line.actor, GlobalVariables::strMyName());
  const std::string words = TextBox::WithPlayerName(line.textLine);
  if (name.empty()) return words;
  return name + (CloudOpen(stage, line.actor) ? " (thinking)" : "") + ": " + words;
}

// The answers of the open panel as the story has them, in the story's order, ahead of the
// other choices; `selected` marks the option taken.
bool PutAnswersFirst(TextScreen& screen,
                     const std::vector<engine::Ref<engine::GameObject>>& buttons,
                     const std::vector<Answer>* answers, int selected) {
  std::vector<TextChoice> found;
  for (size_t i = 0; i < buttons.size(); ++i) {
    std::optional<TextChoice> choice = screen.TakeChoice(buttons[i].Get());
    if (!choice) continue;
    if (answers != nullptr && i < answers->size()) choice->label = (*answers)[i].textAnswer;
    if (static_cast<int>(i) == selected) choice->label += " (chosen)";
    found.push_back(std::move(*choice));
  }
  screen.choices.insert(screen.choices.begin(), found.begin(), found.end());
  return !found.empty();
}

}  // namespace

void ScreenDescriber::Describe(engine::World& world, TextScreen& screen) {
  // The game's class-level state is this world's.
  engine::World::Scope scope(world);
  PutInterfaceTextsAsRead(world, screen);
  NameLanguagesAndTheNameField(world, screen);
  DescribeChapterEntries(world, screen);
  if (!screen.home)
    screen.home = TakeFirst(screen, [](const engine::Button& b) {
      return BindingCalls(b, "ScenaControler", "GoToHome");
    });
  engine::GameObject* aplikacija = world.Find("Aplikacija");
  if (StoryManager* director = aplikacija ? aplikacija->GetComponent<StoryManager>() : nullptr)
    DescribeStory(world, *director, screen);
}

void ScreenDescriber::DescribeStory(engine::World& world, StoryManager& director,
                                    TextScreen& screen) {
  StoryBook* book = world.State().Get<GlobalVariables::Values>().storyBook.get();
  TextBox* box = director._textBox.Get();
  const ActorManager* stage = director._actorManager.Get();

  // Both panels show the question of the current item, with its answers.
  std::vector<Answer>* answers = book ? book->GetListAnswer() : nullptr;
  const bool question = PutAnswersFirst(screen, director.listBtnAnswers, answers, -1);
  const bool hairOrClothes =
      PutAnswersFirst(screen, director.listBtnAnswersHairClothes, answers, director.selectedAnswer);
  const bool asking = question || hairOrClothes;
  if (engine::GameObject* panel = director.choiceserHairClothes.Get())
    if (std::optional<TextChoice> ok = screen.TakeChoice(panel->Find("OK"))) screen.next = ok;

  // A moment over the stage closes with Enter, ahead of the next button below it.
  std::optional<TextChoice> moment = TakeFirst(screen, ClosesItself);
  if (moment) moment->label.clear();

  bool speaking = false;
  if (box != nullptr) {
    // The text mode waits for a line to be typed out rather than pressing this.
    if (engine::Button* endOfLine = box->btnEndOfLine.Get())
      screen.TakeChoice(&endOfLine->GetGameObject());
    if (engine::Button* nextButton = box->btnNext.Get())
      if (std::optional<TextChoice> next = screen.TakeChoice(&nextButton->GetGameObject())) {
        next->label.clear();
        if (!screen.next) screen.next = next;
      }
    for (TextBoxShadow* shadow : FindAllComponents<TextBoxShadow>(world))
      screen.DropPassagesOf(&shadow->GetGameObject());

    // What the box shows, as the story has it.
    engine::GameObject* shownText = box->textLine ? &box->textLine->GetGameObject() : nullptr;
    auto passage = std::find_if(screen.passages.begin(), screen.passages.end(),
                                [&](const TextPassage& p) { return p.source.Get() == shownText; });
    if (passage != screen.passages.end() && shownText != nullptr) {
      speaking = true;
      const Line* question = book && !box->_line ? book->GetCurrentQuestion() : nullptr;
      const Line* shown = box->_line ? &*box->_line : question;
      if (shown != nullptr) {
        passage->text = Speech(*shown, stage);
        std::vector<TextPassage> notes;
        for (const std::string& note : NotesOf(shown->actions))
          notes.push_back({"[" + note + "]", {}});
        screen.passages.insert(passage, notes.begin(), notes.end());
      }
      // A question's line is said again with its answers, which come once it is gone on from.
      screen.passOn = box->_line && !asking && book && IsQuestionLine(*book);
    }
    screen.busy = box->isShowTextProgress;
  }
  // The moment lies over the next button; the tap that closes it comes first.
  if (moment) screen.next = moment;

  // Between lines (a speaker walking in, the box opening, the scene changing) there is nothing
  // to read or press yet.
  if (!speaking && !asking && !screen.next) screen.busy = true;

  if (book != nullptr) {
    // A question's panel is the moment of its question line, so the question is not read
    // twice, whatever option has been tried on meanwhile.
    const std::string line = asking ? "0/-1"
                                    : std::to_string(book->GetCurrentNumOfLine()) + "/" +
                                          std::to_string(book->GetCurrentAnswerIndex());
    screen.moment += " " + std::to_string(book->GetCurrentNumOfChapter()) + "/" +
                     std::to_string(book->GetCurrentNumOfScene()) + "/" +
                     std::to_string(book->GetCurrentNumOfStoryItem()) + "/" + line;
  }
}

}  // namespace game
