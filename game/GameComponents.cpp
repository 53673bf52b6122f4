/*
 * Fills one component registry by passing it through a registration function per subsystem,
 * localisation first and test panel last. No state is kept here, so calling it for each new World
 * gives that World's registry its own set of classes.
 */
#include "game/GameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/authoring/AuthoringComponents.h"
#include "game/chapters/ChapterComponents.h"
#include "game/localisation/LocalisationComponents.h"
#include "game/playback/PlaybackComponents.h"
#include "game/playback/TextBoxComponents.h"
#include "game/serviceclient/ServiceClientComponents.h"
#include "game/sharing/SharingComponents.h"
#include "game/shell/ShellComponents.h"
#include "game/sound/SoundComponents.h"
#include "game/stage/RigComponents.h"
#include "game/stage/StageComponents.h"
#include "game/testpanel/TestPanelComponents.h"

namespace game {

// Has to run before a scene naming these classes is built; the scene fuzzer, for example, calls it
// right after RegisterEngineComponents and before StartInChapter.
void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Each subsystem adds its classes here as it is built.
  RegisterLocalisationComponents(registry);
  RegisterChapterComponents(registry);
  RegisterServiceClientComponents(registry);
  RegisterSoundComponents(registry);
  RegisterShellComponents(registry);
  RegisterTextBoxComponents(registry);
  RegisterPlaybackComponents(registry);
  RegisterRigComponents(registry);
  RegisterStageComponents(registry);
  RegisterAuthoringComponents(registry);
  RegisterSharingComponents(registry);
  RegisterTestPanelComponents(registry);
}

}  // namespace game
