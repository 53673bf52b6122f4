/*
 * Moves a reading cursor of chapter, scene, item, line and answer through the book. The lookups
 * nest: the item asks for the scene and the scene for the chapter, and a null at one level is
 * passed up. The GetNext calls step one level, reset the finer ones and return what the cursor now
 * points at. When rules are given, they choose the start scene and the next scene, are handed the
 * scene to read, and save chapter states.
 */
#include "game/story/StoryBook.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Log.h"

namespace game {

namespace {

template <typename T>
bool IsIndexOf(int index, const std::vector<T>& list) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

Line* LineAt(StoryLine& item, int index) {
  return IsIndexOf(index, item.listLines) ? &item.listLines[static_cast<std::size_t>(index)]
                                          : nullptr;
}

bool IsQuestion(StoryItemType type) {
  return type == StoryItemType::Choices || type == StoryItemType::ChoicesHairClothes;
}

}  // namespace

bool StoryBook::HasChapter(int index) const { return IsIndexOf(index, listChapter); }

StoryChapter* StoryBook::GetCurrentChapter() {
  if (!HasChapter(currentChapter)) {
    engine::Log::Error("currentChapter < listChapter.Count");
    return nullptr;
  }
  return &listChapter[static_cast<std::size_t>(currentChapter)];
}

StoryChapter* StoryBook::GetNextChapter() {
  // Steps on even past the last chapter; the lookup at the end then gives null, and the cursor
  // stays there.
  ++currentChapter;
  currentScene = 0;
  currentStoryItem = 0;
  currentLine = 0;
  currentAnswerIndex = -1;
  return GetCurrentChapter();
}

void StoryBook::CheckStartScene() {
  // Scene 0 counts as not yet placed, so the rules are asked at each lookup while it lasts. A
  // plain GetCurrentScene can therefore move the cursor.
  if (currentScene != 0 || rules == nullptr) return;
  currentScene = rules->StartScene(currentChapter);
}

StoryScene* StoryBook::GetCurrentScene() {
  StoryChapter* chapter = GetCurrentChapter();
  if (chapter == nullptr) return nullptr;
  // Has to come before the range check, because it may change currentScene.
  CheckStartScene();
  if (!IsIndexOf(currentScene, chapter->listStoryScene)) {
    engine::Log::Error("currentScene >= listStoryScene.Count");
    return nullptr;
  }
  return &chapter->listStoryScene[static_cast<std::size_t>(currentScene)];
}

StoryScene* StoryBook::GetNextScene() {
  currentAnswerIndex = -1;
  currentStoryItem = 0;
  currentLine = 0;
  // While NextScene runs, currentScene still names the scene being left, but item, line and answer
  // are already reset.
  currentScene = rules != nullptr ? rules->NextScene() : currentScene + 1;
  return GetCurrentScene();
}

StoryItem* StoryBook::GetCurrentStoryItem() {
  StoryScene* scene = GetCurrentScene();
  if (scene == nullptr) return nullptr;
  if (!IsIndexOf(currentStoryItem, scene->listStoryItems)) {
    engine::Log::Info("currentStoryItem >= tempScene.listStoryItems.Count");
    return nullptr;
  }
  return scene->listStoryItems[static_cast<std::size_t>(currentStoryItem)].get();
}

StoryItem* StoryBook::GetNextStoryItem() {
  ++currentStoryItem;
  currentLine = 0;
  currentAnswerIndex = -1;
  return GetCurrentStoryItem();
}

StoryItemType StoryBook::GetCurrentType() {
  StoryItem* item = GetCurrentStoryItem();
  if (item == nullptr) return StoryItemType::TheEnd;
  if (IsQuestion(item->type)) {
    auto* choices = dynamic_cast<Choices*>(item);
    // More than a query: without a selection, an answer index in the cursor selects that answer
    // here. A restored position thus resumes in the response instead of asking again.
    if (choices != nullptr && choices->GetAnswerSelected(currentAnswerIndex) != nullptr) {
      return StoryItemType::Response;
    }
  }
  return item->type;
}

Line* StoryBook::GetCurrentLine() {
  engine::Log::Info("currentStoryItem: " + std::to_string(currentStoryItem));
  engine::Log::Info("currentLine: " + std::to_string(currentLine));
  StoryItem* item = GetCurrentStoryItem();
  if (item == nullptr) return nullptr;

  if (auto* choices = dynamic_cast<Choices*>(item)) {
    if (choices->GetAnswerSelected(currentAnswerIndex) != nullptr) {
      Response* response = choices->GetResponse(currentAnswerIndex);
      // Once answered, currentLine counts through the response. With two lines, 0 and 1 give a
      // line and 2 gives null; an answer without an existing response gives null at once.
      return response != nullptr ? LineAt(*response, currentLine) : nullptr;
    }
    // Unanswered: the question first, then none so the caller opens the choice panel.
    return currentLine == 0 ? choices->GetQuestion() : nullptr;
  }
  auto* lines = dynamic_cast<StoryLine*>(item);
  if (lines == nullptr) return nullptr;
  // Plain lines have no answer, so a leftover index is dropped before GetAnswerSelected could
  // apply it to a question.
  if (item->type != StoryItemType::Response) currentAnswerIndex = -1;
  return LineAt(*lines, currentLine);
}

Line* StoryBook::GetNextLine() {
  ++currentLine;
  return GetCurrentLine();
}

std::vector<Answer>* StoryBook::GetListAnswer() {
  // dynamic_cast passes a null pointer through, so a missing item and an item that is no question
  // end the same way.
  auto* choices = dynamic_cast<Choices*>(GetCurrentStoryItem());
  return choices != nullptr ? &choices->listAnswers : nullptr;
}

Line* StoryBook::GetCurrentQuestion() {
  auto* choices = dynamic_cast<Choices*>(GetCurrentStoryItem());
  return choices != nullptr ? choices->GetQuestion() : nullptr;
}

ActorData* StoryBook::GetActorData(const std::string& name) {
  auto found = dicActorsData.find(name);
  return found != dicActorsData.end() ? &found->second : nullptr;
}

void StoryBook::ReadCurrentScene() {
  StoryScene* scene = GetCurrentScene();
  if (scene == nullptr) {
    engine::Log::Error("THE END OF STORY!!!!");
    return;
  }
  if (rules != nullptr) rules->ReadScene(*scene);
}

// Destroys the items, so pointers to them, their lines or answers become invalid. Selections made
// in the items go too; the cursor is kept, and its answer index can select again after the next
// read.
void StoryBook::ClearAllStoryItems() {
  for (StoryChapter& chapter : listChapter) {
    for (StoryScene& scene : chapter.listStoryScene) scene.listStoryItems.clear();
  }
}

int StoryBook::GetCurrentNumOfChapter() {
  // An index equal to the size is kept, since that is where GetNextChapter leaves a finished
  // story. With five chapters, 5 stays and 6 resets.
  if (currentChapter > static_cast<int>(listChapter.size())) {
    if (rules != nullptr) {
      rules->ResetStory();
    } else {
      SetCurrentChapter(0);
      SetCurrentScene(0);
      SetCurrentStoryItem(0);
      SetCurrentLine(0);
      SetCurrentAnswerIndex(-1);
    }
  }
  return currentChapter;
}

std::vector<ActionStory> StoryBook::SetAnswer(int index) {
  currentLine = 0;
  currentAnswerIndex = index;
  auto* choices = dynamic_cast<Choices*>(GetCurrentStoryItem());
  if (choices == nullptr || index < 0 ||
      static_cast<std::size_t>(index) >= choices->listAnswers.size()) {
    return {};
  }
  choices->SetAnswer(index);
  // Returned as a copy, so the caller can still run them if the scene's items are cleared
  // meanwhile.
  return choices->listAnswers[static_cast<std::size_t>(index)].actions;
}

void StoryBook::SetChapterStatus(int index, ChapterStatus status) {
  // An index outside the book neither changes a state nor reaches the rules.
  if (!HasChapter(index)) return;
  listChapter[static_cast<std::size_t>(index)].state = status;
  if (rules != nullptr) rules->SaveChapterStatus(index, status);
}

void StoryBook::SetChaoterUnlockAtIndex(int index) {
  SetChapterStatus(index, ChapterStatus::Unlock);
}

void StoryBook::SetChaoterUnlock(const StoryChapter& data) {
  for (std::size_t i = 1; i < listChapter.size(); ++i) {
    // Matched by address, so the argument must be an element of listChapter; a copy matches
    // nothing.
    if (&listChapter[i] == &data) {
      SetChapterStatus(static_cast<int>(i), ChapterStatus::Unlock);
      return;
    }
  }
}

void StoryBook::SetChapterFreeToUnlock(int index) {
  // Checked here as well as in SetChapterStatus, because the state is read first.
  if (!HasChapter(index)) return;
  if (listChapter[static_cast<std::size_t>(index)].state != ChapterStatus::Lock) return;
  SetChapterStatus(index, ChapterStatus::Unlock);
}

}  // namespace game
