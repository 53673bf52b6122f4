/*
 * Turns a press of the back key into a press of one on-screen button, or into a request for an
 * advertisement. Configure checks the setting names, Awake resolves them into the button and
 * pop-up fields, and Start picks the first state from the active scene's name. From then on Update
 * polls the key and hands a press to either the pop-up branch or the state branch, never to both.
 * SetStateToEscape steers the state branch and remembers one earlier state for
 * SetLastStateToEscape.
 */
#include "game/shell/EscapeButton.h"

#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/SettingsReader.h"
#include "game/serviceclient/Input.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/utilities/SceneReferences.h"

namespace game {
namespace {

constexpr const char* kMainMenu = "MainMenu";
constexpr const char* kStoryHome = "Canvas/Panel/ButtonMainMenu";

struct ButtonSetting {
  const char* name;
  engine::Ref<engine::Button> EscapeButton::*field;
};

// Configure and Awake both walk this table, so a button added here is accepted as a setting and
// also resolved into its field. popUpMenu is an object rather than a button, so both methods
// handle it beside the loop.
constexpr ButtonSetting kButtons[] = {
    {"btnHome", &EscapeButton::btnHome},
    {"btnOptionsExit", &EscapeButton::btnOptionsExit},
    {"btnSetNameExit", &EscapeButton::btnSetNameExit},
    {"btnChapterExit", &EscapeButton::btnChapterExit},
    {"btnPopUpExitUpdate", &EscapeButton::btnPopUpExitUpdate},
    {"btnPopUpExitPrevious", &EscapeButton::btnPopUpExitPrevious},
};

bool Shown(const engine::Ref<engine::Button>& button) {
  const engine::Button* b = button.Get();
  return b != nullptr && b->GetGameObject().ActiveInHierarchy();
}

}  // namespace

void EscapeButton::Configure(const engine::Node& node) {
  engine::Component::Configure(node);
  engine::SettingsReader read(node, "EscapeButton");
  for (const ButtonSetting& button : kButtons) read.Find(button.name);
  read.Find("popUpMenu");
  read.WarnUnknown();
}

void EscapeButton::Awake() {
  const engine::Node& node = Settings();
  // A field that already holds a button when the component wakes keeps it; only empty ones are
  // filled from the settings.
  for (const ButtonSetting& button : kButtons)
    if (engine::Ref<engine::Button>& field = this->*button.field; !field)
      field =
          ComponentOfSetting<engine::Button>(*this, button.name, node.Get(button.name), "Button");
  if (!popUpMenu) popUpMenu = ObjectOfSetting(*this, "popUpMenu", node.Get("popUpMenu"));
}

void EscapeButton::Start() {
  engine::World& world = GetWorld();
  const std::string& scene = world.Scenes().ActiveSceneName();
  if (scene == kMainMenu) {
    stateToEscape = "exit";
    return;
  }
  stateToEscape = "story";
  // A button found at kStoryHome replaces the one from the settings; if the object or its Button
  // is missing, btnHome keeps what Awake gave it.
  if (scene.find("scene_") != std::string::npos)
    if (engine::GameObject* home = world.Find(kStoryHome, true))
      if (engine::Button* button = home->GetComponent<engine::Button>())
        btnHome = button->GetRef<engine::Button>();
}

void EscapeButton::SetStateToEscape(const std::string& state) {
  lastStateToEscape = stateToEscape;
  stateToEscape = state;
}

// The two states trade places, so a second call undoes the first: from "options" with "story"
// remembered, one call gives "story" with "options" remembered.
void EscapeButton::SetLastStateToEscape() {
  const std::string last = lastStateToEscape;  // a copy: the call overwrites it
  SetStateToEscape(last);
}

void EscapeButton::Update() {
  if (!Input::GetKeyDown(GetWorld(), engine::Key::Back)) return;
  // A shown pop-up takes the press even when neither of its close buttons is visible; the screen
  // behind it then does not react.
  if (PopUpShown())
    EscapePopUp();
  else
    EscapeState();
}

// Shown and open: a pop-up asked to open and close again in one frame never opened, and stays
// out of the way.
bool EscapeButton::PopUpShown() const {
  const engine::GameObject* popUp = popUpMenu.Get();
  if (popUp == nullptr || !popUp->ActiveInHierarchy()) return false;
  const engine::Animator* animator = popUp->GetComponent<engine::Animator>();
  // Without an animator there is no "IsOpen" to ask, so being active is enough.
  return animator == nullptr || animator->GetBool("IsOpen");
}

void EscapeButton::EscapePopUp() {
  engine::Log::Info("Radimo escape za popUp!!!");
  if (Shown(btnPopUpExitUpdate))
    btnPopUpExitUpdate->Press();
  else if (Shown(btnPopUpExitPrevious))
    btnPopUpExitPrevious->Press();
}

void EscapeButton::EscapeState() {
  engine::Log::Info("Radimo escape za " + stateToEscape);
  if (stateToEscape == "exit") {
    if (TarqestoCMS* client = TarqestoCMS::Instance(GetWorld()))
      client->ShowAd("Exit");
    else
      engine::Log::Warning(Describe() + ": no service client to ask for the exit advertisement");
  } else if (stateToEscape == "story") {
    Press(btnHome, "btnHome");
  } else if (stateToEscape == "chapters") {
    Press(btnChapterExit, "btnChapterExit");
  } else if (stateToEscape == "options") {
    Press(btnOptionsExit, "btnOptionsExit");
  } else if (stateToEscape == "name") {
    Press(btnSetNameExit, "btnSetNameExit");
  }
}

// The state alone picks the button: Shown is not consulted here, as it is for the pop-up's
// buttons.
void EscapeButton::Press(const engine::Ref<engine::Button>& button, const char* setting) {
  if (engine::Button* b = button.Get())
    b->Press();
  else
    engine::Log::Warning(Describe() + ": no " + setting + " for the back key in state " +
                         stateToEscape);
}

}  // namespace game
