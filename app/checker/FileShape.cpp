/*
 * Reports elements and attributes in the story's XML that the game does not read. CheckBookShape
 * and CheckSceneShape each make a ShapeCheck for one file and walk down from its root, giving the
 * known names at each level. Children passes known elements to a callback, which goes one level
 * deeper, and reports unknown ones without entering them. This looks at names and nesting; of the
 * values, it reads just a story item's type, to choose what may stand inside.
 */
#include "app/checker/FileShape.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace game::checker {
namespace {

using Names = std::initializer_list<std::string_view>;

// The list is used only during the call. Names does not own its strings, and a braced list given
// as an argument is gone after the full expression, so it must not be stored.
bool Contains(Names names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

class ShapeCheck {
 public:
  ShapeCheck(const XmlSource& source, CheckReport& report) : source(source), report(report) {}

  void Attributes(pugi::xml_node element, Names known) {
    for (pugi::xml_attribute attribute : element.attributes()) {
      if (Contains(known, attribute.name())) continue;
      Add(element, "unknown attribute \"" + std::string(attribute.name()) + "\" on <" +
                       element.name() + ">; the game ignores it");
    }
  }

  // Calls `each` for the children it knows and reports the others.
  template <typename Each>
  void Children(pugi::xml_node element, Names known, Each each) {
    for (pugi::xml_node child : element.children()) {
      // Text and comments between elements are passed over; they are not elements to know or not
      // know.
      if (child.type() != pugi::node_element) continue;
      if (Contains(known, child.name())) {
        each(child);
      } else {
        Add(child, "unknown element <" + std::string(child.name()) + "> in <" + element.name() +
                       ">; the game ignores it");
      }
    }
  }

  void Leaf(pugi::xml_node element, Names attributes) {
    Attributes(element, attributes);
    // With no known names, each child element is reported and the empty callback is never called.
    Children(element, {}, [](pugi::xml_node) {});
  }

  void Add(pugi::xml_node node, std::string message) {
    report.Add(source.Path(), source.LineOf(node), std::move(message));
  }

 private:
  // Held by reference, so the source and the report must outlive the check.
  const XmlSource& source;
  CheckReport& report;
};

void SpokenLine(ShapeCheck& check, pugi::xml_node line) {
  // The text may hold markup of its own; the reader joins its text.
  check.Attributes(line, {"actor", "emotion", "action"});
}

void Response(ShapeCheck& check, pugi::xml_node response) {
  check.Attributes(response, {"index", "type"});
  check.Children(response, {"line"}, [&](pugi::xml_node line) { SpokenLine(check, line); });
}

void Question(ShapeCheck& check, pugi::xml_node item) {
  // Kept outside the callback, which captures it by reference, so it lasts from one child to the
  // next.
  bool first = true;
  check.Children(item, {"question", "answer", "storyItem"}, [&](pugi::xml_node child) {
    const std::string_view name = child.name();
    if (name == "question") {
      if (!first) check.Add(child, "a second <question>; only the first is read");
      first = false;
      // Runs for a second question too, so its unknown attributes are reported as well.
      SpokenLine(check, child);
    } else if (name == "answer") {
      check.Attributes(child, {"tex", "idResponse", "action"});
    } else {
      // Children lets through just the three names listed, so what is left here is a nested
      // storyItem, which holds a response.
      Response(check, child);
    }
  });
}

}  // namespace

void CheckBookShape(const XmlSource& book, CheckReport& report) {
  ShapeCheck check(book, report);
  check.Children(book.Root(), {"chapter", "actor"}, [&](pugi::xml_node element) {
    if (std::string_view(element.name()) == "actor") {
      check.Leaf(element, {"name", "texture", "isRigged"});
      // An actor has nothing more to check; the rest of the callback is for chapters.
      return;
    }
    check.Attributes(element, {"name", "state"});
    check.Children(element, {"scene", "linkgp", "linkios"}, [&](pugi::xml_node child) {
      if (std::string_view(child.name()) == "scene") {
        check.Leaf(child, {"name", "numOfCharacter"});
      } else {
        // Both kinds of link, linkgp and linkios, take the same single attribute.
        check.Leaf(child, {"url"});
      }
    });
  });
}

void CheckSceneShape(const XmlSource& scene, CheckReport& report) {
  ShapeCheck check(scene, report);
  check.Children(scene.Root(), {"storyItem"}, [&](pugi::xml_node item) {
    check.Attributes(item, {"type"});
    // pugixml gives an empty text for an absent attribute, so an item without a type matches
    // neither branch.
    const std::string_view type = item.attribute("type").value();
    // The types are compared exactly, "Narator" included; with another spelling here, the lines of
    // those items would go unchecked.
    if (type == "Narator" || type == "StoryLine") {
      check.Children(item, {"line"}, [&](pugi::xml_node line) { SpokenLine(check, line); });
    } else if (type == "Choices" || type == "ChoicesHairClothes") {
      Question(check, item);
    }
    // Other kinds are skipped, or stop the read; the reader reports those.
  });
}

}  // namespace game::checker
