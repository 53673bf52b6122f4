/*
 * Finds scenes and prefabs in the resources and takes them from text to objects in the world. Read
 * gathers a scene's entries and expands them; Build turns the result into objects, while
 * PicturesOf only looks through it. InstantiatePrefab takes the same road for a single prefab.
 * Each call makes its own PrefabExpander, so no parsed prefab is kept from one call to the next.
 */
#include "engine/scene/ResourceScenes.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"
#include "engine/scene/PrefabExpander.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneFileReader.h"
#include "engine/storage/Resources.h"

namespace engine {
namespace {

const std::string kScenesFolder = "Scenes/";

PrefabTextLoader LoaderOf(const std::shared_ptr<const Resources>& resources) {
  // The lambda holds its own shared pointer, so the resources live at least as long as the loader.
  return [resources](const std::string& path) { return resources->ReadText(path); };
}

}  // namespace

bool IsStoryScene(std::string_view sceneName) {
  // The prefix has 6 characters, so at least one must follow it: "scene_" is no story scene,
  // "scene_1" is.
  return sceneName.size() > 6 && sceneName.starts_with("scene_");
}

ResourceScenes::ResourceScenes(std::shared_ptr<const Resources> resources)
    : resources(std::move(resources)) {}

bool ResourceScenes::Has(const std::string& name) const {
  if (name.empty()) return false;
  if (resources->Exists(kScenesFolder + name)) return true;
  // A story scene needs no file of its own as long as the stage prefab exists.
  return IsStoryScene(name) && resources->Exists(kStoryStagePrefab);
}

std::vector<ObjectEntry> ResourceScenes::Read(const std::string& name,
                                              SceneProblems& problems) const {
  std::string path = kScenesFolder + name;
  std::vector<ObjectEntry> items;
  std::vector<OverrideEntry> overrides;
  // The stage goes in as an include ahead of the file's items and is expanded together with them,
  // so the scene file's overrides can reach the stage's objects by the names of its tops.
  if (IsStoryScene(name)) {
    ObjectEntry stage;
    stage.prefabPath = kStoryStagePrefab;
    stage.source = path;
    items.push_back(std::move(stage));
  }
  if (std::optional<std::string> text = resources->ReadText(path)) {
    SceneFile file = ReadSceneFile(path, *text, SceneFileKind::Scene, problems);
    for (ObjectEntry& item : file.items) items.push_back(std::move(item));
    overrides = std::move(file.overrides);
  } else if (!IsStoryScene(name)) {
    problems.push_back({LogLevel::Error, path, 0, "no scene file"});
  }
  PrefabExpander expander(LoaderOf(resources), problems);
  return expander.Expand(path, items, overrides);
}

bool ResourceScenes::Build(World& world, const std::string& name) {
  SceneProblems problems;
  std::vector<ObjectEntry> objects = Read(name, problems);
  BuildObjects(world, objects, nullptr, problems);
  LogSceneProblems(problems);
  return true;
}

std::vector<std::string> ResourceScenes::PicturesOf(const std::string& name) const {
  SceneProblems problems;
  std::vector<std::string> pictures;
  auto collect = [&](auto& self, const std::vector<ObjectEntry>& objects) -> void {
    for (const ObjectEntry& object : objects) {
      // Skips the children as well, so an active object below an inactive one adds no pictures.
      if (!object.active) continue;
      for (const Node& component : object.components) {
        const std::string* sprite = component.Find("sprite");
        if (component.Get("class") == "Image" && sprite && !sprite->empty())
          pictures.push_back(*sprite);
      }
      self(self, object.children);
    }
  };
  // The lambda is handed to itself because it has no name to call itself by. Pictures come parent
  // first, and one used twice is listed twice.
  collect(collect, Read(name, problems));
  return pictures;
}

std::vector<GameObject*> ResourceScenes::InstantiatePrefab(World& world, const std::string& path,
                                                           GameObject* parent) const {
  SceneProblems problems;
  ObjectEntry include;
  include.prefabPath = path;
  include.source = path;
  PrefabExpander expander(LoaderOf(resources), problems);
  // The source is "" and not the path: with the path already open, the cycle guard would take the
  // include for a cycle and leave the prefab out.
  std::vector<ObjectEntry> objects = expander.Expand("", {include}, {});
  std::vector<GameObject*> tops = BuildObjects(world, objects, parent, problems);
  LogSceneProblems(problems);
  return tops;
}

std::vector<std::string> ResourceScenes::ReadBuildList() const {
  std::optional<std::string> text = resources->ReadText(kBuildListPath);
  if (!text) {
    Log::Error(std::string(kBuildListPath) + " is missing: no scene has a build number");
    return {};
  }
  return ParseBuildList(*text);
}

void UseResourceScenes(World& world, std::shared_ptr<const Resources> resources) {
  auto scenes = std::make_shared<ResourceScenes>(std::move(resources));
  // The build list has to be read before the next line moves the pointer away.
  world.Scenes().SetBuildList(scenes->ReadBuildList());
  world.Scenes().SetSource(std::move(scenes));
}

}  // namespace engine
