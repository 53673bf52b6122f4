/*
 * Sends animation events to objects of a story scene and checks their effects: the text box
 * changes its parent, the director or stage is called, global state changes, a sound starts or a
 * button is enabled again. Probes take the place of the director and the stage under their
 * registered names and write the calls they get into one shared journal, which keeps the order
 * across both. The fixture registers them before the scene starts and connects the journal
 * afterwards.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/SoundPlayer.h"
#include "game/state/GlobalVariables.h"
#include "tests/support/GameWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::Fixture;
using testing_support::GameWorld;

// Stand-ins for the director and the stage that journal what reaches them.
struct StoryJournal : engine::Component {
  // Null until the fixture connects it, so calls made while the scene starts are dropped and the
  // journal begins empty.
  std::vector<std::string>* journal = nullptr;
  void Note(const std::string& entry) {
    if (journal) journal->push_back(entry);
  }
};
struct DirectorProbe : StoryJournal {
  void AnswerAnimation(int i) { Note("AnswerAnimation " + std::to_string(i)); }
  void Next() { Note("Next"); }
};
struct StageProbe : StoryJournal {
  // The event carries a number and this call takes a truth value; the journal shows how the one is
  // turned into the other.
  void ShowCurrentActor(bool on) {
    Note(std::string("ShowCurrentActor ") + (on ? "true" : "false"));
  }
  void CheckFinishChoiceser() { Note("CheckFinishChoiceser"); }
};

// A story scene whose animated objects send their events by name, as animators do.
struct AnimationEvents : ::testing::Test, GameWorld {
  std::vector<std::string> journal;

  AnimationEvents() : GameWorld({Fixture("playback/transitions"), Fixture("playback/events")}) {
    // Must precede Start(): the scene names its components, and these names have to lead to the
    // probes by the time it is built.
    world.Registry().Register<DirectorProbe>(
        "StoryManager", [](engine::ClassBuilder<DirectorProbe>& c) {
          c.Op("AnswerAnimation", &DirectorProbe::AnswerAnimation);
          c.Op("Next", &DirectorProbe::Next);
        });
    world.Registry().Register<StageProbe>("ActorManager", [](engine::ClassBuilder<StageProbe>& c) {
      c.Op("ShowCurrentActor", &StageProbe::ShowCurrentActor);
      c.Op("CheckFinishChoiceser", &StageProbe::CheckFinishChoiceser);
    });
    GlobalVariables::isFirstSceneLoaded() = true;
    Start("scene_7");
    // Both probes derive from StoryJournal, so one cast serves for either name.
    for (const char* probe : {"StoryManager", "ActorManager"})
      static_cast<StoryJournal*>(Object("Aplikacija")->GetComponent(probe))->journal = &journal;
    // Held by reference because the tests move the box to other parents, after which this path no
    // longer leads to it.
    box = Object("Canvas/Panel/TextPlace/TexBox")->GetRef();
    Frames(1);
  }
  // What an animation event does: the named call to every component of the object.
  void Send(const std::string& object, const std::string& event, const engine::Arg& arg = {}) {
    Object("Canvas/Panel/Talk/" + object)->SendMessage(event, arg);
  }
  engine::GameObject& Box() { return *box; }
  bool LoggedLeaving(const std::string& actor) {
    return log.Contains(LogLevel::Info, "-+-" + actor + " izlazi sa scene");
  }

  engine::Ref<engine::GameObject> box;
};

TEST_F(AnimationEvents, TheEndOfAnEntryPlacesTheTextBoxAtTheActorThatCameIn) {
  struct Case {
    const char* actor;
    const char* event;
    bool placed;  // else the actor has left the stage
  };
  // The direction decides together with the actor. Actor_Me comes in from left to right and
  // Actor_Ana from right to left; the opposite movement means that the actor has gone.
  const Case cases[] = {
      {"Actor_Me", "ActorFinishLeftToRigh", true},
      {"Actor_Ana", "ActorFinishLeftToRigh", false},
      {"Actor_Ana", "ActorFinishRightToLeft", true},
      {"Actor_Me", "ActorFinishRightToLeft", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.actor) + " " + c.event);
    // Puts the box back, so that a case which must not move it is not judged by where the case
    // before left it.
    Box().SetParent(Object("Canvas/Panel/TextPlace"), false);
    log.Clear();
    Send(c.actor, c.event);
    const std::string holder =
        std::string("Canvas/Panel/Talk/") + c.actor + "/HolderTexBox/PositionTexBox";
    EXPECT_EQ(Box().Parent()->Path(), c.placed ? holder : "Canvas/Panel/TextPlace");
    // The log line about leaving and the placing of the box exclude each other.
    EXPECT_EQ(LoggedLeaving(c.actor), !c.placed);
  }
  // An entry that ends after its actor was sent off again leaves the box where it is.
  Box().SetParent(Object("Canvas/Panel/TextPlace"), false);
  Send("Actor_Layla", "ActorFinishRightToLeft");
  EXPECT_EQ(Box().Parent()->Path(), "Canvas/Panel/TextPlace");
  // The question panel slides the same way and is no actor.
  Box().SetParent(Object("Canvas/Panel/TextPlace"), false);
  log.Clear();
  Send("Choiceser", "ActorFinishLeftToRigh");
  Send("Choiceser", "ActorFinishRightToLeft");
  EXPECT_EQ(Box().Parent()->Path(), "Canvas/Panel/TextPlace");
  // Neither direction is logged as leaving, so the panel is passed over and not taken for an actor
  // on its way out.
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AnimationEvents, EventsReachTheDirectorTheStageTheTextBoxAndTheGameState) {
  // Six events give six journal lines. AnswerShow becomes AnswerAnimation with its number,
  // ChoiceserFinish becomes CheckFinishChoiceser, and KissAnimationFinish moves the story on
  // through Next.
  Send("Choiceser", "AnswerShow", 2);
  Send("Actor_Ana", "SetActiveCurrentActor", 1);
  Send("Actor_Ana", "SetActiveCurrentActor", 0);
  // Just 1 counts as true: 7 switches the actor off, as 0 does.
  Send("Actor_Ana", "SetActiveCurrentActor", 7);
  Send("Choiceser", "ChoiceserFinish");
  Send("KissAnimation/Frame", "KissAnimationFinish");
  EXPECT_EQ(journal, (std::vector<std::string>{"AnswerAnimation 2", "ShowCurrentActor true",
                                               "ShowCurrentActor false", "ShowCurrentActor false",
                                               "CheckFinishChoiceser", "Next"}));

  // Each value differs from the one before, so an event that stored nothing would be noticed.
  for (int phase : {1, 2, 0}) {
    Send("Choiceser", "ChoiserAnima", phase);
    EXPECT_EQ(GlobalVariables::isChoserAnima(), phase);
  }

  // The text names a child of SoundManager, here "Clock", whose player is started.
  Send("Actor_Ana", "SoundOn", std::string("Clock"));
  EXPECT_TRUE(Object("SoundManager/Clock")->GetComponent<engine::SoundPlayer>()->IsPlaying());
  EXPECT_EQ(log.Errors(), std::vector<std::string>{}) << ErrorsText();
}

TEST_F(AnimationEvents, TheMomentsEnableTheirButtonsAgain) {
  // Both start disabled, so that the first event can be seen to enable its own button and leave
  // the other alone.
  for (const char* moment : {"KissAnimation", "Unconscious"})
    Object(std::string("Canvas/Panel/Talk/") + moment)
        ->GetComponent<engine::Button>()
        ->SetEnabled(false);

  // The event goes to the animated child, while the button sits on its parent.
  Send("KissAnimation/Frame", "KissAnimaPlay");
  EXPECT_TRUE(Object("Canvas/Panel/Talk/KissAnimation")->GetComponent<engine::Button>()->Enabled());
  EXPECT_FALSE(Object("Canvas/Panel/Talk/Unconscious")->GetComponent<engine::Button>()->Enabled());

  Send("Unconscious/Picture", "SetBtnEnabledForUnconscious");
  EXPECT_TRUE(Object("Canvas/Panel/Talk/Unconscious")->GetComponent<engine::Button>()->Enabled());

  log.Clear();
  Send("Actor_Ana", "SetBtnEnabledForUnconscious");  // its parent has no button
  EXPECT_EQ(
      log.Errors(),
      std::vector<std::string>{
          "AnimationEventController: no button on the parent of Canvas/Panel/Talk/Actor_Ana"});
}

TEST_F(AnimationEvents, AStoryEventWithoutItsReceiverIsAnErrorLine) {
  // Both probes sit on this object, so destroying it takes away both receivers at once.
  world.Destroy(Object("Aplikacija"));
  engine::GameObject* lone = world.CreateObject("Lone", Object("Canvas/Panel/Talk"));
  lone->AddComponent("AnimationEventController");
  Frames(1);  // it looks for its receivers when the director and the stage are gone
  // Drops what was logged while the objects were removed and the new controller started.
  log.Clear();
  lone->SendMessage("AnswerShow", 0);
  lone->SendMessage("ChoiceserFinish");
  // The error names the call that could not be made, not the event: AnswerShow is reported as
  // AnswerAnimation. The second event is still handled after the first one failed.
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "AnimationEventController: no StoryManager on Aplikacija for AnswerAnimation",
                "AnimationEventController: no ActorManager on Aplikacija for CheckFinishChoiceser",
            }));
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace game
