/*
 * Keeps the game's shared values in the current world's state and mirrors the lasting ones to the
 * settings store. The reading position flows from the story book into settings, as one group of
 * writes followed by a single save. Player choices are checked first, then set in memory and
 * stored together, so a refused value changes neither. Chapter statuses live under one key per
 * chapter index, while the unlock search reads the states held by the book.
 */
#include "game/state/GlobalVariables.h"

#include <set>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "game/state/SettingsAccess.h"
#include "game/state/SettingsKeys.h"
#include "game/state/StoryRulesOfGame.h"
#include "game/story/StoryBook.h"
#include "game/utilities/NamedCalls.h"

namespace game {

// Both are defined in this file because creating the rules needs the complete StoryRulesOfGame
// type.
GlobalVariables::Values::Values() : rules(std::make_unique<StoryRulesOfGame>()) {}
GlobalVariables::Values::~Values() = default;

// Looked up anew at each call, so the values follow whichever world is current.
GlobalVariables::Values& GlobalVariables::Current() {
  return engine::World::Current().State().Get<Values>();
}

namespace {

constexpr const char* kTestPanelPath = "Canvas/MainMenu";

// The codes of the languages the game ships.
const std::set<std::string, std::less<>>& LanguageCodes() {
  static const std::set<std::string, std::less<>> codes = [] {
    constexpr std::string_view kList = "_usa_eng_srb_ru_fr_de_es_pt_ita_tr_pl_el_hols_br_ar_ir_id";
    std::set<std::string, std::less<>> result;
    std::size_t start = 0;
    while (start < kList.size()) {
      // Searching from start + 1 skips the code's own underscore, so each entry keeps it: the
      // first round finds 4 and stores "_usa". At the last code the search yields npos, substr
      // runs to the end and the loop stops.
      const std::size_t next = kList.find('_', start + 1);
      result.emplace(kList.substr(start, next - start));
      start = next == std::string_view::npos ? kList.size() : next;
    }
    return result;
  }();
  return codes;
}

}  // namespace

engine::SettingsStore* GlobalVariables::GetSettings() {
  return engine::World::Current().GetSettings();
}

const engine::Resources* GlobalVariables::GetResources() {
  return engine::World::Current().GetResources();
}

// The book is handed a pointer to rules that Values owns, so those rules must stay alive while the
// book uses them.
std::unique_ptr<StoryBook> GlobalVariables::NewStoryBook() {
  return std::make_unique<StoryBook>(&Rules());
}

StoryRules& GlobalVariables::Rules() { return *Current().rules; }

void GlobalVariables::UseTestSwitchCheck(std::function<void()> check) {
  Current().testSwitchCheck = std::move(check);
}

void GlobalVariables::CheckTestSwitch() {
  // An installed check replaces the panel entirely; installing an empty function brings the panel
  // back.
  if (Current().testSwitchCheck) {
    Current().testSwitchCheck();
    return;
  }
  // The developer panel of the main menu, reached by its operation.
  CallIfPresent(engine::World::Current().Find(kTestPanelPath, true), "CheckTestOnBtn");
}

void GlobalVariables::SaveCurrentProgress() {
  if (storyBook() == nullptr) return;
  const int chapter = storyBook()->GetCurrentNumOfChapter();
  const int scene = storyBook()->GetCurrentNumOfScene();
  const int item = storyBook()->GetCurrentNumOfStoryItem();
  const int line = storyBook()->GetCurrentNumOfLine();
  // The five numbers describe one position, so they are written unsaved and stored by one Save.
  settings::SetIntUnsaved(SettingsKeys::currentChapter, chapter);
  settings::SetIntUnsaved(SettingsKeys::currentScene, scene);
  settings::SetIntUnsaved(SettingsKeys::currentStoryItem, item);
  settings::SetIntUnsaved(SettingsKeys::currentAnswer, storyBook()->GetCurrentAnswerIndex());
  settings::SetIntUnsaved(SettingsKeys::currentLine, line);
  settings::Save();
  engine::Log::Info("- " + std::to_string(chapter) + "- " + std::to_string(scene) + " - " +
                    std::to_string(item) + " - " + std::to_string(line));
}

void GlobalVariables::ResetStory() {
  if (storyBook() != nullptr) {
    storyBook()->SetCurrentChapter(0);
    storyBook()->SetCurrentScene(0);
    storyBook()->SetCurrentStoryItem(0);
    storyBook()->SetCurrentAnswerIndex(-1);
    storyBook()->SetCurrentLine(0);
  }
  // The stored position is reset even when no book is loaded. The answer index restarts at -1, the
  // other numbers at 0.
  settings::SetIntUnsaved(SettingsKeys::currentChapter, 0);
  settings::SetIntUnsaved(SettingsKeys::currentScene, 0);
  settings::SetIntUnsaved(SettingsKeys::currentStoryItem, 0);
  settings::SetIntUnsaved(SettingsKeys::currentAnswer, -1);
  settings::SetIntUnsaved(SettingsKeys::currentLine, 0);
  settings::Save();
}

void GlobalVariables::SetChapterStory(int index) {
  StoryBook* book = storyBook().get();
  if (book == nullptr) return;
  if (index == book->GetCurrentNumOfChapter()) {
    // The chapter being read resumes where it was left, unless that place is gone (kept from
    // a book whose chapter had more scenes): then it starts over rather than never opening.
    if (index < 0 || index >= static_cast<int>(book->listChapter.size())) return;
    const StoryChapter& chapter = book->listChapter[static_cast<std::size_t>(index)];
    const int scenes = static_cast<int>(chapter.listStoryScene.size());
    const int scene = book->GetCurrentNumOfScene();
    // With 5 scenes, a position at scene 4 resumes, while scene 7 falls through to the restart. A
    // chapter without scenes has nothing to restart and is left as it is.
    if (scenes == 0 || (scene >= 0 && scene < scenes)) return;
    engine::Log::Warning("Chapter " + chapter.name + ": the reading position's scene " +
                         std::to_string(scene) + " is past its " + std::to_string(scenes) +
                         " scenes; the chapter starts at its beginning");
  }
  // The reset must come before the chapter is set, since it puts the chapter back to 0. The final
  // save then stores the new chapter with its scene, item and line at the start.
  ResetStory();
  book->SetCurrentChapter(index);
  SaveCurrentProgress();
}

void GlobalVariables::SetChapterStatus(int index, ChapterStatus status) {
  settings::SaveInt(SettingsKeys::chapterStatus + std::to_string(index), static_cast<int>(status));
}

int GlobalVariables::GetChapterStatus(int index) {
  const std::string key = SettingsKeys::chapterStatus + std::to_string(index);
  // Statuses the game does not know count as none saved.
  constexpr int kLastStatus = static_cast<int>(ChapterStatus::Promotion);
  // The result is -1 when no known status is saved. Promotion is the upper bound, so a status
  // added after it would count as unknown until this bound is moved.
  return settings::ReadInt(key, -1, 0, kLastStatus);
}

// Returns a chapter index. Chapters are walked in order up to the first that is locked, ended or
// free to unlock: Unlock, Unlock, FreeToUnlock gives 2, while Unlock, Unlock, Lock gives 1. A
// locked first chapter, or no book, gives 0.
int GlobalVariables::GetLastUnlockSceneIndex() {
  if (storyBook() == nullptr) return 0;
  int remembered = 0;
  for (std::size_t i = 0; i < storyBook()->listChapter.size(); ++i) {
    switch (storyBook()->listChapter[i].state) {
      case ChapterStatus::Lock:
      case ChapterStatus::End:
        return remembered;
      case ChapterStatus::FreeToUnlock:
        return static_cast<int>(i);
      case ChapterStatus::Unlock:
      case ChapterStatus::Promotion:
        remembered = static_cast<int>(i);
        break;
    }
  }
  return remembered;
}

// Returns whether the value was accepted; an empty one leaves both the field and the stored
// setting untouched.
bool GlobalVariables::SetPlayerValue(std::string& field, const char* key,
                                     const std::string& value) {
  if (value.empty()) {
    engine::Log::Error("Invalid Format - prazan string");
    return false;
  }
  field = value;
  settings::SaveString(key, value);
  return true;
}

void GlobalVariables::SetMyName(const std::string& name) {
  // The test switch is looked at after an accepted name, when the new name is already in place.
  if (SetPlayerValue(strMyName(), SettingsKeys::myName, name)) CheckTestSwitch();
}

void GlobalVariables::SetMyClothes(const std::string& clothes) {
  SetPlayerValue(strMyChlothes(), SettingsKeys::myClothes, clothes);
}

void GlobalVariables::SetMyHairstyle(const std::string& hair) {
  SetPlayerValue(strMyHairstyle(), SettingsKeys::myHair, hair);
}

// Codes include the leading underscore, so "_eng" is known and "eng" is not.
bool GlobalVariables::IsLanguageCode(const std::string& code) {
  return LanguageCodes().contains(code);
}

void GlobalVariables::SetMyLanguge(const std::string& language) {
  if (!IsLanguageCode(language)) {
    engine::Log::Error("Jezik --" + language + "-- ne postoji u listi jezika!!!");
    return;
  }
  strMyLanguage() = language;
  settings::SaveString(SettingsKeys::chosenLanguage, language);
}

bool GlobalVariables::ShowStartLanguage() {
  // Asking has a side effect: the first call stores the mark and returns true, and later calls
  // find it and return false.
  if (settings::Has(SettingsKeys::isAppStarted)) return false;
  settings::SaveInt(SettingsKeys::isAppStarted, 1);
  return true;
}

std::string GlobalVariables::GetFireBaseTopic() {
  return settings::GetString(SettingsKeys::notificationTopic, "Quorlin_gp_usa");
}

void GlobalVariables::SetFireBaseTopic(const std::string& topic) {
  settings::SaveString(SettingsKeys::notificationTopic, topic);
}

std::string GlobalVariables::GetDataPath() {
  const engine::SettingsStore* store = GetSettings();
  // This is the folder of the settings file, or an empty string when the world has no store.
  return store != nullptr ? store->File().parent_path().string() : std::string();
}

void GlobalVariables::SetTackaForArabian(std::string& resultStr) {
  // Moves up to three leading marks to the end, each becoming a full stop: "..!abc" turns into
  // "abc...". A fourth mark would stay in front, and the limit also ends the loop for text made of
  // marks alone.
  for (int moved = 0; moved < 3 && !resultStr.empty(); ++moved) {
    if (resultStr.front() != '.' && resultStr.front() != '!') break;
    resultStr.erase(0, 1);
    resultStr += '.';
  }
}

}  // namespace game
