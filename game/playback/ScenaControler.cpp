#include "game/playback/ScenaControler.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/shell/Aplikacija.h"
#include "game/shell/MenuManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "game/utilities/NamedCalls.h"

namespace game {
namespace {

constexpr const char* kCoverPath = "Panel/TransitionCover";
constexpr const char* kChapterEntryPath = "MainMenu/ButtonEmpty";
constexpr const char* kFinishPath = "MainMenu/Finish";
constexpr const char* kDefaultCrossPromotion = "./MainMenu/CrossPromotion";
constexpr const char* kChapterListPath = "Chapters/ChapterScroll/Scroll";

}  // namespace

void ScenaControler::Awake() {
  engine::World& world = GetWorld();
  if (!GlobalVariables::isFirstSceneLoaded() && !InScene(kMainMenu)) {
    // A run always passes through the main menu, which restores the story first.
    leavingForMainMenu = true;
    world.Scenes().LoadScene(kMainMenu);
  } else {
    if (MenuManager* menus = GetComponent<MenuManager>())
      _menuManager = menus->GetRef<MenuManager>();
    if (!InScene(kMainMenu))
      if (engine::GameObject* cover = GetGameObject().Find(kCoverPath))
        blackCover = cover->GetRef();
  }
  GlobalVariables::isFirstSceneLoaded() = true;
  engine::Log::Info("Application.loadedLevelName = " + world.Scenes().ActiveSceneName());
}

void ScenaControler::Start() {
  // Only now is the whole scene built, so what the last scene alone used can go.
  if (engine::Resources* resources = GetWorld().GetResources()) resources->UnloadUnused();
  if (leavingForMainMenu) return;
  if (InScene(kMainMenu)) {
    // Opened here rather than when created: the screen's animator wakes after this component.
    if (GlobalVariables::ShowStartLanguage()) {
      engine::Log::Info("Prikazujem startni screen za jezike!!!");
      OpenPanel("StartLanguage");
    }
    return;
  }
  if (MenuManager* menus = _menuManager.Get()) menus->PlayOpenSingleAnimaton(CoverAnimator());
  if (InScene(kEndMenu)) SetUpEndMenu();
  if (!InScene("scene_0"))
    if (TarqestoCMS* client = TarqestoCMS::Instance(GetWorld())) client->ShowAd("Click");
}

void ScenaControler::SetUpEndMenu() {
  StoryBook* book = GlobalVariables::storyBook().get();
  if (book == nullptr) {
    engine::Log::Warning("EndMenu: no story book to offer the next chapter from");
    return;
  }
  // The director has already moved the cursor on to the next chapter.
  const int index = book->GetCurrentNumOfChapter();
  book->SetChapterFreeToUnlock(index);

  engine::GameObject* entry = GetGameObject().Find(kChapterEntryPath);
  if (entry == nullptr) {
    engine::Log::Warning(std::string("EndMenu: no chapter entry ") + kChapterEntryPath);
  } else if (index < 0 || index >= static_cast<int>(book->listChapter.size())) {
    // A book with a closing End entry never gets here.
    engine::Log::Warning("EndMenu: the story book has no chapter " + std::to_string(index));
  } else {
    // The entry takes the chapter by its place in the story book.
    CallIfPresent(entry, "SetData", index);
  }

  if (index <= kLastChapterWithoutPromotion) {
    const std::string promotionPath = Settings().Get("crossPromotion", kDefaultCrossPromotion);
    if (engine::GameObject* promotion = GetWorld().ResolvePath(GetGameObject(), promotionPath))
      promotion->SetActive(false);
    if (engine::GameObject* finish = GetGameObject().Find(kFinishPath)) {
      engine::Transform& place = finish->GetTransform();
      place.SetAnchoredPosition({0, place.AnchoredPosition().y});
    }
  }
}

void ScenaControler::GoToNextScene() {
  if (InScene(kMainMenu)) {
    GoToNextSceneAfterAnima();
    return;
  }
  GlobalVariables::isNextScene() = 1;
  CloseCover();
}

void ScenaControler::GoToEndMenu() {
  GlobalVariables::isNextScene() = 2;
  CloseCover();
}

void ScenaControler::GoToHome() {
  GlobalVariables::isNextScene() = 0;
  CloseCover();
  SaveReadingPosition();
}

void ScenaControler::GoToNextSceneAfterAnima() {
  StoryBook* book = GlobalVariables::storyBook().get();
  // Reading the scene applies a chapter's start-scene rule, so it may move the cursor.
  StoryScene* scene = book ? book->GetCurrentScene() : nullptr;
  if (scene == nullptr) {
    engine::Log::Error("Application.LoadLevel - no story scene at the reading position");
    return;
  }
  engine::Log::Info("Application.LoadLevel - " + scene->nameScene);
  GetWorld().Scenes().LoadScene(scene->nameScene);
}

void ScenaControler::GoToEndMenuAfterAnim() { GetWorld().Scenes().LoadScene(kEndMenu); }

void ScenaControler::GoToHomeAfterAnim() { GetWorld().Scenes().LoadScene(kMainMenu); }

void ScenaControler::ShowInsertName() {
  engine::Log::Info("Prikazujem screen za ubacivanje!!!");
  OpenPanel("InsertName");
}

void ScenaControler::SetScrollChapters() {
  if (!scrollManager) {
    engine::GameObject* list = GetGameObject().Find(kChapterListPath);
    engine::Component* manager = list ? list->GetComponent("ScrollManager") : nullptr;
    if (manager == nullptr) {
      engine::Log::Error(std::string("Ne mogu da pronadjem objekat ") + kChapterListPath);
      return;
    }
    scrollManager = manager->GetRef<engine::Component>();
  }
  scrollManager->CallOperation("OpenScroll", std::string("Chapter"));
}

void ScenaControler::RefreshChapterInterface() {
  if (InScene(kMainMenu))
    SetScrollChapters();
  else if (InScene(kEndMenu))
    CallIfPresent(GetGameObject().Find(kChapterEntryPath), "OnStatusChange");
}

bool ScenaControler::InScene(const char* name) const {
  return GetWorld().Scenes().ActiveSceneName() == name;
}

engine::Animator* ScenaControler::CoverAnimator() const {
  engine::GameObject* cover = blackCover.Get();
  return cover ? cover->GetComponent<engine::Animator>() : nullptr;
}

void ScenaControler::CloseCover() {
  engine::Animator* cover = CoverAnimator();
  MenuManager* menus = _menuManager.Get();
  if (cover != nullptr && menus != nullptr) {
    // Asked in the scene's first frame, the cover has not begun to open: it is black already
    // and no closing would play to say so, so the change happens at once.
    const bool openingAsked = cover->GetBool("IsOpen") && cover->IsInState(0, "Closed");
    menus->PlayStopSingleAnimaton(cover);
    if (openingAsked) LoadTarget();
    return;
  }
  // No closing animation will ever say it has ended, so go at once rather than stay stuck.
  engine::Log::Warning(std::string("ScenaControler: no transition cover ") + kCoverPath +
                       "; changing scene at once");
  LoadTarget();
}

void ScenaControler::LoadTarget() {
  if (GlobalVariables::isNextScene() == 2)
    GoToEndMenuAfterAnim();
  else if (GlobalVariables::isNextScene() == 1)
    GoToNextSceneAfterAnima();
  else
    GoToHomeAfterAnim();
}

void ScenaControler::OpenPanel(const char* childPath) {
  engine::GameObject* panel = GetGameObject().Find(childPath);
  engine::Animator* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
  MenuManager* menus = _menuManager.Get();
  if (animator == nullptr || menus == nullptr) {
    engine::Log::Error("ScenaControler: no panel " + std::string(childPath) + " to open");
    return;
  }
  menus->PlayOpenAnimation(animator);
}

void ScenaControler::SaveReadingPosition() {
  if (Aplikacija* hub = Aplikacija::Instance(GetWorld()))
    hub->SaveProgress();
  else
    GlobalVariables::SaveCurrentProgress();  // a scene without the hub still keeps the place
}

}  // namespace game
