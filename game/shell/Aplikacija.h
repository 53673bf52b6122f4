#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Component.h"

namespace engine {
class Animator;
class World;
}  // namespace engine

namespace game {

// The application hub, on "Aplikacija" of the main menu and of every story scene. Entering the
// main menu has it restore the story (and show a pop-up that was asked for from outside);
// sending the app to the background has it save the reading position, so that the next start
// resumes there. Buttons of the scenes are bound to its other operations.
//
// Scene settings: rateUrlGooglePlay (the game's own store page, also the link shared with a
// picture) and moreGamesUrlGooglePlay (the maker's page in the store).
class Aplikacija : public engine::Component {
 public:
  // The hub of the current scene; looked up again once the remembered one has gone.
  static Aplikacija* Instance(engine::World& world);

  std::string rateUrlGooglePlay;
  std::string moreGamesUrlGooglePlay;
  bool isShowLikeUs = false;

  void Configure(const engine::Node& node) override;
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void Rate();
  void MoreGames();
  void LikeUsOnFacebook();
  void LikeUsOnVKontakt();
  void LikeUsOnTwitter();
  void LikeUsOnInstagram();
  void LikeUsOnWeb();
  void LikeUsOnYouTube();
  void GoToPrivacyPolicy();
  void PlayVideo();
  void FlurryEvent(const std::string& logEvent);
  // The event followed by the reading position's chapter index.
  void FlurryEventFromEndMenu(const std::string& logEvent);
  void SoundClick();
  void SoundChoiceser();
  void SoundNext();
  void ShowHideLikeUs(engine::Animator* anim);
  void SaveProgress();

  // The maker's other titles.
  void OpenLighthouseHearts();
  void OpenSummerCampCrush();
  void OpenRoyalSecrets();
  void OpenHotelHeartbeat();
  void OpenPromotionLink();

 private:
  // The hub of the current scene, looked up on demand; one per world.
  struct Values {
    engine::Ref<Aplikacija> instance;
  };

  bool InMainMenu() const;
  void OpenAddress(const std::string& url);
  void ShowRequestedPopUps();
};

}  // namespace game
