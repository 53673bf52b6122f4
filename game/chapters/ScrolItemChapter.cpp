/*
 * Draws one entry of the chapter list and acts on its press according to the state of its chapter
 * in the story book. SetData binds the entry to a place in the book, then sets picture and title
 * and calls OnStatusChange, which dresses the parts for the state. A waiting chapter runs a
 * countdown in which SetDurationTime and RefreshUnlockTime call each other in turn until the time
 * is up and Unlock changes the book. OnClick plays, offers a rewarded video, asks for earlier
 * chapters or opens a link. Methods fetch the chapter anew through Chapter(), because the book can
 * be replaced between calls.
 */
#include "game/chapters/ScrolItemChapter.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/media/PictureSheet.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/chapters/NotificationLogic.h"
#include "game/chapters/PromotionTables.h"
#include "game/chapters/ScrollManager.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/serviceclient/TarqestoCMS.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsKeys.h"
#include "game/story/StoryBook.h"
#include "game/utilities/NamedCalls.h"

#ifndef AMOURETTE_UNLOCK_NAME
// Applies only when the build defines no name of its own.
#define AMOURETTE_UNLOCK_NAME ""
#endif

namespace game {
namespace {

constexpr engine::Color kWhite{1, 1, 1, 1};
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
constexpr engine::Color kFaded{1, 1, 1, 0.7f};
constexpr float kLeastBar = 0.05f;
constexpr int kLastHour = 3600;
constexpr float kLastHourRefresh = 1;
constexpr const char* kRefreshRoutine = "RefreshUnlockTime";

// Accepts null, so a part missing from the scene can be passed straight in and comes out as null.
template <class T>
T* On(engine::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace

const char* ScrolItemChapter::DeveloperUnlockName() { return AMOURETTE_UNLOCK_NAME; }

// Also refreshes data, which points into the book's list and would dangle once the book is
// replaced. Call this first rather than using data left by an earlier call. An index outside the
// list, such as the -1 SetData sets for a bad argument, gives null.
StoryChapter* ScrolItemChapter::Chapter() {
  StoryBook* book = GetWorld().State().Get<GlobalVariables::Values>().storyBook.get();
  // The book can be built anew; the entry follows it by the chapter's place.
  if (book == nullptr || chapterIndex < 0 ||
      chapterIndex >= static_cast<int>(book->listChapter.size()))
    data = nullptr;
  else
    data = &book->listChapter[static_cast<std::size_t>(chapterIndex)];
  return data;
}

engine::GameObject* ScrolItemChapter::Part(const char* path) const {
  return GetGameObject().Find(path);
}

// The timers live on the service client's object, so without the client there are none and callers
// must check for null.
NotificationLogic* ScrolItemChapter::Timers() {
  TarqestoCMS* client = TarqestoCMS::Instance(GetWorld());
  return client ? client->GetComponent<NotificationLogic>() : nullptr;
}

std::optional<int> ScrolItemChapter::ChapterNumber(const StoryChapter& chapter) const {
  const std::string& name = chapter.name;
  int number = 0;
  // The whole name has to be digits read to the end: "12a" stops early and an empty name fails,
  // and both are refused.
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (error != std::errc() || end != name.data() + name.size() || name.empty()) {
    engine::Log::Warning("Chapter entry: the chapter name \"" + name +
                         "\" is not a whole number; the press does nothing");
    return std::nullopt;
  }
  // The number is the chapter's place in the book; one past it would move the reading
  // position nowhere and lose it.
  const StoryBook* book = GetWorld().State().Get<GlobalVariables::Values>().storyBook.get();
  // Chapter names count from 1, so a book of 12 chapters accepts "1" to "12".
  if (book == nullptr || number < 1 || number > static_cast<int>(book->listChapter.size())) {
    engine::Log::Warning("Chapter entry: chapter " + name +
                         " names no place in the story book; the press does nothing");
    return std::nullopt;
  }
  return number;
}

void ScrolItemChapter::SetData(const engine::Arg& objData) {
  // An argument that holds no int becomes index -1, which Chapter() answers with null, so both
  // kinds of bad input end in the one error below.
  const int* index = std::get_if<int>(&objData);
  chapterIndex = index ? *index : -1;
  if (Chapter() == nullptr) {
    engine::Log::Error(Describe() + ": SetData with no chapter of the story book (" +
                       (index ? "index " + std::to_string(*index) : std::string("not an index")) +
                       ")");
    return;
  }
  // The list delivers SetData before the entry's first frame.
  if (!button) SetUpButton();

  const std::string pictureName = "chapter_" + data->name;
  std::shared_ptr<const engine::Picture> picture;
  if (const engine::Resources* resources = GetWorld().GetResources())
    if (auto sheet = resources->LoadSheet("Texture/Ui_languages"))
      picture = sheet->Find(pictureName);
  // The second sheet is asked only when the first is missing or lacks the picture.
  if (picture == nullptr)
    picture = GlobalVariables::GetSpriteByName(pictureName, "Texture/Ui_languages2");
  if (auto* image = On<engine::Image>(Part("Chapter_Img"))) image->SetSprite(picture);

  ShowTitle();
  OnStatusChange();
}

void ScrolItemChapter::SetFonts() {
  // Each text wrapper is made once and kept, so later calls only set the font again.
  if (!titleText) titleText = TextSturuktua(On<engine::Text>(Part("Chapter/Text")));
  if (!timeText) timeText = TextSturuktua(On<engine::Text>(Part("Slider/TextTime")));
  titleText->SetFont();
  timeText->SetFont();
}

void ScrolItemChapter::ShowTitle() {
  StoryChapter* chapter = Chapter();
  auto* title = On<engine::Text>(Part("Chapter/Text"));
  if (chapter == nullptr || title == nullptr) return;
  // The font has to be in place before FitTitle measures the text.
  SetFonts();
  if (chapter->state == ChapterStatus::End)
    title->SetText(LanguageManager::end());
  else if (chapter->state == ChapterStatus::Promotion)
    title->SetText(PromotionTitleOf(chapter->name));
  else if (ArabicShaper::IsRightToLeftLanguage(LanguageManager::chosenLanguage()))
    // The word is already in display order: read from the right, the number follows it.
    title->SetText(chapter->name + " " + LanguageManager::chapter());
  else
    title->SetText(LanguageManager::chapter() + " " + chapter->name);
  FitTitle(*title);
}

void ScrolItemChapter::FitTitle(engine::Text& title) {
  // Titles are not wrapped: a long one (another game's, a long word for "chapter") is set
  // smaller to fit. The title font runs about a quarter wider than the estimate.
  constexpr float kBoldWidth = 1.25f;
  constexpr int kSmallest = 20;
  // Taken once, before any shrinking, with 0 meaning not taken yet. Read again later, it could be
  // a size already reduced, and titles would shrink further with every language change.
  if (titleDesignSize == 0) titleDesignSize = title.FontSize();
  // Back to the design size before measuring, since the scaling below starts from it. With size
  // 40, room 300 and an estimate of 320, needed is 400 and the title is set at 30.
  title.SetFontSize(titleDesignSize);
  const float room = title.GetTransform().Size().x;
  const float needed = title.EstimateWidth() * kBoldWidth;
  if (room > 0 && needed > room)
    title.SetFontSize(std::max(kSmallest, static_cast<int>(titleDesignSize * room / needed)));
}

void ScrolItemChapter::OnLanguageChange() { ShowTitle(); }

void ScrolItemChapter::OnEnable() {
  // Hiding the entry ended its countdown.
  if (StoryChapter* chapter = Chapter(); chapter && chapter->state == ChapterStatus::FreeToUnlock)
    SetDurationTime();
}

void ScrolItemChapter::OnStatusChange() {
  StoryChapter* chapter = Chapter();
  if (chapter == nullptr) return;
  const ChapterStatus state = chapter->state;
  // FreeToUnlock is in both groups: it gets the free frame like an open chapter, but the lock
  // picture and the grey tint like a closed one.
  const bool open = state == ChapterStatus::Unlock || state == ChapterStatus::FreeToUnlock ||
                    state == ChapterStatus::Promotion;
  const bool known = open || state == ChapterStatus::Lock || state == ChapterStatus::End;
  // A state not listed above leaves the entry looking as it did.
  if (!known) return;

  if (auto* frame = On<engine::Image>(Part("Image"))) {
    // Without the row's pictures (a scene that has none) the frame keeps the scene's own.
    const auto& picture =
        open ? ScrollManager::spriteChapterFree() : ScrollManager::spriteChapterLock();
    if (picture != nullptr) frame->SetSprite(picture);
    frame->SetColor(state == ChapterStatus::End ? kFaded : kWhite);
  }
  const bool locked = state == ChapterStatus::FreeToUnlock || state == ChapterStatus::Lock;
  if (auto* lock = On<engine::Image>(Part("ImgLock"))) lock->SetEnabled(locked);
  const bool waiting = state == ChapterStatus::FreeToUnlock;
  // The countdown bar, its text and the video button show only while the chapter waits.
  for (const char* path : {"Slider", "Slider/TextTime", "ButtonWatchVideo"})
    if (engine::GameObject* part = Part(path)) part->SetActive(waiting);
  if (auto* own = GetComponent<engine::Image>()) own->SetColor(locked ? kGrey : kWhite);

  switch (state) {
    case ChapterStatus::Unlock:
      StopRoutine(kRefreshRoutine);
      break;
    case ChapterStatus::FreeToUnlock:
      // When the wait is already over, this comes back into OnStatusChange through Unlock with the
      // new state. It therefore runs after all the drawing above, which would otherwise paint the
      // waiting look over the open one.
      SetDurationTime();
      break;
    case ChapterStatus::End:
      if (engine::Button* own = GetButton() ? GetButton() : GetComponent<engine::Button>())
        own->SetInteractable(false);
      ShowTitle();  // the end text
      break;
    case ChapterStatus::Promotion:
      StopRoutine(kRefreshRoutine);
      if (engine::GameObject* ad = Part("IconAd")) ad->SetActive(true);
      break;
    default:
      break;
  }
}

void ScrolItemChapter::SetDurationTime() {
  StoryChapter* chapter = Chapter();
  if (chapter == nullptr) return;
  NotificationLogic* timers = Timers();
  if (timers == nullptr) {
    engine::Log::Error(Describe() +
                       ": no chapter timers (NotificationLogic) on the service "
                       "client; chapter " +
                       chapter->name + " shows no waiting time");
    return;
  }
  const int left = timers->CheckChapterTime(chapter->name);
  // Returning without starting the routine again is what ends the countdown.
  if (left <= 0) {
    Unlock("its waiting time is over");
    return;
  }
  if (auto* time = On<engine::Text>(Part("Slider/TextTime")))
    time->SetText(NotificationLogic::GetFormatedTime(left));
  const int duration = timers->GetChapterDurationInSeconds(chapter->name);
  // The bar fills as time passes: 75 s left of 300 gives 0.75, and a wait just begun gives 0.05
  // instead of an empty bar. The division needs no check for zero, because left is above 0 here
  // and CheckChapterTime never returns more than the duration.
  if (auto* bar = On<engine::Slider>(Part("Slider")))
    bar->SetValue(
        std::max(kLeastBar, 1.0f - static_cast<float>(static_cast<double>(left) / duration)));
  // Below an hour the text shows seconds, so it is redrawn every second.
  if (left < kLastHour) refreshrate = kLastHourRefresh;
  StartRoutine(kRefreshRoutine, RefreshUnlockTime());
}

// Waits once and ends; the repetition comes from SetDurationTime, which starts the routine again
// while time is left.
engine::Routine ScrolItemChapter::RefreshUnlockTime() {
  co_await engine::WaitSeconds{refreshrate};
  SetDurationTime();
}

void ScrolItemChapter::Unlock(const char* why) {
  StoryChapter* chapter = Chapter();
  StoryBook* book = GetWorld().State().Get<GlobalVariables::Values>().storyBook.get();
  if (chapter == nullptr || book == nullptr) return;
  // Kept to tell whether the book really changed the state, which decides both the fallback and
  // the redraw below.
  const ChapterStatus before = chapter->state;
  book->SetChaoterUnlock(*chapter);
  if (chapter->state == before) {
    // The book leaves its first chapter as it is, taking it as always open; shown waiting or
    // closed again it would ask and redraw without end, so the entry opens it itself.
    engine::Log::Warning("Chapter entry: the story book left chapter " + chapter->name +
                         " as it was when " + why + "; the entry opens it");
    book->SetChapterStatus(chapterIndex, ChapterStatus::Unlock);
  }
  // Redrawing an unchanged waiting chapter would lead through SetDurationTime back to here without
  // end.
  if (chapter->state != before) OnStatusChange();
}

void ScrolItemChapter::OnClick() {
  StoryChapter* chapter = Chapter();
  if (chapter == nullptr) {
    engine::Log::Warning(Describe() + ": pressed with no chapter bound");
    return;
  }
  engine::Log::Info("Klikno na ItemChapter " + chapter->name);
  engine::World& world = GetWorld();
  switch (chapter->state) {
    case ChapterStatus::Unlock: {
      const std::optional<int> number = ChapterNumber(*chapter);
      if (!number) return;
      // An entry opened by a stored state (the end entry of a book that once had more
      // chapters) has nothing to play; entering it would move the player's place onto it.
      if (chapter->listStoryScene.empty()) {
        engine::Log::Warning("Chapter entry: chapter " + chapter->name + " has no scenes to play");
        return;
      }
      // The stored position counts from 0, so chapter "3" is kept as 2. It is set before the scene
      // controller is called, so that the move to the next scene finds the chosen chapter.
      GlobalVariables::SetChapterStory(*number - 1);
      if (!CallIfPresent(world.Find("Canvas"), "GoToNextScene"))
        engine::Log::Error("Chapter entry: no scene controller on Canvas to play chapter " +
                           chapter->name);
      break;
    }
    case ChapterStatus::FreeToUnlock: {
      const std::optional<int> number = ChapterNumber(*chapter);
      if (!number) return;
      if (engine::SettingsStore* store = world.GetSettings()) {
        // The chapter, counted from 0, is saved before the video is asked for, so the choice is
        // already on record while the video plays. The press itself does not open the chapter.
        store->SetInt(SettingsKeys::chapterReward, *number - 1);
        store->Save();
      }
      TarqestoCMS* client = TarqestoCMS::Instance(world);
      if (client == nullptr) {
        engine::Log::Error(
            "Chapter entry: no service client to show the rewarded video for "
            "chapter " +
            chapter->name);
        return;
      }
      client->FlurryEvent("GetReward" + chapter->name);
      client->ShowAd("Reward");
      break;
    }
    case ChapterStatus::Lock: {
      const std::string unlockName = DeveloperUnlockName();
      // The test for an empty name keeps a player who has no name from matching a build that sets
      // none.
      if (!unlockName.empty() && GlobalVariables::strMyName() == unlockName) {
        Unlock("the developer name was pressed");
        return;
      }
      // The pop-up is asked for in the main menu alone; in other scenes pressing a closed chapter
      // does nothing.
      if (world.Scenes().ActiveSceneName() != "MainMenu") return;
      engine::GameObject* canvas = world.Find("Canvas");
      engine::GameObject* popUp = canvas ? canvas->Find("PopUp") : nullptr;
      if (!CallIfPresent(popUp, "ShowFinishPrevious"))
        engine::Log::Info("Chapter entry: chapter " + chapter->name +
                          " is closed; no pop-up on Canvas/PopUp to ask for the earlier "
                          "chapters first");
      break;
    }
    case ChapterStatus::Promotion: {
      // The event needs the service client, but the link below opens without it.
      if (TarqestoCMS* client = TarqestoCMS::Instance(world))
        client->FlurryEvent(std::string(PromotionEventOf(chapter->name)));
      if (chapter->linkgp.empty())
        engine::Log::Warning("Chapter entry: promotion " + chapter->name +
                             " has no store address (linkgp) to open");
      else
        world.GetPlatform().OpenURL(chapter->linkgp);
      break;
    }
    default:
      break;
  }
}

}  // namespace game
