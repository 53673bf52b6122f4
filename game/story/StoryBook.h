#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/story/ActorData.h"
#include "game/story/Choices.h"
#include "game/story/StoryChapter.h"
#include "game/story/StoryRules.h"

namespace game {

// The whole story in memory and the reading cursor in it. Lookups past the end of a list give
// none (with a log line) rather than failing; callers take none as the end of a scene, a
// chapter or the story.
class StoryBook {
 public:
  // Without rules the cursor goes through scenes in order and nothing is kept.
  explicit StoryBook(StoryRules* rules = nullptr) : rules(rules) {}

  std::vector<StoryChapter> listChapter;
  std::map<std::string, ActorData> dicActorsData;
  std::int32_t numberOfStoryChapter = 0;  // chapters in state End or Promotion not counted

  // Navigation.
  StoryChapter* GetCurrentChapter();
  StoryChapter* GetNextChapter();
  // Some chapters start at their second scene when an earlier branch says so.
  void CheckStartScene();
  StoryScene* GetCurrentScene();
  StoryScene* GetNextScene();
  StoryItem* GetCurrentStoryItem();
  StoryItem* GetNextStoryItem();
  StoryItemType GetCurrentType();
  Line* GetCurrentLine();
  Line* GetNextLine();
  // The current item's answers and question; none when the current item is no question.
  std::vector<Answer>* GetListAnswer();
  Line* GetCurrentQuestion();
  ActorData* GetActorData(const std::string& name);
  void ReadCurrentScene();
  // Empties every scene, so that scenes are read again (in a new language).
  void ClearAllStoryItems();

  // Cursor access. A chapter index beyond the book (a position saved by a longer book)
  // resets the reading position.
  int GetCurrentNumOfChapter();
  // The chapter index as it stands, never reset: for checks that must not move the cursor.
  int CurrentChapterIndex() const { return currentChapter; }
  int GetCurrentNumOfScene() const { return currentScene; }
  int GetCurrentNumOfStoryItem() const { return currentStoryItem; }
  int GetCurrentNumOfLine() const { return currentLine; }
  int GetCurrentAnswerIndex() const { return currentAnswerIndex; }
  void SetCurrentChapter(int value) { currentChapter = value; }
  void SetCurrentScene(int value) { currentScene = value; }
  void SetCurrentStoryItem(int value) { currentStoryItem = value; }
  void SetCurrentLine(int value) { currentLine = value; }
  void SetCurrentAnswerIndex(int value) { currentAnswerIndex = value; }
  // Records the chosen answer of the current question and moves to the first line of its
  // response. Returns the answer's actions for the caller to run (empty for no answer).
  std::vector<ActionStory> SetAnswer(int index);

  // Chapter states; every change is saved at once.
  void SetChapterStatus(int index, ChapterStatus status);
  void SetChaoterUnlockAtIndex(int index);
  // The first chapter is always open, so it is left alone.
  void SetChaoterUnlock(const StoryChapter& data);
  // Opens a closed chapter; a chapter in any other state keeps it.
  void SetChapterFreeToUnlock(int index);

 private:
  bool HasChapter(int index) const;

  StoryRules* rules;

  std::int32_t currentChapter = 0;
  std::int32_t currentScene = 0;
  std::int32_t currentStoryItem = 0;
  std::int32_t currentLine = 0;
  std::int32_t currentAnswerIndex = -1;
};

}  // namespace game
