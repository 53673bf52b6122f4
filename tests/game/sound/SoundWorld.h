/*
 * Gives the sound tests a world whose scenes are built in code and whose clips are silent files in
 * a temporary folder. The constructor writes the clips, adds the folder to the resources and makes
 * the code scenes the world's scene source; a test then adds scenes, loads one and runs a frame
 * before it looks at players or the log. The scene builders are static and take the world as an
 * argument, so a scene function needs no fixture to call them. One list of effect names feeds the
 * clip files, the manager's children and the query for what is playing, so the three stay in step.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineComponents.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/SoundPlayer.h"
#include "game/GameComponents.h"
#include "game/sound/SoundManager.h"
#include "tests/support/CodeScenes.h"
#include "tests/support/FrameDriver.h"
#include "tests/support/GameStateBinding.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Wav.h"

namespace game::testing {

// Names of the sound manager's children, in declaration order.
inline const std::vector<std::string>& EffectChildren() {
  // The order matters to the tests: Playing() reports in it, and expected lists are compared
  // element by element, so Kiss has to be listed between Money and Wind.
  static const std::vector<std::string> names = {"Clock",
                                                 "Phone",
                                                 "Bell",
                                                 "Money",
                                                 "Calling",
                                                 "DoorNock",
                                                 "DoorBell",
                                                 "DoorOpen",
                                                 "PhoneSMS",
                                                 "WriteOnPaper",
                                                 "ThrowPaper",
                                                 "Pistaljka",
                                                 "KosNavijaci",
                                                 "Kiss",
                                                 "Samar",
                                                 "PhotoCamera",
                                                 "StoneWindow",
                                                 "AutoKocenje",
                                                 "PhoneEndCall",
                                                 "DoorBoom",
                                                 "BoxOpen",
                                                 "GlassBroken",
                                                 "ThunderLight",
                                                 "Wind",
                                                 "CarStart",
                                                 "PuckanjeGrancica",
                                                 "TableGlass",
                                                 "BookOnFloor",
                                                 "Explosion",
                                                 "PoliceSiren",
                                                 "WeddingBells",
                                                 "Click_Interface",
                                                 "Click_Choiceser",
                                                 "Click_Next"};
  return names;
}

// A world with the engine's and the game's classes, a settings store, and resources holding a
// two-second clip for every effect and two of the three music tracks ("Audio/Skolsko
// dvoriste" is missing). Scenes are made in code.
class SoundWorld {
 public:
  SoundWorld() {
    // A clip has to outlast the few frames a test runs, or an effect would end by itself and look
    // as if it had been stopped.
    for (const std::string& child : EffectChildren())
      audio.Write("Audio/Effects/" + child + ".wav", testing_support::SilentWav(2));
    // Files carry the extension but clips are named without it: "Audio/ZurkaMusic.wav" is the clip
    // "Audio/ZurkaMusic".
    audio.Write("Audio/ZurkaMusic.wav", testing_support::SilentWav(30));
    audio.Write("Audio/UcionicaTisina.wav", testing_support::SilentWav(30));
    audio.Write("Audio/StoryMusic.wav", testing_support::SilentWav(30));
    binding.Resources().AddFolder(audio.Path());
    world.Scenes().SetSource(scenes);
  }

  // The manager as its prefab makes it: one child per effect with a player of that clip.
  static engine::GameObject* AddManager(engine::World& w,
                                        const std::string& objectName = "SoundManager") {
    // A scene that brings a second manager passes another name, so that a lookup of "SoundManager"
    // cannot find the copy by mistake.
    engine::GameObject* manager = w.CreateObject(objectName);
    manager->AddComponent("SoundManager");
    for (const std::string& child : EffectChildren()) {
      engine::Node settings;
      settings.Set("clip", "Audio/Effects/" + child);
      // Effects get no "playOnWake", unlike the music below, because a test has to start them
      // itself.
      w.CreateObject(child, manager)->AddComponent("SoundPlayer")->Configure(settings);
    }
    return manager;
  }
  // "Canvas" with a looping music player that starts when enabled, and "Canvas/Panel" with
  // another.
  static void AddMusicCanvas(engine::World& w) {
    engine::Node settings;
    settings.Set("clip", "Audio/StoryMusic");
    settings.Set("loop", "true");
    settings.Set("playOnWake", "true");
    engine::GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent("SoundPlayer")->Configure(settings);
    // Both players share the same settings. The second shows the reach of an operation: switching
    // sound on or off affects both, while a music action changes the clip on Canvas alone.
    w.CreateObject("Panel", canvas)->AddComponent("SoundPlayer")->Configure(settings);
  }

  void Frame() { driver.Frames(1); }
  void Load(const std::string& scene) {
    // The frame belongs to the load: once it has run, the new scene's objects can be looked up and
    // its settings checked.
    world.Scenes().LoadScene(scene);
    Frame();
  }
  // Null stands for a missing object as well as for an object without a player. Callers use the
  // result unchecked, so the path has to exist in the loaded scene.
  engine::SoundPlayer* Player(const std::string& path) {
    engine::GameObject* o = world.Find(path, true);
    return o ? o->GetComponent<engine::SoundPlayer>() : nullptr;
  }
  // The effect children that are playing, in declaration order.
  std::vector<std::string> Playing() {
    // Needs a manager named "SoundManager" with all the effect children. The result follows the
    // list, not the order in which the effects were started.
    std::vector<std::string> out;
    for (const std::string& child : EffectChildren())
      if (Player("SoundManager/" + child)->IsPlaying()) out.push_back(child);
    return out;
  }

  // Members are built in this order: the log capture is there before the world, and the binding
  // comes before the reference and the driver that depend on its world.
  engine::LogCapture log;
  testing_support::GameStateBinding binding;
  testing_support::TempFolder audio;
  engine::World& world = binding.World();
  testing_support::FrameDriver driver{world};
  // Shared with the world's scene manager, so a test can still add a scene after the constructor
  // has handed it over.
  std::shared_ptr<testing_support::CodeScenes> scenes =
      std::make_shared<testing_support::CodeScenes>();
};

}  // namespace game::testing
