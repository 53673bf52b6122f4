#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/scene/SceneEntries.h"
#include "engine/scene/SceneProblem.h"

namespace engine {

class GameObject;
class Resources;

// The prefab every story scene is built from.
inline constexpr std::string_view kStoryStagePrefab = "Prefabs/StoryStage";

// Story scenes are named "scene_" and an id ("scene_12", "scene_70b").
bool IsStoryScene(std::string_view sceneName);

// Scenes from the resources: "Scenes/<name>" is the scene file. A story scene is the story
// stage prefab, followed by what its own scene file adds when it has one.
class ResourceScenes : public SceneSource {
 public:
  explicit ResourceScenes(std::shared_ptr<const Resources> resources);

  bool Has(const std::string& name) const override;
  // Builds the scene; every problem found is written to the log, the rest is built.
  bool Build(World& world, const std::string& name) override;
  // The sprites of the images of the scene's active objects; its problems are the build's to
  // report.
  std::vector<std::string> PicturesOf(const std::string& name) const override;

  // The scene's objects as they would be built (prefabs expanded), with the problems met on
  // the way. No world needed.
  std::vector<ObjectEntry> Read(const std::string& name, SceneProblems& problems) const;

  // Builds the objects of a prefab ("Prefabs/Heart") under parent (nullptr: at the top), as
  // at run time: problems go to the log. Returns the created tops.
  std::vector<GameObject*> InstantiatePrefab(World& world, const std::string& path,
                                             GameObject* parent) const;

  // Scene names in build order from "Scenes/BuildList"; empty, with an error log line, when
  // there is none.
  std::vector<std::string> ReadBuildList() const;

 private:
  std::shared_ptr<const Resources> resources;
};

// Makes the world load its scenes from these resources with their build numbers.
void UseResourceScenes(World& world, std::shared_ptr<const Resources> resources);

}  // namespace engine
