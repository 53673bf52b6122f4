/*
 * Checks what story actions do to a real game world, from the text of an action down to animators,
 * images, particles, sounds, saved settings and the log. A test hands action texts to the helper
 * that runs them, which turns each into an action and passes it to the action manager inside the
 * engine's guard, then steps frames or seconds and reads the scene back. The world and its log
 * live for one test and carry over from step to step inside it, so the order of steps matters.
 * Tests that count log lines clear the log first.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/anim/Animator.h"
#include "engine/base/Fault.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SoundPlayer.h"
#include "engine/ui/Text.h"
#include "game/playback/ActionManager.h"
#include "game/playback/DevelopmentStart.h"
#include "game/playback/StoryManager.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::Fixture;
using testing_support::GameWorld;

// Helpers that take a short path put this in front of it, so "Moment" becomes
// "Canvas/Panel/Talk/Moment"; the closing slash is part of the prefix.
const std::string kTalk = "Canvas/Panel/Talk/";

// The real story stage over a cast of every actor, opened as a development start opens a
// chapter, with the narrator's first line on screen.
struct StoryActions : ::testing::Test, GameWorld {
  // A constructor cannot use the ASSERT macros, which return a value-less result, so a failed
  // start is noted with ADD_FAILURE and the body runs on. The log is cleared last so that start-up
  // messages do not count in a test's own log checks.
  StoryActions() : GameWorld({Fixture("playback/actions")}) {
    if (!StartInChapter(world, 1)) ADD_FAILURE() << ErrorsText();
    Seconds(0.5);
    log.Clear();
  }

  ActionManager& Actions() { return *Object("Aplikacija")->GetComponent<ActionManager>(); }
  ActorManager& Stage() { return *Object("Aplikacija")->GetComponent<ActorManager>(); }
  // An action as the story files give it; those without parameters are made directly, as
  // the reader would make them (it also logs that they have none).
  static ActionStory Act(const std::string& text) {
    if (text.find('_') != std::string::npos) return ActionStory(text);
    // An empty text also comes this way and gives an action with an empty function name, which the
    // dispatch test relies on.
    ActionStory action;
    action.function = text;
    return action;
  }
  // Runs a line's or an answer's action texts as the director does, inside the engine's
  // guard: a failing action ends the list with an error line.
  void Run(std::initializer_list<std::string> actions) {
    // The guard spans one call, not the test: after a failing action the rest of this list is
    // lost, but the next Run starts afresh. Put actions that must not depend on each other in
    // separate calls.
    engine::Guarded("Story actions", [&] {
      for (const std::string& text : actions) Actions().DoAction(Act(text));
    });
  }
  void OnStage(const std::string& actor) {
    Stage().ShowActor(actor);
    Frames(1);
  }
  bool Shown(const std::string& path) { return Object(kTalk + path)->ActiveSelf(); }
  engine::Animator& AnimatorAt(const std::string& path) {
    return *Object(kTalk + path)->GetComponent<engine::Animator>();
  }
  bool IsOpen(const std::string& path) { return AnimatorAt(path).GetBool("IsOpen"); }
  // Takes the full path, unlike Shown and IsOpen, so callers add kTalk themselves.
  bool ImageOn(const std::string& path) {
    return Object(path)->GetComponent<engine::Image>()->Enabled();
  }
  // The fallback "(none)" tells a key that was never stored from one that holds a value.
  std::string Setting(const std::string& key) { return binding.Store().GetString(key, "(none)"); }
  // The hand is "mala" for the hours or "velika" for the minutes. The angle comes back as the
  // transform holds it, so it can be 360 or negative.
  float Angle(const std::string& hand) {
    return Object(kTalk + "Actor_Narator_Clock/HolderTexBox/Image/Shadow/Clock/" + hand)
        ->GetTransform()
        .LocalRotation();
  }
  bool Playing(const std::string& sound) {
    return Object("SoundManager/" + sound)->GetComponent<engine::SoundPlayer>()->IsPlaying();
  }
  // Covers everything logged since the last Clear, not just the latest action. Comparing with an
  // empty list makes a failure print the errors themselves.
  void ExpectNoErrors() { EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText(); }
};

TEST_F(StoryActions, DressTheActorsAndRememberThePlayersChoices) {
  Run({"ChangeClothes_Summer"});
  EXPECT_EQ(Setting("myclothes"), "Summer");
  // Ana gets a value that differs from the stored one, so a wrong write to the player's setting
  // would show. The hairstyle steps below work the same way.
  Run({"ChangeClothesOther_Goth_Ana"});
  EXPECT_EQ(Setting("myclothes"), "Summer") << "another actor's clothes are not the player's";
  Run({"ChangeClothesOther_Hipsta_Me"});
  EXPECT_EQ(Setting("myclothes"), "Hipsta");
  // The choice has to reach both places: the store and the running game's global state.
  EXPECT_EQ(GlobalVariables::strMyChlothes(), "Hipsta");

  Run({"ChangeHairstyle_Braid"});
  EXPECT_EQ(Setting("myhair"), "Braid");
  Run({"ChangeHairstyleOther_Curls_Ana"});
  EXPECT_EQ(Setting("myhair"), "Braid") << "another actor's hairstyle is not the player's";
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Menjam hairstyle, promeniti sprite : Curls"));
  Run({"ChangeHairstyleOther_Bun_Me"});
  EXPECT_EQ(Setting("myhair"), "Bun");
  EXPECT_EQ(GlobalVariables::strMyHairstyle(), "Bun");
  ExpectNoErrors();
}

TEST_F(StoryActions, NamedAnimationsPlayOnTheCurrentActorThatFitsThem) {
  struct Case {
    const char* actor;
    const char* action;
    std::function<bool(StoryActions&)> played;
  };
  // The rows share one world and their order counts. Each Off or Stop row follows its On row, so
  // it sees a real change from open to closed; run alone, it could pass without the action doing
  // anything.
  const Case cases[] = {
      {"Mom_Phone", "AnimationActor_Phone",
       [](StoryActions& t) { return t.IsOpen("Actor_Mom_Phone/Phone"); }},
      {"SMS", "AnimationActor_SMSnotif",
       [](StoryActions& t) {
         // No frame runs between the action and this check, so the trigger is still pending when
         // it is read.
         return t.AnimatorAt("Actor_SMS/Phone").IsTriggerSet("notification");
       }},
      {"SMS", "AnimationActor_SMSopen",
       [](StoryActions& t) { return t.AnimatorAt("Actor_SMS/Phone").IsTriggerSet("open"); }},
      {"Narator_Clock", "AnimationActor_Clock",
       [](StoryActions& t) {
         return t.IsOpen("Actor_Narator_Clock/HolderTexBox/Image/Shadow/Clock");
       }},
      {"Narator_SchoolBell", "AnimationActor_SchoolBell",
       [](StoryActions& t) {
         return t.IsOpen("Actor_Narator_SchoolBell/HolderTexBox/Image/Shadow");
       }},
      {"Ana", "AnimationActor_CalendarOn",
       [](StoryActions& t) {
         return t.IsOpen("Actor_Narator_Calendar/HolderTexBox/Image/CalendarPanel");
       }},
      {"Ana", "AnimationActor_CalendarOff",
       [](StoryActions& t) {
         return !t.IsOpen("Actor_Narator_Calendar/HolderTexBox/Image/CalendarPanel");
       }},
      {"Ana", "AnimationActor_LaylaMaramaOn",
       [](StoryActions& t) {
         return t.ImageOn(kTalk + "Actor_Layla/AnimaHolder/Layla/Sprites/LaylaScarf");
       }},
      {"Ana", "AnimationActor_LaylaMaramaOff",
       [](StoryActions& t) {
         return !t.ImageOn(kTalk + "Actor_Layla/AnimaHolder/Layla/Sprites/LaylaScarf");
       }},
      {"Ana", "AnimationActor_Money",
       [](StoryActions& t) {
         return t.Object(kTalk + "Actor_Ana/Money")
             ->GetComponentInChildren<engine::ParticleSystem>(true)
             ->IsPlaying();
       }},
      {"Me", "AnimationActor_SelfCloud",
       [](StoryActions& t) {
         // Three effects together: the cloud opens, the normal speech frame is hidden, and the
         // stage remembers whose cloud is open.
         return t.IsOpen("Actor_Me/HolderTexBox/Cloud") &&
                !t.ImageOn(kTalk + "Actor_Me/HolderTexBox/Image") && t.Stage().actorCloud == "Me";
       }},
      // Another speaker closes the player's cloud; the speech frame waits for the stop.
      {"Ana", "AnimationActorStop_SelfCloudStop",
       [](StoryActions& t) {
         return !t.IsOpen("Actor_Me/HolderTexBox/Cloud") &&
                t.ImageOn(kTalk + "Actor_Me/HolderTexBox/Image");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    OnStage(c.actor);
    // Cleared after the actor has come on, so the checks below see only what the action logged.
    log.Clear();
    Run({c.action});
    EXPECT_TRUE(c.played(*this));
    // The requested animation name is used up: it must be back to "none" or it would still be
    // pending for a later actor.
    EXPECT_EQ(GlobalVariables::strAnimActor(), "none");
    // For "AnimationActor_Phone" the first parameter is "Phone", the name the log line ends with.
    const std::string name = ActionStory(c.action).listParameter.at(0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "+++++++++++Pustamo animaciju : " + name));
    ExpectNoErrors();
  }
  // The stop asks once more and finds nothing pending.
  EXPECT_EQ(log.Count(LogLevel::Info, "Neman dodatnih animacija."), 1);
}

TEST_F(StoryActions, ANamedAnimationThatDoesNotFitTheActorIsAnErrorAndIsDropped) {
  struct Case {
    const char* actor;
    const char* action;
    const char* error;
  };
  // The first three names are animations that do work on another actor, as the test above shows;
  // "Dance" fits none of the actors tried. Both kinds give the same error form.
  const Case cases[] = {
      {"Ana", "AnimationActor_Clock",
       "Neodgovarajuci format funkcije : Clock - za Glumca: Actor_Ana"},
      {"Narator", "AnimationActor_Phone",
       "Neodgovarajuci format funkcije : Phone - za Glumca: Actor_Narator"},
      {"Mom_Phone", "AnimationActor_SMSopen",
       "Neodgovarajuci format funkcije : SMSopen - za Glumca: Actor_Mom_Phone"},
      {"Ana", "AnimationActor_Dance",
       "Neodgovarajuci format funkcije : Dance - za Glumca: Actor_Ana"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    OnStage(c.actor);
    log.Clear();
    Run({c.action});
    EXPECT_EQ(log.Errors(), std::vector<std::string>{c.error});
    EXPECT_EQ(GlobalVariables::strAnimActor(), "none");
  }
  // With nobody on stage the request is dropped quietly.
  OnStage("none");
  log.Clear();
  // The same request was an error with the narrator on stage; here the log must stay free of
  // errors.
  Run({"AnimationActor_Phone"});
  EXPECT_EQ(GlobalVariables::strAnimActor(), "none");
  ExpectNoErrors();
}

TEST_F(StoryActions, OneShotEffectsPlayWhenShownAndTheStayingOnesGoOnlyWhenSwitchedOff) {
  Run({"PaperAnim", "PhotoAnim", "FoundItem", "FoundItem2", "FoundItemStay_On",
       "MomentAnimStay_On"});
  for (const char* effect :
       {"PaperFlaying", "FoundPhoto", "FoundItem", "FoundItem2", "FoundItemStay", "MomentStay"})
    EXPECT_TRUE(Shown(effect)) << effect;
  // Long enough for the four one-shot effects to end, so what is still shown afterwards is staying
  // on purpose.
  Seconds(3);
  for (const char* effect : {"PaperFlaying", "FoundPhoto", "FoundItem", "FoundItem2"})
    EXPECT_FALSE(Shown(effect)) << effect << " hides itself when its animation ends";
  EXPECT_TRUE(Shown("FoundItemStay"));
  EXPECT_TRUE(Shown("MomentStay"));

  Run({"PaperAnim"});
  EXPECT_TRUE(Shown("PaperFlaying")) << "shown again, it plays again";
  // The lower-case "on" is sent while the effect is showing, so it is seen to switch it off rather
  // than merely fail to switch it on.
  Run({"FoundItemStay_on", "MomentAnimStay_Off"});
  EXPECT_FALSE(Shown("FoundItemStay")) << "only \"On\" switches on";
  EXPECT_FALSE(Shown("MomentStay"));

  // The ball's object is switched on first and its throw is chosen in the same list; the frame
  // below lets the animator enter the new state before its name is read.
  Run({"BasketBall_On", "BasketballAnim_Fly"});
  EXPECT_TRUE(Shown("BasketballMoving"));
  Frames(1);
  EXPECT_EQ(AnimatorAt("BasketballMoving/Ball").CurrentStateName(), "Fly");
  Seconds(1);
  Run({"BasketballAnim_Dunk"});
  Frames(1);
  EXPECT_EQ(AnimatorAt("BasketballMoving/Ball").CurrentStateName(), "Catch")
      << "any word but Fly catches";
  Run({"BasketBall_Off"});
  EXPECT_FALSE(Shown("BasketballMoving"));

  Run({"MomentAnimShare"});
  EXPECT_TRUE(Shown("MomentShare"));
  ExpectNoErrors();
}

TEST_F(StoryActions, AFullScreenMomentParksTheSpeakerAndBringsItBack) {
  // The speaker must be known beforehand, or the return to "Narator" further down would prove
  // nothing.
  ASSERT_EQ(Stage().currentActor, "Narator");
  Run({"MomentAnim"});
  EXPECT_TRUE(Shown("Moment"));
  Frames(2);
  EXPECT_EQ(Stage().currentActor, "none") << "the actors step aside";
  // The speaker returns before the picture is gone: the actor is checked here, and the moment's
  // object only 0.4 s later.
  Seconds(3.5);
  EXPECT_EQ(Stage().currentActor, "Narator");
  Seconds(0.4);
  EXPECT_FALSE(Shown("Moment")) << "gone when it has faded out";
  ExpectNoErrors();
}

TEST_F(StoryActions, ParticlesAndTheRoomLight) {
  for (const char* effect : {"Particle", "Particle2"}) {
    SCOPED_TRACE(effect);
    auto* particles = Object(kTalk + effect)->GetComponentInChildren<engine::ParticleSystem>(true);
    Run({std::string(effect) + "_On"});
    EXPECT_TRUE(Shown(effect));
    EXPECT_TRUE(particles->IsEmitting());
    Run({std::string(effect) + "_Off"});
    EXPECT_TRUE(Shown(effect)) << "the object stays";
    EXPECT_FALSE(particles->IsEmitting());
  }

  auto colour = [&](const char* layer) {
    return Object(std::string("CanvasBack/Panel/Background/") + layer)
        ->GetComponent<engine::Image>()
        ->GetColor();
  };
  // The dimmed room is 66 of 255 on each colour channel, about 0.26, with full opacity.
  const float grey = 66.0f / 255.0f;
  const engine::Color dim{grey, grey, grey, 1};
  // "on" follows "Off" and must leave the room dim, since only the exact word "On" lights it. Both
  // background layers have to change together.
  for (const char* word : {"Off", "on", "On"}) {
    Run({std::string("LightRoom_") + word});
    const engine::Color expected = std::string(word) == "On" ? engine::Color{1, 1, 1, 1} : dim;
    EXPECT_EQ(colour("Image1"), expected) << word;
    EXPECT_EQ(colour("Image2"), expected) << word;
  }
  ExpectNoErrors();
}

TEST_F(StoryActions, TheUnconsciousMomentLetsItselfBeClosedOnlyWhenItHasFadedIn) {
  Run({"Unconscios"});
  auto* button = Object(kTalk + "Unconscious")->GetComponent<engine::Button>();
  EXPECT_TRUE(Shown("Unconscious"));
  EXPECT_FALSE(button->Enabled());
  // The button is off right after the action; 1.6 s covers the fade-in that enables it.
  Seconds(1.6);
  EXPECT_TRUE(button->Enabled());
  ExpectNoErrors();
}

TEST_F(StoryActions, SoundsAnalyticsBranchTargetsAndChapterMarks) {
  Run({"SoundOn_Clock"});
  EXPECT_TRUE(Playing("Clock"));
  Run({"SoundOff_Clock"});
  EXPECT_FALSE(Playing("Clock"));

  Run({"AnalitcStoryItem_12_3", "LoadFBVideo_scene12"});
  std::vector<std::string> calls = NativeCalls();
  // Only the last two native calls matter, as earlier ones may come from the start of the game.
  // The size check keeps the index below from wrapping around when there are fewer.
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2], "flurryAnalytics(\"StortyItem|scene|12|item|3\")");
  EXPECT_EQ(calls.back(), "LoadFbVideo()");

  Run({"NextScene_4b", "Finished_1"});
  // The two marks build their keys differently: the branch target is stored under the current
  // scene's name with the parameter as value, while the chapter mark puts its parameter in the key
  // and stores "End".
  EXPECT_EQ(Setting("NextScene_scene_1"), "4b");
  EXPECT_EQ(Setting("Finished_1"), "End");
  // The actions must save at once, not just change the store in memory.
  EXPECT_FALSE(binding.Store().HasUnsavedChanges());
  ExpectNoErrors();
}

TEST_F(StoryActions, ClockHandsAndTheRunningClockToFortyHours) {
  OnStage("Narator_Clock");
  struct Case {
    const char* action;
    float hour, minute;
  };
  // Angles count down from 360: the hour hand loses 30 degrees an hour plus half a degree a
  // minute, the minute hand 6 degrees a minute. So 3:30 gives 360 - 90 - 15 = 255 and 360 - 180 =
  // 180. Nothing is wrapped, which is why 12:00 gives 0 but 0:00 gives 360.
  const Case cases[] = {
      {"ClockSet_3_30", 255, 180},
      {"ClockSet_12_0", 0, 360},
      {"ClockSet_0_0", 360, 360},
      {"ClockSet_7_40", 360 - 7 * 30 - 20, 360 - 240},
  };
  for (const Case& c : cases) {
    Run({c.action});
    EXPECT_FLOAT_EQ(Angle("mala"), c.hour) << c.action;
    EXPECT_FLOAT_EQ(Angle("velika"), c.minute) << c.action;
  }

  Run({"ClockAnima_On"});
  EXPECT_FLOAT_EQ(Angle("velika"), 360) << "from 0:00";
  Frames(60);
  EXPECT_EQ(Stage().animaH, 1);
  EXPECT_EQ(Stage().animaMin, 0) << "one minute a frame";
  Run({"ClockAnima_On"});
  EXPECT_EQ(Stage().animaH, 0) << "a second start begins again at 0:00";
  // Forty hours at one minute a frame are 2400 frames; the 10 extra frames would carry the clock
  // past 40:00 if it did not stop.
  Frames(2400 + 10);
  EXPECT_EQ(Stage().animaH, 40);
  EXPECT_EQ(Stage().animaMin, 0);
  // 40 * -30 + 360 is -840: the hour angle is not brought back into one turn.
  EXPECT_FLOAT_EQ(Angle("mala"), 40 * -30.0f + 360);
  EXPECT_FLOAT_EQ(Angle("velika"), 360);
  EXPECT_FALSE(Stage().IsRoutineRunning("AnimaClock")) << "it stops at 40:00";

  Run({"ClockAnima_On"});
  Frames(5);
  Run({"ClockAnima_Off"});
  EXPECT_FALSE(Stage().IsRoutineRunning("AnimaClock"));
  Run({"ClockAnima_On"});
  OnStage("Ana");  // a speaker without a clock face
  Frames(2);
  EXPECT_FALSE(Stage().IsRoutineRunning("AnimaClock")) << "no face to set: the clock stops";
  ExpectNoErrors();
}

TEST_F(StoryActions, TheQuestionPanelTheKissAndTheFlowers) {
  // The question of the scene's third item.
  StoryBook& book = *GlobalVariables::storyBook();
  book.SetCurrentStoryItem(2);
  book.SetCurrentLine(1);
  Run({"ShowChoiceser"});
  EXPECT_TRUE(IsOpen("Choiceser"));
  book.SetCurrentStoryItem(0);
  book.SetCurrentLine(0);

  Run({"StevenKiss_Show", "KissAnim_Show"});
  EXPECT_EQ(Stage().actor, "Steven");
  EXPECT_EQ(Stage().animMode, "Show");
  EXPECT_TRUE(Shown("KissAnimation"));
  auto* kissButton = Object(kTalk + "KissAnimation")->GetComponent<engine::Button>();
  EXPECT_FALSE(kissButton->Enabled()) << "not yet";
  Run({"KissAnim_Wave"});  // neither Show nor Play
  Frames(1);
  EXPECT_EQ(AnimatorAt("KissAnimation/Frame").CurrentStateName(), "Idle");
  Run({"KissAnim_Play"});
  Seconds(0.7);
  EXPECT_EQ(AnimatorAt("KissAnimation/Frame").CurrentStateName(), "Kiss");
  EXPECT_TRUE(kissButton->Enabled()) << "the kiss's event lets it be closed";
  Seconds(6);
  // The line number was 0, so 1 means exactly one step forward.
  EXPECT_EQ(book.GetCurrentNumOfLine(), 1) << "the end of the kiss goes on with the story";

  // Sent by hand in place of the panel's own finish; it must clear both the actor and the mode
  // left by the kiss actions.
  Object(kTalk + "Choiceser")->SendMessage("ChoiceserFinish");
  EXPECT_EQ(Stage().actor, "none");
  EXPECT_EQ(Stage().animMode, "none");

  Run({"MichaelKiss_Play"});
  EXPECT_EQ(Stage().actor, "Michael");
  EXPECT_EQ(Stage().animMode, "Play");
  Run({"PedroFlower_Show"});
  EXPECT_EQ(Stage().actor, "Pedro");
  engine::GameObject* flower = Object(kTalk + "Flower_Pedro");
  EXPECT_TRUE(flower->ActiveSelf());
  // The last sibling is drawn over the others, so the flower's index has to be the child count
  // less one.
  EXPECT_EQ(flower->SiblingIndex(), static_cast<int>(flower->Parent()->ChildCount()) - 1)
      << "drawn in front";

  // The cover is first moved to the middle, so that finding it at 2000 proves the message moved it
  // away.
  Object(kTalk + "BlackCoverChoiceser")->GetTransform().SetAnchoredPosition({0, 0});
  Object("Aplikacija")->SendMessage("FinishAnimationClock");
  EXPECT_EQ(Object(kTalk + "BlackCoverChoiceser")->GetTransform().AnchoredPosition(),
            (engine::Vec2{0, 2000}));
  ExpectNoErrors();
}

TEST_F(StoryActions, DispatchFailures) {
  // Three outcomes in one list: an empty name is only an info line, an unknown name is an error
  // that does not end the list, and a known action runs. Names are matched with their case, so
  // "changeclothes" has no handler.
  Run({"", "changeclothes_Casual", "SoundOn_Clock"});
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Nema akcije za ovaj deo price!!!"));
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"Ne postoji HANDLER za funkciju : changeclothes"});
  EXPECT_TRUE(Playing("Clock")) << "the actions after a name without handler still run";

  // A missing parameter, a time that is no whole number or an effect the scene lacks ends
  // the list there, with an error line.
  world.Destroy(Object(kTalk + "PaperFlaying"));
  Frames(1);
  // Each failing action stands between two branch targets. The stored value tells how far the list
  // got: "a" means the first ran and the third did not. Every list uses fresh letters, so a value
  // left by an earlier list cannot pass.
  const std::vector<std::string> lists[] = {
      {"NextScene_a", "ClockSet_7", "NextScene_b"},
      {"NextScene_c", "ClockSet_7_x", "NextScene_d"},
      {"NextScene_e", "ChangeClothesOther_Goth", "NextScene_f"},
      {"NextScene_g", "PaperAnim", "NextScene_h"},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list[1]);
    log.Clear();
    // The guard is written out here because Run takes an initializer list and these lists are
    // vectors.
    engine::Guarded("Story actions", [&] {
      for (const std::string& text : list) Actions().DoAction(Act(text));
    });
    EXPECT_EQ(log.Errors().size(), 1u) << ErrorsText();
    EXPECT_EQ(Setting("NextScene_scene_1"), ActionStory(list[0]).listParameter[0])
        << "the rest is not run";
  }
}

TEST_F(StoryActions, AFailingActionOfALineLeavesTheLineOnScreenAndSkipsTheRestOfItsActions) {
  // The narrator's two lines, then Ana's line with a clock time that lacks its minutes.
  for (int line = 0; line < 2; ++line) {
    // The wait lets the line finish typing, so that the next button is there to be tapped.
    Seconds(2);
    ASSERT_TRUE(Tap("Canvas/Panel/Talk/TexBoxPlace/ButtonNext"));
  }
  // The log was cleared once the chapter had opened, so the single error is the one from the
  // incomplete clock time.
  EXPECT_EQ(log.Errors().size(), 1u) << ErrorsText();
  EXPECT_TRUE(Playing("Clock")) << "the action before it ran";
  EXPECT_EQ(Setting("NextScene_scene_1"), "(none)") << "the action after it did not";
  EXPECT_EQ(Stage().currentActor, "Ana");
  // Time for Ana's words to be typed out in full; the failed action must not have stopped the
  // typing.
  Seconds(2);
  EXPECT_EQ(Object("Canvas/Panel/Talk/Actor_Ana/HolderTexBox/PositionTexBox/TexBox/Text")
                ->GetComponent<engine::Text>()
                ->GetText(),
            "What time is it?");
}

}  // namespace
}  // namespace game
