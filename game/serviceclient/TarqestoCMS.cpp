/*
 * Passes requests from the game to the native side and turns the native side's text callbacks into
 * flags, events and rewards. Requests go out through NativeMethods or AndroidExtension with the
 * world's platform. Callbacks write to per-world values or ConsentFlags, and RewardFinished also
 * unlocks a chapter, refreshes the chapter list and closes that chapter's notification. Instance
 * finds the client for other code, while Awake keeps a single one alive across scenes when the
 * scene setting asks for it.
 */
#include "game/serviceclient/TarqestoCMS.h"

#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/SettingsReader.h"
#include "game/platform/AndroidExtension.h"
#include "game/platform/NativeMethods.h"
#include "game/serviceclient/ConsentFlags.h"
#include "game/serviceclient/Input.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsAccess.h"
#include "game/state/SettingsKeys.h"
#include "game/story/StoryBook.h"
#include "game/utilities/FindComponents.h"
#include "game/utilities/NamedCalls.h"

namespace game {

TarqestoCMS::Values& TarqestoCMS::Current() {
  return engine::World::Current().State().Get<Values>();
}

TarqestoCMS* TarqestoCMS::Instance(engine::World& world) {
  engine::Ref<TarqestoCMS>& remembered = world.State().Get<Values>().instance;
  TarqestoCMS* current = remembered.Get();
  // A client whose object is already due for destruction counts as gone, so the search below runs
  // again and its result, even an empty one, replaces the remembered reference.
  if (current != nullptr && !current->GetGameObject().IsDestroyRequested()) return current;
  std::vector<TarqestoCMS*> clients = FindAllComponents<TarqestoCMS>(world);
  remembered =
      clients.empty() ? engine::Ref<TarqestoCMS>() : clients.front()->GetRef<TarqestoCMS>();
  return remembered.Get();
}

void TarqestoCMS::Awake() {
  engine::GameObject& self = GetGameObject();
  // The native side addresses its callbacks to this name.
  self.SetName("TarqestoCMS");
  engine::SettingsReader(Settings(), "TarqestoCMS")
      .Read("transferObjectsBetweenScenes", transferObjectsBetweenScenes);
  if (transferObjectsBetweenScenes) {
    engine::World& world = GetWorld();
    world.DontDestroyOnLoad(&self);
    // A client from an earlier scene has created set, so the newcomer removes itself. The return
    // skips setting created, so the doomed copy can't make a later client give way to it.
    for (TarqestoCMS* other : FindAllComponents<TarqestoCMS>(world)) {
      if (other != this && other->created) {
        world.Destroy(&self);
        return;
      }
    }
  }
  created = true;
}

void TarqestoCMS::ShowAd(const std::string& akcija) { StartCMSAction(akcija); }

void TarqestoCMS::StartCMSAction(const std::string& actionName) {
  statusText = "Kliknut je StartCMSAction za " + actionName;
  engine::Log::Info(statusText);
  NativeMethods::StartAction(GetWorld().GetPlatform(), actionName);
}

void TarqestoCMS::FlurryEvent(const std::string& logEvent) {
  engine::Log::Info("Saljemo FLURRY EVENT: " + logEvent);
  AndroidExtension::CallMethod(GetWorld().GetPlatform(), NativeMethods::flurryAnalytics, logEvent);
}

void TarqestoCMS::LoadFbVideo(const std::string& logEvent) {
  engine::Log::Info("Saljemo Zahtev da se ucita FB VIDEO iz scene: " + logEvent);
  AndroidExtension::CallMethod(GetWorld().GetPlatform(), NativeMethods::loadFbVideo);
}

void TarqestoCMS::CheckConsent() { NativeMethods::CheckConsent(GetWorld().GetPlatform()); }

void TarqestoCMS::StartAdFinishedEvent() { OnStartAdFinished().Raise(); }

void TarqestoCMS::OnStartAdCallback(const std::string& msg) {
  StartAdFinishedEvent();
  engine::Log::Info("OnStartAdCallback " + msg);
}

void TarqestoCMS::OnConsentCallback(const std::string& msg) {
  // The flag is stored before the event is raised, so that subscribers already read the new
  // answer. Text other than "true" counts as a refusal.
  ConsentFlags::Current().personalizedAds = msg == "true";
  ConsentFlags::PersonalizedAnswerEvent();
}

void TarqestoCMS::IsEU(const std::string& msg) { ConsentFlags::Current().isEU = msg == "true"; }

void TarqestoCMS::RewardFinished(const std::string& amount) {
  // The amount is only tested for being empty and logged at the end; which chapter is opened comes
  // from the saved setting.
  if (amount.empty()) return;
  // Far past any story, yet far from where adding one would overflow.
  constexpr int kMostChapterIndex = 100'000;
  const int chapter = settings::ReadInt(SettingsKeys::chapterReward, 0, 0, kMostChapterIndex);
  StoryBook* book = GlobalVariables::storyBook().get();
  if (book == nullptr) throw std::runtime_error("RewardFinished: no story book");
  if (chapter < 0 || chapter >= static_cast<int>(book->listChapter.size()))
    engine::Log::Warning("RewardFinished: ChapterReward " + std::to_string(chapter) +
                         " is no chapter of the story book (indexes 0 to " +
                         std::to_string(static_cast<int>(book->listChapter.size()) - 1) +
                         "); no chapter opens");
  book->SetChapterStatus(chapter, ChapterStatus::Unlock);
  // Chapters are counted from 0 in the book but from 1 in event and notification names: index 2
  // gives "RecivedReward3" here and "chapter3" below.
  FlurryEvent("RecivedReward" + std::to_string(chapter + 1));

  // The chapter list shows the opened chapter at once; without the scene controller the rest
  // of the reward is not taken.
  engine::World& world = GetWorld();
  engine::GameObject* canvas = world.Find("Canvas");
  engine::Component* controller = nullptr;
  if (canvas != nullptr) {
    // The controller is recognised by the operation it offers, so this code needs no knowledge of
    // its type. The first match on the canvas is used.
    for (auto& c : canvas->AllComponents()) {
      if (c->HasOperation("RefreshChapterInterface")) {
        controller = c.get();
        break;
      }
    }
  }
  // By now the unlock has been requested and the analytics event sent; the exception ends only the
  // steps that follow.
  if (controller == nullptr)
    throw std::runtime_error("RewardFinished: no chapter list on Canvas to refresh");
  controller->CallOperation("RefreshChapterInterface");

  // The chapter timers ride on this object.
  if (!CallIfPresent(&GetGameObject(), "CloseNotification",
                     "chapter" + std::to_string(chapter + 1)))
    throw std::runtime_error("RewardFinished: no NotificationLogic on " + GetGameObject().Path());
  engine::Log::Info("Reward finnished " + amount);
}

// Text other than "true" or "false" leaves the flag as it was, unlike the consent and region
// callbacks, where it means false.
void TarqestoCMS::onCMSReady(const std::string& msg) {
  if (msg == "true") cmsReady() = true;
  if (msg == "false") cmsReady() = false;
}

void TarqestoCMS::TurnOffUserInteraction() { Input::TurnOffUserInteraction(GetWorld()); }

void TarqestoCMS::TurnOnUserInteraction() { Input::TurnOnUserInteraction(GetWorld()); }

}  // namespace game
