/*
 * Makes the playback components known to the engine by class name and binds operation names to
 * their member functions. Callers that hold only a string, such as an animation event, can then
 * reach a method without knowing its C++ type. Registration creates no component; it only fills
 * the registry passed in.
 */
#include "game/playback/PlaybackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/playback/ActionManager.h"
#include "game/playback/AnimationEventController.h"
#include "game/playback/OneShotEffect.h"
#include "game/playback/ScenaControler.h"
#include "game/playback/StoryManager.h"

namespace game {

void RegisterPlaybackComponents(engine::ComponentRegistry& registry) {
  // The string is the name callers use, so it has to stay the same even if the C++ method is
  // renamed.
  registry.Register<StoryManager>("StoryManager", [](engine::ClassBuilder<StoryManager>& c) {
    c.Op("StartStory", &StoryManager::StartStory);
    c.Op("Next", &StoryManager::Next);
    c.Op("ResetStory", &StoryManager::ResetStory);
    c.Op("EndOfScene", &StoryManager::EndOfScene);
    c.Op("EndOfChapter", &StoryManager::EndOfChapter);
    c.Op("EndOfStory", &StoryManager::EndOfStory);
    c.Op("ShowChoiceser", &StoryManager::ShowChoiceser);
    c.Op("ShowChoiceserHairClothes", &StoryManager::ShowChoiceserHairClothes);
    // Operations differ in what they take: this one and SelectAnswerHairClothes need the pressed
    // button, whose place in the panel's list becomes the answer index, while AnswerAnimation
    // takes that index directly.
    c.Op("ChoseAnswer", &StoryManager::ChoseAnswer);
    c.Op("SelectAnswerHairClothes", &StoryManager::SelectAnswerHairClothes);
    c.Op("ConfirmChoseAnswer", &StoryManager::ConfirmChoseAnswer);
    c.Op("AnswerAnimation", &StoryManager::AnswerAnimation);
  });
  // Registered by name alone: StoryManager calls DoAction on it directly, through a typed
  // reference.
  registry.Register<ActionManager>("ActionManager");
  registry.Register<ScenaControler>("ScenaControler", [](engine::ClassBuilder<ScenaControler>& c) {
    c.Op("GoToNextScene", &ScenaControler::GoToNextScene);
    c.Op("GoToEndMenu", &ScenaControler::GoToEndMenu);
    c.Op("GoToHome", &ScenaControler::GoToHome);
    // The three operations named for the end of the animation load a scene immediately, whereas
    // GoToNextScene, GoToEndMenu and GoToHome first record the target and close the cover.
    c.Op("GoToNextSceneAfterAnima", &ScenaControler::GoToNextSceneAfterAnima);
    c.Op("GoToEndMenuAfterAnim", &ScenaControler::GoToEndMenuAfterAnim);
    c.Op("GoToHomeAfterAnim", &ScenaControler::GoToHomeAfterAnim);
    c.Op("ShowInsertName", &ScenaControler::ShowInsertName);
    c.Op("SetScrollChapters", &ScenaControler::SetScrollChapters);
    c.Op("RefreshChapterInterface", &ScenaControler::RefreshChapterInterface);
  });
  registry.Register<AnimationEventController>(
      "AnimationEventController", [](engine::ClassBuilder<AnimationEventController>& c) {
        c.Op("GoToNextScene", &AnimationEventController::GoToNextScene);
        c.Op("ActorFinishLeftToRigh", &AnimationEventController::ActorFinishLeftToRigh);
        c.Op("ActorFinishRightToLeft", &AnimationEventController::ActorFinishRightToLeft);
        c.Op("AnswerShow", &AnimationEventController::AnswerShow);
        c.Op("SetActiveCurrentActor", &AnimationEventController::SetActiveCurrentActor);
        c.Op("SoundOn", &AnimationEventController::SoundOn);
        c.Op("ChoiceserFinish", &AnimationEventController::ChoiceserFinish);
        c.Op("KissAnimationFinish", &AnimationEventController::KissAnimationFinish);
        c.Op("ChoiserAnima", &AnimationEventController::ChoiserAnima);
        c.Op("KissAnimaPlay", &AnimationEventController::KissAnimaPlay);
        c.Op("SetBtnEnabledForUnconscious", &AnimationEventController::SetBtnEnabledForUnconscious);
      });
  // Without this binding the event that ends the animation could not hide the object.
  registry.Register<OneShotEffect>("OneShotEffect", [](engine::ClassBuilder<OneShotEffect>& c) {
    c.Op("EffectFinished", &OneShotEffect::EffectFinished);
  });
}

}  // namespace game
