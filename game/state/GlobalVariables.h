#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/story/GlobalEnum.h"

namespace engine {
class Picture;
class Resources;
class SettingsStore;
class Texture;
}  // namespace engine

namespace game {

struct ActorData;
class StoryBook;
class StoryRules;

// The game's state that outlives engine scenes: the one story book with its reading cursor,
// the player's choices and the values scenes hand to each other. Only this class reads and
// writes the story progress in the settings store; every write is saved at once.
class GlobalVariables {
 public:
  GlobalVariables() = delete;

  // The values of one world (see engine::WorldState); the operations below reach those of
  // the current world.
  struct Values {
    bool isFirstSceneLoaded = false;
    int isNextScene = 0;    // where the running transition leads: 0 menu, 1 story, 2 end menu
    int isChoserAnima = 0;  // phase of the question panel's animation
    std::string strAnimActor = "none";  // named animation waiting for the current actor
    std::string strMyName;
    std::string strMyLanguage;  // "_usa", "_ar", ...: the folder of the scene files
    std::string strMyChlothes;
    std::string strMyHairstyle;  // a HairType name
    std::unique_ptr<StoryBook> storyBook;
    float timeForScrollRefresh = 0.5f;
    std::function<void()> testSwitchCheck;
    std::unique_ptr<StoryRules> rules;

    Values();
    ~Values();
  };
  static Values& Current();

  static bool& isFirstSceneLoaded() { return Current().isFirstSceneLoaded; }
  static int& isNextScene() { return Current().isNextScene; }
  static int& isChoserAnima() { return Current().isChoserAnima; }
  static std::string& strAnimActor() { return Current().strAnimActor; }
  static std::string& strMyName() { return Current().strMyName; }
  static std::string& strMyLanguage() { return Current().strMyLanguage; }
  static std::string& strMyChlothes() { return Current().strMyChlothes; }
  static std::string& strMyHairstyle() { return Current().strMyHairstyle; }
  static std::unique_ptr<StoryBook>& storyBook() { return Current().storyBook; }
  static float& timeForScrollRefresh() { return Current().timeForScrollRefresh; }

  // A new, empty story book that follows the game's branch rules and keeps its chapter states
  // in the settings store.
  static std::unique_ptr<StoryBook> NewStoryBook();
  // The branch rules and keeping that the story book asks for.
  static StoryRules& Rules();

  // The current world's settings store and resources; null when the world has none.
  static engine::SettingsStore* GetSettings();
  static const engine::Resources* GetResources();
  // The developer test panel shows its switch for one player name; it re-checks whenever the
  // name is restored or set. The check is the panel's on "Canvas/MainMenu" unless another is
  // set here.
  static void UseTestSwitchCheck(std::function<void()> check);

  // Builds a new story book from the book file and restores the reading position, the
  // player's choices and the chapter states.
  static void SetStoryBook();
  static void SaveCurrentProgress();
  // Back to the start of the first chapter; branches, chapter states and choices stay.
  static void ResetStory();
  // A different chapter starts at its beginning; the current one resumes where it was left.
  static void SetChapterStory(int index);
  static void SetChapterStatus(int index, ChapterStatus status);
  static int GetChapterStatus(int index);  // -1 when none is saved

  // Branches between scenes.
  static void SetNextScene(const std::string& toScene);
  static void SetFinished(const std::string& chapNumber);
  static int GetNextScene();
  static int GetStartScene();

  static int GetLastUnlockSceneIndex();
  // Empty values are refused.
  static void SetMyName(const std::string& name);
  static void SetMyClothes(const std::string& clothes);
  static void SetMyHairstyle(const std::string& hair);
  // Only the codes of the game's languages are accepted.
  static void SetMyLanguge(const std::string& language);
  // True for the codes of the languages the game ships, the ones SetMyLanguge accepts.
  static bool IsLanguageCode(const std::string& code);
  // True once per installation: the first start shows the language screen.
  static bool ShowStartLanguage();
  static std::string GetFireBaseTopic();
  static void SetFireBaseTopic(const std::string& topic);

  // Picture lookups; none (with an error log line) when the picture does not exist.
  static std::shared_ptr<const engine::Picture> GetSpriteEmotion(const std::string& nameEmo,
                                                                 const ActorData& actor);
  static std::shared_ptr<const engine::Picture> GetSpriteByName(const std::string& name,
                                                                const std::string& pathTexture);
  static std::shared_ptr<const engine::Picture> GetSpriteFromSpriteArray(
      const std::vector<std::shared_ptr<const engine::Picture>>& sprites, const std::string& name);
  static std::shared_ptr<engine::Texture> GetTexture2D(const std::string& texName);
  // The app's data folder, where the settings store lives.
  static std::string GetDataPath();

  // Right-to-left texts start with their full stops; they belong at the end before shaping.
  static void SetTackaForArabian(std::string& resultStr);

 private:
  static bool SetPlayerValue(std::string& field, const char* key, const std::string& value);
  static void CheckTestSwitch();
  static void RestoreLanguage();
  static void RunOneTimeUnlockSteps();
  static void RunFinishedChapterPass();
  static void RestoreReadingPosition();
};

}  // namespace game
