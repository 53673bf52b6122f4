/*
 * Checks how a rig changes clothes and hair by swapping the meshes of its parts and showing or
 * hiding the optional ones. The clothes and hair tests share a stage with two different rigs: the
 * player's, which has the full set of parts, and Jason's, which lacks many of them. Expected mesh
 * names are built from the rig mesh folder, the part and the outfit or hair number, and the
 * results are read from the parts, the draw list and the log. The last test places a rig itself to
 * check its return to the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/stage/RigWorld.h"

namespace game {
namespace {

using testing::kJason;
using testing::kMe;
using testing::RigWorld;

// Each name serves twice: as the object below "Sprites/" and as the beginning of the mesh name.
// "Jacket" with "Goth" wears the mesh "JacketGoth".
const std::vector<std::string> kBaseParts = {"JacketBack", "Jacket", "Body",     "ArmR", "ArmL",
                                             "Belt",       "Bottom", "Necklace", "Bow"};
// Glasses hang on the head bone and not below "Sprites/", so they need this longer path.
const std::string kHead = "Skelet/Hips/Spine01/Spine02/Clavical/Neck/Head/";

struct Dressing : RigWorld {
  Dressing() {
    // Loads both rigs and runs the first frame; the log is cleared afterwards so that tests can
    // demand an empty one.
    Stage({kMe, kJason});
    log.Clear();
  }
  std::string MeshOf(const std::string& rig, const std::string& path) {
    return Mesh(rig, path)->SpriteMesh();
  }
  // Asks for the part's own switch, not for that of its parents, and only on the player's rig.
  bool Shown(const std::string& path) { return RigObject("Me")->Find(path)->ActiveSelf(); }
};

// Which optional parts an outfit shows; each shown clothes part wears that outfit's mesh.
struct OutfitCase {
  std::string outfit;
  // One flag can stand for a group: frontSleeves and backSleeves each cover a right and a left
  // sleeve, and top covers both UnderTop and Top.
  bool collar, glassesHipsta, glassesVintage, frontSleeves, backSleeves, top;
};

TEST_F(Dressing, EachOutfitSwapsTheNineBasePartsAndShowsOnlyItsOwnOptionalParts) {
  // The outfits go onto the same rig one after another, so each has to undo the one before. Goth
  // returns at the end to show that parts hidden in between come back.
  const std::vector<OutfitCase> cases = {
      {"Goth", true, false, false, true, true, false},
      {"Summer", false, false, false, true, false, true},
      {"Hipsta", true, true, false, false, false, false},
      {"Vintage", false, false, true, false, false, false},
      {"Wedding", false, false, false, false, false, false},
      {"Goth", true, false, false, true, true, false},
  };
  const std::string& folder = ActorControl::rigMeshFolder;
  for (const OutfitCase& c : cases) {
    SCOPED_TRACE(c.outfit);
    Rig("Me").SetClothes(c.outfit);
    for (const std::string& part : kBaseParts) {
      engine::SpriteMeshPart* mesh = Mesh("Me", "Sprites/" + part);
      EXPECT_EQ(mesh->SpriteMesh(), folder + part + c.outfit);
      EXPECT_NE(mesh->GetPicture(), nullptr) << part << ": cooked by the art";
      EXPECT_EQ(mesh->SortingLayerName(), "Anima_Me");
    }
    const std::vector<std::pair<std::string, bool>> optional = {{"Collar", c.collar},
                                                                {"SleeveRFront", c.frontSleeves},
                                                                {"SleeveLFront", c.frontSleeves},
                                                                {"SleeveRBack", c.backSleeves},
                                                                {"SleeveLBack", c.backSleeves},
                                                                {"UnderTop", c.top},
                                                                {"Top", c.top}};
    for (const auto& [part, shown] : optional) {
      EXPECT_EQ(Shown("Sprites/" + part), shown) << part;
      // A hidden part's mesh is left unchecked, since it makes no difference which outfit it still
      // carries.
      if (shown) {
        EXPECT_EQ(MeshOf("Me", "Sprites/" + part), folder + part + c.outfit) << part;
        EXPECT_NE(Mesh("Me", "Sprites/" + part)->GetPicture(), nullptr) << part;
      }
    }
    EXPECT_EQ(Shown(kHead + "SPRITE_GlassesHipsta"), c.glassesHipsta);
    EXPECT_EQ(Shown(kHead + "SPRITE_GlassesVintage"), c.glassesVintage);
    // Looks at the draw list too: a shown part has alpha 1, and one that is not drawn gives -1.
    EXPECT_EQ(DrawnAlpha("Me", kHead + "SPRITE_GlassesHipsta"), c.glassesHipsta ? 1 : -1)
        << "drawn while shown";
  }
  EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Dressing, AnOutfitOfNoKnownNameLeavesTheBasePartsBareAndHidesTheRest) {
  // Goth goes on first so that there are a collar and sleeves to hide and base parts with pictures
  // to lose.
  Rig("Me").SetClothes("Goth");
  Rig("Me").SetClothes("Pyjamas");
  for (const std::string& part : kBaseParts) {
    EXPECT_EQ(Mesh("Me", "Sprites/" + part)->GetPicture(), nullptr) << part;
    // Base parts are not switched off; without a picture they simply drop out of the draw list.
    EXPECT_EQ(DrawnAlpha("Me", "Sprites/" + part), -1) << part;
  }
  for (const char* part :
       {"Collar", "SleeveRFront", "SleeveLFront", "SleeveRBack", "SleeveLBack", "UnderTop", "Top"})
    EXPECT_FALSE(Shown(std::string("Sprites/") + part)) << part;
  EXPECT_TRUE(log.Errors().empty()) << "a missing mesh is no error";
}

// Jason's rig has a body, arms and a bottom but none of the player's other clothes: each part
// it lacks is an error line, and the rest of the outfit still goes on.
TEST_F(Dressing, APartTheRigLacksIsAnErrorAndTheOutfitGoesOn) {
  Rig("Jason").SetClothes("Goth");
  // The errors come in the order of dressing: five of the nine base parts, since Jason has the
  // other four, then the collar and the four sleeves. UnderTop and Top are absent because Goth
  // does not show them.
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "SetClothesPart( JacketBack, Goth)", "SetClothesPart( Jacket, Goth)",
                "SetClothesPart( Belt, Goth)", "SetClothesPart( Necklace, Goth)",
                "SetClothesPart( Bow, Goth)", "SetClothesPart( Collar, Goth)",
                "SetClothesPart( SleeveRFront, Goth)", "SetClothesPart( SleeveLFront, Goth)",
                "SetClothesPart( SleeveRBack, Goth)", "SetClothesPart( SleeveLBack, Goth)"}));
  for (const char* part : {"Body", "ArmR", "ArmL", "Bottom"})
    EXPECT_EQ(MeshOf("Jason", std::string("Sprites/") + part),
              ActorControl::rigMeshFolder + part + "Goth")
        << part;
}

TEST_F(Dressing, EveryHairstyleNumberPutsOnItsFourHairParts) {
  for (int number = 1; number <= 9; ++number) {
    // Mesh names use two digits, so number 3 gives "HairBack03". The fixed zero fits 1 to 9 only.
    const std::string variant = "0" + std::to_string(number);
    SCOPED_TRACE(variant);
    Rig("Me").SetHair(std::to_string(number));
    for (const char* part : {"HairBack", "HairLocks", "HairBangs", "HairFixed"}) {
      engine::SpriteMeshPart* mesh = Mesh("Me", std::string("Sprites/Face/") + part);
      EXPECT_EQ(mesh->SpriteMesh(), ActorControl::rigMeshFolder + part + variant) << part;
      EXPECT_NE(mesh->GetPicture(), nullptr) << part;
      EXPECT_EQ(mesh->SortingLayerName(), "Anima_Me");
    }
  }
  // Jason's hair is his own: the rig has no hair parts to swap, and says nothing.
  const std::string hair = MeshOf("Jason", "Sprites/Head/Hair");
  // Unlike missing clothes parts, missing hair parts are not reported, and the mesh Jason wears
  // stays as it was.
  Rig("Jason").SetHair("3");
  EXPECT_EQ(MeshOf("Jason", "Sprites/Head/Hair"), hair);
  EXPECT_TRUE(log.Entries().empty());
}

// Uses the plain world because the rig needs a position of its own, which Stage() does not give
// it.
TEST_F(RigWorld, ResetLocalPositionReturnsToWhereTheRigWasWhenCreated) {
  scenes->Add("Placed", [this](engine::World& w) {
    engine::GameObject* holder = w.CreateObject("AnimaHolder", w.CreateObject("Actor_Me"));
    engine::GameObject* rig =
        engine::ResourceScenes(resources).InstantiatePrefab(w, "Prefabs/Rig_Me", holder).front();
    // Set while the scene is being built. The start position is checked before the first frame has
    // run, so the rig must have recorded it by the end of the load.
    rig->GetTransform().SetLocalPosition({30, -20, 5});
  });
  ASSERT_TRUE(world.Scenes().LoadImmediately("Placed"));
  engine::GameObject* rig = world.Find("Actor_Me/AnimaHolder/Me");
  EXPECT_EQ(rig->GetComponent<ActorControl>()->startPosition, (engine::Vec3{30, -20, 5}));
  Frames(1);
  engine::Transform& t = rig->GetTransform();
  // Two moves take the rig from (30, -20, 5) to (-70, 20, 5). The reset has to restore the
  // recorded place, not merely undo the last move.
  t.SetLocalPosition(t.LocalPosition() + engine::Vec3{-100, 0, 0});
  t.SetLocalPosition(t.LocalPosition() + engine::Vec3{0, 40, 0});
  rig->GetComponent<ActorControl>()->ResetLocalPosition();
  EXPECT_EQ(t.LocalPosition(), (engine::Vec3{30, -20, 5}));
}

}  // namespace
}  // namespace game
