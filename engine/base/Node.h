#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A small neutral tree of named attributes and child nodes: how scene files hand a component
// its settings (and how a component describes them back) without the component knowing the
// file format. `line` is where the node stood in its file, for messages to authors.
struct Node {
  std::string tag;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<Node> children;
  std::string source;  // resource path of the file it came from
  int line = 0;

  const std::string* Find(std::string_view name) const {
    for (const auto& [k, v] : attributes)
      if (k == name) return &v;
    return nullptr;
  }
  std::string Get(std::string_view name, std::string_view fallback = "") const {
    const std::string* v = Find(name);
    return v ? *v : std::string(fallback);
  }
  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  void Set(std::string name, std::string value) {
    for (auto& [k, v] : attributes)
      if (k == name) {
        v = std::move(value);
        return;
      }
    attributes.emplace_back(std::move(name), std::move(value));
  }
  std::vector<const Node*> Children(std::string_view childTag) const {
    std::vector<const Node*> out;
    for (const auto& c : children)
      if (c.tag == childTag) out.push_back(&c);
    return out;
  }
  const Node* Child(std::string_view childTag) const {
    for (const auto& c : children)
      if (c.tag == childTag) return &c;
    return nullptr;
  }
};

}  // namespace engine
