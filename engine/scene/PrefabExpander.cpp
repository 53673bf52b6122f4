/*
 * Turns entries that may include prefabs into plain objects. Expand marks its source as open,
 * expands the items, then applies the overrides; for an include, ExpandInto fetches the prefab's
 * file and calls Expand on it, so inner prefabs are finished before outer overrides touch them.
 * The list of open sources is shared by the whole recursion and stops cycles. Problems go to the
 * caller's list and the rest is still expanded.
 */
#include "engine/scene/PrefabExpander.h"

#include <algorithm>

#include "engine/scene/SceneFileReader.h"

namespace engine {
namespace {

// Empty and "." segments are dropped: "a//./b/" gives "a" and "b", and "" gives no segments.
std::vector<std::string> PathSegments(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string segment = path.substr(start, slash - start);
    if (!segment.empty() && segment != ".") out.push_back(std::move(segment));
    start = slash + 1;
  }
  return out;
}

// The first of several equal names wins. The pointer is into the vector, so it must not be kept
// once the vector grows.
ObjectEntry* ChildNamed(std::vector<ObjectEntry>& objects, const std::string& name) {
  auto it = std::find_if(objects.begin(), objects.end(),
                         [&](const ObjectEntry& o) { return o.name == name; });
  return it == objects.end() ? nullptr : &*it;
}

// Below a prefab's only top, paths start under it ("" is the top itself); elsewhere they
// start with a top's name.
ObjectEntry* Resolve(std::vector<ObjectEntry>& tops, const std::string& path, bool belowSingleTop) {
  std::vector<std::string> segments = PathSegments(path);
  ObjectEntry* current = nullptr;
  size_t first = 0;
  if (belowSingleTop) {
    // Needs at least one top, which ApplyOverrides checks. For "Panel/Title", Panel is sought
    // among this top's children here, but among the tops in the other case.
    current = &tops.front();
  } else {
    if (segments.empty()) return nullptr;
    current = ChildNamed(tops, segments[0]);
    first = 1;
  }
  for (size_t i = first; i < segments.size() && current; ++i)
    current = ChildNamed(current->children, segments[i]);
  return current;
}

// Changes only the attributes that the override gives; child elements are replaced as a whole, or
// kept when the override has none.
void MergeComponent(std::vector<Node>& components, const Node& over) {
  std::string klass = over.Get("class");
  auto it = std::find_if(components.begin(), components.end(),
                         [&](const Node& c) { return c.Get("class") == klass; });
  if (it == components.end()) {
    components.push_back(over);
    return;
  }
  for (const auto& [name, value] : over.attributes) it->Set(name, value);
  if (!over.children.empty()) it->children = over.children;
}

}  // namespace

PrefabExpander::PrefabExpander(PrefabTextLoader loader, SceneProblems& problems)
    : loader(std::move(loader)), problems(problems) {}

void PrefabExpander::Report(LogLevel level, const std::string& source, int line,
                            std::string message) {
  problems.push_back({level, source, line, std::move(message)});
}

std::vector<ObjectEntry> PrefabExpander::Expand(const SceneFile& file) {
  return Expand(file.source, file.items, file.overrides);
}

std::vector<ObjectEntry> PrefabExpander::Expand(const std::string& source,
                                                const std::vector<ObjectEntry>& items,
                                                const std::vector<OverrideEntry>& overrides) {
  open.push_back(source);
  std::vector<ObjectEntry> objects = ExpandItems(items);
  // Must come before the pop: an include among the children that an override adds has to see this
  // source as open.
  ApplyOverrides(objects, overrides, false);
  open.pop_back();
  return objects;
}

std::vector<ObjectEntry> PrefabExpander::ExpandItems(const std::vector<ObjectEntry>& items) {
  std::vector<ObjectEntry> out;
  out.reserve(items.size());
  for (const ObjectEntry& item : items) ExpandInto(item, out);
  return out;
}

void PrefabExpander::ExpandInto(const ObjectEntry& item, std::vector<ObjectEntry>& out) {
  if (!item.IsInclude()) {
    // Everything but the children, which are expanded in their turn.
    ObjectEntry object;
    object.name = item.name;
    object.tag = item.tag;
    object.active = item.active;
    object.placement = item.placement;
    object.components = item.components;
    object.source = item.source;
    object.line = item.line;
    object.children = ExpandItems(item.children);
    out.push_back(std::move(object));
    return;
  }
  const std::string& path = item.prefabPath;
  // Only files still open count, so a prefab may be included many times side by side. With
  // Prefabs/A and Prefabs/B open, including Prefabs/A again reports "Prefabs/A -> Prefabs/B ->
  // Prefabs/A".
  if (std::find(open.begin(), open.end(), path) != open.end()) {
    std::string chain;
    for (const std::string& f : open) chain += f + " -> ";
    Report(LogLevel::Error, item.source, item.line, "prefab cycle: " + chain + path + "; left out");
    return;
  }
  const SceneFile* prefab = Prefab(path);
  if (!prefab) {
    Report(LogLevel::Error, item.source, item.line, "missing prefab '" + path + "'");
    return;
  }
  std::vector<ObjectEntry> tops = Expand(*prefab);
  if (tops.empty()) {
    Report(LogLevel::Warning, item.source, item.line, "prefab '" + path + "' has no objects");
    return;
  }
  // The prefab's own overrides are already applied, so these win over them; the include's name,
  // set below, wins over both.
  ApplyOverrides(tops, item.overrides, tops.size() == 1);
  if (!item.name.empty()) {
    if (tops.size() == 1)
      tops.front().name = item.name;
    else
      Report(LogLevel::Error, item.source, item.line,
             "name=\"" + item.name + "\" needs a prefab with one top object; '" + path + "' has " +
                 std::to_string(tops.size()));
  }
  for (ObjectEntry& top : tops) out.push_back(std::move(top));
}

const SceneFile* PrefabExpander::Prefab(const std::string& path) {
  auto it = prefabs.find(path);
  if (it == prefabs.end()) {
    std::optional<SceneFile> file;
    if (std::optional<std::string> text = loader ? loader(path) : std::nullopt)
      file = ReadSceneFile(path, *text, SceneFileKind::Prefab, problems);
    // A missing file is stored too, as nullopt, so the loader is not asked for it again.
    it = prefabs.emplace(path, std::move(file)).first;
  }
  // The pointer stays valid while nested prefabs are added, because std::map does not move its
  // elements.
  return it->second ? &*it->second : nullptr;
}

void PrefabExpander::ApplyOverrides(std::vector<ObjectEntry>& objects,
                                    const std::vector<OverrideEntry>& overrides,
                                    bool belowSingleTop) {
  for (const OverrideEntry& o : overrides) {
    // Looked up anew for each override: once one has renamed an object, later paths must use the
    // new name.
    ObjectEntry* target = objects.empty() ? nullptr : Resolve(objects, o.path, belowSingleTop);
    if (!target) {
      Report(LogLevel::Error, o.source, o.line, "override path '" + o.path + "' matches no object");
      continue;
    }
    Apply(*target, o);
  }
}

void PrefabExpander::Apply(ObjectEntry& target, const OverrideEntry& o) {
  if (o.name) target.name = *o.name;
  if (o.tag) target.tag = *o.tag;
  if (o.active) target.active = *o.active;
  target.placement.Merge(o.placement);
  for (const Node& c : o.components) MergeComponent(target.components, c);
  // An override's children may be includes themselves, so they are expanded before they join the
  // finished tree.
  for (ObjectEntry& child : ExpandItems(o.children)) target.children.push_back(std::move(child));
}

}  // namespace engine
