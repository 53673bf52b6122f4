#include <algorithm>
#include <string_view>

#include "engine/base/Log.h"
#include "game/state/GlobalVariables.h"
#include "game/state/Outfits.h"
#include "game/state/SettingsAccess.h"
#include "game/state/SettingsKeys.h"
#include "game/story/GlobalEnum.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"

namespace game {

namespace {

// Cursor values beyond any story; the book's own range handling takes what lies between.
constexpr int kMostCursorValue = 1'000'000;

bool HasNextScene(const char* sceneName) {
  return settings::Has(std::string(SettingsKeys::nextScene) + sceneName);
}

bool HasFinished(int chapterName) {
  return settings::Has(SettingsKeys::finished + std::to_string(chapterName));
}

bool IsHairstyle(const std::string& name) {
  const auto& names = EnumNames<HairType>::names;
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A stored name, clothes or hairstyle that the game itself would never write (an empty one,
// clothes the player's figure does not have, a hairstyle that is no HairType) counts as the
// key's default, with a warning naming the key; the stored text stays until the game writes
// the key again.
std::string StoredPlayerValue(const char* key, const std::string& fallback) {
  std::string value = settings::ReadString(key, fallback);
  auto refuse = [&](const std::string& why) {
    engine::Log::Warning(std::string("Stored \"") + key + "\" " + why + "; \"" + fallback +
                         "\" is used");
    return fallback;
  };
  if (value.empty()) return refuse("is empty");
  const std::string_view name(key);
  if (name == SettingsKeys::myHair && !IsHairstyle(value))
    return refuse("of \"" + value + "\" is no hairstyle");
  if (name == SettingsKeys::myClothes && !IsOutfit(value))
    return refuse("of \"" + value + "\" is no outfit");
  return value;
}

}  // namespace

void GlobalVariables::SetStoryBook() {
  storyBook() = NewStoryBook();
  Parser::ReadXMLBook(*storyBook(), GetResources(), &GetChapterStatus);
  if (storyBook()->listChapter.empty()) {
    // Nothing to restore into: the stored progress is left exactly as it is.
    engine::Log::Error("SetStoryBook: the story book has no chapters; nothing is restored");
    strMyLanguage() = settings::ReadString(SettingsKeys::chosenLanguage, "_usa");
    if (!IsLanguageCode(strMyLanguage())) strMyLanguage() = "_usa";
    strMyName() = StoredPlayerValue(SettingsKeys::myName, "Player");
    strMyChlothes() = StoredPlayerValue(SettingsKeys::myClothes, "Casual");
    strMyHairstyle() = StoredPlayerValue(SettingsKeys::myHair, "Straight");
    strAnimActor() = "none";
    return;
  }

  RestoreLanguage();
  RunOneTimeUnlockSteps();
  RunFinishedChapterPass();
  RestoreReadingPosition();

  if (settings::Has(SettingsKeys::myName)) {
    strMyName() = StoredPlayerValue(SettingsKeys::myName, "Player");
    CheckTestSwitch();
  } else {
    SetMyName("Player");
  }
  if (settings::Has(SettingsKeys::myClothes)) {
    strMyChlothes() = StoredPlayerValue(SettingsKeys::myClothes, "Casual");
  } else {
    SetMyClothes("Casual");
  }
  if (settings::Has(SettingsKeys::myHair)) {
    strMyHairstyle() = StoredPlayerValue(SettingsKeys::myHair, "Straight");
  } else {
    SetMyHairstyle("Straight");
  }
  strAnimActor() = "none";
}

void GlobalVariables::RestoreLanguage() {
  if (!settings::Has(SettingsKeys::chosenLanguage)) {
    SetMyLanguge("_usa");
    return;
  }
  strMyLanguage() = settings::ReadString(SettingsKeys::chosenLanguage, "_usa");
  // Languages that were dropped from the game.
  if (strMyLanguage() == "_hol" || strMyLanguage() == "_el") {
    SetMyLanguge("_usa");
  } else if (!IsLanguageCode(strMyLanguage())) {
    // A stale or hand-edited store: every scene file would be missing in it.
    engine::Log::Warning("Stored language \"" + strMyLanguage() +
                         "\" is not one the game offers; _usa is used");
    SetMyLanguge("_usa");
  }
}

// Players of versions before these chapters existed open them from the branches they took.
// Each step runs once per installation; its marker is written before its test.
void GlobalVariables::RunOneTimeUnlockSteps() {
  struct Step {
    const char* marker;
    const char* branchScene;
    int chapterIndex;
  };
  static constexpr Step kSteps[] = {
      {SettingsKeys::chapter2old, "scene_3", 2},
      {SettingsKeys::chapter3old, "scene_3", 3},
      {SettingsKeys::chapter4old, "scene_19", 4},
  };
  for (const Step& step : kSteps) {
    if (settings::Has(step.marker)) continue;
    settings::SaveInt(step.marker, 1);
    if (HasNextScene(step.branchScene)) storyBook()->SetChaoterUnlockAtIndex(step.chapterIndex);
  }
}

// When a new version adds chapters, each one whose predecessor the player finished opens.
// Runs once per number of chapters in the book.
void GlobalVariables::RunFinishedChapterPass() {
  const int last = storyBook()->numberOfStoryChapter - 1;
  const std::string marker = SettingsKeys::FinishedPassMarker(last);
  if (settings::Has(marker)) return;
  settings::SaveInt(marker, 1);
  for (int index = last; index >= 5; --index) {
    if (HasFinished(index) || (index == 8 && HasFinished(7))) {
      storyBook()->SetChaoterUnlockAtIndex(index);
    }
  }
}

void GlobalVariables::RestoreReadingPosition() {
  if (!settings::Has(SettingsKeys::currentScene)) {
    settings::SetIntUnsaved(SettingsKeys::startPart2, 1);
    ResetStory();
    return;
  }
  if (settings::Has(SettingsKeys::startPart2)) {
    storyBook()->SetCurrentChapter(
        settings::ReadInt(SettingsKeys::currentChapter, 0, 0, kMostCursorValue));
  } else {
    // Stored by a version that had a single chapter: the position lies in the first one,
    // and the second is open already.
    settings::SetIntUnsaved(SettingsKeys::startPart2, 1);
    storyBook()->SetChaoterUnlockAtIndex(1);
    storyBook()->SetCurrentChapter(0);
  }
  // Taken as stored; the book's own range handling applies when it is used.
  storyBook()->SetCurrentScene(
      settings::ReadInt(SettingsKeys::currentScene, 0, 0, kMostCursorValue));
  storyBook()->SetCurrentStoryItem(
      settings::ReadInt(SettingsKeys::currentStoryItem, 0, 0, kMostCursorValue));
  storyBook()->SetCurrentAnswerIndex(
      settings::ReadInt(SettingsKeys::currentAnswer, -1, -1, kMostCursorValue));
  storyBook()->SetCurrentLine(settings::ReadInt(SettingsKeys::currentLine, 0, 0, kMostCursorValue));
}

}  // namespace game
