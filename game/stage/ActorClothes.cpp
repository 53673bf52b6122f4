// Clothes and hairstyles of a rig: each body part is a sprite mesh swapped by name.
#include <array>
#include <initializer_list>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpriteMeshPart.h"
#include "game/stage/ActorControl.h"

namespace game {
namespace {

constexpr std::string_view kSortingLayer = "Anima_Me";
constexpr std::array<const char*, 9> kBaseParts = {
    "JacketBack", "Jacket", "Body", "ArmR", "ArmL", "Belt", "Bottom", "Necklace", "Bow"};
constexpr std::array<const char*, 4> kHairParts = {"HairBack", "HairLocks", "HairBangs",
                                                   "HairFixed"};
constexpr std::string_view kHead = "Skelet/Hips/Spine01/Spine02/Clavical/Neck/Head/";

engine::SpriteMeshPart* MeshAt(const engine::GameObject& rig, const std::string& path) {
  engine::GameObject* child = rig.Find(path);
  return child ? child->GetComponent<engine::SpriteMeshPart>() : nullptr;
}

void Show(const engine::GameObject& rig, const std::string& path, bool shown) {
  if (engine::GameObject* child = rig.Find(path)) child->SetActive(shown);
}

void PutOn(engine::SpriteMeshPart& renderer, const std::string& part, const std::string& variant) {
  renderer.SetSpriteMesh(ActorControl::rigMeshFolder + part + variant);
  renderer.SetSortingLayerName(std::string(kSortingLayer));
}

}  // namespace

void ActorControl::SetClothesPart(const std::string& part, const std::string& variant) {
  engine::SpriteMeshPart* renderer = MeshAt(GetGameObject(), "Sprites/" + part);
  if (!renderer) {
    engine::Log::Error("SetClothesPart( " + part + ", " + variant + ")");
    return;
  }
  PutOn(*renderer, part, variant);
}

void ActorControl::SetHairPart(const std::string& part, const std::string& variant) {
  if (engine::SpriteMeshPart* renderer = MeshAt(GetGameObject(), "Sprites/Face/" + part))
    PutOn(*renderer, part, variant);
}

// A set of optional parts: swapped and then shown for the outfits that have them, else hidden.
void ActorControl::SwapAndShow(std::initializer_list<const char*> parts, const std::string& outfit,
                               bool shown) {
  if (shown)
    for (const char* part : parts) SetClothesPart(part, outfit);
  for (const char* part : parts) Show(GetGameObject(), std::string("Sprites/") + part, shown);
}

// The outfits differ in their meshes only, except for the optional parts that some show:
// "Hipsta" a collar and glasses, "Goth" a collar and both pairs of sleeves, "Vintage" glasses,
// "Summer" the front sleeves, an under-top and a top.
void ActorControl::SetClothes(const std::string& outfit) {
  const engine::GameObject& rig = GetGameObject();
  for (const char* part : kBaseParts) SetClothesPart(part, outfit);

  SwapAndShow({"Collar"}, outfit, outfit == "Hipsta" || outfit == "Goth");

  const std::string head(kHead);
  Show(rig, head + "SPRITE_GlassesHipsta", false);
  Show(rig, head + "SPRITE_GlassesVintage", false);
  if (outfit == "Hipsta") Show(rig, head + "SPRITE_GlassesHipsta", true);
  if (outfit == "Vintage") Show(rig, head + "SPRITE_GlassesVintage", true);

  SwapAndShow({"SleeveRFront", "SleeveLFront"}, outfit, outfit == "Summer" || outfit == "Goth");
  SwapAndShow({"SleeveRBack", "SleeveLBack"}, outfit, outfit == "Goth");
  SwapAndShow({"UnderTop", "Top"}, outfit, outfit == "Summer");
}

void ActorControl::SetHair(const std::string& number) {
  const std::string variant = "0" + number;
  for (const char* part : kHairParts) SetHairPart(part, variant);
}

}  // namespace game
