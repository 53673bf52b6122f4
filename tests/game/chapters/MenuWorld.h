#pragma once

#include <string>
#include <vector>

#include "engine/scene/ResourceScenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/chapters/ScrolItemChapter.h"
#include "game/chapters/Scroll.h"
#include "game/chapters/ScrollManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameWorld.h"

namespace game::testing {

// The whole game on its bundled story, entered at the main menu as a player reaches it: the
// run-long service client (with the chapter timers) and sound manager made first, as the
// loading scene makes them. The device's clock follows game time from a fixed moment, and web
// addresses the game opens are kept.
struct MenuWorld : testing_support::GameWorld {
  static constexpr double kClockStart = 1798259412;  // 2026-12-26 04:30:12 UTC
  std::vector<std::string> openedAddresses;

  MenuWorld() {
    world.GetPlatform().SetClock([this] {
      return engine::ClockReading{kClockStart + world.Time(), 0};
    });
    world.GetPlatform().SetUrlOpener([this](std::string_view url) {
      openedAddresses.emplace_back(url);
      return true;
    });
  }

  void MakeRunLongObjects() {
    auto* scenes = dynamic_cast<engine::ResourceScenes*>(world.Scenes().Source());
    world.BeginBatch();
    scenes->InstantiatePrefab(world, "Prefabs/RunLongObjects", nullptr);
    world.EndBatch();
  }
  // The main menu with its title screen open, for a player who has started the game before
  // (the first start opens the language screen over it).
  void EnterMainMenu() {
    binding.Store().SetInt("isAppStarted", 1);
    MakeRunLongObjects();
    ASSERT_TRUE(Start("MainMenu"));
    Seconds(0.5);
  }
  // The chapters screen, its row filled, as the play button opens it.
  void ShowChapters() {
    ASSERT_TRUE(Tap("Canvas/MainMenu/ButtonPlay"));
    Seconds(0.5);
  }

  StoryBook& Book() { return *GlobalVariables::storyBook(); }
  StoryChapter& ChapterAt(int index) { return Book().listChapter.at(static_cast<size_t>(index)); }
  Scroll& Row() { return *RowObject().GetComponent<Scroll>(); }
  ScrollManager& Manager() { return *RowObject().GetComponent<ScrollManager>(); }
  engine::GameObject& RowObject() { return *Object("Canvas/Chapters/ChapterScroll/Scroll"); }

  // The entries of the row that stay after this frame, in row order.
  std::vector<ScrolItemChapter*> Entries() {
    std::vector<ScrolItemChapter*> out;
    for (engine::GameObject* e : Row().Entries())
      if (!e->IsDestroyRequested())
        if (auto* entry = e->GetComponent<ScrolItemChapter>()) out.push_back(entry);
    return out;
  }
  // The row's entry of the chapter of that name; fails the test when there is none.
  ScrolItemChapter* Entry(const std::string& name) {
    for (ScrolItemChapter* entry : Entries())
      if (entry->Chapter() != nullptr && entry->Chapter()->name == name) return entry;
    ADD_FAILURE() << "no entry of chapter " << name;
    return nullptr;
  }
  std::vector<std::string> EntryNames() {
    std::vector<std::string> out;
    for (ScrolItemChapter* entry : Entries()) out.push_back(entry->Chapter()->name);
    return out;
  }
  static engine::GameObject* PartOf(ScrolItemChapter* entry, const std::string& path) {
    return entry->GetGameObject().Find(path);
  }
  static std::string TextOf(ScrolItemChapter* entry, const std::string& path) {
    engine::GameObject* part = PartOf(entry, path);
    return part ? part->GetComponent<engine::Text>()->GetText() : "(no " + path + ")";
  }
};

}  // namespace game::testing
