#pragma once

#include <optional>
#include <string>

#include "game/chapters/ScrollItem.h"
#include "game/localisation/TextSturuktua.h"
#include "game/story/StoryChapter.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class NotificationLogic;

// One chapter of the story book as an entry of the chapter row (and the end-of-chapter menu's
// offer of the next chapter): its picture and title and a look for each chapter state. While
// the chapter waits to open it counts down the time left with a bar, and a press asks for a
// rewarded video that opens it at once. Bound by "SetData" to the chapter's index in the book.
//
// Children, by path: "Image" (the frame), "Chapter_Img", "Chapter/Text", "ImgLock", "Slider",
// "Slider/TextTime", "ButtonWatchVideo", "IconAd".
class ScrolItemChapter : public ScrollItem<StoryChapter> {
 public:
  // The player name that opens a closed chapter on its press, for testers; a build setting.
  static const char* DeveloperUnlockName();

  ScrolItemChapter() = default;
  // A copy is a new entry, bound to nothing yet.
  ScrolItemChapter(const ScrolItemChapter& other) : ScrollItem<StoryChapter>(other) {}

  // Shown again (its screen was hidden), a waiting entry goes on counting.
  void OnEnable() override;
  void OnClick() override;
  // objData: the chapter's index in the story book.
  void SetData(const engine::Arg& objData) override;
  // Writes the title again, in the language now chosen.
  void OnLanguageChange() override;
  void RefreshUnlockItemData() override {}

  // Shows the look of the chapter's current state.
  void OnStatusChange();
  // Shows the time left of a waiting chapter and goes on counting, or opens the chapter when
  // its time is up.
  void SetDurationTime();

  // The bound chapter, looked up again in the world's story book; none when unbound.
  StoryChapter* Chapter();
  float RefreshRate() const { return refreshrate; }

 private:
  engine::Routine RefreshUnlockTime();
  void ShowTitle();
  void FitTitle(engine::Text& title);
  // Gives the entry's texts the font of the chosen language.
  void SetFonts();
  void Unlock(const char* why);
  NotificationLogic* Timers();
  // The chapter's name as a whole number, for the presses that need one.
  std::optional<int> ChapterNumber(const StoryChapter& chapter) const;
  engine::GameObject* Part(const char* path) const;

  float refreshrate = 60;
  int chapterIndex = -1;
  // The title and the time left with their design fonts, kept from the first labelling.
  std::optional<TextSturuktua> titleText, timeText;
  int titleDesignSize = 0;
};

}  // namespace game
