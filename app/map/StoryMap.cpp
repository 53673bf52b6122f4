/*
 * Works out the boxes and arrows of a story's map from its chapters, scenes and stored next-scene
 * values. MapBuilder goes over the book twice: the constructor notes for each story scene what it
 * may store and what stores it, then Build adds the boxes and arrows chapter by chapter. The first
 * pass has to cover the whole book, because start rules and Check rules ask what an earlier scene
 * stored, possibly in another chapter. Arrows go through Edge, which merges those of one kind
 * between the same two boxes.
 */
#include "app/map/StoryMap.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <tuple>

#include "app/checker/Branches.h"
#include "game/state/BranchRules.h"
#include "game/story/Choices.h"

namespace game::map {
namespace {

constexpr const char* kNextScene = "NextScene";
constexpr const char* kCheck = "Check";
constexpr const char* kAlways = "always";

// Chapters in these two states get no heading, boxes or arrows, and their scenes do not count as
// known targets.
bool IsStoryChapter(const StoryChapter& chapter) {
  return chapter.state != ChapterStatus::End && chapter.state != ChapterStatus::Promotion;
}

// Boxes and arrows both take the heading's id from here; the two must agree, or the arrow finds no
// box when it is drawn.
std::string ChapterId(const StoryChapter& chapter) { return "chapter_" + chapter.name; }

// For each value a scene may store as its next scene, what stores it: the answers (by their
// text) or "always" for a line every reading passes.
using Exits = std::map<std::string, std::vector<std::string>>;

// Only the first parameter of a NextScene action counts, and an action without one stores nothing.
// A label is kept once per value, so an answer that stores the same scene in its own actions and
// again in its response is named once.
void Note(Exits& exits, const std::vector<ActionStory>& actions, const std::string& label) {
  for (const ActionStory& action : actions) {
    if (action.function != kNextScene || action.listParameter.empty()) continue;
    std::vector<std::string>& labels = exits[action.listParameter.front()];
    if (std::find(labels.begin(), labels.end(), label) == labels.end()) labels.push_back(label);
  }
}

void NoteLines(Exits& exits, const std::vector<Line>& lines, const std::string& label) {
  for (const Line& line : lines) Note(exits, line.actions, label);
}

// Falls back to `tex` when `textAnswer` is empty. The quotes set an answer apart from the plain
// word "always".
std::string AnswerLabel(const Answer& answer) {
  const std::string& text = answer.textAnswer.empty() ? answer.tex : answer.textAnswer;
  return "\"" + text + "\"";
}

// Lines and the question of a choice are passed whichever answer is given, so they count as
// "always". What an answer stores, itself or in the response lines it leads to, goes under that
// answer's text. Other kinds of item add nothing.
Exits ExitsOf(const StoryScene& scene) {
  Exits exits;
  for (const auto& item : scene.listStoryItems) {
    if (const auto* lines = dynamic_cast<const StoryLine*>(item.get())) {
      NoteLines(exits, lines->listLines, kAlways);
      continue;
    }
    const auto* choices = dynamic_cast<const Choices*>(item.get());
    if (choices == nullptr) continue;
    if (choices->question) Note(exits, choices->question->actions, kAlways);
    for (const Answer& answer : choices->listAnswers) {
      const std::string label = AnswerLabel(answer);
      Note(exits, answer.actions, label);
      // A negative idResponse would turn into a huge index here, hence the sign test on the
      // original value. An id outside the list means the answer has no response lines to look
      // through.
      const auto id = static_cast<std::size_t>(answer.idResponse);
      if (answer.idResponse >= 0 && id < choices->listResponses.size()) {
        NoteLines(exits, choices->listResponses[id].listLines, label);
      }
    }
  }
  return exits;
}

// Looks at the first item alone: a scene that opens with another kind of item, or with an empty
// list of lines, gets a box without text even if lines follow later.
std::string FirstLine(const StoryScene& scene) {
  if (scene.listStoryItems.empty()) return "";
  const StoryItem* first = scene.listStoryItems.front().get();
  if (const auto* lines = dynamic_cast<const StoryLine*>(first)) {
    return lines->listLines.empty() ? "" : lines->listLines.front().textLine;
  }
  if (const auto* choices = dynamic_cast<const Choices*>(first)) {
    return choices->question ? choices->question->textLine : "";
  }
  return "";
}

std::string Join(const std::vector<std::string>& labels) {
  std::string joined;
  for (const std::string& label : labels) joined += (joined.empty() ? "" : " / ") + label;
  return joined;
}

// Good for one Build, which moves the finished map out. It keeps a reference to the book, so the
// book has to outlive it.
class MapBuilder {
 public:
  MapBuilder(const StoryBook& book, const std::vector<std::string>& missing)
      : book(book), missing(missing.begin(), missing.end()) {
    for (const StoryChapter& chapter : book.listChapter) {
      if (!IsStoryChapter(chapter)) continue;
      for (const StoryScene& scene : chapter.listStoryScene) {
        allScenes.insert(scene.nameScene);
        // `this->` picks the set; the bare name is the constructor's vector. A missing scene is
        // entered in `allScenes` but in neither `branches` nor `exits`, so arrows to it are not
        // marked as broken, while it has no exits of its own.
        if (this->missing.contains(scene.nameScene)) continue;
        branches[scene.nameScene] = checker::BranchesOf(scene);
        exits[scene.nameScene] = ExitsOf(scene);
      }
    }
  }

  StoryMap Build() {
    // `c` counts all the book's chapters, skipped ones included, because start rules and the
    // chapter field of a box use the index in the book.
    for (std::size_t c = 0; c < book.listChapter.size(); ++c) {
      if (IsStoryChapter(book.listChapter[c])) AddChapter(c);
    }
    MapNode end;
    end.kind = MapNode::Kind::End;
    end.id = "end";
    end.title = "The end";
    map.nodes.push_back(end);
    return std::move(map);
  }

 private:
  // Where the story goes when the chapter at that index ends: the next story chapter's
  // heading, or the end.
  std::string AfterChapter(std::size_t c) const {
    // Looks no further than the very next chapter: when that one is not a story chapter, the arrow
    // goes to the end.
    const auto& chapters = book.listChapter;
    if (c + 1 < chapters.size() && IsStoryChapter(chapters[c + 1])) {
      return ChapterId(chapters[c + 1]);
    }
    return "end";
  }

  // Boxes come before arrows: AddStart marks a scene's box afterwards and needs it to be there.
  // The heading goes first, followed by the scenes in order without gaps.
  void AddChapter(std::size_t c) {
    const StoryChapter& chapter = book.listChapter[c];
    const auto& scenes = chapter.listStoryScene;
    ++map.chapters;
    MapNode heading;
    heading.kind = MapNode::Kind::Chapter;
    heading.id = ChapterId(chapter);
    heading.title = "Chapter " + chapter.name;
    heading.text = GlobalEnum::GetEnumName(chapter.state);
    heading.chapter = static_cast<int>(c);
    map.nodes.push_back(heading);

    // Holds a flag per scene, in the order of the chapter's scenes, and is given the branches of
    // the whole book.
    const std::vector<bool> reached = checker::ReachableScenes(book, c, branches);
    for (std::size_t s = 0; s < scenes.size(); ++s) {
      MapNode node;
      node.id = scenes[s].nameScene;
      node.title = scenes[s].nameScene;
      node.text = FirstLine(scenes[s]);
      node.chapter = static_cast<int>(c);
      node.missingFile = missing.contains(node.id);
      node.unreachable = !reached[s];
      node.checkScene = HasCheck(node.id);
      map.missingFiles += node.missingFile ? 1 : 0;
      map.unreachable += node.unreachable ? 1 : 0;
      ++map.scenes;
      map.nodes.push_back(node);
    }
    // The index of the chapter's first scene box. In a first chapter with 3 scenes there are 4
    // boxes by now, and 4 - 3 = 1, just after the heading at 0.
    AddStart(c, map.nodes.size() - scenes.size());
    for (std::size_t s = 0; s < scenes.size(); ++s) AddExits(c, static_cast<int>(s));
  }

  // The heading leads to the first scene, or, by a start rule, to the second.
  void AddStart(std::size_t c, std::size_t firstNode) {
    const StoryChapter& chapter = book.listChapter[c];
    const auto& scenes = chapter.listStoryScene;
    const std::string heading = ChapterId(chapter);
    if (scenes.empty()) {
      Edge(MapEdge::Kind::Chapter, heading, AfterChapter(c), "");
      return;
    }
    // A chapter has to pass two tests: its index must be in this list, and below its name must be
    // the one the rule is for.
    const bool asksStartRule =
        std::find(std::begin(kStartRuleChapterIndices), std::end(kStartRuleChapterIndices),
                  static_cast<int>(c)) != std::end(kStartRuleChapterIndices);
    bool variant = false;
    for (const StartRule& rule : kStartRules) {
      if (!asksStartRule || rule.chapter != chapter.name || scenes.size() < 2) continue;
      const auto earlier = exits.find(std::string(rule.earlierScene));
      if (earlier == exits.end()) continue;
      // Each stored value that matches adds its condition to the same arrow, so with two matches
      // the label reads "… chose A / … chose B".
      for (const auto& [value, labels] : earlier->second) {
        if (!ChoiceMatches(rule, value)) continue;
        variant = true;
        Edge(MapEdge::Kind::Rule, heading, scenes[1].nameScene,
             std::string(rule.earlierScene) + " chose " + value);
      }
    }
    // The box after the chapter's first scene. `variant` is set only where the chapter has at
    // least two scenes, so it exists.
    if (variant) map.nodes[firstNode + 1].variantStart = true;
    Edge(MapEdge::Kind::Order, heading, scenes[0].nameScene, variant ? "otherwise" : "");
  }

  // The scene at that index, or, past the chapter's last one, the next chapter's heading.
  std::string SceneOrAfter(std::size_t c, int index) const {
    // Also takes an index just past the end: with 3 scenes, 2 gives the last scene and 3 leads on
    // to what follows the chapter. A negative index does the same as 3.
    const auto& scenes = book.listChapter[c].listStoryScene;
    if (index >= 0 && static_cast<std::size_t>(index) < scenes.size()) {
      return scenes[static_cast<std::size_t>(index)].nameScene;
    }
    return AfterChapter(c);
  }

  void AddExits(std::size_t c, int s) {
    const auto& scenes = book.listChapter[c].listStoryScene;
    const std::string& name = scenes[static_cast<std::size_t>(s)].nameScene;
    const std::string next = SceneOrAfter(c, s + 1);
    // The kind is read off the target's id: headings begin with "chapter_" and the end is "end",
    // so a target that begins with "scene" lies in this chapter. A scene named otherwise would get
    // the look of a chapter change.
    const MapEdge::Kind onward =
        next.starts_with("scene") ? MapEdge::Kind::Order : MapEdge::Kind::Chapter;
    const auto own = exits.find(name);
    if (own == exits.end()) {  // no file: the game goes straight on
      Edge(onward, name, next, "");
      return;
    }
    // A scene that stores a next scene on every reading has no plain way on. The lookup with at()
    // cannot fail, since the constructor fills `branches` and `exits` for the same names.
    if (!branches.at(name).alwaysSets)
      Edge(onward, name, next, own->second.empty() ? "" : "otherwise");
    for (const auto& [value, labels] : own->second) {
      if (value == kCheck) {
        AddCheckRule(c, s, Join(labels));
        continue;
      }
      // Values are stored without the prefix: "12b" means "scene_12b". Only this chapter's scenes
      // are searched at first.
      const std::string targetName = "scene_" + value;
      const auto target = std::find_if(scenes.begin(), scenes.end(), [&](const StoryScene& scene) {
        return scene.nameScene == targetName;
      });
      if (target != scenes.end()) {
        Edge(MapEdge::Kind::Branch, name, target->nameScene, Join(labels));
        continue;
      }
      // A target outside the chapter ends it; the next chapter's start rule may pick it up.
      const bool named = allScenes.contains("scene_" + value);
      // The arrow goes to where the chapter leads, and its label names the scene that was stored.
      // If no story chapter has that scene, the label says so and the arrow is broken.
      Edge(MapEdge::Kind::Branch, name, AfterChapter(c),
           Join(labels) + " → scene_" + value + (named ? "" : " (no such scene)"), !named);
    }
  }

  // A Check scene goes on by what one fixed earlier scene stored. That can give up to three
  // arrows: nothing stored, the rule's choice stored, or another value stored.
  void AddCheckRule(std::size_t c, int s, const std::string& labels) {
    const std::string& name =
        book.listChapter[c].listStoryScene[static_cast<std::size_t>(s)].nameScene;
    const auto rule = std::find_if(std::begin(kCheckRules), std::end(kCheckRules),
                                   [&](const CheckRule& r) { return r.scene == name; });
    if (rule == std::end(kCheckRules)) {
      Edge(MapEdge::Kind::Rule, name, SceneOrAfter(c, s + 1), labels + " (no rule for this scene)");
      return;
    }
    const std::string earlierName(rule->earlierScene);
    const std::string choice(rule->earlierChoice);
    const auto earlier = exits.find(earlierName);
    // False as well when the earlier scene has no known exits, for example because its file is
    // missing. Then "stored nothing" is the one arrow drawn.
    const bool alwaysSets = earlier != exits.end() && branches.at(earlierName).alwaysSets;
    if (!alwaysSets) {
      Edge(MapEdge::Kind::Rule, name, SceneOrAfter(c, s + 1), earlierName + " stored nothing");
    }
    if (earlier == exits.end()) return;
    bool chosen = false;
    bool other = false;
    // Only the stored values matter here, not the answers behind them. A rule for "A" with stored
    // values "A" and "B" sets both flags and gives both arrows.
    for (const auto& [value, unused] : earlier->second) {
      (value == choice ? chosen : other) = true;
    }
    // `ifChosen` and `otherwise` are scene indices within the Check scene's own chapter. If both
    // lead to the same box, Edge joins the two conditions into one label.
    if (chosen)
      Edge(MapEdge::Kind::Rule, name, SceneOrAfter(c, rule->ifChosen),
           earlierName + " chose " + choice);
    if (other) {
      Edge(MapEdge::Kind::Rule, name, SceneOrAfter(c, rule->otherwise),
           earlierName + " chose another");
    }
  }

  bool HasCheck(const std::string& name) const {
    const auto own = exits.find(name);
    return own != exits.end() && own->second.contains(kCheck);
  }

  // One arrow per pair of boxes and kind; the labels of several ways there are joined.
  void Edge(MapEdge::Kind kind, const std::string& from, const std::string& to,
            const std::string& label, bool broken = false) {
    // The index noted is the place the push_back below will fill, so nothing may be added to
    // map.edges in between. It is an index and not a pointer because the vector moves its arrows
    // as it grows. A merged arrow stays broken once one of its ways is.
    const auto [found, added] = edgeIndex.try_emplace({kind, from, to}, map.edges.size());
    if (!added) {
      MapEdge& edge = map.edges[found->second];
      if (!label.empty()) edge.label += (edge.label.empty() ? "" : " / ") + label;
      edge.broken = edge.broken || broken;
      return;
    }
    map.edges.push_back({kind, from, to, label, broken});
  }

  const StoryBook& book;
  const std::set<std::string> missing;
  std::set<std::string> allScenes;
  // `branches` and `exits` have the same keys: the story scenes whose file is not missing.
  checker::BranchMap branches;
  std::map<std::string, Exits> exits;
  std::map<std::tuple<MapEdge::Kind, std::string, std::string>, std::size_t> edgeIndex;
  StoryMap map;
};

}  // namespace

StoryMap BuildStoryMap(const StoryBook& book, const std::vector<std::string>& missing) {
  return MapBuilder(book, missing).Build();
}

}  // namespace game::map
