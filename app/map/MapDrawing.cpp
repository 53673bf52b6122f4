/*
 * Turns a StoryMap into SVG text by building a Graphviz graph in memory, letting dot lay it out
 * and rendering it into a buffer. Default attributes are declared on the root graph first, then
 * boxes are added inside a cluster per chapter, then arrows between boxes looked up by id.
 * StyleNode and StyleEdge set just what differs from the defaults. Layout, rendering, freeing the
 * layout and closing the graph have to follow in that order. The Graphviz context and the last
 * error message are shared by the whole process, so two maps must not be drawn at the same time.
 */
#include "app/map/MapDrawing.h"

#include <graphviz/cgraph.h>
#include <graphviz/gvc.h>

#include <map>
#include <memory>

namespace game::map {
namespace {

// Limits for Wrapped: a scene's first line gets up to three rows in its box, an arrow's label two.
constexpr std::size_t kRowLetters = 34;
constexpr std::size_t kTextRows = 3;
constexpr std::size_t kLabelRows = 2;

const char* const kFont = "DejaVu Sans";
const char* const kRed = "#d32f2f";

// Graphviz reads a backslash in a label as the start of an escape.
std::string Escaped(const std::string& text) {
  // Line breaks become spaces, since the rows are set by the callers. The text "a\b" comes out
  // with its backslash doubled, which Graphviz shows as a single one.
  std::string escaped;
  for (char c : text) {
    if (c == '\\') escaped += '\\';
    if (c == '\n' || c == '\r') {
      escaped += ' ';
      continue;
    }
    escaped += c;
  }
  return escaped;
}

// Counts UTF-8 characters, not bytes: a byte of the form 10xxxxxx continues a character and is
// skipped. "é" takes two bytes and counts as 1, so accented text is not broken too early.
std::size_t Letters(const std::string& text) {
  std::size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Words broken into rows of about kRowLetters letters, at most `rows` of them; what does not fit
// ends in an ellipsis. Rows are joined by Graphviz's centred line break.
std::string Wrapped(const std::string& text, std::size_t rows) {
  // Starts with one empty row, so that lines.back() is valid for the first word and an empty text
  // gives an empty result.
  std::vector<std::string> lines(1);
  std::size_t start = 0;
  bool cut = false;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    std::string& line = lines.back();
    // The 1 is the space between. A row of 29 letters takes a word of 4 (29 + 1 + 4 = 34) but not
    // one of 5. A word longer than a row is not split: it gets a row to itself and sticks out.
    if (line.empty() || Letters(line) + 1 + Letters(word) <= kRowLetters) {
      line += (line.empty() ? "" : " ") + word;
      continue;
    }
    // The word at hand needs a new row and there is none left, so it and the rest of the text are
    // dropped.
    if (lines.size() == rows) {
      cut = true;
      break;
    }
    lines.push_back(word);
  }
  std::string wrapped;
  // Rows are escaped one by one before they are joined. Escaping the joined text would double the
  // backslash of the break and show it as letters.
  for (const std::string& line : lines) wrapped += (wrapped.empty() ? "" : "\\n") + Escaped(line);
  return cut ? wrapped + " …" : wrapped;
}

// agsafeset declares the attribute, with an empty default, when the graph does not know it yet;
// that is how "class" or "penwidth" can be set without a default of their own. The casts are there
// because cgraph's functions take char*.
void Set(void* object, const char* name, const std::string& value) {
  agsafeset(object, const_cast<char*>(name), const_cast<char*>(value.c_str()),
            const_cast<char*>(""));
}

// A missing file ends the label early, so such a box does not say in words that it is unreachable
// as well; its class from NodeClass still does. The other remarks add up, a row each.
std::string NodeLabel(const MapNode& node, const MapLook& look) {
  std::string label = Escaped(node.title);
  if (node.kind == MapNode::Kind::Chapter) return label + "\\n" + Escaped(node.text);
  if (node.kind == MapNode::Kind::End) return label;
  if (node.missingFile) return label + "\\nno file in " + Escaped(look.language);
  if (!node.text.empty()) label += "\\n" + Wrapped(node.text, kTextRows);
  if (node.unreachable) label += "\\n(cannot be reached)";
  if (node.checkScene) label += "\\n(goes on by a Check rule)";
  if (node.variantStart) label += "\\n(a variant start)";
  return label;
}

// Scene classes add up: a scene without a file that nothing leads to becomes "scene missing
// unreachable".
std::string NodeClass(const MapNode& node) {
  switch (node.kind) {
    case MapNode::Kind::Chapter:
      return "chapter";
    case MapNode::Kind::End:
      return "end";
    case MapNode::Kind::Scene:
      break;
  }
  std::string classes = "scene";
  if (node.missingFile) classes += " missing";
  if (node.unreachable) classes += " unreachable";
  if (node.checkScene) classes += " check";
  if (node.variantStart) classes += " variant";
  return classes;
}

// For a scene the order matters, as a later Set replaces an earlier one: an unreachable variant
// start loses its blue fill to the red one. The double border of a Check scene is a separate
// attribute and stays.
void StyleNode(Agnode_t* n, const MapNode& node, const MapLook& look) {
  Set(n, "label", NodeLabel(node, look));
  Set(n, "class", NodeClass(node));
  switch (node.kind) {
    case MapNode::Kind::Chapter:
      Set(n, "style", "filled,bold");
      Set(n, "fillcolor", "#f3d2c1");
      Set(n, "fontsize", "13");
      return;
    case MapNode::Kind::End:
      Set(n, "style", "filled,bold");
      Set(n, "fillcolor", "#e8d5f0");
      Set(n, "fontsize", "13");
      return;
    case MapNode::Kind::Scene:
      break;
  }
  if (node.checkScene) Set(n, "peripheries", "2");
  if (node.variantStart) Set(n, "fillcolor", "#e3f2fd");
  if (node.missingFile || node.unreachable) {
    Set(n, "color", kRed);
    Set(n, "fontcolor", kRed);
    Set(n, "fillcolor", "#ffebee");
    Set(n, "penwidth", "2");
    if (node.missingFile) Set(n, "style", "rounded,filled,dashed");
  }
}

void StyleEdge(Agedge_t* e, const MapEdge& edge) {
  // Needs an entry for each edge kind: at() throws on a kind that is not in the table.
  static const std::map<MapEdge::Kind, std::pair<const char*, const char*>> kLooks = {
      {MapEdge::Kind::Order, {"order", "#9e8a7e"}},
      {MapEdge::Kind::Branch, {"branch", "#c2185b"}},
      {MapEdge::Kind::Rule, {"rule", "#6a1b9a"}},
      {MapEdge::Kind::Chapter, {"chapter", "#5d4037"}},
  };
  const auto& [name, colour] = kLooks.at(edge.kind);
  // Red replaces the colour of the kind, but the class keeps both, as in "branch broken".
  const std::string shown = edge.broken ? kRed : colour;
  Set(e, "class", std::string(name) + (edge.broken ? " broken" : ""));
  Set(e, "color", shown);
  Set(e, "fontcolor", shown);
  if (!edge.label.empty()) Set(e, "label", Wrapped(edge.label, kLabelRows));
  if (edge.kind == MapEdge::Kind::Rule) Set(e, "style", "dashed");
  if (edge.kind == MapEdge::Kind::Chapter) Set(e, "penwidth", "1.6");
}

// Graphviz hands its error messages to one process-wide hook without any context of ours, so
// the last one is kept here to say what failed.
std::string lastGraphvizMessage;
// Each call replaces the message before it. Trailing newlines go because the text is put at the
// end of a one-line error.
int KeepGraphvizMessage(char* message) {
  lastGraphvizMessage = message != nullptr ? message : "";
  while (!lastGraphvizMessage.empty() && lastGraphvizMessage.back() == '\n') {
    lastGraphvizMessage.pop_back();
  }
  return 0;
}

// One Graphviz context serves every map of the process and is never freed: its plugins keep
// state of their own across contexts (the text layout remembers the last font by a pointer
// into the context's memory), so a second context after a freed one reads freed memory.
GVC_t* GraphvizContext() {
  static GVC_t* const context = gvContext();
  return context;
}

struct GraphDeleter {
  void operator()(Agraph_t* graph) const { agclose(graph); }
};

}  // namespace

std::optional<std::string> DrawMap(const StoryMap& map, const MapLook& look, std::string& error) {
  // Checked before Graphviz is touched. The limits are inclusive: 2500 boxes are laid out, 2501
  // are refused.
  const auto boxes = static_cast<int>(map.nodes.size());
  const auto arrows = static_cast<int>(map.edges.size());
  if (boxes > kMostMapBoxes || arrows > kMostMapArrows) {
    error = "the story has " + std::to_string(boxes) + " boxes and " + std::to_string(arrows) +
            " arrows, more than a map lays out in reasonable time (at most " +
            std::to_string(kMostMapBoxes) + " and " + std::to_string(kMostMapArrows) + ")";
    return std::nullopt;
  }

  // Set before the first graph is opened: errors go to the hook, and warnings, being below AGERR,
  // are not reported.
  agseterr(AGERR);
  agseterrf(KeepGraphvizMessage);
  GVC_t* gvc = GraphvizContext();
  // Agdirected is not strict, so two boxes may have several arrows between them. The unique_ptr
  // closes the graph on each way out of the function.
  std::unique_ptr<Agraph_t, GraphDeleter> graph(
      agopen(const_cast<char*>("story"), Agdirected, nullptr));
  Agraph_t* g = graph.get();
  const auto defaults = [&](int kind, const char* name, const char* value) {
    agattr(g, kind, const_cast<char*>(name), const_cast<char*>(value));
  };
  defaults(AGRAPH, "rankdir", "TB");
  defaults(AGRAPH, "nodesep", "0.25");
  defaults(AGRAPH, "ranksep", "0.35");
  defaults(AGRAPH, "fontname", kFont);
  defaults(AGRAPH, "bgcolor", "white");
  // Both attributes cap dot's work: nslimit the rounds spent on placing boxes, mclimit those spent
  // on reducing crossings. The picture gets less tidy in exchange for time.
  if (boxes > kLargeMapBoxes) {
    defaults(AGRAPH, "nslimit", "1");
    defaults(AGRAPH, "mclimit", "0.5");
  }
  defaults(AGNODE, "shape", "box");
  defaults(AGNODE, "style", "rounded,filled");
  defaults(AGNODE, "fillcolor", "#fff8f2");
  defaults(AGNODE, "color", "#8d6e63");
  defaults(AGNODE, "fontname", kFont);
  defaults(AGNODE, "fontsize", "10");
  defaults(AGEDGE, "fontname", kFont);
  defaults(AGEDGE, "fontsize", "9");
  defaults(AGEDGE, "arrowsize", "0.7");

  std::map<std::string, Agnode_t*> nodes;
  std::map<int, Agraph_t*> clusters;
  for (const MapNode& node : map.nodes) {
    Agraph_t* parent = g;
    if (node.chapter >= 0) {
      // A reference into the map, so the cluster created below is remembered for the chapter's
      // later boxes.
      Agraph_t*& cluster = clusters[node.chapter];
      if (cluster == nullptr) {
        // The prefix is needed: dot keeps a subgraph together as a group when its name starts with
        // "cluster".
        const std::string name = "cluster_" + std::to_string(node.chapter);
        cluster = agsubg(g, const_cast<char*>(name.c_str()), 1);
        Set(cluster, "style", "rounded");
        Set(cluster, "color", "#d7ccc8");
        Set(cluster, "label", "");
      }
      parent = cluster;
    }
    // The 1 asks for the box to be created. An id that is already in the graph gives back the same
    // box, which is then styled anew. A box made in a cluster belongs to the root graph too.
    Agnode_t* n = agnode(parent, const_cast<char*>(node.id.c_str()), 1);
    StyleNode(n, node, look);
    nodes[node.id] = n;
  }
  for (const MapEdge& edge : map.edges) {
    const auto from = nodes.find(edge.from);
    const auto to = nodes.find(edge.to);
    // An arrow to or from an id without a box is left out; agedge needs two real nodes.
    if (from == nodes.end() || to == nodes.end()) continue;
    // A name of its own, so that arrows of different kinds between two boxes stay apart.
    const std::string name = std::to_string(&edge - map.edges.data());
    StyleEdge(agedge(g, from->second, to->second, const_cast<char*>(name.c_str()), 1), edge);
  }

  // Emptied so that a message from building the graph, or from an earlier map, is not given as the
  // reason for a failure below.
  lastGraphvizMessage.clear();
  if (gvLayout(gvc, g, "dot") != 0) {
    error = "Graphviz could not lay the map out" +
            (lastGraphvizMessage.empty() ? "" : ": " + lastGraphvizMessage);
    return std::nullopt;
  }
  // Graphviz allocates this buffer. Its bytes are copied into `svg` by length before
  // gvFreeRenderData releases them, and the layout is freed while the graph is still open.
  char* data = nullptr;
  unsigned int length = 0;
  const int rendered = gvRenderData(gvc, g, "svg", &data, &length);
  std::optional<std::string> svg;
  if (rendered == 0 && data != nullptr) svg.emplace(data, length);
  gvFreeRenderData(data);
  gvFreeLayout(gvc, g);
  if (!svg) {
    error = "Graphviz could not draw the map as SVG" +
            (lastGraphvizMessage.empty() ? "" : ": " + lastGraphvizMessage);
  }
  return svg;
}

}  // namespace game::map
