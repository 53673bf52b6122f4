#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace game {

// A class-wide event without arguments. Handlers run in subscription order; a raise reaches
// the handlers subscribed at that moment, even if one of them subscribes or unsubscribes.
class StaticEvent {
 public:
  using Handler = std::function<void()>;

  // Returns the id to unsubscribe with.
  int Subscribe(Handler handler) {
    handlers.emplace_back(++lastId, std::move(handler));
    return lastId;
  }
  void Unsubscribe(int id) {
    std::erase_if(handlers, [id](const auto& entry) { return entry.first == id; });
  }
  bool HasSubscribers() const { return !handlers.empty(); }
  void Raise() const {
    auto snapshot = handlers;
    for (auto& entry : snapshot) entry.second();
  }
  void Clear() { handlers.clear(); }

 private:
  std::vector<std::pair<int, Handler>> handlers;
  int lastId = 0;
};

}  // namespace game
