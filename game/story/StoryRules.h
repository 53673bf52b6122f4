#pragma once

#include "game/story/GlobalEnum.h"

namespace game {

struct StoryScene;

// What the story book's reading cursor asks of the game around it: the branch rules that pick
// the next scene and a chapter's first scene, keeping chapter states, and reading a scene's
// file. The game state gives its own; a book without rules (a tool reading a story) goes
// through its scenes in order and keeps nothing.
class StoryRules {
 public:
  virtual ~StoryRules() = default;

  // The index of the scene a chapter starts at when the cursor enters it at its first scene.
  virtual int StartScene(int chapterIndex) = 0;
  // The index of the scene after the current one.
  virtual int NextScene() = 0;
  // Back to the start of the first chapter, kept.
  virtual void ResetStory() = 0;
  virtual void SaveChapterStatus(int index, ChapterStatus status) = 0;
  virtual void ReadScene(StoryScene& scene) = 0;
};

}  // namespace game
