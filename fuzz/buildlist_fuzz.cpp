// The scene build list comes from folders an author lays over the built-in one, so its reader
// and the scene manager that numbers scenes by it must survive any bytes: every name read is a
// trimmed line that is no comment, and loading by name or number lands on the scene asked for,
// or on nothing, with no number out of place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/scene/BuildList.h"

namespace {

// Any scene of a short name exists, and is one object named like it.
class AnyScene : public engine::SceneSource {
 public:
  bool Has(const std::string& name) const override { return !name.empty() && name.size() < 64; }
  bool Build(engine::World& world, const std::string& name) override {
    world.CreateObject(name);
    return true;
  }
};

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> names = engine::ParseBuildList(text);
  size_t lines = 1;
  for (char c : text) lines += c == '\n';
  if (names.size() > lines) __builtin_trap();
  for (const std::string& name : names) {
    if (name.empty() || name.front() == '#' || Blank(name.front()) || Blank(name.back()) ||
        name.find('\n') != std::string::npos || text.find(name) == std::string_view::npos)
      __builtin_trap();
  }

  engine::World world;
  world.Scenes().SetSource(std::make_shared<AnyScene>());
  world.Scenes().SetBuildList(names);
  // Loads by number (in the list and past both of its ends), by name, and in the background.
  const int count = static_cast<int>(names.size());
  for (size_t i = 0; i < std::min<size_t>(size, 24); ++i) {
    const int pick = static_cast<int>(data[i]) - 128;
    switch (data[i] % 3) {
      case 0:
        world.Scenes().LoadScene(count == 0 ? pick : pick % (count + 2));
        break;
      case 1:
        if (count > 0) world.Scenes().LoadScene(names[static_cast<size_t>(data[i]) % count]);
        break;
      default:
        if (count > 0) world.Scenes().LoadSceneAsync(names[static_cast<size_t>(data[i]) % count]);
        break;
    }
    world.Step(1.0 / 60);
    const engine::SceneInfo& active = world.Scenes().ActiveScene();
    if (!active.name.empty() && active.buildIndex != world.Scenes().BuildIndexOf(active.name))
      __builtin_trap();
    if (active.buildIndex >= count) __builtin_trap();
  }
  return 0;
}
