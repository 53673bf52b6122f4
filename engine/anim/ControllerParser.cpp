/*
 * Builds an AnimatorController from XML text in one pass over the element tree, collecting
 * problems instead of stopping at them. Run reads parameters and clips before layers, because
 * states and transitions store indices into those lists, and within a layer the states come before
 * the transitions for the same reason. Each Read method fills a local object and appends it only
 * once its own checks have passed, so a refused element never takes an index. A refused element
 * can cause further errors where others name it. All methods share the controller being built and
 * the error list.
 */
#include "engine/anim/ControllerParser.h"

#include <algorithm>
#include <initializer_list>
#include <pugixml.hpp>
#include <sstream>

#include "engine/base/Numbers.h"
#include "engine/base/TextLines.h"
#include "engine/base/XmlRead.h"

namespace engine {

namespace {

// Reads one document; every problem becomes a line of `errors` and the element is left out.
class Parser {
 public:
  Parser(std::string_view text, std::string_view source)
      : text(text), source(source), lines(text) {}

  ControllerParse Run() {
    ControllerParse result;
    pugi::xml_document doc;
    if (auto error = ParseXml(doc, text, lines)) {
      ErrorAtLine(error->line, "not well-formed XML: " + error->description);
      result.errors = std::move(errors);
      return result;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "animator") {
      Error(root, "the document must be an <animator>, not <" + std::string(root.name()) + ">");
      result.errors = std::move(errors);
      return result;
    }
    auto controller = std::make_shared<AnimatorController>();
    // The Read methods write through this plain pointer; the finished controller is handed out as
    // const.
    out = controller.get();
    out->source = std::string(source);
    CheckAttributes(root, {});

    // Parameters and clips first, so layers may name them wherever they stand.
    for (pugi::xml_node n : root.children()) {
      if (n.type() != pugi::node_element) continue;
      std::string_view tag = n.name();
      if (tag == "bool" || tag == "trigger")
        ReadParameter(n);
      else if (tag == "clip")
        ReadClip(n);
      else if (tag != "layer")
        Error(n, "unknown element <" + std::string(tag) + ">");
    }
    for (pugi::xml_node n : root.children("layer")) ReadLayer(n);

    result.controller = std::move(controller);
    result.errors = std::move(errors);
    return result;
  }

 private:
  void ErrorAtLine(int line, const std::string& message) {
    errors.push_back(std::string(source) + ":" + std::to_string(line) + ": " + message);
  }
  void Error(pugi::xml_node n, const std::string& message) {
    ErrorAtLine(LineOf(n, lines), message);
  }

  // Only reports: an element with an unknown attribute is still read.
  void CheckAttributes(pugi::xml_node n, std::initializer_list<std::string_view> allowed) {
    for (pugi::xml_attribute a : n.attributes()) {
      if (std::find(allowed.begin(), allowed.end(), std::string_view(a.name())) == allowed.end())
        Error(n, "<" + std::string(n.name()) + "> has no attribute \"" + a.name() + "\"");
    }
  }

  // Splits at white space and never yields an empty word, which ReadConditions relies on when it
  // looks at the first character.
  static std::vector<std::string> Words(std::string_view s) {
    std::vector<std::string> words;
    std::istringstream in{std::string(s)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
  }

  // A number attribute: fallback when absent; false (with an error) when malformed or below min.
  bool NumberAttribute(pugi::xml_node n, const char* name, float fallback, float min,
                       float& value) {
    value = fallback;
    switch (ReadAttribute(n, name, value)) {
      case AttributeRead::Missing:
        return true;
      case AttributeRead::Bad:
        Error(n, std::string("\"") + name + "\" must be a number, not \"" +
                     n.attribute(name).value() + "\"");
        return false;
      case AttributeRead::Read:
        break;
    }
    // The minimum itself is allowed: with min 0, a time of 0 passes and -0.5 is refused. By then
    // value already holds the refused number, so a caller that carries on after false must set its
    // own.
    if (value < min) {
      Error(n, std::string("\"") + name + "\" must not be below " + FormatNumber(min));
      return false;
    }
    return true;
  }
  bool BoolAttribute(pugi::xml_node n, const char* name, bool fallback, bool& value) {
    value = fallback;
    // An absent attribute counts as success and leaves the fallback; only malformed text fails.
    if (ReadAttribute(n, name, value) != AttributeRead::Bad) return true;
    Error(n, std::string("\"") + name + "\" must be true or false, not \"" +
                 n.attribute(name).value() + "\"");
    return false;
  }
  bool NameAttribute(pugi::xml_node n, std::string& name) {
    // pugixml gives an empty string for an absent attribute, so a missing name and an empty one
    // are refused alike.
    name = n.attribute("name").value();
    if (name.empty()) {
      Error(n, "<" + std::string(n.name()) + "> needs a name");
      return false;
    }
    return true;
  }
  static std::string FormatNumber(float v) {
    std::ostringstream s;
    // A stream prints 0 as "0" and 1.5 as "1.5", where std::to_string would pad both with zeros.
    s << v;
    return s.str();
  }

  // Bools and triggers share one list and therefore one set of names: a trigger called like an
  // earlier bool is refused as a duplicate.
  void ReadParameter(pugi::xml_node n) {
    bool isTrigger = std::string_view(n.name()) == "trigger";
    CheckAttributes(n, isTrigger ? std::initializer_list<std::string_view>{"name"}
                                 : std::initializer_list<std::string_view>{"name", "value"});
    Parameter p;
    p.kind = isTrigger ? ParameterKind::Trigger : ParameterKind::Bool;
    if (!NameAttribute(n, p.name)) return;
    if (!isTrigger && !BoolAttribute(n, "value", false, p.defaultValue)) return;
    if (out->FindParameter(p.name) >= 0) {
      Error(n, "parameter \"" + p.name + "\" is declared twice");
      return;
    }
    out->parameters.push_back(std::move(p));
  }

  // An event's optional argument: one of int, float or string.
  bool ReadArgument(pugi::xml_node n, Arg& arg) {
    // Counts the attributes present. With none, arg keeps its empty alternative and the read
    // succeeds; with two, arg already holds the later one, but false tells the caller to drop the
    // event.
    int given = 0;
    if (pugi::xml_attribute a = n.attribute("int")) {
      ++given;
      int v = 0;
      if (!ParseInt(a.value(), v)) {
        Error(n, std::string("\"int\" must be a whole number, not \"") + a.value() + "\"");
        return false;
      }
      arg = v;
    }
    if (pugi::xml_attribute a = n.attribute("float")) {
      ++given;
      float v = 0;
      if (!ParseFloat(a.value(), v)) {
        Error(n, std::string("\"float\" must be a number, not \"") + a.value() + "\"");
        return false;
      }
      arg = v;
    }
    if (pugi::xml_attribute a = n.attribute("string")) {
      ++given;
      // Made a std::string explicitly, since the variant also has a bool alternative that a bare
      // character pointer could convert to under older library rules.
      arg = std::string(a.value());
    }
    if (given > 1) {
      Error(n, "an event takes one argument: int, float or string");
      return false;
    }
    return true;
  }

  // Stores the key's value in the form its shape asks for: an index into the controller's sprite
  // list, a flag as 1 or 0 in the first float, or up to four floats.
  bool ReadValue(pugi::xml_node key, ValueShape shape, AnimValue& value) {
    pugi::xml_attribute a = key.attribute("value");
    if (!a) {
      Error(key, "<key> needs a value");
      return false;
    }
    std::string_view text = a.value();
    if (shape == ValueShape::Sprite) {
      std::string path(TrimBlanks(text));
      if (path.empty()) {
        // An empty path is valid and gets -1, which no index into the sprite list can equal.
        value.sprite = -1;
        return true;
      }
      auto found = std::find(out->sprites.begin(), out->sprites.end(), path);
      // Each path is stored once and shared by all clips. For a new path the search ends at end(),
      // whose distance is the index the path is about to get: with two sprites listed, the third
      // becomes 2. It must be computed before push_back, which may invalidate the iterator.
      value.sprite = static_cast<int>(found - out->sprites.begin());
      if (found == out->sprites.end()) out->sprites.push_back(path);
      return true;
    }
    if (shape == ValueShape::Flag) {
      bool on = false;
      if (!ParseBool(text, on)) {
        Error(key, "value must be true or false, not \"" + std::string(text) + "\"");
        return false;
      }
      value.f[0] = on ? 1.0f : 0.0f;
      return true;
    }
    std::vector<float> numbers;
    const int wanted = ComponentCount(shape);
    // A colour may leave out its alpha.
    const bool fits =
        ParseFloatList(text, numbers) && (static_cast<int>(numbers.size()) == wanted ||
                                          (shape == ValueShape::Color && numbers.size() == 3));
    if (fits) {
      // Alpha starts at 1 and is overwritten only by a fourth number, so the colour "1 0 0"
      // becomes 1, 0, 0, 1. Shapes with fewer components also leave with 1 in the last slot.
      value.f[3] = 1;
      for (size_t i = 0; i < numbers.size(); ++i) value.f[i] = numbers[i];
    }
    if (!fits) {
      // Indexed by the component count less one, so a numeric shape must have one to four
      // components; a new one outside that range needs its own text.
      static const char* expected[] = {"one number", "two numbers", "three numbers",
                                       "three or four numbers (r g b a)"};
      Error(key, "value must be " + std::string(expected[wanted - 1]) + ", not \"" +
                     std::string(text) + "\"");
      return false;
    }
    return true;
  }

  // Returns the index of the channel for this object path and property, adding it on first use.
  // Curves of different clips that drive the same property of the same object thus share one
  // channel.
  int ChannelFor(const std::string& path, const PropertyInfo& info) {
    for (size_t i = 0; i < out->channels.size(); ++i) {
      const Channel& c = out->channels[i];
      if (c.path == path && c.property == info.property) return static_cast<int>(i);
    }
    out->channels.push_back({path, info.property, info.shape});
    return static_cast<int>(out->channels.size() - 1);
  }

  // The interpolation named by a "mode" attribute: true for constant.
  bool ReadMode(pugi::xml_node n, bool fallback, bool& constant) {
    pugi::xml_attribute a = n.attribute("mode");
    if (!a) {
      constant = fallback;
      return true;
    }
    std::string_view m = a.value();
    if (m == "linear" || m == "constant") {
      constant = m == "constant";
      return true;
    }
    Error(n, "\"mode\" must be linear or constant, not \"" + std::string(m) + "\"");
    return false;
  }

  void ReadCurve(pugi::xml_node n, AnimationClip& clip, float& lastTime) {
    CheckAttributes(n, {"path", "property", "mode"});
    std::string property = n.attribute("property").value();
    const PropertyInfo* info = FindPropertyInfo(property);
    if (!info) {
      Error(n, property.empty() ? "<curve> needs a property"
                                : "unknown property \"" + property + "\"");
      return;
    }
    // The curve's mode is the default for its keys; a key with a mode of its own overrides it.
    bool curveConstant = false;
    if (!ReadMode(n, false, curveConstant)) return;
    Curve curve;
    curve.shape = info->shape;
    bool anyKey = false;
    for (pugi::xml_node k : n.children()) {
      if (k.type() != pugi::node_element) continue;
      if (std::string_view(k.name()) != "key") {
        Error(k, "unknown element <" + std::string(k.name()) + "> in <curve>");
        continue;
      }
      // Set before the key is checked, so that a curve whose keys all fail is not reported as
      // having none too.
      anyKey = true;
      CheckAttributes(k, {"time", "value", "mode"});
      CurveKey key;
      // Asked separately because NumberAttribute accepts an absent attribute and would quietly put
      // the key at 0.
      if (!k.attribute("time")) {
        Error(k, "<key> needs a time");
        continue;
      }
      if (!NumberAttribute(k, "time", 0, 0, key.time) ||
          !ReadMode(k, curveConstant, key.constant) || !ReadValue(k, info->shape, key.value))
        continue;
      // Compared with the last key kept, and equal times are refused too: times 0, 0.5, 0.5, 1
      // leave keys at 0, 0.5 and 1.
      if (!curve.keys.empty() && key.time <= curve.keys.back().time) {
        Error(k, "keys must come in rising time order");
        continue;
      }
      curve.keys.push_back(key);
    }
    if (curve.keys.empty()) {
      // A curve whose keys were all broken has been reported already.
      if (!anyKey) Error(n, "<curve> needs at least one key");
      return;
    }
    // Keys rise in time, so the last one is the latest.
    lastTime = std::max(lastTime, curve.keys.back().time);
    // Asked for only once the curve is sure to be kept, so that a refused curve adds no channel.
    curve.channel = ChannelFor(n.attribute("path").value(), *info);
    clip.curves.push_back(std::move(curve));
  }

  void ReadEvent(pugi::xml_node n, AnimationClip& clip, float& lastTime) {
    CheckAttributes(n, {"time", "call", "cue", "int", "float", "string"});
    ClipEvent e;
    if (!n.attribute("time")) {
      Error(n, "<event> needs a time");
      return;
    }
    if (!NumberAttribute(n, "time", 0, 0, e.time)) return;
    e.call = n.attribute("call").value();
    e.cue = n.attribute("cue").value();
    // Equal when both are absent or both are given, so exactly one of the two passes.
    if (e.call.empty() == e.cue.empty()) {
      Error(n, "<event> needs either a call or a cue");
      return;
    }
    if (!ReadArgument(n, e.arg)) return;
    // Index 0 is the variant's empty alternative, meaning no argument was given.
    if (!e.cue.empty() && e.arg.index() != 0) {
      Error(n, "a cue takes no argument; the scene's binding gives it one");
      return;
    }
    // Reached only by an accepted event, so a refused one cannot lengthen the clip.
    lastTime = std::max(lastTime, e.time);
    clip.events.push_back(std::move(e));
  }

  // Broken curves and events are dropped one by one and the clip is kept; only a missing or
  // repeated name loses the whole clip.
  void ReadClip(pugi::xml_node n) {
    CheckAttributes(n, {"name", "length", "loop"});
    AnimationClip clip;
    if (!NameAttribute(n, clip.name)) return;
    if (out->FindClip(clip.name) >= 0) {
      Error(n, "clip \"" + clip.name + "\" is declared twice");
      return;
    }
    bool hasLength = static_cast<bool>(n.attribute("length"));
    float length = 0;
    // A malformed or negative length is treated as absent, so the clip gets its length from its
    // contents.
    if (!NumberAttribute(n, "length", 0, 0, length)) hasLength = false;
    if (!BoolAttribute(n, "loop", false, clip.loop)) clip.loop = false;
    float lastTime = 0;
    for (pugi::xml_node c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string_view tag = c.name();
      if (tag == "curve")
        ReadCurve(c, clip, lastTime);
      else if (tag == "event")
        ReadEvent(c, clip, lastTime);
      else
        Error(c, "unknown element <" + std::string(tag) + "> in <clip>");
    }
    // Without a length the clip ends at its latest key or event: keys up to 0.5 and an event at
    // 0.8 give 0.8.
    clip.length = hasLength ? length : lastTime;
    // Reported only; the late keys and events stay in the clip.
    if (hasLength && lastTime > length) {
      Error(n, "clip \"" + clip.name + "\" has keys or events after its length " +
                   FormatNumber(length));
    }
    // Events may be written in any order. The stable sort keeps those with equal times in document
    // order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    out->clips.push_back(std::move(clip));
  }

  void ReadState(pugi::xml_node n, Layer& layer) {
    CheckAttributes(n, {"name", "clip", "speed"});
    State s;
    if (!NameAttribute(n, s.name)) return;
    // Reserved because from="*" in a transition means any state.
    if (s.name == "*") {
      Error(n, "\"*\" stands for any state and cannot name one");
      return;
    }
    if (layer.FindState(s.name) >= 0) {
      Error(n, "state \"" + s.name + "\" is declared twice in layer \"" + layer.name + "\"");
      return;
    }
    // A state may leave out its clip and then keeps the default index, but naming an unknown clip
    // refuses the state.
    if (pugi::xml_attribute clip = n.attribute("clip")) {
      s.clip = out->FindClip(clip.value());
      if (s.clip < 0) {
        Error(n, "state \"" + s.name + "\" names no clip: \"" + clip.value() + "\"");
        return;
      }
    }
    if (!NumberAttribute(n, "speed", 1, 0, s.speed)) return;
    layer.states.push_back(std::move(s));
  }

  // Turns the words of "when" into conditions: "open !busy" requires open to be true and busy to
  // be false. An absent attribute gives an empty list and still succeeds; ReadTransition decides
  // whether that is allowed.
  bool ReadConditions(pugi::xml_node n, std::vector<Condition>& conditions) {
    for (const std::string& word : Words(n.attribute("when").value())) {
      bool negated = word.front() == '!';
      std::string name = negated ? word.substr(1) : word;
      int p = out->FindParameter(name);
      if (p < 0) {
        Error(n, "no parameter \"" + name + "\"");
        return false;
      }
      Condition c;
      c.parameter = p;
      if (out->parameters[p].kind == ParameterKind::Trigger) {
        if (negated) {
          Error(n, "trigger \"" + name + "\" cannot be negated");
          return false;
        }
        c.kind = Condition::Kind::Trigger;
      } else {
        c.kind = negated ? Condition::Kind::IsFalse : Condition::Kind::IsTrue;
      }
      conditions.push_back(c);
    }
    return true;
  }

  void ReadTransition(pugi::xml_node n, Layer& layer) {
    CheckAttributes(n, {"from", "to", "when", "exitTime", "duration", "toSelf"});
    Transition t;
    std::string from = n.attribute("from").value();
    std::string to = n.attribute("to").value();
    if (from.empty() || to.empty()) {
      Error(n, "<transition> needs from and to");
      return;
    }
    // "*" skips the lookup and leaves t.from at its initial value, which has to be
    // Transition::anyState for the tests below to work.
    if (from != "*") {
      t.from = layer.FindState(from);
      if (t.from < 0) {
        Error(n, "no state \"" + from + "\" in layer \"" + layer.name + "\"");
        return;
      }
    }
    // "*" is no target: no state can bear that name, so the lookup fails and is reported.
    t.to = layer.FindState(to);
    if (t.to < 0) {
      Error(n, "no state \"" + to + "\" in layer \"" + layer.name + "\"");
      return;
    }
    if (!ReadConditions(n, t.conditions)) return;
    // Stored only when the attribute is there, so that the test below can tell a transition
    // without an exit time.
    if (n.attribute("exitTime")) {
      float exit = 0;
      if (!NumberAttribute(n, "exitTime", 0, 0, exit)) return;
      t.exitTime = exit;
    }
    if (!NumberAttribute(n, "duration", 0, 0, t.duration)) return;
    if (!BoolAttribute(n, "toSelf", false, t.toSelf)) return;
    // From a named state, a condition or an exit time is enough. From any state an exit time alone
    // is refused: from="*" with exitTime="0.9" and no "when" is an error.
    if (t.from == Transition::anyState ? t.conditions.empty()
                                       : t.conditions.empty() && !t.exitTime) {
      Error(n, t.from == Transition::anyState ? "a transition from any state needs a condition"
                                              : "a transition needs a condition or an exit time");
      return;
    }
    // The index the transition gets when it is appended below; nothing may be appended in between.
    // The lists hold these indices in document order.
    int index = static_cast<int>(layer.transitions.size());
    if (t.from == Transition::anyState)
      layer.anyStateTransitions.push_back(index);
    else
      layer.states[t.from].transitions.push_back(index);
    layer.transitions.push_back(std::move(t));
  }

  void ReadLayer(pugi::xml_node n) {
    CheckAttributes(n, {"name", "weight", "default"});
    Layer layer;
    if (!NameAttribute(n, layer.name)) return;
    if (out->FindLayer(layer.name) >= 0) {
      Error(n, "layer \"" + layer.name + "\" is declared twice");
      return;
    }
    // A refused number may already have been written to weight, so it is set back to 1. Together
    // with the check below this keeps the weight from 0 to 1: both -0.2 and 1.5 are reported and
    // become 1.
    if (!NumberAttribute(n, "weight", 1, 0, layer.weight)) layer.weight = 1;
    if (layer.weight > 1) {
      Error(n, "\"weight\" must not be above 1");
      layer.weight = 1;
    }
    // States first, so that a transition may name a state written after it; the second loop passes
    // over them.
    for (pugi::xml_node c : n.children("state")) ReadState(c, layer);
    for (pugi::xml_node c : n.children()) {
      if (c.type() != pugi::node_element) continue;
      std::string_view tag = c.name();
      if (tag == "transition")
        ReadTransition(c, layer);
      else if (tag != "state")
        Error(c, "unknown element <" + std::string(tag) + "> in <layer>");
    }
    // Looked up after the states are read. An unknown name is reported, and the layer is kept with
    // its initial default.
    if (pugi::xml_attribute d = n.attribute("default")) {
      int s = layer.FindState(d.value());
      if (s < 0)
        Error(n, "default state \"" + std::string(d.value()) + "\" is not a state of layer \"" +
                     layer.name + "\"");
      else
        layer.defaultState = s;
    }
    out->layers.push_back(std::move(layer));
  }

  // Views of the caller's buffers, which must outlive the parser; the controller gets its own copy
  // of the source name.
  std::string_view text;
  std::string_view source;
  TextLines lines;
  // Moved into the result at the end of Run, so a Parser serves for one document.
  std::vector<std::string> errors;
  // Null until Run has accepted the root element; the Read methods use it without checking.
  AnimatorController* out = nullptr;
};

}  // namespace

ControllerParse ParseAnimatorController(std::string_view text, std::string_view source) {
  return Parser(text, source).Run();
}

}  // namespace engine
