#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/story/StoryBook.h"

namespace game::checker {

// Where a scene can lead, as its "NextScene" actions say.
struct SceneBranches {
  std::set<std::string> targets;  // the values it may store ("70b", "Check")
  bool alwaysSets = false;        // every way through the scene stores one
};

SceneBranches BranchesOf(const StoryScene& scene);

// Scene name to its branches, for the scenes of one language; a scene without a file leads on
// to the next one.
using BranchMap = std::map<std::string, SceneBranches>;

// For each scene of the chapter at that index of the book, whether a player can reach it from
// the chapter's start: by the start rule, by going on to the next scene, by a stored branch
// target and by the fixed "Check" rules.
std::vector<bool> ReachableScenes(const StoryBook& book, std::size_t chapterIndex,
                                  const BranchMap& branches);

}  // namespace game::checker
