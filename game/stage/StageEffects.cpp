// The stage's effects that story actions and animation events ask for: named animations on
// the current actor, the clock face and the running clock, the kiss and flower moments.
#include <string>

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SpriteMeshPart.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"

namespace game {
namespace {

constexpr const char* kClockFace = "HolderTexBox/Image/Shadow/Clock";
constexpr const char* kSpeechFrame = "HolderTexBox/Image";
constexpr const char* kCloud = "HolderTexBox/Cloud";
constexpr const char* kKissMoment = "Canvas/Panel/Talk/KissAnimation";
constexpr const char* kNoPending = "none";
// The choice cover waits out of sight this far up.
constexpr engine::Vec2 kChoiceCoverAway{0, 2000};

bool Contains(const std::string& text, const char* part) {
  return text.find(part) != std::string::npos;
}

// Switches on or off whatever draws the object: its picture or its sprite mesh.
bool SetDrawn(engine::GameObject* object, bool on) {
  // The result tells whether a drawing component was found, not whether its state changed, so
  // hiding an already hidden scarf still counts as success.
  if (object == nullptr) return false;
  bool found = false;
  for (auto* image : object->GetComponents<engine::Image>()) {
    image->SetEnabled(on);
    found = true;
  }
  for (auto* mesh : object->GetComponents<engine::SpriteMeshPart>()) {
    mesh->SetEnabled(on);
    found = true;
  }
  return found;
}

// A missing object, child or image is passed over silently, so callers need no checks of their
// own.
void SetImageEnabled(engine::GameObject* object, const char* childPath, bool on) {
  engine::GameObject* child = object ? object->Find(childPath) : nullptr;
  if (auto* image = child ? child->GetComponent<engine::Image>() : nullptr) image->SetEnabled(on);
}

void SetTriggerOn(engine::GameObject* object, const char* childPath, const char* trigger) {
  engine::GameObject* child = object ? object->Find(childPath) : nullptr;
  if (auto* animator = child ? child->GetComponent<engine::Animator>() : nullptr)
    animator->SetTrigger(trigger);
}

}  // namespace

void ActorManager::AnimationActorCurrActor() { AnimationActor(GetCurrentActor()); }

void ActorManager::AnimationActor(engine::GameObject* object) {
  // A copy is needed here: the pending name is overwritten below, while this one still selects the
  // effect.
  const std::string name = GlobalVariables::strAnimActor();
  if (name == kNoPending) {
    engine::Log::Info("Neman dodatnih animacija.");
    return;
  }
  // Whatever happens below, the request is used up.
  GlobalVariables::strAnimActor() = kNoPending;
  engine::Log::Info("+++++++++++Pustamo animaciju : " + name);

  const std::string objectName = object ? object->Name() : std::string();
  // Reports a request that does not fit. Without an object the message names currentActor instead.
  auto misfit = [&] {
    engine::Log::Error("Neodgovarajuci format funkcije : " + name +
                       " - za Glumca: " + (object ? objectName : currentActor));
  };

  // Rows that work on other actors' objects need no current actor.
  if (name == "LaylaMaramaOn" || name == "LaylaMaramaOff") {
    engine::GameObject* layla = GetActor("Layla");
    engine::GameObject* scarf =
        layla ? layla->Find("AnimaHolder/Layla/Sprites/LaylaScarf") : nullptr;
    if (!SetDrawn(scarf, name == "LaylaMaramaOn"))
      engine::Log::Warning("No scarf to show on Actor_Layla");
    return;
  }
  if (name == "CalendarOn" || name == "CalendarOff") {
    engine::GameObject* calendar = GetActor("Narator_Calendar");
    if (name == "CalendarOn")
      Open(calendar, "HolderTexBox/Image/CalendarPanel");
    else
      Close(calendar, "HolderTexBox/Image/CalendarPanel");
    return;
  }
  if (name == "SelfCloudStop") {
    // SelfCloud recorded who opened the cloud, so it closes on that actor even if the speaker has
    // changed since. The speech frame hidden at that time comes back.
    engine::GameObject* thinker = GetActor(actorCloud);
    SetImageEnabled(thinker, kSpeechFrame, true);
    Close(thinker, kCloud);
    return;
  }

  // Unknown names are sorted out before the null check below, so a mistyped request is logged even
  // when nobody is on stage.
  if (name != "Clock" && name != "Phone" && name != "SMSnotif" && name != "SMSopen" &&
      name != "SelfCloud" && name != "SchoolBell" && name != "Money") {
    misfit();
    return;
  }
  // The rest play on the actor object; with no actor on stage the request is dropped.
  if (object == nullptr) return;

  // Most branches test the name together with the object it belongs to. A known name on the wrong
  // actor, such as "Clock" on "Actor_Ana", falls through to the misfit line.
  if (name == "Clock" && objectName == "Actor_Narator_Clock") {
    Open(object, kClockFace);
  } else if (name == "Phone" && Contains(objectName, "Phone")) {
    Open(object, "Phone");
  } else if (name == "SMSnotif" && Contains(objectName, "SMS")) {
    SetTriggerOn(object, "Phone", "notification");
  } else if (name == "SMSopen" && Contains(objectName, "SMS")) {
    SetTriggerOn(object, "Phone", "open");
  } else if (name == "SelfCloud") {
    Open(object, kCloud);
    // Drops the six characters of "Actor_" to get the key GetActor expects: "Actor_Layla" is kept
    // as "Layla".
    actorCloud = objectName.size() > 6 ? objectName.substr(6) : std::string();
    SetImageEnabled(object, kSpeechFrame, false);
  } else if (name == "SchoolBell" && objectName == "Actor_Narator_SchoolBell") {
    Open(object, "HolderTexBox/Image/Shadow");
  } else if (name == "Money" && objectName == "Actor_Ana") {
    engine::GameObject* money = object->Find("Money");
    if (auto* particles =
            money ? money->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr) {
      particles->Stop();
      particles->Play();
    }
  } else {
    misfit();
  }
}

void ActorManager::ClockSet(int h, int min) {
  engine::GameObject* current = GetCurrentActor();
  engine::GameObject* face = current ? current->Find(kClockFace) : nullptr;
  // AnimaClock calls this at every step, so the race is also stopped here once the current actor
  // has no clock face.
  if (face == nullptr) {
    StopRoutine("AnimaClock");
    return;
  }
  // Both hands turn clockwise, that is towards smaller angles, from 360 at 0:00.
  const float hourAngle =
      (static_cast<float>(h) + static_cast<float>(min) / 60.0f) * -30.0f + 360.0f;
  // At 3:30 the hour hand gets 3.5 * -30 + 360 = 255 and the minute hand 30 * -6 + 360 = 180.
  // Hours above 12 need no wrapping: 40:00 gives -840, the same direction as 240, which is four
  // o'clock.
  const float minuteAngle = static_cast<float>(min) * -6.0f + 360.0f;
  if (engine::GameObject* hour = face->Find("mala")) {
    hour->GetTransform().SetLocalRotation(0);
    hour->GetTransform().SetLocalRotation(hourAngle);
  }
  if (engine::GameObject* minute = face->Find("velika")) {
    minute->GetTransform().SetLocalRotation(0);
    minute->GetTransform().SetLocalRotation(minuteAngle);
  }
}

void ActorManager::AnimationClock(bool on) {
  // Counters are cleared and a running race is stopped before a new one starts, so switching on
  // twice restarts from 0:00 instead of leaving two routines advancing the same counters.
  animaH = 0;
  animaMin = 0;
  StopRoutine("AnimaClock");
  if (on) StartRoutine("AnimaClock", AnimaClock());
}

engine::Routine ActorManager::AnimaClock() {
  ClockSet(animaH, animaMin);
  co_await engine::NextFrame{};
  // The loop takes 40 * 60 = 2400 steps of 0.005 seconds, nominally 12 seconds. The last step
  // turns 39:59 into 40:00 and draws it before the condition ends the loop.
  while (animaH < 40) {
    // The minute rolls over before drawing, so the face goes from 0:59 to 1:00 and is never given
    // minute 60.
    if (++animaMin == 60) {
      ++animaH;
      animaMin = 0;
    }
    ClockSet(animaH, animaMin);
    co_await engine::WaitSeconds(0.005f);
  }
}

void ActorManager::FinishAnimationClock() {
  // The cover is moved away rather than deactivated; a scene without one is left alone.
  if (engine::GameObject* cover = GetWorld().Find("Canvas/Panel/Talk/BlackCoverChoiceser", true))
    cover->GetTransform().SetAnchoredPosition(kChoiceCoverAway);
}

void ActorManager::KissAnimation(const std::string& mode) {
  if (mode != "Show" && mode != "Play") return;
  engine::GameObject* moment = GetWorld().Find(kKissMoment, true);
  if (moment == nullptr) {
    engine::Log::Error(std::string("KissAnimation: this scene has no ") + kKissMoment);
    return;
  }
  // "Play" does not activate the moment, it just fires the trigger on its "Frame" child, so "Show"
  // has to come first if the moment is inactive.
  if (mode == "Show")
    moment->SetActive(true);
  else
    SetTriggerOn(moment, "Frame", "Kiss");
}

// Unlike the form with one argument, this touches no object. The record stays until
// CheckFinishChoiceser clears it or another call replaces it.
void ActorManager::KissAnimation(const std::string& actorName, const std::string& mode) {
  actor = actorName;
  animMode = mode;
}

void ActorManager::FlowerAnimation() {
  // The recorded actor picks the object: "Ana" leads to "Canvas/Panel/Talk/Flower_Ana". The actor
  // must therefore be recorded before this call.
  const std::string path = "Canvas/Panel/Talk/Flower_" + actor;
  engine::GameObject* flower = GetWorld().Find(path, true);
  if (flower == nullptr) {
    engine::Log::Error("FlowerAnimation: this scene has no " + path);
    return;
  }
  flower->SetActive(true);
  flower->SetAsLastSibling();
}

void ActorManager::FlowerAnimation(const std::string& actorName, const std::string& mode) {
  // Recording comes first because the call below builds its path from the recorded actor.
  KissAnimation(actorName, mode);
  FlowerAnimation();
}

void ActorManager::CheckFinishChoiceser() {
  if (actor == kNoPending) return;
  actor = kNoPending;
  animMode = kNoPending;
}

}  // namespace game
