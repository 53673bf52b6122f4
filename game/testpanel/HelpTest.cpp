/*
 * Drives the test panel by rewriting the saved reading position, so that the story resumes
 * wherever a tester points it. Start picks a chapter and binds the chapter button; stepping the
 * chapter then redraws its label and the scene buttons from the story book. A scene button jumps
 * first and, for a scene with story items, sets out the item buttons, whose press only adjusts the
 * item within that jump. The chapter lives in the world's state rather than in the component,
 * while the position is written both to the book in memory and to the settings.
 */
#include "game/testpanel/HelpTest.h"

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/state/GlobalVariables.h"
#include "game/state/SettingsAccess.h"
#include "game/state/SettingsKeys.h"
#include "game/story/StoryBook.h"

#ifndef AMOURETTE_TEST_PANEL_NAME
#define AMOURETTE_TEST_PANEL_NAME "Qubadorn"
#endif

namespace game {
namespace {

// Scene names are "scene_" + the scene's id.
constexpr std::size_t kScenePrefix = 6;

// The prefix is cut by length alone: "scene_4b" gives "4b", and a name of six characters or fewer
// gives an empty id.
std::string SceneId(const StoryScene& scene) {
  return scene.nameScene.size() > kScenePrefix ? scene.nameScene.substr(kScenePrefix)
                                               : std::string();
}

// Null when there is no book or the index is out of range, which covers the chapter's unset value
// of -1. The pointer leads into the book's own list.
const StoryChapter* ChapterAt(int index) {
  StoryBook* book = GlobalVariables::storyBook().get();
  if (book == nullptr || index < 0 || index >= static_cast<int>(book->listChapter.size()))
    return nullptr;
  return &book->listChapter[index];
}

engine::GameObject* Find(const std::string& path) {
  return engine::World::Current().Find(path, true);
}

}  // namespace

std::string_view HelpTest::DeveloperName() { return AMOURETTE_TEST_PANEL_NAME; }

int& HelpTest::chapNum() { return engine::World::Current().State().Get<Values>().chapNum; }

void HelpTest::Start() {
  const StoryBook* book = GlobalVariables::storyBook().get();
  // Only an unset chapter is filled in, with the last one: five chapters give 4, shown as "Chapter
  // 5". A panel started later keeps the tester's choice.
  if (chapNum() == -1 && book != nullptr) chapNum() = book->numberOfStoryChapter - 1;
  // In other scenes chapBtn stays empty, and ShowChapter then does nothing.
  if (GetWorld().Scenes().ActiveSceneName() != kMainMenu) return;
  engine::GameObject* chapter = GetWorld().Find(kChapterPath, true);
  engine::Button* button = chapter ? chapter->GetComponent<engine::Button>() : nullptr;
  chapBtn = button ? button->GetRef<engine::Button>() : engine::Ref<engine::Button>();
  ShowChapter();
  RefreshSceneButtons();
}

void HelpTest::CheckTestOnBtn() {
  engine::GameObject* control = Find(kSwitchPath);
  if (control == nullptr) return;
  const std::string_view name = DeveloperName();
  // Without the test for an empty name, a player who has no name yet would match a build whose
  // developer name is empty.
  control->SetActive(!name.empty() && GlobalVariables::strMyName() == name);
}

void HelpTest::SetChapNum() {
  const StoryBook* book = GlobalVariables::storyBook().get();
  // A count of zero has to stop here, as it would be the divisor below.
  if (book == nullptr || book->numberOfStoryChapter <= 0) {
    engine::Log::Warning("HelpTest: the story has no chapter to step to");
    return;
  }
  // Wraps after the last chapter: with five, 3 goes to 4 and 4 goes to 0.
  chapNum() = (chapNum() + 1) % book->numberOfStoryChapter;
  ShowChapter();
  RefreshSceneButtons();
}

void HelpTest::ShowChapter() {
  engine::Button* button = chapBtn.Get();
  engine::GameObject* label = button ? button->GetGameObject().Child(0) : nullptr;
  engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr;
  if (text != nullptr) text->SetText("Chapter " + std::to_string(chapNum() + 1));
}

void HelpTest::RefreshSceneButtons() {
  const StoryChapter* chapter = ChapterAt(chapNum());
  // No chapter counts as no scenes, which hides every button.
  const int scenes = chapter ? static_cast<int>(chapter->listStoryScene.size()) : 0;
  for (int i = 0; i < kButtonCount; ++i) {
    engine::GameObject* button = Find(std::string(kScenesPath) + "/" + std::to_string(i));
    if (button == nullptr) continue;
    // Buttons past the chapter's end are hidden; scenes past the eighteenth get no button.
    if (i >= scenes) {
      button->SetActive(false);
      continue;
    }
    button->SetActive(true);
    const std::string id = SceneId(chapter->listStoryScene[i]);
    engine::GameObject* label = button->Find("Text");
    if (engine::Text* text = label ? label->GetComponent<engine::Text>() : nullptr)
      text->SetText(id);
    // A scene with story items to pick opens their buttons; any other plays at once.
    if (engine::Button* press = button->GetComponent<engine::Button>()) {
      // Listeners 1 and 2 are switched against listener 3, so their order on the button matters.
      // Listener 0 is left alone.
      const bool items = isShowStoryItem(id);
      press->SetListenerEnabled(1, !items);
      press->SetListenerEnabled(2, !items);
      press->SetListenerEnabled(3, items);
    }
  }
}

bool HelpTest::NumberOfButton(const engine::GameObject* button, const char* operation, int& out) {
  // A negative number is refused like a word, so callers may use the result as an index once they
  // have checked its upper end.
  if (button != nullptr && engine::ParseInt(button->Name(), out) && out >= 0) return true;
  engine::Log::Error(std::string("HelpTest.") + operation + ": " +
                     (button ? "the button " + button->Path() + " is named by no number"
                             : std::string("no button")));
  return false;
}

// The book and the settings must agree on all five values. The settings are written even when
// there is no book, and one Save at the end keeps them together.
void HelpTest::JumpTo(int chapter, int scene) {
  if (StoryBook* book = GlobalVariables::storyBook().get()) {
    book->SetCurrentChapter(chapter);
    book->SetCurrentScene(scene);
    book->SetCurrentStoryItem(0);
    book->SetCurrentAnswerIndex(-1);
    book->SetCurrentLine(0);
  }
  settings::SetIntUnsaved(SettingsKeys::currentChapter, chapter);
  settings::SetIntUnsaved(SettingsKeys::currentScene, scene);
  settings::SetIntUnsaved(SettingsKeys::currentStoryItem, 0);
  settings::SetIntUnsaved(SettingsKeys::currentAnswer, -1);
  settings::SetIntUnsaved(SettingsKeys::currentLine, 0);
  settings::Save();
}

void HelpTest::SetNextSceneParam(engine::GameObject* btnSceneIndex) {
  int scene = 0;
  if (!NumberOfButton(btnSceneIndex, "SetNextSceneParam", scene)) return;
  JumpTo(chapNum(), scene);
  const StoryChapter* chapter = ChapterAt(chapNum());
  if (chapter == nullptr || scene >= static_cast<int>(chapter->listStoryScene.size())) return;
  const std::string id = SceneId(chapter->listStoryScene[scene]);
  // This call also builds the table on first use, so the lookup after it cannot miss.
  if (!isShowStoryItem(id)) return;
  const int shown = dicsShowStoryItem.find(id)->second;
  // Scene "4b" has 14 items: buttons 0 to 13 show and 14 to 17 hide, clearing what an earlier
  // scene left visible.
  for (int i = 0; i < kButtonCount; ++i) {
    if (engine::GameObject* item = Find(std::string(kItemsPath) + "/" + std::to_string(i)))
      item->SetActive(i < shown);
  }
}

void HelpTest::SetNextStoryItemIndex(engine::GameObject* btnSceneIndex) {
  int item = 0;
  if (!NumberOfButton(btnSceneIndex, "SetNextStoryItemIndex", item)) return;
  if (StoryBook* book = GlobalVariables::storyBook().get()) book->SetCurrentStoryItem(item);
  // The jump's own save has kept the rest of the position; the next save takes this along.
  settings::SetIntUnsaved(SettingsKeys::currentStoryItem, item);
}

// Counts in the first chapter, whatever chapter the panel is on.
void HelpTest::SetNextSceneIndex(int index) { JumpTo(0, index); }

void HelpTest::ResetSettingsStore() {
  engine::Log::Info("HelpTest.ResetSettingsStore");
  engine::SettingsStore* store = GlobalVariables::GetSettings();
  if (store == nullptr) {
    engine::Log::Error("HelpTest.ResetSettingsStore: there is no settings store");
    return;
  }
  store->DeleteAll();
  store->Save();
}

std::string HelpTest::ScreenshotName(double utcSeconds, int utcOffsetSeconds) {
  // The offset is added before the UTC conversion, so the parts come out as local time without the
  // system's time zone. Zero seconds with an offset of 3600 gives "scr_1970_1_1_1_0_0.png".
  const std::time_t local = static_cast<std::time_t>(utcSeconds) + utcOffsetSeconds;
  std::tm t{};
  gmtime_r(&local, &t);
  const int parts[] = {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
  std::string name = "scr";
  for (int part : parts) name += "_" + std::to_string(part);
  return name + ".png";
}

void HelpTest::SaveScreenShoot() {
  const std::string dataPath = GlobalVariables::GetDataPath();
  if (dataPath.empty()) {
    engine::Log::Error("HelpTest.SaveScreenShoot: there is no data folder to save it in");
    return;
  }
  std::error_code ec;
  // With an error code this does not throw on a failed creation, and a folder that already exists
  // is no error.
  std::filesystem::create_directories(dataPath + "/DataSave", ec);
  if (ec) {
    engine::Log::Error("HelpTest.SaveScreenShoot: the folder " + dataPath +
                       "/DataSave cannot be made: " + ec.message());
    return;
  }
  engine::Platform& platform = engine::World::Current().GetPlatform();
  const engine::ClockReading now = platform.Now();
  const std::string file =
      dataPath + "/DataSave/" + ScreenshotName(now.utcSeconds, now.utcOffsetSeconds);
  if (!platform.CaptureScreenshot(file)) return;
  engine::Log::Info("--- TakeScreenShot : " + file);
}

// Maps a scene's id, without its prefix, to its number of story items. The chapter plays no part
// in the lookup, and "95a" and "95b" are separate entries.
bool HelpTest::isShowStoryItem(const std::string& sceneName) {
  if (dicsShowStoryItem.empty()) {
    dicsShowStoryItem = {{"4b", 14}, {"8", 7},   {"14", 7},  {"28", 9},  {"34", 10}, {"48", 10},
                         {"56", 4},  {"64", 3},  {"69", 5},  {"76", 5},  {"81", 7},  {"85", 5},
                         {"89", 3},  {"93", 5},  {"95a", 2}, {"95b", 3}, {"107", 6}, {"112", 4},
                         {"119", 5}, {"121", 9}, {"123", 5}, {"125b", 5}};
  }
  return dicsShowStoryItem.contains(sceneName);
}

}  // namespace game
