#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/SpriteMeshPart.h"
#include "game/GameComponents.h"
#include "game/stage/ActorControl.h"
#include "tests/support/CodeScenes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameStateBinding.h"

namespace game::testing {

// Stands in for the scene's animation-event receiver where the game has none registered yet.
class EventReceiverStandIn : public engine::Component {};

// One rigged actor of a stage: its actor name and the rig prefab it is made from.
struct RigPrefab {
  std::string name;
  std::string prefab;
};

inline const RigPrefab kMe{"Me", "Prefabs/Rig_Me"};
inline const RigPrefab kJason{"Jason", "Prefabs/Rig_Jason"};

// A world with the game's classes and the cooked resources, whose scenes hold the stage's
// actor objects as the story stage lays them out: "Canvas/Panel/Talk/Actor_<name>", with an
// animator and an animation-event receiver of its own, and the rig "AnimaHolder/<name>" made
// from its prefab. Frames are 1/60 s.
class RigWorld : public ::testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60;

  engine::LogCapture log;
  std::shared_ptr<testing_support::CodeScenes> scenes =
      std::make_shared<testing_support::CodeScenes>();
  testing_support::GameStateBinding binding{{AMOURETTE_RESOURCES_DIR}};
  engine::World& world = binding.World();
  std::shared_ptr<engine::Resources> resources = binding.SharedResources();
  testing_support::FrameDriver driver{world, kFrame};

  RigWorld() {
    if (!world.Registry().Find("AnimationEventController"))
      world.Registry().Register<EventReceiverStandIn>("AnimationEventController");
    world.Scenes().SetSource(scenes);
  }

  // Loads a scene of that name with these rigs on its stage; their components wake, and the
  // first frame has not run yet.
  void LoadStage(const std::string& sceneName, const std::vector<RigPrefab>& rigs) {
    scenes->Add(sceneName, [this, rigs](engine::World& w) {
      engine::GameObject* canvas = w.CreateObject("Canvas");
      canvas->AddComponent<engine::Canvas>();
      engine::GameObject* talk = w.CreateObject("Talk", w.CreateObject("Panel", canvas));
      engine::ResourceScenes prefabs(resources);
      for (const RigPrefab& rig : rigs) {
        engine::GameObject* actor = w.CreateObject("Actor_" + rig.name, talk);
        actor->GetTransform().SetSizeDelta({600, 1000});
        actor->AddComponent<engine::Animator>();
        actor->AddComponent("AnimationEventController");
        engine::GameObject* holder = w.CreateObject("AnimaHolder", actor);
        holder->GetTransform().SetSizeDelta({600, 1000});
        std::vector<engine::GameObject*> tops = prefabs.InstantiatePrefab(w, rig.prefab, holder);
        ASSERT_EQ(tops.size(), 1u) << rig.prefab;
        tops.front()->SetName(rig.name);
      }
    });
    ASSERT_TRUE(world.Scenes().LoadImmediately(sceneName));
  }
  // The usual case: a story scene with these rigs, past its first frame.
  void Stage(const std::vector<RigPrefab>& rigs) {
    LoadStage("scene_1", rigs);
    Frames(1);
  }

  void Frames(int n) { driver.Frames(n); }

  engine::GameObject* Actor(const std::string& name) {
    return world.Find("Canvas/Panel/Talk/Actor_" + name, true);
  }
  engine::GameObject* RigObject(const std::string& name) {
    return Actor(name)->Find("AnimaHolder/" + name);
  }
  ActorControl& Rig(const std::string& name) {
    return *RigObject(name)->GetComponent<ActorControl>();
  }
  engine::Animator& Anim(const std::string& name) {
    return *RigObject(name)->GetComponent<engine::Animator>();
  }
  float Weight(const std::string& rig, const std::string& layer) {
    return Anim(rig).GetLayerWeight(layer);
  }
  std::string State(const std::string& rig, const std::string& layer) {
    engine::Animator& a = Anim(rig);
    return a.CurrentStateName(a.GetLayerIndex(layer));
  }
  engine::SpriteMeshPart* Mesh(const std::string& rig, const std::string& path) {
    engine::GameObject* part = RigObject(rig)->Find(path);
    return part ? part->GetComponent<engine::SpriteMeshPart>() : nullptr;
  }

  // How opaque the draw list shows the part at that path below the rig; -1 when it is not drawn.
  float DrawnAlpha(const std::string& rig, const std::string& path) {
    const std::string full = RigObject(rig)->Path() + "/" + path;
    for (const engine::UiElement& e : engine::CollectUiElements(world))
      if (e.spriteMesh && e.object->Path() == full) return e.alpha;
    return -1;
  }
  // Position of that part among the drawn parts, back to front; -1 when it is not drawn.
  int DrawnRank(const std::string& rig, const std::string& path) {
    const std::string full = RigObject(rig)->Path() + "/" + path;
    int rank = 0;
    for (const engine::UiElement& e : engine::CollectUiElements(world)) {
      if (!e.spriteMesh) continue;
      if (e.object->Path() == full) return rank;
      ++rank;
    }
    return -1;
  }
};

}  // namespace game::testing
