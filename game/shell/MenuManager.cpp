/*
 * Switches between full-screen menus and, separately, between animated panels. CurrentMenu and
 * LastMenu belong to ShowMenu and ShowLastMenu; openObject and lastOpenObject belong to
 * PlayOpenAnimation, PlayStopAnimation and ShowLastAnimation. Awake resolves the first menu and
 * hides the listed objects before Start shows that menu. The "Single" methods and
 * PlayReOpenAnimation drive an animator without recording it in either pair.
 */
#include "game/shell/MenuManager.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/shell/Menu.h"
#include "game/state/GlobalVariables.h"

namespace game {

void MenuManager::Awake() {
  // Scene settings fill the fields; a scene built in code sets them before waking.
  const engine::Node& node = Settings();
  engine::World& world = GetWorld();
  if (const std::string* path = node.Find("CurrentMenu")) {
    engine::GameObject* object = world.ResolvePath(GetGameObject(), *path);
    Menu* menu = object ? object->GetComponent<Menu>() : nullptr;
    if (!menu) engine::Log::Warning("MenuManager: no Menu at " + *path);
    CurrentMenu = menu ? menu->GetRef<Menu>() : engine::Ref<Menu>();
  }
  for (const engine::Node* entry : node.Children("disabledObjects")) {
    std::string path = entry->Get("path");
    engine::GameObject* object = world.ResolvePath(GetGameObject(), path);
    if (object)
      disabledObjects.push_back(object->GetRef());
    else
      engine::Log::Warning("MenuManager: no object " + path + " to hide");
  }

  // The first menu is spared by object name, not by identity, so any listed object that shares its
  // name also stays active.
  std::string keep = CurrentMenu ? CurrentMenu->GetGameObject().Name() : "";
  for (const auto& object : disabledObjects)
    if (object && object->Name() != keep) object->SetActive(false);
}

void MenuManager::Start() { ShowMenu(CurrentMenu.Get()); }

void MenuManager::ShowMenu(Menu* menu) {
  if (!menu) return;
  // Only the main menu may be shown again over itself.
  if (menu == CurrentMenu.Get() && menu->GetGameObject().Name() != "MainMenu") return;
  Menu* current = CurrentMenu.Get();
  if (current) current->SetIsOpen(false);
  LastMenu = CurrentMenu;
  CurrentMenu = menu->GetRef<Menu>();
  // Activation comes before SetIsOpen, which does nothing while the menu has not yet found its
  // animator in Awake.
  menu->GetGameObject().SetActive(true);
  menu->SetIsOpen(true);
}

void MenuManager::ShowLastMenu() {
  // ShowMenu stores the menu being left as LastMenu, so repeated calls alternate between two
  // menus.
  if (Menu* last = LastMenu.Get()) ShowMenu(last);
}

void MenuManager::PlayOpenAnimation(engine::Animator* a) {
  if (engine::Animator* open = openObject.Get())
    engine::Log::Info("Animator " + open->GetGameObject().Name());
  if (!a) return;
  if (!a->GetGameObject().ActiveSelf()) a->GetGameObject().SetActive(true);
  // The same button pressed again closes its panel.
  if (a == openObject.Get()) {
    PlayStopAnimation(a);
    return;
  }
  // With A open, a press for B closes A and remembers it as lastOpenObject, then opens B.
  // ShowLastAnimation would now bring A back and remember B.
  if (engine::Animator* open = openObject.Get()) PlayStopAnimation(open);
  a->SetBool("IsOpen", true);
  openObject = a->GetRef<engine::Animator>();
}

void MenuManager::PlayStopAnimation(engine::Animator* a) {
  // What is remembered is openObject, whichever animator is passed in; when nothing was open,
  // lastOpenObject becomes empty.
  lastOpenObject = openObject;
  openObject.Reset();
  if (a && a->GetBool("IsOpen")) a->SetBool("IsOpen", false);
}

void MenuManager::ShowLastAnimation() {
  if (engine::Animator* last = lastOpenObject.Get()) PlayOpenAnimation(last);
}

// The result tells the caller whether this call opened the panel; null or an already open animator
// gives false.
bool MenuManager::PlayOpenSingleAnimaton(engine::Animator* a) {
  if (!a || a->GetBool("IsOpen")) return false;
  a->SetBool("IsOpen", true);
  return true;
}

void MenuManager::PlayStopSingleAnimaton(engine::Animator* a) {
  if (a) a->SetBool("IsOpen", false);
}

void MenuManager::PlayOpenSingleAnimatonTrigger(engine::Animator* a) {
  if (a) a->SetTrigger("IsOpenTrigger");
}

void MenuManager::PlayReOpenAnimation(engine::Animator* a) {
  if (!a) return;
  if (!a->GetBool("IsOpen")) {
    a->SetBool("IsOpen", true);
    return;
  }
  a->SetBool("IsOpen", false);
  // Stops an older wait that may still be pending. If a panel is closed, reopened by a second
  // press during the wait and closed by a third, the first wait would otherwise open it too early.
  StopRoutine("PlayOpenCorutine");
  StartRoutine("PlayOpenCorutine", PlayOpenCorutine(a->GetRef<engine::Animator>()));
}

// Holds a Ref because the animator may be destroyed during the wait.
engine::Routine MenuManager::PlayOpenCorutine(engine::Ref<engine::Animator> a) {
  co_await engine::WaitSeconds(GlobalVariables::timeForScrollRefresh());
  if (engine::Animator* animator = a.Get()) animator->SetBool("IsOpen", true);
}

bool MenuManager::IsCurrentMenuEdit() const {
  return CurrentMenu && CurrentMenu->GetGameObject().Name() == "BuildMode2";
}

}  // namespace game
