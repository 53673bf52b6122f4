/*
 * Connects the story book to the game's state by passing its questions on to GlobalVariables and
 * its scene loading to the parser. The object holds no state of its own, so answers depend on the
 * current world at the time of the call.
 */
#include "game/state/StoryRulesOfGame.h"

#include <algorithm>
#include <iterator>

#include "game/state/BranchRules.h"
#include "game/state/GlobalVariables.h"
#include "game/story/Parser.h"

namespace game {

int StoryRulesOfGame::StartScene(int chapterIndex) {
  // Only chapters "5", "8", "12", "14", "16" and "18" may start at their second scene.
  if (std::find(std::begin(kStartRuleChapterIndices), std::end(kStartRuleChapterIndices),
                chapterIndex) == std::end(kStartRuleChapterIndices)) {
    return 0;
  }
  // This looks at the book's current chapter, not at chapterIndex, so that chapter must already be
  // current.
  return GlobalVariables::GetStartScene();
}

int StoryRulesOfGame::NextScene() { return GlobalVariables::GetNextScene(); }

void StoryRulesOfGame::ResetStory() { GlobalVariables::ResetStory(); }

void StoryRulesOfGame::SaveChapterStatus(int index, ChapterStatus status) {
  GlobalVariables::SetChapterStatus(index, status);
}

void StoryRulesOfGame::ReadScene(StoryScene& scene) {
  Parser::ReadXMLScene(scene, GlobalVariables::GetResources(), GlobalVariables::strMyLanguage());
}

}  // namespace game
