#pragma once

#include <string>

namespace game {

// Every key the game keeps in the settings store. Keys that take a suffix end in "_".
struct SettingsKeys {
  // Reading position.
  static constexpr const char* currentChapter = "currentChapter";
  static constexpr const char* currentScene = "currentScene";
  static constexpr const char* currentStoryItem = "currentStoryItem";
  static constexpr const char* currentAnswer = "currentAnswer";
  static constexpr const char* currentLine = "currentLine";
  // Markers of one-time steps for stores written by older versions.
  static constexpr const char* startPart2 = "startPart2";
  static constexpr const char* chapter2old = "chapter2old";
  static constexpr const char* chapter3old = "chapter3old";
  static constexpr const char* chapter4old = "chapter4old";
  // Chapter states and branches.
  static constexpr const char* chapterStatus = "ChapterStatus_";  // + chapter index
  static constexpr const char* nextScene = "NextScene_";          // + scene name
  static constexpr const char* finished = "Finished_";            // + chapter name
  // The player.
  static constexpr const char* myName = "myname";
  static constexpr const char* myClothes = "myclothes";
  static constexpr const char* myHair = "myhair";
  static constexpr const char* chosenLanguage = "choosenLanguage";
  // Everything else.
  static constexpr const char* isAppStarted = "isAppStarted";
  static constexpr const char* notificationTopic = "FirebaseQuorlinTopic";
  static constexpr const char* soundOn = "SoundOn";
  static constexpr const char* chapterReward = "ChapterReward";
  static constexpr const char* notifyTimeChapter = "Notify_Time_Chapter_";          // + name
  static constexpr const char* notifyDurationChapter = "Notify_Duration_Chapter_";  // + name
  static constexpr const char* showPopUpUpdate = "ShowPopUpUpdate";
  static constexpr const char* showPopUpPromotion = "ShowPopUpPromotion";

  // Every key above, in the order above; those that end in "_" take their suffix after it.
  static constexpr const char* const kEveryKey[] = {
      currentChapter,
      currentScene,
      currentStoryItem,
      currentAnswer,
      currentLine,
      startPart2,
      chapter2old,
      chapter3old,
      chapter4old,
      chapterStatus,
      nextScene,
      finished,
      myName,
      myClothes,
      myHair,
      chosenLanguage,
      isAppStarted,
      notificationTopic,
      soundOn,
      chapterReward,
      notifyTimeChapter,
      notifyDurationChapter,
      showPopUpUpdate,
      showPopUpPromotion,
  };

  // "chapter_" + (story chapter count - 1) + "_old": the finished-chapter pass has run for a
  // book of that many chapters.
  static std::string FinishedPassMarker(int lastChapterIndex) {
    return "chapter_" + std::to_string(lastChapterIndex) + "_old";
  }
};

}  // namespace game
