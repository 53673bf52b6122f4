/*
 * Checks how the actor manager puts actors on the story stage, dresses them and clears them away.
 * Each test loads the fixture's first scene and then calls the manager directly or moves the story
 * to an item. Results are read from three places: which actor objects are open, the log, and the
 * list of calls the stage records for the rig. The player's clothes and hair are also followed
 * into the settings, where only changes to "Me" may arrive.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/media/Picture.h"
#include "engine/ui/Image.h"
#include "game/playback/TextBox.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsAccess.h"
#include "game/story/StoryBook.h"
#include "tests/support/StageWorld.h"

namespace game {
namespace {

using engine::LogLevel;
using testing_support::StageWorld;

std::string Actor(const std::string& name) { return "Canvas/Panel/Talk/Actor_" + name; }

// The stage of the fixture's first scene, before its first line.
class ActorStage : public testing::Test {
 protected:
  // A fatal assertion leaves only the function it stands in, so a failure inside Load would not
  // end SetUp. The check afterwards does, before the lookup result is used.
  void SetUp() override {
    stage.Load(0, 0);
    ASSERT_FALSE(HasFatalFailure());
    actors = stage.Find("Aplikacija")->GetComponent<ActorManager>();
  }
  // Looks only at registered actors and follows the order of the manager's dictionary. A name such
  // as "Ghost", which is in no entry, cannot appear here.
  std::vector<std::string> OpenActors() const {
    std::vector<std::string> open;
    for (const auto& [name, object] : actors->dicActors)
      if (stage.IsOpen(Actor(name))) open.push_back(name);
    return open;
  }
  Line LineOf(const std::string& actor, ActorEmotion emotion) const {
    Line line;
    line.actor = actor;
    line.emotion = emotion;
    line.textLine = "A line.";
    return line;
  }

  StageWorld stage;
  // Points to a component of the loaded scene and is fetched again for each test; the stage owns
  // the object, not the fixture.
  ActorManager* actors = nullptr;
};

TEST_F(ActorStage, SetUpRegistersTheBooksActorsThatHaveObjectsAndDressesThePlayer) {
  std::vector<std::string> registered;
  for (const auto& [name, object] : actors->dicActors) registered.push_back(name);
  EXPECT_EQ(registered, (std::vector<std::string>{"Ana", "Me", "Narator", "Pedro"}));
  // The book also knows Ghost, who has no object on the stage. That costs a warning and the entry,
  // while the other actors are still registered.
  EXPECT_TRUE(stage.log.Contains(LogLevel::Warning, "Nema ga odgovarajuci actor : _Ghost_"));
  // The player is dressed during the load, before any line is spoken. Hair 8 is the number that
  // belongs to "Straight", the style found in the settings in a later test.
  EXPECT_EQ(stage.rigCalls, (std::vector<std::string>{"SetClothes Casual", "SetHair 8"}));
  EXPECT_EQ(settings::GetString("myclothes"), "Casual");
  EXPECT_EQ(actors->currentActor, "none");
  EXPECT_TRUE(OpenActors().empty());
}

TEST_F(ActorStage, ShowingOneActorClosesEveryOtherAndAnyOtherNameEmptiesTheStage) {
  actors->ShowActor("Ana");
  EXPECT_EQ(OpenActors(), (std::vector<std::string>{"Ana"}));
  actors->ShowActor("Pedro");
  EXPECT_EQ(OpenActors(), (std::vector<std::string>{"Pedro"}));
  // An unregistered name still closes the others and still becomes the current actor, so
  // currentActor alone does not prove that somebody is on stage.
  actors->ShowActor("Nobody");
  EXPECT_TRUE(OpenActors().empty());
  EXPECT_EQ(actors->currentActor, "Nobody");
  actors->ShowActor("Me");
  actors->CloseAll();
  EXPECT_TRUE(OpenActors().empty());
  EXPECT_EQ(actors->currentActor, "none");
}

TEST_F(ActorStage, APictureActorShowsItsEmotionPictureAndARiggedOneGetsEmotionAndTalk) {
  actors->SetActor(LineOf("Ana", ActorEmotion::Sadness));
  engine::Image* face = stage.Find(Actor("Ana") + "/emotion")->GetComponent<engine::Image>();
  ASSERT_TRUE(face->Enabled());
  // The picture's name is put together from actor and emotion: Ana with Sadness gives
  // "Ana_Sadness".
  EXPECT_EQ(face->GetSprite()->Name(), "Ana_Sadness");

  // Drops the clothes and hair calls made during the load, so the lists below hold only what the
  // lines cause.
  stage.rigCalls.clear();
  actors->SetActor(LineOf("Me", ActorEmotion::Anger));
  actors->CurrentActorStopTalk();
  EXPECT_EQ(stage.rigCalls, (std::vector<std::string>{"ChangeEmotion 5", "Talk on", "Talk off"}));

  actors->SetActor(LineOf("Narator", ActorEmotion::Joy));
  EXPECT_EQ(actors->currentActor, "Narator");
  // The three calls are those of Me; the narrator's line adds none.
  EXPECT_EQ(stage.rigCalls.size(), 3u) << "a narrator has no face";
}

TEST_F(ActorStage, AMissingEmotionPictureHidesTheFaceButTheActorStillComesOn) {
  // Changes the book's data after the load, so the sheet is looked up and missed when the line is
  // set.
  stage.Book().dicActorsData["Ana"].texture = "NoSuchSheet";
  actors->SetActor(LineOf("Ana", ActorEmotion::Joy));
  EXPECT_FALSE(stage.Find(Actor("Ana") + "/emotion")->GetComponent<engine::Image>()->Enabled());
  EXPECT_EQ(OpenActors(), (std::vector<std::string>{"Ana"}));
  EXPECT_TRUE(
      stage.log.Contains(LogLevel::Error, "Ne postoji Emo sa imenom: Ana_Joy u tex NoSuchSheet"));
}

TEST_F(ActorStage, FailuresAreLogLinesThatLeaveTheStageAsItWas) {
  actors->ShowActor("Ana");
  // The unknown actor is refused before anything is closed, so Ana stays open. ShowActor with an
  // unknown name, by contrast, empties the stage.
  actors->SetActor(LineOf("Ghost", ActorEmotion::Neutral));
  EXPECT_EQ(OpenActors(), (std::vector<std::string>{"Ana"}));
  // Ana has no rig to move or to put back; "none" has nobody to stop talking.
  float anaX = stage.Find(Actor("Ana"))->GetTransform().LocalPosition().x;
  actors->MoveActor("Ana", -100);
  actors->ResetLocalPosition("Ana");
  EXPECT_EQ(stage.Find(Actor("Ana"))->GetTransform().LocalPosition().x, anaX);
  // Set by hand because ShowActor("Ghost") would have closed Ana as well.
  actors->currentActor = "Ghost";  // on stage by name, yet registered nowhere
  actors->CurrentActorStopTalk();
  for (const char* error : {"Ne postoji actor : -Ghost-", "MoveActor( Ana, -100)",
                            "ResetLocalPosition( Ana)", "GLUMAC Talk: Ghost"})
    EXPECT_TRUE(stage.log.Contains(LogLevel::Error, error)) << error;
  // With every actor parked (a full-screen moment) nobody is talking: nothing to complain of.
  stage.log.Clear();
  // CloseAll sets the current actor to "none", which CurrentActorStopTalk accepts silently; any
  // other name it cannot find is an error.
  actors->CloseAll();
  actors->CurrentActorStopTalk();
  EXPECT_TRUE(stage.log.Errors().empty()) << stage.log.Errors().front();
}

TEST_F(ActorStage, TheChoiceMovesTheRigAsideAndAsksItBack) {
  engine::Transform& rig = stage.Find(Actor("Me") + "/AnimaHolder/Me")->GetTransform();
  engine::Vec3 start = rig.LocalPosition();
  // Moves add up from where the rig stands: -100 and then 30 leave it 70 to the left of its start.
  // Only x changes.
  actors->MoveActor("Me", -100);
  actors->MoveActor("Me", 30);
  EXPECT_FLOAT_EQ(rig.LocalPosition().x, start.x - 70);
  EXPECT_FLOAT_EQ(rig.LocalPosition().y, start.y);
  actors->ResetLocalPosition("Me");
  // The manager passes the request on to the rig instead of working out a position, so the
  // recorded call is what is checked here.
  EXPECT_EQ(stage.rigCalls.back(), "ResetLocalPosition") << "the rig knows where it started";
}

struct Hairstyle {
  const char* name;
  // Kept as text because the rig receives it as text: Loose is first in the list and gives "1",
  // Straight is eighth and gives "8".
  const char* number;  // what the rig is given
  friend std::ostream& operator<<(std::ostream& out, const Hairstyle& h) { return out << h.name; }
};

class Hairstyles : public ActorStage, public testing::WithParamInterface<Hairstyle> {};

TEST_P(Hairstyles, TheRigGetsTheStylesPositionPlusOneAndThePlayerKeepsTheStyle) {
  stage.rigCalls.clear();
  actors->ChangeHairStyle(GetParam().name, "Me");
  EXPECT_EQ(stage.rigCalls,
            (std::vector<std::string>{std::string("SetHair ") + GetParam().number}));
  // The name is kept as given, even for a style that is not known: after "Mohawk" the setting
  // reads "Mohawk".
  EXPECT_EQ(settings::GetString("myhair"), GetParam().name);
  EXPECT_TRUE(stage.log.Contains(
      LogLevel::Info, std::string("Menjam hairstyle, promeniti sprite : ") + GetParam().name));
  // In this table "9" marks the unknown name. It is still sent to the rig, but only together with
  // an error line.
  bool known = std::string(GetParam().number) != "9";
  EXPECT_EQ(
      stage.log.Contains(LogLevel::Error, std::string("GetEnumType : _") + GetParam().name + "_"),
      !known);
}

INSTANTIATE_TEST_SUITE_P(Names, Hairstyles,
                         testing::Values(Hairstyle{"Loose", "1"}, Hairstyle{"Braid", "2"},
                                         Hairstyle{"Straight", "8"}, Hairstyle{"Mohawk", "9"}),
                         [](const testing::TestParamInfo<Hairstyle>& info) {
                           // The style's name becomes part of the test's name, so it has to be
                           // unique and free of spaces and punctuation.
                           return std::string(info.param.name);
                         });

TEST_F(ActorStage, AnotherActorsHairstyleAndClothesAreNotThePlayers) {
  actors->ChangeHairStyle("Curls", "Ana");
  actors->ChangeClothes("Goth", "Ana");
  // Both values are still those from the load: a change for Ana must not overwrite what is kept
  // for the player.
  EXPECT_EQ(settings::GetString("myhair"), "Straight");
  EXPECT_EQ(settings::GetString("myclothes"), "Casual");
}

TEST_F(ActorStage, ParkingTheStageKeepsTheSpeakerAndTheBoxForItsReturn) {
  stage.Book().SetCurrentStoryItem(1);  // Ana speaks
  // Waits until the box shows text; otherwise finding it empty after parking would prove nothing.
  ASSERT_TRUE(stage.RunUntil([&] { return !stage.BoxText().empty(); }));
  actors->ShowCurrentActor(false);
  EXPECT_TRUE(OpenActors().empty());
  EXPECT_EQ(actors->lastShowActor, "Ana");
  EXPECT_EQ(stage.BoxText(), "");
  engine::GameObject& box = stage.Box().GetGameObject();
  EXPECT_EQ(stage.BoxPlace(), Actor("Ana") + "/HolderTexBox/PositionTexBox");
  // The box stays attached to Ana's holder as the last child: with n siblings in all, its index is
  // n - 1.
  EXPECT_EQ(box.SiblingIndex(), static_cast<int>(box.Parent()->ChildCount()) - 1);

  actors->ShowCurrentActor(true);
  // The line shows the state during the pause: the current actor is "none", and Ana is remembered
  // in lastShowActor. Coming back opens her again but does not bring back the text.
  EXPECT_TRUE(stage.log.Contains(LogLevel::Info, "none - Ana"));
  EXPECT_EQ(OpenActors(), (std::vector<std::string>{"Ana"}));
  EXPECT_EQ(stage.BoxText(), "");
}

TEST_F(ActorStage, AChangeOfSpeakerClosesTheOldSpeakersSideAnimations) {
  actors->ShowActor("Me");
  stage.Frames(1);
  engine::Animator* cloud = stage.AnimatorAt(Actor("Me") + "/HolderTexBox/Cloud");
  ASSERT_NE(cloud, nullptr);
  // Opened by hand, so the flag can only become false again through the change of speaker.
  cloud->SetBool("IsOpen", true);
  actors->ShowActor("Ana");
  EXPECT_FALSE(cloud->GetBool("IsOpen"));
}

}  // namespace
}  // namespace game
