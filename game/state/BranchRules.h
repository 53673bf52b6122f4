#pragma once

#include <string>
#include <string_view>

namespace game {

// The fixed branch rules of the next-scene choice, shared by the game state and the tools that
// follow a story's branches.

// A scene whose stored value is "Check" goes on by what was chosen in an earlier scene.
struct CheckRule {
  std::string_view scene;
  std::string_view earlierScene;
  std::string_view earlierChoice;
  int ifChosen;
  int otherwise;
};

inline constexpr CheckRule kCheckRules[] = {
    {"scene_77", "scene_69", "70b", 1, 2},    {"scene_85", "scene_69", "70b", 6, 5},
    {"scene_93", "scene_69", "70b", 5, 4},    {"scene_115", "scene_112", "113a", 1, 2},
    {"scene_121", "scene_112", "113a", 2, 3}, {"scene_123", "scene_112", "113a", 5, 6},
};

// Chapters that start at their second scene when an earlier scene chose so.
struct StartRule {
  std::string_view chapter;
  std::string_view earlierScene;
  std::string_view earlierChoice;
};

inline constexpr StartRule kStartRules[] = {
    {"5", "scene_19", "19b"},  {"8", "scene_40", "41b"},  {"12", "scene_69", "70b"},
    {"14", "scene_69", "70b"}, {"16", "scene_69", "70b"}, {"18", "scene_107", "108b"},
};

// Chapter indices at which the start rule is asked at all.
inline constexpr int kStartRuleChapterIndices[] = {4, 7, 11, 13, 15, 17};

inline bool ChoiceMatches(const StartRule& rule, const std::string& stored) {
  if (stored == rule.earlierChoice) return true;
  // Older versions compared chapter 18's branch with a leading blank; such a value still counts.
  return rule.chapter == "18" && stored == " 108b";
}

}  // namespace game
