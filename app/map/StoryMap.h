#pragma once

#include <string>
#include <vector>

#include "game/story/StoryBook.h"

namespace game::map {

// The shape of a story as its map draws it: one box per scene, grouped by chapter in book
// order, a heading per chapter and one for the end, and an arrow for every way the story can
// go on. It follows the game's own next-scene rules, so that what the map shows is what can
// be played.
struct MapNode {
  enum class Kind { Chapter, Scene, End };
  Kind kind = Kind::Scene;
  std::string id;     // the scene's name; "chapter_N" for a heading; "end"
  std::string title;  // scene name or "Chapter N"
  std::string text;   // the scene's first line, or the chapter's state
  int chapter = -1;   // index into the book's chapters; -1 for the end
  bool missingFile = false;
  bool unreachable = false;
  bool checkScene = false;    // goes on by a fixed rule over an earlier choice
  bool variantStart = false;  // a chapter's second scene that an earlier choice starts it at
};

struct MapEdge {
  enum class Kind {
    Order,    // on to the next scene when nothing else is stored
    Branch,   // a stored next scene
    Rule,     // a "Check" rule or a chapter's start rule
    Chapter,  // the chapter ends: on to the next chapter's heading
  };
  Kind kind = Kind::Order;
  std::string from;
  std::string to;
  std::string label;    // the answers (or "always") that store the branch; the rule's condition
  bool broken = false;  // a branch target that names no scene of the book
};

struct StoryMap {
  std::vector<MapNode> nodes;  // per chapter: its heading, then its scenes; the end last
  std::vector<MapEdge> edges;
  int chapters = 0;
  int scenes = 0;
  int missingFiles = 0;
  int unreachable = 0;
};

// Builds the map of a book whose scenes hold their items; `missing` names the scenes whose
// file could not be read.
StoryMap BuildStoryMap(const StoryBook& book, const std::vector<std::string>& missing);

}  // namespace game::map
