/*
 * Binds each story action name to the parameter kinds it declares and to a handler. FindAction
 * searches an index built over the table, and the caller runs the entry it gets with an
 * ActionManager. Handlers read their parameters through P and NumberAt, which throw before the
 * target operation is called. A new action needs a new row and a larger array size: ActionEntry
 * has no default constructor, so a size above the number of rows does not compile. The declared
 * kinds are not compared with what the handler reads, so both must be changed together.
 */
#include "game/playback/ActionTable.h"

#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/base/Numbers.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/playback/ActionManager.h"
#include "game/playback/StoryManager.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/sound/SoundManager.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/ActionStory.h"

namespace game {
namespace {

using Action = const ActionStory&;

// The nth parameter (from 0); an action without it fails.
const std::string& P(Action action, std::size_t index) {
  // Index 1 on an action with one parameter gives 1 >= 1, so it throws, and the message says that
  // 2 are needed and 1 is there.
  if (index >= action.listParameter.size())
    throw std::invalid_argument("action " + action.function + " needs " +
                                std::to_string(index + 1) + " parameter(s), it has " +
                                std::to_string(action.listParameter.size()));
  return action.listParameter[index];
}

// The match is exact: "Off", "on" and an empty text all count as off, without an error.
bool IsOn(const std::string& value) { return value == "On"; }

// A missing parameter and a text that ParseInt rejects both throw invalid_argument, so ClockSet is
// not called with only one good number.
int NumberAt(Action action, std::size_t index) {
  const std::string& text = P(action, index);
  int value = 0;
  if (!engine::ParseInt(text, value))
    throw std::invalid_argument("action " + action.function + ": '" + text +
                                "' is no whole number");
  return value;
}

// Looks the client up in the manager's world at each use instead of keeping it. Without one the
// action throws, so the caller learns that the event or video request was not passed on.
TarqestoCMS& Client(ActionManager& m) {
  TarqestoCMS* client = TarqestoCMS::Instance(m.GetWorld());
  if (client == nullptr) throw std::runtime_error("no service client for the action");
  return *client;
}

// The room light: both background layers white, or dimmed to grey.
void LightRoom(ActionManager& m, Action a) {
  // Colour channels run from 0 to 1, so the grey level 66 of 255 becomes about 0.26. Alpha stays 1
  // in both states, so dimming does not make the layers transparent.
  const float grey = 66.0f / 255.0f;
  const engine::Color color =
      IsOn(P(a, 0)) ? engine::Color{1, 1, 1, 1} : engine::Color{grey, grey, grey, 1};
  for (const char* path :
       {"CanvasBack/Panel/Background/Image1", "CanvasBack/Panel/Background/Image2"}) {
    engine::GameObject* layer = m.GetWorld().Find(path, true);
    // A missing object and an object without an Image both end as null, so the one check below
    // reports either case with its path.
    engine::Image* image = layer ? layer->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr)
      throw std::runtime_error(std::string("this scene has no picture at ") + path);
    image->SetColor(color);
  }
}

using enum ActionParameter;

// In table order; the order is also each entry's number. Each entry lists the parameters its
// handler reads: the checker asks authors for exactly these.
constexpr std::array<ActionEntry, 33> kEntries{{
    {"ChangeClothes", {Any}, [](ActionManager& m, Action a) { m.ChangeClothes(P(a, 0)); }},
    {"ChangeClothesOther",
     {Any, Actor},
     [](ActionManager& m, Action a) { m.Stage().ChangeClothes(P(a, 0), P(a, 1)); }},
    {"ChangeHairstyle",
     {Hairstyle},
     [](ActionManager& m, Action a) { m.Stage().ChangeHairStyle(P(a, 0), "Me"); }},
    {"ChangeHairstyleOther",
     {Hairstyle, Actor},
     [](ActionManager& m, Action a) { m.Stage().ChangeHairStyle(P(a, 0), P(a, 1)); }},
    {"AnimationActor", {Any}, [](ActionManager& m, Action a) { m.AnimationActor(P(a, 0)); }},
    {"AnimationActorStop",
     {Any},
     [](ActionManager& m, Action a) {
       // The parameter takes the same route as in AnimationActor: into the global string, then to
       // the current actor through the stage.
       m.AnimationActor(P(a, 0));
       // Nothing is pending any more, so this only says so.
       m.Stage().AnimationActorCurrActor();
     }},
    {"BasketballAnim",
     {Any},
     [](ActionManager& m, Action a) { m.Director().BallAnimation(P(a, 0)); }},
    {"BasketBall", {Any}, [](ActionManager& m, Action a) { m.Director().BallSetActive(P(a, 0)); }},
    {"PaperAnim", {}, [](ActionManager& m, Action) { m.Director().PaperAnimation(); }},
    {"PhotoAnim", {}, [](ActionManager& m, Action) { m.Director().PhotoAnimation(); }},
    {"FoundItem", {}, [](ActionManager& m, Action) { m.Director().FoundItem(); }},
    {"FoundItem2", {}, [](ActionManager& m, Action) { m.Director().FoundItem2(); }},
    {"Unconscios", {}, [](ActionManager& m, Action) { m.Director().UnconsciousAnimation(); }},
    {"MomentAnimStay",
     {Any},
     [](ActionManager& m, Action a) { m.Director().MomentAnimationStay(P(a, 0)); }},
    {"FoundItemStay",
     {Any},
     [](ActionManager& m, Action a) { m.Director().FoundItemAnimationStay(P(a, 0)); }},
    {"MomentAnim", {}, [](ActionManager& m, Action) { m.Director().MomentAnimation(); }},
    {"MomentAnimShare", {}, [](ActionManager& m, Action) { m.Director().MomentAnimationShare(); }},
    {"SoundOn", {PlaySound}, [](ActionManager&, Action a) { SoundManager::SoundAction(P(a, 0)); }},
    {"SoundOff",
     {StopSound},
     [](ActionManager&, Action a) { SoundManager::SoundStopAction(P(a, 0)); }},
    {"Particle", {Any}, [](ActionManager& m, Action a) { m.Director().ParticleOn(P(a, 0)); }},
    {"Particle2", {Any}, [](ActionManager& m, Action a) { m.Director().Particle2On(P(a, 0)); }},
    {"AnalitcStoryItem",
     {Any, Any},
     [](ActionManager& m, Action a) {
       // Parameters "2" and "key" give "StortyItem|scene|2|item|key". The prefix and field names
       // are part of the text that is sent, so changing them changes the event.
       Client(m).FlurryEvent("StortyItem|scene|" + P(a, 0) + "|item|" + P(a, 1));
     }},
    {"LoadFBVideo", {Any}, [](ActionManager& m, Action a) { Client(m).LoadFbVideo(P(a, 0)); }},
    {"NextScene",
     {SceneTarget},
     [](ActionManager&, Action a) { GlobalVariables::SetNextScene(P(a, 0)); }},
    {"Finished", {Any}, [](ActionManager&, Action a) { GlobalVariables::SetFinished(P(a, 0)); }},
    {"ClockSet",
     {WholeNumber, WholeNumber},
     [](ActionManager& m, Action a) { m.Stage().ClockSet(NumberAt(a, 0), NumberAt(a, 1)); }},
    {"ClockAnima",
     {Any},
     [](ActionManager& m, Action a) { m.Stage().AnimationClock(IsOn(P(a, 0))); }},
    {"ShowChoiceser", {}, [](ActionManager& m, Action) { m.Director().ShowChoiceser(); }},
    {"LightRoom", {Any}, LightRoom},
    {"KissAnim", {Any}, [](ActionManager& m, Action a) { m.Stage().KissAnimation(P(a, 0)); }},
    {"StevenKiss",
     {Any},
     [](ActionManager& m, Action a) { m.Stage().KissAnimation("Steven", P(a, 0)); }},
    {"MichaelKiss",
     {Any},
     [](ActionManager& m, Action a) { m.Stage().KissAnimation("Michael", P(a, 0)); }},
    {"PedroFlower",
     {Any},
     [](ActionManager& m, Action a) { m.Stage().FlowerAnimation("Pedro", P(a, 0)); }},
}};

// The index is built at the first call, and the language runs a local static's initialiser once
// even when threads race. Its keys view the entries' name literals and its values point into
// kEntries; both last for the whole run, so nothing is copied or freed.
const std::unordered_map<std::string_view, const ActionEntry*>& NameTable() {
  static const std::unordered_map<std::string_view, const ActionEntry*> table = [] {
    std::unordered_map<std::string_view, const ActionEntry*> built;
    built.reserve(kEntries.size());
    // The loop variable must be a reference, because the address of a copy would dangle after each
    // round. emplace keeps the first of two equal names, so a later duplicate would appear in
    // ActionEntries but never be found by name.
    for (const ActionEntry& entry : kEntries) built.emplace(entry.name, &entry);
    return built;
  }();
  return table;
}

}  // namespace

const ActionEntry* FindAction(std::string_view name) {
  const auto& table = NameTable();
  auto found = table.find(name);
  return found == table.end() ? nullptr : found->second;
}

// A view of the table itself, without a copy. Positions count from 0, so ChangeClothes is 0 and
// ChangeClothesOther is 1; a row inserted in the middle renumbers all the rows after it.
std::span<const ActionEntry> ActionEntries() { return kEntries; }

}  // namespace game
