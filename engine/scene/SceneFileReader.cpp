/*
 * Parses the XML of a scene or prefab file into entries, without opening the prefabs it includes.
 * ReadSceneFile makes a Reader for one text; its Read handles the root's children and hands
 * objects, includes and overrides to their own methods, which call each other for nested content.
 * Mistakes become problems with a line number, and reading goes on with a fallback or without the
 * faulty part; only XML that does not parse ends it at once.
 */
#include "engine/scene/SceneFileReader.h"

#include <cstring>
#include <pugixml.hpp>
#include <vector>

#include "engine/base/Numbers.h"
#include "engine/base/TextLines.h"
#include "engine/base/XmlRead.h"

namespace engine {
namespace {

bool IsBlank(const char* text) {
  // The loop stops at the terminator, which strchr would otherwise find in the list of blanks as
  // well.
  for (; *text; ++text)
    if (!std::strchr(" \t\r\n", *text)) return false;
  return true;
}

// Numbers in a row; nullopt unless there are between min and max of them.
std::optional<std::vector<float>> ParseNumbers(std::string_view text, size_t min, size_t max) {
  std::vector<float> out;
  if (!ParseFloatList(text, out) || out.size() < min || out.size() > max) return std::nullopt;
  return out;
}

// Reads a single text. The source and text are views, so the caller's strings must outlive the
// Reader, and the pugixml nodes passed around are handles into its document.
class Reader {
 public:
  Reader(std::string_view source, std::string_view text, SceneProblems& problems)
      : source(source), text(text), lines(text), problems(problems) {}

  SceneFile Read(SceneFileKind kind) {
    SceneFile file;
    file.source = source;
    // The result then has its source but no items, and this is the only problem reported.
    if (auto error = ParseXml(document, text, lines, pugi::encoding_utf8)) {
      Add(LogLevel::Error, error->line, "not well-formed XML (" + error->description + ")");
      return file;
    }
    pugi::xml_node root = document.document_element();
    const char* expected = kind == SceneFileKind::Scene ? "scene" : "prefab";
    // A wrong root is reported, but its children are still read, so their problems show up in the
    // same run.
    if (std::strcmp(root.name(), expected) != 0)
      Error(root, std::string("the root element should be <") + expected + ">, not <" +
                      root.name() + ">");
    for (pugi::xml_node child : root.children()) {
      if (!IsElement(child, "<" + std::string(root.name()) + ">")) continue;
      std::string_view tag = child.name();
      if (tag == "object") {
        file.items.push_back(ReadObject(child));
      } else if (tag == "prefab") {
        // An include without a path comes back as nullopt, already reported, and is left out.
        if (auto include = ReadInclude(child)) file.items.push_back(std::move(*include));
      } else if (tag == "override") {
        file.overrides.push_back(ReadOverride(child));
      } else {
        UnknownElement(child, root);
      }
    }
    return file;
  }

 private:
  int LineOf(pugi::xml_node node) const { return engine::LineOf(node, lines); }
  void Add(LogLevel level, int line, std::string message) {
    problems.push_back({level, std::string(source), line, std::move(message)});
  }
  void Error(pugi::xml_node node, std::string message) {
    Add(LogLevel::Error, LineOf(node), std::move(message));
  }
  void Warning(pugi::xml_node node, std::string message) {
    Add(LogLevel::Warning, LineOf(node), std::move(message));
  }
  void UnknownElement(pugi::xml_node node, pugi::xml_node parent) {
    Error(node, "unknown element <" + std::string(node.name()) + "> in <" + parent.name() + ">");
  }
  // Only a warning, since the element is still used without the attribute; an unknown element is
  // an error because its whole content is lost.
  void UnknownAttribute(pugi::xml_node node, pugi::xml_attribute a) {
    Warning(node, "unknown attribute " + std::string(a.name()) + " on <" + node.name() + ">");
  }

  // Elements are what we read; text between them is a mistake unless it is blank.
  bool IsElement(pugi::xml_node node, const std::string& where) {
    // Nodes that are neither elements nor text are skipped silently. The caller passes its own
    // element's name for the message.
    if (node.type() == pugi::node_element) return true;
    if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) &&
        !IsBlank(node.value()))
      Warning(node, "text in " + where + " is ignored");
    return false;
  }

  std::optional<bool> ReadBool(pugi::xml_node node, pugi::xml_attribute a) {
    bool value = false;
    if (ParseBool(a.value(), value)) return value;
    Error(node, std::string(a.name()) + "=\"" + a.value() + "\" should be true or false");
    // The caller picks the fallback: an object becomes active, an override leaves the setting
    // alone.
    return std::nullopt;
  }

  template <class T>
  std::optional<T> ParseVector(pugi::xml_node node, pugi::xml_attribute a, size_t min, size_t max,
                               float defaultZ = 0) {
    std::optional<std::vector<float>> n = ParseNumbers(a.value(), min, max);
    if (!n) {
      // Words the expected count: limits 2 and 3 give "2 or 3 numbers expected", 1 and 1 give "1
      // number expected".
      std::string count =
          min == max ? std::to_string(min) : std::to_string(min) + " or " + std::to_string(max);
      Error(node, "bad number in " + std::string(a.name()) + "=\"" + a.value() + "\" (" + count +
                      (max == 1 ? " number expected)" : " numbers expected)"));
      return std::nullopt;
    }
    // The indexes below rely on the limits passed in: at least 1 number for float, at least 2 for
    // the vectors. The choice is made at compile time, so each T compiles only its own return.
    if constexpr (std::is_same_v<T, float>) {
      return (*n)[0];
    } else if constexpr (std::is_same_v<T, Vec2>) {
      return Vec2{(*n)[0], (*n)[1]};
    } else {
      return Vec3{(*n)[0], (*n)[1], n->size() > 2 ? (*n)[2] : defaultZ};
    }
  }

  // <transform position rotation scale/> or <rect anchorMin anchorMax pivot position size
  // offsetMin offsetMax rotation scale/>.
  void ReadPlacement(pugi::xml_node node, bool isRect, Placement& p) {
    // Set even when the element has no attributes, so an override can turn a plain object into an
    // interface one, or back, just by the element it uses.
    p.rect = isRect;
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view name = a.name();
      if (name == "position") {
        // A value that fails to parse leaves the field unset, so the default applies, or in an
        // override the target keeps what it had.
        p.position = ParseVector<Vec3>(node, a, 2, 3);
      } else if (name == "rotation") {
        p.rotation = ParseVector<float>(node, a, 1, 1);
      } else if (name == "scale") {
        // A missing z becomes 1 here and not 0: "2 2" gives (2, 2, 1), which leaves the depth
        // unscaled.
        p.scale = ParseVector<Vec3>(node, a, 2, 3, 1);
      } else if (isRect && name == "anchorMin") {
        // The isRect tests make the anchor, pivot, size and offset attributes unknown on a plain
        // transform, where they get a warning.
        p.anchorMin = ParseVector<Vec2>(node, a, 2, 2);
      } else if (isRect && name == "anchorMax") {
        p.anchorMax = ParseVector<Vec2>(node, a, 2, 2);
      } else if (isRect && name == "pivot") {
        p.pivot = ParseVector<Vec2>(node, a, 2, 2);
      } else if (isRect && name == "size") {
        p.size = ParseVector<Vec2>(node, a, 2, 2);
      } else if (isRect && name == "offsetMin") {
        p.offsetMin = ParseVector<Vec2>(node, a, 2, 2);
      } else if (isRect && name == "offsetMax") {
        p.offsetMax = ParseVector<Vec2>(node, a, 2, 2);
      } else {
        UnknownAttribute(node, a);
      }
    }
  }

  // Copies an element with its whole subtree. Attribute names are not checked here, because what
  // they mean is up to the component that is configured with them.
  Node ReadNode(pugi::xml_node element) {
    Node n;
    n.tag = element.name();
    n.source = source;
    n.line = LineOf(element);
    for (pugi::xml_attribute a : element.attributes())
      n.attributes.emplace_back(a.name(), a.value());
    for (pugi::xml_node child : element.children())
      if (IsElement(child, "<" + n.tag + ">")) n.children.push_back(ReadNode(child));
    return n;
  }

  std::optional<Node> ReadComponent(pugi::xml_node element) {
    // An empty class counts as a missing one.
    if (!element.attribute("class") || !*element.attribute("class").value()) {
      Error(element, "<component> without a class");
      return std::nullopt;
    }
    return ReadNode(element);
  }

  // The parts an object and an override share: placement, components and children.
  bool ReadContent(pugi::xml_node child, pugi::xml_node parent, Placement& placement,
                   std::vector<Node>& components, std::vector<ObjectEntry>& children,
                   bool& placed) {
    std::string_view tag = child.name();
    if (tag == "transform" || tag == "rect") {
      // The second element is reported but still read: the fields it gives replace the first
      // one's, and the others stay.
      if (placed)
        Error(child,
              "<" + std::string(parent.name()) + "> has more than one <transform> or <rect>");
      placed = true;
      ReadPlacement(child, tag == "rect", placement);
    } else if (tag == "component") {
      if (auto c = ReadComponent(child)) components.push_back(std::move(*c));
    } else if (tag == "object") {
      children.push_back(ReadObject(child));
    } else if (tag == "prefab") {
      if (auto include = ReadInclude(child)) children.push_back(std::move(*include));
    } else {
      // Nothing is reported here; the caller does it, since it knows which element the unknown one
      // stands in.
      return false;
    }
    return true;
  }

  ObjectEntry ReadObject(pugi::xml_node node) {
    ObjectEntry o;
    o.source = source;
    o.line = LineOf(node);
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view name = a.name();
      if (name == "name") {
        o.name = a.value();
      } else if (name == "tag") {
        o.tag = a.value();
      } else if (name == "active") {
        // An unreadable value counts as true, so a typing mistake does not hide the object.
        o.active = ReadBool(node, a).value_or(true);
      } else {
        UnknownAttribute(node, a);
      }
    }
    if (o.name.empty()) {
      Error(node, "<object> without a name");
      o.name = "GameObject";
    }
    // Lives across all children of this element, so that ReadContent can notice a second
    // placement.
    bool placed = false;
    for (pugi::xml_node child : node.children()) {
      if (!IsElement(child, "<object>")) continue;
      if (!ReadContent(child, node, o.placement, o.components, o.children, placed))
        UnknownElement(child, node);
    }
    return o;
  }

  // An include takes only a path, a name and overrides. To change the tag, placement or components
  // of what it brings in, an override has to be written inside it.
  std::optional<ObjectEntry> ReadInclude(pugi::xml_node node) {
    ObjectEntry include;
    include.source = source;
    include.line = LineOf(node);
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view name = a.name();
      if (name == "path") {
        include.prefabPath = a.value();
      } else if (name == "name") {
        include.name = a.value();
      } else {
        UnknownAttribute(node, a);
      }
    }
    for (pugi::xml_node child : node.children()) {
      if (!IsElement(child, "<prefab>")) continue;
      if (std::string_view(child.name()) == "override")
        include.overrides.push_back(ReadOverride(child));
      else
        UnknownElement(child, node);
    }
    // Checked after the children, so mistakes inside the overrides are reported even when the
    // include itself is dropped.
    if (include.prefabPath.empty()) {
      Error(node, "<prefab> without a path");
      return std::nullopt;
    }
    return include;
  }

  OverrideEntry ReadOverride(pugi::xml_node node) {
    OverrideEntry o;
    o.source = source;
    o.line = LineOf(node);
    for (pugi::xml_attribute a : node.attributes()) {
      std::string_view name = a.name();
      if (name == "path") {
        // Without this attribute the path stays "", which means the top itself inside an include
        // of a prefab with one top, and matches nothing elsewhere.
        o.path = a.value();
      } else if (name == "name") {
        // Being present is what counts: name="" sets an empty name on the target, while a missing
        // attribute leaves the name as it is.
        o.name = a.value();
      } else if (name == "tag") {
        o.tag = a.value();
      } else if (name == "active") {
        // Unlike in ReadObject there is no fallback to true: an unreadable value stays unset and
        // the target keeps its own state.
        o.active = ReadBool(node, a);
      } else {
        UnknownAttribute(node, a);
      }
    }
    bool placed = false;
    for (pugi::xml_node child : node.children()) {
      if (!IsElement(child, "<override>")) continue;
      if (!ReadContent(child, node, o.placement, o.components, o.children, placed))
        UnknownElement(child, node);
    }
    return o;
  }

  std::string_view source;
  std::string_view text;
  // Built from the same text that is parsed, so that node positions can be turned into line
  // numbers.
  TextLines lines;
  SceneProblems& problems;
  pugi::xml_document document;
};

}  // namespace

SceneFile ReadSceneFile(std::string_view source, std::string_view text, SceneFileKind kind,
                        SceneProblems& problems) {
  // The Reader and its document end with this call; the SceneFile that is returned holds no
  // pugixml nodes.
  return Reader(source, text, problems).Read(kind);
}

}  // namespace engine
