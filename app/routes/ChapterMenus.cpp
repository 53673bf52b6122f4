/*
 * Finds the way through the game's menus into a planned chapter, by pressing what the screen
 * offers. Step answers one screen at a time: first the language, then the player's name, then the
 * chapter's entry, and otherwise a button that closes or plays. What has been done is kept between
 * steps, so the language and the name are given once. Whatever cannot go on ends in Block, which
 * keeps the reason and makes the step return false.
 */
#include "app/routes/ChapterMenus.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/chapters/ScrolItemChapter.h"
#include "game/shell/NameField.h"
#include "game/story/StoryChapter.h"

namespace game::routes {
namespace {

// Presses on the menus before the chapter starts; a menu that keeps coming back is a problem.
constexpr int kMostPresses = 40;
// A waiting time is waited out in steps of a day, for at most a week.
constexpr double kWaitStep = 25 * 3600;
// Seven steps of 25 hours come to 175 hours, a little more than the 168 of a week.
constexpr int kMostWaitSteps = 7;
// What a first start's player types as their name.
constexpr const char* kPlayerName = "Alex";

// Tells a language button by what its click does, not by its name. A binding that is disabled or
// not valid does not count.
bool CallsLanguage(const engine::GameObject& object) {
  const engine::Button* button = object.GetComponent<engine::Button>();
  if (button == nullptr) return false;
  for (const engine::EventBinding& b : button->OnClick().Bindings())
    if (b.enabled && b.valid && b.component == "AplicationOptionController" &&
        b.op == "SetLanguage")
      return true;
  return false;
}

bool IsNameField(const engine::GameObject& object) {
  return object.GetComponent<NameField>() != nullptr;
}

// The result points into `screen.choices`, so the screen has to outlive it. Choices whose object
// no longer exists are passed over before the test runs.
const engine::TextChoice* Find(const engine::TextScreen& screen,
                               const std::function<bool(engine::GameObject&)>& test) {
  for (const engine::TextChoice& choice : screen.choices)
    if (engine::GameObject* object = choice.object.Get(); object && test(*object)) return &choice;
  return nullptr;
}

const engine::TextChoice* Named(const engine::TextScreen& screen, const std::string& name) {
  return Find(screen, [&](engine::GameObject& object) { return object.Name() == name; });
}

StoryChapter* ChapterOf(const engine::TextChoice& entry) {
  engine::GameObject* object = entry.object.Get();
  ScrolItemChapter* item = object ? object->GetComponent<ScrolItemChapter>() : nullptr;
  return item ? item->Chapter() : nullptr;
}

}  // namespace

// Returns false so that a caller can give up with the reason in one statement.
bool ChapterMenus::Block(const std::string& why) {
  blocked = why;
  return false;
}

// Counts over the whole way, not per screen: the 40th press still goes through, the 41st blocks.
bool ChapterMenus::Press(const engine::TextChoice& choice) {
  if (++presses > kMostPresses)
    return Block("the menus never led into chapter " + plan.chapterName +
                 " (last on screen: " + Labels(game.Look()) + ")");
  engine::GameObject* object = choice.object.Get();
  if (object == nullptr || !game.Touch(*object))
    return Block("no touch reaches \"" + choice.label + "\"");
  return true;
}

// The chapter's entry in the chapter row, when the row shows it.
const engine::TextChoice* ChapterMenus::Entry(const engine::TextScreen& screen) {
  for (const engine::TextChoice& choice : screen.choices)
    if (const StoryChapter* chapter = ChapterOf(choice);
        chapter && chapter->name == plan.chapterName)
      return &choice;
  return nullptr;
}

// After each step the game runs 65 times one second's frames, more than the minute between two
// looks at the clock. The entry is searched for anew each time, as the one given to OpenChapter
// belongs to an older screen.
bool ChapterMenus::WaitOutTime() {
  for (int day = 0; day < kMostWaitSteps; ++day) {
    game.PutDown(kWaitStep);
    // The entries look at the clock once a minute at most.
    for (int second = 0; second < 65; ++second) {
      game.RunFrames(PlayWorld::kFps);
      const engine::TextScreen screen = game.Look();
      const engine::TextChoice* entry = Entry(screen);
      if (entry != nullptr && ChapterOf(*entry)->state == ChapterStatus::Unlock) return true;
    }
  }
  return false;
}

// Expects an entry found by Entry, which has a chapter; the state is read without a null test.
bool ChapterMenus::OpenChapter(const engine::TextChoice& entry) {
  switch (ChapterOf(entry)->state) {
    case ChapterStatus::Unlock:
      // After a wait or a video the chapter is met again as unlocked in a later step; "waited" or
      // "video" must not be overwritten then.
      if (opened.empty()) opened = "open";
      return Press(entry);
    case ChapterStatus::FreeToUnlock:
      if (plan.waitOutTime) {
        if (!WaitOutTime())
          return Block("chapter " + plan.chapterName + " was still waiting after a week");
        opened = "waited";
        // Nothing has been pressed yet: the next step finds the chapter unlocked and presses it.
        return true;
      }
      // Pressed, it asks for a video; the phone says when the video was watched.
      if (!Press(entry)) return false;
      // Half a second of frames lets the game act on the press before the answer arrives.
      game.RunFrames(PlayWorld::kFps / 2);
      game.NativeCallback("TarqestoCMS", "RewardFinished", "1");
      opened = "video";
      return true;
    default:
      // Tells a chapter that is closed apart from the other reasons for being blocked.
      closed = true;
      return Block("chapter " + plan.chapterName + " is closed in the chapter list");
  }
}

bool ChapterMenus::Step(const engine::TextScreen& screen, bool settled) {
  if (!settled && !screen.Pressable()) return Block("nothing to press on " + game.SceneName());
  // A first start asks for the language, then the name.
  if (!languagePressed && Find(screen, CallsLanguage) != nullptr) {
    // The first search showed that this is a language screen; this one wants the button named
    // after the planned language.
    const engine::TextChoice* language = Find(screen, [&](engine::GameObject& object) {
      return CallsLanguage(object) && object.Name() == plan.language;
    });
    if (language == nullptr) return Block("the language screen has no button for " + plan.language);
    languagePressed = true;
    return Press(*language);
  }
  if (const engine::TextChoice* field = Find(screen, IsNameField)) {
    // The field is pressed before the name is typed, and the OK button waits for the next step,
    // when `nameTyped` is set.
    if (!nameTyped) {
      nameTyped = true;
      if (!Press(*field)) return false;
      game.Type(kPlayerName);
      return true;
    }
    if (const engine::TextChoice* ok = Named(screen, "ButtonOK")) return Press(*ok);
  }
  // Comes before the buttons below, so that a chapter row that shows the wanted entry is used and
  // not closed.
  if (const engine::TextChoice* entry = Entry(screen)) return OpenChapter(*entry);
  // When both buttons are on screen, "ButtonClose" is the one pressed.
  for (const char* name : {"ButtonClose", "ButtonPlay"})
    if (const engine::TextChoice* button = Named(screen, name)) return Press(*button);
  return Block("the menus show nothing that leads to chapter " + plan.chapterName + ": " +
               Labels(screen));
}

}  // namespace game::routes
