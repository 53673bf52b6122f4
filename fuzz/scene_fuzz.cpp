// Scene and prefab files come from folders an author lays over the built-in one, so the scene
// reader, the prefab expansion and the building must survive any bytes. The input is split at
// the first NUL: a scene file, then the prefab "Prefabs/P" (which may include itself).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabExpander.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneCheck.h"

namespace {

class Plain : public engine::Component {};

// Expansion copies trees; a deep or wide bomb should stay a bomb of bounded size.
size_t Count(const std::vector<engine::ObjectEntry>& objects) {
  size_t n = objects.size();
  for (const auto& o : objects) n += Count(o.children);
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t split = input.find('\0');
  std::string scene(input.substr(0, split));
  std::string prefab(split == std::string_view::npos ? std::string_view{}
                                                     : input.substr(split + 1));
  engine::PrefabTextLoader loader = [&](const std::string& path) -> std::optional<std::string> {
    if (path == "Prefabs/P") return prefab;
    return std::nullopt;
  };

  engine::World world;
  world.Registry().Register<Plain>("Plain");
  engine::SceneProblems problems = engine::CheckSceneFile(
      "Scenes/S", scene, engine::SceneFileKind::Scene, loader, &world.Registry());
  for (const auto& p : problems)
    if (p.source.empty() || p.message.empty()) __builtin_trap();

  engine::SceneProblems buildProblems;
  engine::SceneFile file =
      engine::ReadSceneFile("Scenes/S", scene, engine::SceneFileKind::Scene, buildProblems);
  engine::PrefabExpander expander(loader, buildProblems);
  std::vector<engine::ObjectEntry> objects = expander.Expand(file);
  if (Count(objects) < 20000) engine::BuildObjects(world, objects, nullptr, buildProblems);
  world.Step(1.0 / 60);
  return 0;
}
