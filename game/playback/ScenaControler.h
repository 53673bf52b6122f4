#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Animator;
}  // namespace engine

namespace game {

class MenuManager;

// Moves the player between engine scenes (on "Canvas" of the main menu, the end-of-chapter
// menu and every story scene). A scene fades in by opening its black cover
// "Panel/TransitionCover"; a change closes the cover first, and the cover's event receiver
// loads the next scene when the closing animation ends (the *AfterAnim operations). It also
// sets up the end-of-chapter menu, opens the main menu's language and name screens and asks
// for an advertisement whenever a story scene or the end-of-chapter menu starts.
//
// Scene settings (both optional): crossPromotion="./MainMenu/CrossPromotion", the end menu's
// advertisement for other titles, hidden after the early chapters.
class ScenaControler : public engine::Component {
 public:
  static constexpr const char* kMainMenu = "MainMenu";
  static constexpr const char* kEndMenu = "EndMenu";
  // The end menu keeps its cross-promotion after the tenth chapter (index 9) and later.
  static constexpr int kLastChapterWithoutPromotion = 9;

  void Awake() override;
  void Start() override;

  // To the reading position's story scene, to the end-of-chapter menu, home to the main menu.
  void GoToNextScene();
  void GoToEndMenu();
  void GoToHome();
  // The loads, once the cover has closed.
  void GoToNextSceneAfterAnima();
  void GoToEndMenuAfterAnim();
  void GoToHomeAfterAnim();

  void ShowInsertName();
  void SetScrollChapters();
  // A chapter has been opened from outside (a rewarded video): show it.
  void RefreshChapterInterface();
  // Where the running transition leads (GlobalVariables::isNextScene()): 2 the end-of-chapter
  // menu, 1 the story scene, anything else the main menu.
  void LoadTarget();

 private:
  bool InScene(const char* name) const;
  engine::Animator* CoverAnimator() const;
  // Closes the cover; a scene without one changes at once.
  void CloseCover();
  void OpenPanel(const char* childPath);
  void SetUpEndMenu();
  void SaveReadingPosition();

  engine::Ref<MenuManager> _menuManager;
  engine::Ref<engine::GameObject> blackCover;
  // The main menu's chapter list; reached by its named operations.
  engine::Ref<engine::Component> scrollManager;
  // A run that started outside the main menu is on its way there; this scene does nothing.
  bool leavingForMainMenu = false;
};

}  // namespace game
