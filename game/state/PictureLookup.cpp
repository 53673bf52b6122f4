/*
 * Finds pictures by exact name, either in a sheet loaded from the resources or in a list the
 * caller already holds. The sprite lookups go through FindByName, and those that take a path reach
 * it through FindInSheet. Missing resources, a missing sheet and an unknown name all end as null,
 * so callers must test the result.
 */
#include "engine/base/Log.h"
#include "engine/media/PictureSheet.h"
#include "engine/storage/Resources.h"
#include "game/state/GlobalVariables.h"
#include "game/story/ActorData.h"

namespace game {

namespace {

std::shared_ptr<const engine::Picture> FindByName(
    const std::vector<std::shared_ptr<const engine::Picture>>& pictures, const std::string& name) {
  // Empty entries are skipped, and the first of several equal names wins.
  for (const auto& picture : pictures) {
    if (picture != nullptr && picture->Name() == name) return picture;
  }
  return nullptr;
}

std::shared_ptr<const engine::Picture> FindInSheet(const std::string& path,
                                                   const std::string& name) {
  const engine::Resources* resources = GlobalVariables::GetResources();
  if (resources == nullptr) return nullptr;
  const auto sheet = resources->LoadSheet(path);
  return sheet != nullptr ? FindByName(sheet->All(), name) : nullptr;
}

std::string WithoutPhone(std::string name) {
  constexpr std::string_view kPhone = "_Phone";
  // The search resumes at the cut, so "Me_Phone_Phone" loses both endings and becomes "Me".
  for (auto at = name.find(kPhone); at != std::string::npos; at = name.find(kPhone, at)) {
    name.erase(at, kPhone.size());
  }
  return name;
}

}  // namespace

// Actor "Me_Phone" with texture "actor_0" and emotion "Happy" gets "Me_Happy" from the sheet
// "Texture/actor_0".
std::shared_ptr<const engine::Picture> GlobalVariables::GetSpriteEmotion(const std::string& nameEmo,
                                                                         const ActorData& actor) {
  if (nameEmo != "null") {
    // A "_Phone" actor shows the emotion pictures of the actor without that ending.
    auto picture =
        FindInSheet("Texture/" + actor.texture, WithoutPhone(actor.name) + "_" + nameEmo);
    if (picture != nullptr) return picture;
  }
  // The two narrator names get null without a log line. For others the log shows the full actor
  // name, not the shortened one that was searched.
  if (actor.name != "Narator" && actor.name != "Narator_Clock") {
    engine::Log::Error("Ne postoji Emo sa imenom: " + actor.name + "_" + nameEmo + " u tex " +
                       actor.texture);
  }
  return nullptr;
}

std::shared_ptr<const engine::Picture> GlobalVariables::GetSpriteByName(
    const std::string& name, const std::string& pathTexture) {
  // The name "null" skips the search but is still logged as not found.
  if (name != "null") {
    auto picture = FindInSheet(pathTexture, name);
    if (picture != nullptr) return picture;
  }
  engine::Log::Error("Ne postoji Sprite sa imenom: " + name + " , u tex : " + pathTexture);
  return nullptr;
}

std::shared_ptr<const engine::Picture> GlobalVariables::GetSpriteFromSpriteArray(
    const std::vector<std::shared_ptr<const engine::Picture>>& sprites, const std::string& name) {
  if (name != "null") {
    auto picture = FindByName(sprites, name);
    if (picture != nullptr) return picture;
  }
  engine::Log::Error("Ne postoji Sprite sa imenom: " + name + " , u zadatoj sliti");
  return nullptr;
}

// The folder here is "Textures/", while emotion sheets lie under "Texture/". A null result is not
// logged here.
std::shared_ptr<engine::Texture> GlobalVariables::GetTexture2D(const std::string& texName) {
  const engine::Resources* resources = GetResources();
  return resources != nullptr ? resources->LoadTexture("Textures/" + texName) : nullptr;
}

}  // namespace game
