#pragma once

#include "game/story/StoryRules.h"

namespace game {

// The story book's rules in the game: the next-scene and start-scene rules over the settings
// store, chapter states kept there, scene files read in the player's language from the
// world's resources.
class StoryRulesOfGame : public StoryRules {
 public:
  int StartScene(int chapterIndex) override;
  int NextScene() override;
  void ResetStory() override;
  void SaveChapterStatus(int index, ChapterStatus status) override;
  void ReadScene(StoryScene& scene) override;
};

}  // namespace game
