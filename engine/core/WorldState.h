#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// The class-level values of one world: what the game keeps for the whole run (the player's
// choices, the chosen language, the input gate, the single instances) lives here rather than
// in process-wide statics, so two worlds in one process never share it and nothing needs
// resetting between them. Each kind of value is a plain struct (a part) made with its
// defaults on first use and dropped with the world.
class WorldState {
 public:
  WorldState() = default;
  WorldState(const WorldState&) = delete;
  WorldState& operator=(const WorldState&) = delete;
  ~WorldState() { Clear(); }

  template <class Part>
  Part& Get() {
    const std::size_t id = IdOf<Part>();
    if (id >= parts.size()) parts.resize(id + 1);
    if (!parts[id]) {
      parts[id] = std::make_shared<Part>();
      made.push_back(id);
    }
    return *static_cast<Part*>(parts[id].get());
  }

  template <class Part>
  bool Has() const {
    const std::size_t id = IdOf<Part>();
    return id < parts.size() && parts[id] != nullptr;
  }

  // Drops every part, the latest made first (a part may refer to one made before it).
  void Clear() {
    while (!made.empty()) {
      parts[made.back()].reset();
      made.pop_back();
    }
    parts.clear();
  }

 private:
  static std::size_t NextId();
  // One number per kind of part, fixed the first time it is asked for.
  template <class Part>
  static std::size_t IdOf() {
    static const std::size_t id = NextId();
    return id;
  }

  std::vector<std::shared_ptr<void>> parts;  // by the kind's number
  std::vector<std::size_t> made;             // kinds' numbers in the order they were made
};

}  // namespace engine
