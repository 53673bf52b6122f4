// The question panel and the hair and clothes panel: operations of the director.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/playback/ActionManager.h"
#include "game/playback/AnswerLook.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/shell/MenuManager.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

// The question panel shows at most this many answers.
constexpr size_t kQuestionButtons = 4;
// Where the dark cover waits while no question is open.
constexpr engine::Vec2 kCoverAway{0, 3000};
// How far the player's figure steps aside for the hair and clothes choice.
constexpr float kMeAside = -100;

StoryBook* Book() { return GlobalVariables::storyBook().get(); }

engine::Animator* AnimatorOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Animator>() : nullptr;
}

void SetImageEnabled(engine::GameObject* object, bool on) {
  if (engine::Image* image = object ? object->GetComponent<engine::Image>() : nullptr)
    image->SetEnabled(on);
}

int PositionIn(const std::vector<engine::Ref<engine::GameObject>>& list,
               const engine::GameObject* button) {
  if (button == nullptr) return -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].Get() == button) return static_cast<int>(i);
  return -1;
}

void RunActions(ActionManager* manager, const std::vector<ActionStory>& actions) {
  if (manager == nullptr) return;
  for (const ActionStory& action : actions) manager->DoAction(action);
}

}  // namespace

void StoryManager::ShowQuestionText(const Line& question) {
  ShowNextButton(false);
  if (TextBox* box = _textBox.Get()) {
    box->_line.reset();
    box->SetText(question.textLine);
  }
}

void StoryManager::ShowChoiceser() {
  StoryBook* book = Book();
  Line* found = book ? book->GetCurrentQuestion() : nullptr;
  if (found == nullptr) {
    // A panel without a question would leave the player behind the cover with nothing to tap.
    engine::Log::Error("ShowChoiceser: no question at the reading position");
    return;
  }
  const Line question = *found;
  if (MenuManager* menus = _menuManager.Get()) menus->PlayOpenSingleAnimaton(AnimatorOf(choiceser));
  ShowQuestionText(question);
  if (ActorManager* stage = _actorManager.Get()) {
    stage->SetActor(question);
    stage->CurrentActorStopTalk();
  }
  if (engine::GameObject* cover = _blackCoverChoiceser.Get())
    cover->GetTransform().SetAnchoredPosition({0, 0});
  SetImageEnabled(choiceserTextHolder.Get(), false);

  std::vector<Answer>* answers = book->GetListAnswer();
  size_t count = answers ? answers->size() : 0;
  for (size_t i = 0; i < std::min(kQuestionButtons, listBtnAnswers.size()); ++i) {
    engine::GameObject* button = listBtnAnswers[i].Get();
    if (button == nullptr) continue;
    if (i >= count) {
      button->SetActive(false);
      answer_look::SetLabel(*button, "Text", "Answer" + std::to_string(i));
      continue;
    }
    Answer& answer = (*answers)[i];
    button->SetActive(true);
    answer_look::SetLabel(*button, "Text", answer_look::Label(answer.textAnswer));
    engine::Color tint{1, 1, 1, 1};
    answer_look::ThumbName name = answer_look::SplitThumbName(answer.tex);
    if (name.hasColour) {
      tint = answer_look::TintOf(name.colourWord);
      // The cut name stays, so the same question shown again has no colour part.
      answer.tex = name.picture;
    }
    answer_look::ShowThumbnail(*button, listAnswerThumbs, name.picture, tint);
  }
}

void StoryManager::ShowChoiceserHairClothes() {
  StoryBook* book = Book();
  Line* found = book ? book->GetCurrentQuestion() : nullptr;
  if (found == nullptr) {
    engine::Log::Error("ShowChoiceserHairClothes: no question at the reading position");
    return;
  }
  const Line question = *found;
  selectedAnswer = -1;
  for (const auto& button : listBtnAnswersHairClothes) SetImageEnabled(button.Get(), false);
  // Nothing to confirm until an option is chosen.
  if (engine::GameObject* panel = choiceserHairClothes.Get())
    if (engine::GameObject* ok = panel->Find("OK")) ok->SetActive(false);
  if (MenuManager* menus = _menuManager.Get())
    menus->PlayOpenSingleAnimaton(AnimatorOf(choiceserHairClothes));
  ShowQuestionText(question);
  if (ActorManager* stage = _actorManager.Get()) {
    stage->SetActor(question);
    stage->MoveActor("Me", kMeAside);
    stage->CurrentActorStopTalk();
  }

  std::vector<Answer>* options = book->GetListAnswer();
  size_t count = options ? options->size() : 0;
  for (size_t i = 0; i < listBtnAnswersHairClothes.size(); ++i) {
    engine::GameObject* button = listBtnAnswersHairClothes[i].Get();
    if (button == nullptr) continue;
    if (i >= count) {
      button->SetActive(false);
      answer_look::SetLabel(*button, "Image/Text", "Answer" + std::to_string(i));
      continue;
    }
    const Answer& option = (*options)[i];
    button->SetActive(true);
    answer_look::SetLabel(*button, "Image/Text", answer_look::Label(option.textAnswer));
    answer_look::ShowThumbnail(*button, listAnswerThumbs, option.tex,
                               answer_look::HairClothesTint(option.tex));
  }
}

void StoryManager::ChoseAnswer(engine::GameObject* button) {
  std::vector<ActionStory> actions;
  int position = PositionIn(listBtnAnswers, button);
  if (position >= 0)
    if (StoryBook* book = Book()) actions = book->SetAnswer(position);

  if (TextBox* box = _textBox.Get()) {
    // Only a box that was docked has a place to go back to.
    if (engine::GameObject* parent = oldChoiceserParent.Get())
      box->GetGameObject().SetParent(parent, false);
    box->GetTransform().SetAnchoredPosition({0, 0});
    box->SetText("");
  }
  if (engine::GameObject* cover = _blackCoverChoiceser.Get())
    cover->GetTransform().SetAnchoredPosition(kCoverAway);
  if (MenuManager* menus = _menuManager.Get()) menus->PlayStopSingleAnimaton(AnimatorOf(choiceser));
  ShowNextButton(true);
  StartStory();
  RunActions(_actionManager.Get(), actions);
}

void StoryManager::SelectAnswerHairClothes(engine::GameObject* button) {
  selectedAnswer = PositionIn(listBtnAnswersHairClothes, button);
  for (size_t i = 0; i < listBtnAnswersHairClothes.size(); ++i)
    SetImageEnabled(listBtnAnswersHairClothes[i].Get(), static_cast<int>(i) == selectedAnswer);
  if (selectedAnswer < 0) return;
  if (engine::GameObject* panel = choiceserHairClothes.Get())
    if (engine::GameObject* ok = panel->Find("OK")) ok->SetActive(true);
  if (StoryBook* book = Book()) RunActions(_actionManager.Get(), book->SetAnswer(selectedAnswer));
}

void StoryManager::ConfirmChoseAnswer() {
  if (engine::GameObject* panel = choiceserHairClothes.Get())
    if (engine::GameObject* ok = panel->Find("OK")) ok->SetActive(false);
  if (engine::GameObject* cover = _blackCoverChoiceser.Get())
    cover->GetTransform().SetAnchoredPosition(kCoverAway);
  if (MenuManager* menus = _menuManager.Get())
    menus->PlayStopSingleAnimaton(AnimatorOf(choiceserHairClothes));
  ShowNextButton(true);
  StartStory();
  if (ActorManager* stage = _actorManager.Get()) stage->ResetLocalPosition("Me");
}

void StoryManager::AnswerAnimation(int index) {
  if (index < 0 || static_cast<size_t>(index) >= listBtnAnswers.size()) return;
  engine::GameObject* button = listBtnAnswers[static_cast<size_t>(index)].Get();
  if (button == nullptr || !button->ActiveSelf()) return;
  if (MenuManager* menus = _menuManager.Get())
    menus->PlayOpenSingleAnimaton(button->GetComponent<engine::Animator>());
}

void StoryManager::LateUpdate() { DockTextBox(); }

// The text box rides with the question panel: it moves into the panel's text holder once the
// opening panel has come up to it, and the holder's frame shows while the panel is closing.
void StoryManager::DockTextBox() {
  if (GlobalVariables::isChoserAnima() < 1) return;
  TextBox* box = _textBox.Get();
  engine::GameObject* holder = choiceserTextHolder.Get();
  if (box == nullptr || holder == nullptr) return;
  engine::GameObject& boxObject = box->GetGameObject();
  // A speaker entering while the panel opens (a question restored at its panel) takes the box
  // out again; the place to go back to is then that speaker's, so it is taken anew.
  bool takenOut = GlobalVariables::isChoserAnima() == 1 && boxObject.Parent() != holder;
  if (!isSetOldValue || takenOut) {
    oldChoiceserTextHolder = box->GetTransform().Position();
    oldChoiceserParent =
        boxObject.Parent() ? boxObject.Parent()->GetRef() : engine::Ref<engine::GameObject>();
    isSetOldValue = true;
  }
  float boxHeight = box->GetTransform().Position().y;
  if (GlobalVariables::isChoserAnima() == 1) {
    if (boxHeight > holder->GetTransform().Position().y) return;
    boxObject.SetParent(holder, true);
    engine::Vec3 local = box->GetTransform().LocalPosition();
    box->GetTransform().SetLocalPosition({local.x, 10, local.z});
    SetImageEnabled(holder, true);
    return;
  }
  if (boxHeight > oldChoiceserTextHolder.y) {
    SetImageEnabled(holder, true);
  } else {
    isSetOldValue = false;
    SetImageEnabled(holder, false);
  }
}

}  // namespace game
