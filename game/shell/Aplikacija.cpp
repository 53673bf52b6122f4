/*
 * Serves as the hub that scene buttons and other code call for saving, web pages, analytics, click
 * sounds and pop-ups. In the main menu, Awake sets up the story book and Start then shows pop-ups
 * requested through the settings store. Elsewhere both do nothing, while pausing saves progress in
 * any scene. Analytics and video requests go through the TarqestoCMS client and are dropped when
 * the world has none. Page methods end in OpenAddress, with addresses from the scene settings or
 * the constants here.
 */
#include "game/shell/Aplikacija.h"

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SettingsStore.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/shell/MenuManager.h"
#include "game/sound/SoundManager.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsKeys.h"
#include "game/story/StoryBook.h"
#include "game/utilities/FindComponents.h"
#include "game/utilities/NamedCalls.h"

namespace game {
namespace {

// Compared with the active scene's name, so renaming that scene without changing this would turn
// off the story book setup and the requested pop-ups.
constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kPopUpPath = "PopUp";  // below "Canvas"

// The maker's pages. They sit on the game's reserved domain until the real pages exist.
constexpr const char* kFacebook = "https://amourette-games.example/social/facebook";
constexpr const char* kVKontakte = "https://amourette-games.example/social/vkontakte";
constexpr const char* kTwitter = "https://amourette-games.example/social/twitter";
constexpr const char* kInstagram = "https://amourette-games.example/social/instagram";
constexpr const char* kWebSite = "https://amourette-games.example/";
constexpr const char* kYouTube = "https://amourette-games.example/social/youtube";
constexpr const char* kPrivacyPolicy = "https://amourette-games.example/privacy";
constexpr const char* kLighthouseHearts = "https://amourette-games.example/play/lighthouse-hearts";
constexpr const char* kSummerCampCrush = "https://amourette-games.example/play/summer-camp-crush";
constexpr const char* kRoyalSecrets = "https://amourette-games.example/play/royal-secrets";
constexpr const char* kHotelHeartbeat = "https://amourette-games.example/play/hotel-heartbeat";
constexpr const char* kPromotionLink = "https://amourette-games.example/go/lanterns-over-alder-bay";
constexpr const char* kPromotionLinkEvent = "Promotion_ShortLink";

}  // namespace

// Remembers the hub per world, so repeated calls needn't search. A hub about to be destroyed is
// passed over, and the first one found takes its place; null means that the world has none.
Aplikacija* Aplikacija::Instance(engine::World& world) {
  engine::Ref<Aplikacija>& instance = world.State().Get<Values>().instance;
  Aplikacija* current = instance.Get();
  if (current != nullptr && !current->GetGameObject().IsDestroyRequested()) return current;
  std::vector<Aplikacija*> hubs = FindAllComponents<Aplikacija>(world);
  instance = hubs.empty() ? engine::Ref<Aplikacija>() : hubs.front()->GetRef<Aplikacija>();
  return instance.Get();
}

void Aplikacija::Configure(const engine::Node& node) {
  engine::Component::Configure(node);
  rateUrlGooglePlay = node.Get("rateUrlGooglePlay");
  moreGamesUrlGooglePlay = node.Get("moreGamesUrlGooglePlay");
}

bool Aplikacija::InMainMenu() const { return GetWorld().Scenes().ActiveSceneName() == kMainMenu; }

// Done in Awake so that the book is set before this component's Start shows any pop-up.
void Aplikacija::Awake() {
  if (InMainMenu()) GlobalVariables::SetStoryBook();
}

void Aplikacija::Start() {
  if (InMainMenu()) ShowRequestedPopUps();
}

// Requests that arrive from outside the game, each honoured once: a request is taken off the
// store only when the pop-up took it, so a main menu without one leaves it for the next.
void Aplikacija::ShowRequestedPopUps() {
  engine::SettingsStore* store = GlobalVariables::GetSettings();
  // Without a settings store there can be no stored requests, so nothing is shown.
  if (store == nullptr) return;
  engine::GameObject* canvas = GetWorld().Find("Canvas", true);
  // popUps may stay null here; CallIfPresent then reports failure and the request is kept.
  engine::GameObject* popUps = canvas ? canvas->Find(kPopUpPath) : nullptr;
  // Shows one request if its key is stored. The key is deleted only after the pop-up accepted the
  // call, and saved at once so that the request doesn't come back after a restart.
  auto honour = [&](const char* key, const char* operation, const engine::Arg& arg) {
    if (!store->HasKey(key)) return;
    if (!CallIfPresent(popUps, operation, arg)) {
      engine::Log::Warning(std::string("Aplikacija: no pop-up manager on Canvas/") + kPopUpPath +
                           " to show the request " + key + "; it is kept for the next time");
      return;
    }
    store->DeleteKey(key);
    store->Save();
  };
  // Both requests can be honoured in the same Start, the update first, as each has its own key.
  honour(SettingsKeys::showPopUpUpdate, "ShowUpdate", {});
  // The key is tested here too because the argument is read from the store before honour gets to
  // make its own test.
  if (store->HasKey(SettingsKeys::showPopUpPromotion))
    honour(SettingsKeys::showPopUpPromotion, "ShowPromotion",
           engine::Arg(store->GetString(SettingsKeys::showPopUpPromotion)));
}

// A mobile system may end a paused app without telling it again, so progress is saved on the way
// out and not on the return.
void Aplikacija::OnApplicationPause(bool paused) {
  if (paused) {
    engine::Log::Info("Out of game");
    SaveProgress();
  } else {
    engine::Log::Info("Back to game");
  }
}

void Aplikacija::SaveProgress() {
  engine::Log::Info("...Save progress..");
  GlobalVariables::SaveCurrentProgress();
}

void Aplikacija::OpenAddress(const std::string& url) { GetWorld().GetPlatform().OpenURL(url); }

// The store pages come from the scene's settings, so they can differ between scenes; the pages
// below are fixed constants.
void Aplikacija::Rate() { OpenAddress(rateUrlGooglePlay); }
void Aplikacija::MoreGames() { OpenAddress(moreGamesUrlGooglePlay); }
void Aplikacija::LikeUsOnFacebook() { OpenAddress(kFacebook); }
void Aplikacija::LikeUsOnVKontakt() { OpenAddress(kVKontakte); }
void Aplikacija::LikeUsOnTwitter() { OpenAddress(kTwitter); }
void Aplikacija::LikeUsOnInstagram() { OpenAddress(kInstagram); }
void Aplikacija::LikeUsOnWeb() { OpenAddress(kWebSite); }
void Aplikacija::LikeUsOnYouTube() { OpenAddress(kYouTube); }
void Aplikacija::GoToPrivacyPolicy() { OpenAddress(kPrivacyPolicy); }

// The "Video" action is started natively and this call returns no result; the outcome reaches the
// game through the client's callbacks.
void Aplikacija::PlayVideo() {
  if (TarqestoCMS* client = TarqestoCMS::Instance(GetWorld())) client->StartCMSAction("Video");
}

void Aplikacija::FlurryEvent(const std::string& logEvent) {
  if (TarqestoCMS* client = TarqestoCMS::Instance(GetWorld())) client->FlurryEvent(logEvent);
}

// Appends the book's current chapter number, so "End" in chapter 3 is sent as "End3". Without a
// story book the event goes out unchanged.
void Aplikacija::FlurryEventFromEndMenu(const std::string& logEvent) {
  StoryBook* book = GlobalVariables::storyBook().get();
  FlurryEvent(logEvent + (book ? std::to_string(book->GetCurrentNumOfChapter()) : ""));
}

void Aplikacija::SoundClick() { SoundManager::PlayClickInterface(); }
void Aplikacija::SoundChoiceser() { SoundManager::PlayClickChoiceser(); }
void Aplikacija::SoundNext() { SoundManager::PlayClickNext(); }

void Aplikacija::ShowHideLikeUs(engine::Animator* anim) {
  engine::GameObject* canvas = GetWorld().Find("Canvas", true);
  MenuManager* menus = canvas ? canvas->GetComponent<MenuManager>() : nullptr;
  // Leaves before the flag is flipped, so isShowLikeUs keeps matching what is on screen when no
  // menu manager could play the animation.
  if (menus == nullptr) return;
  // The flag tells which animation is due: while false, a press plays the opening one and sets it
  // to true, and the next press plays the other and sets it back.
  if (isShowLikeUs)
    menus->PlayStopSingleAnimaton(anim);
  else
    menus->PlayOpenSingleAnimaton(anim);
  isShowLikeUs = !isShowLikeUs;
}

void Aplikacija::OpenLighthouseHearts() { OpenAddress(kLighthouseHearts); }
void Aplikacija::OpenSummerCampCrush() { OpenAddress(kSummerCampCrush); }
void Aplikacija::OpenRoyalSecrets() { OpenAddress(kRoyalSecrets); }
void Aplikacija::OpenHotelHeartbeat() { OpenAddress(kHotelHeartbeat); }

// The event is sent before the page is opened, since opening a page can put the game in the
// background. Without a client the event is dropped but the page still opens.
void Aplikacija::OpenPromotionLink() {
  FlurryEvent(kPromotionLinkEvent);
  OpenAddress(kPromotionLink);
}

}  // namespace game
