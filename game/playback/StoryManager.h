#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/story/Line.h"

namespace engine {
class Picture;
}  // namespace engine

namespace game {

class ActionManager;
class ActorManager;
class MenuManager;
class ScenaControler;
class TextBox;

// The director of one story scene (on "Aplikacija"). It has the current scene read into the
// story model and walks the story book's cursor line by line: each line goes to the text box,
// the stage and the story actions; questions open a choice panel; the end of the scene's items
// hands over to the scene controller. It never polls input: buttons and animation events call
// its operations.
//
// Scene settings: choiceser="Canvas/Panel/Talk/Choiceser",
//   choiceserHairClothes="Canvas/Panel/Talk/ChoiceserHairClothes", and children
//   <listBtnAnswers path="..."/> (four), <listBtnAnswersHairClothes path="..."/> (any number),
//   <listAnswerThumbs sheet="Texture/Thumbs"/> or <listAnswerThumbs picture="..."/>.
class StoryManager : public engine::Component {
 public:
  // Seconds between the start of the scene and its first line.
  static constexpr float kStartDelay = 0.2f;

  engine::Ref<MenuManager> _menuManager;
  engine::Ref<ActorManager> _actorManager;
  engine::Ref<ActionManager> _actionManager;
  engine::Ref<TextBox> _textBox;
  engine::Ref<engine::GameObject> _blackCoverChoiceser;
  engine::Ref<engine::GameObject> choiceser;
  engine::Ref<engine::GameObject> choiceserHairClothes;
  engine::Ref<engine::GameObject> choiceserTextHolder;
  std::vector<engine::Ref<engine::GameObject>> listBtnAnswers;
  std::vector<engine::Ref<engine::GameObject>> listBtnAnswersHairClothes;
  std::vector<std::shared_ptr<const engine::Picture>> listAnswerThumbs;
  engine::Vec3 oldChoiceserTextHolder;
  engine::Ref<engine::GameObject> oldChoiceserParent;
  bool isSetOldValue = false;
  int selectedAnswer = -1;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;

  // The text box of the scene registers itself here.
  void RegisterTextBox(TextBox& box);

  // The reading loop.
  void StartStory();
  // Presents a line; none decides what follows (a choice panel, the next item, the end).
  void Show(const Line* line);
  void Next();
  void ResetStory();
  void EndOfScene();
  void EndOfChapter();
  void EndOfStory();

  // The choice panels.
  void ShowChoiceser();
  void ShowChoiceserHairClothes();
  void ChoseAnswer(engine::GameObject* button);
  void SelectAnswerHairClothes(engine::GameObject* button);
  void ConfirmChoseAnswer();
  void AnswerAnimation(int index);

  // One-shot effects of the story actions (StoryEffects.cpp), each on one object under
  // "Canvas/Panel/Talk". A scene without the object fails the action list that asked.
  void BallAnimation(const std::string& trigger);
  void BallSetActive(const std::string& active);
  void PaperAnimation();
  void PhotoAnimation();
  void FoundItem();
  void FoundItem2();
  void FoundItemStay();
  void FoundItemAnimationStay(const std::string& active);
  void UnconsciousAnimation();
  void MomentAnimation();
  void MomentAnimationStay(const std::string& active);
  void MomentAnimationShare();
  void ParticleOn(const std::string& onOff);
  void Particle2On(const std::string& onOff);

 private:
  void ReadSettings();
  void ConnectTextBoxButtons(TextBox& box);
  void Present(const Line& line);
  void ShowNextButton(bool shown);
  // Shows a question's text at once, with no typing to follow.
  void ShowQuestionText(const Line& question);
  void DockTextBox();
  ScenaControler* GetScenaControler() const;
};

}  // namespace game
