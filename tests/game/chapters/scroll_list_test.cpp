#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/chapters/Scroll.h"
#include "game/chapters/ScrollItem.h"
#include "tests/support/GameUiWorld.h"

namespace game {
namespace {

// An entry class that records what the list does to it.
struct ProbeItem : ScrollItem<int> {
  int value = 0;
  bool dataBeforeFirstFrame = false;
  int clicks = 0;
  int languageChanges = 0;
  int unlockRefreshes = 0;

  void OnClick() override { ++clicks; }
  void SetData(const engine::Arg& objData) override {
    dataBeforeFirstFrame = !HasStarted();
    value = std::get<int>(objData);
    data = &value;
    // Wired here and again before the first frame, as the chapter entry does.
    ButtonSetup(GetComponent<engine::Button>());
  }
  void OnLanguageChange() override { ++languageChanges; }
  void RefreshUnlockItemData() override { ++unlockRefreshes; }
};

// A row built as the scene builds it: a scroll view, the row with its layout and list, and the
// hidden template with a button.
struct ScrollList : ::testing::Test, testing_support::GameUiWorld {
  Scroll* list = nullptr;

  ScrollList() {
    world.Registry().Register<ProbeItem>("ProbeItem", [](engine::ClassBuilder<ProbeItem>& c) {
      c.Op("SetData", engine::ArgKind::Int,
           [](ProbeItem& item, const engine::Arg& a) { item.SetData(a); });
      c.Op("OnLanguageChange", &ProbeItem::OnLanguageChange);
      c.Op("RefreshUnlockItemData", &ProbeItem::RefreshUnlockItemData);
    });
    world.BeginBatch();
    engine::GameObject* view = Object("ChapterScroll");
    view->AddComponent<engine::ScrollView>();
    engine::GameObject* row = Object("Scroll", view);
    row->AddComponent<engine::HorizontalLayout>();
    engine::GameObject* templateEntry = Object("ButtonEmpty", row);
    templateEntry->AddComponent<engine::Image>();
    templateEntry->AddComponent<engine::Button>();
    list = row->AddComponent<Scroll>();
    world.EndBatch();
  }
  std::vector<ProbeItem*> Items() {
    std::vector<ProbeItem*> out;
    for (engine::GameObject* entry : list->Entries())
      if (auto* item = entry->GetComponent<ProbeItem>()) out.push_back(item);
    return out;
  }
};

TEST_F(ScrollList, EntriesAreClonesOfTheTemplateGivenTheirDataBeforeTheirFirstFrame) {
  EXPECT_FALSE(list->Template()->ActiveSelf()) << "hidden when the list is created";
  list->AddList("ProbeItem", {7, 8, 9});
  std::vector<ProbeItem*> items = Items();
  ASSERT_EQ(items.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(items[i]->value, 7 + i);
    EXPECT_TRUE(items[i]->dataBeforeFirstFrame);
    EXPECT_EQ(items[i]->GetGameObject().Name(), "ButtonEmpty(Clone)");
    EXPECT_EQ(items[i]->GetGameObject().SiblingIndex(), i + 1) << "after the template, in order";
  }
  Frames(1);
  // Wired once when the data came and once before the first frame: a press is one click.
  items[1]->GetComponent<engine::Button>()->Press();
  EXPECT_EQ(items[1]->clicks, 1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Button pressed!"));
  EXPECT_EQ(items[0]->clicks, 0);
}

TEST_F(ScrollList, MessagesGoToEveryEntryButTheTemplateAtTheEndOfTheFrame) {
  list->AddList("ProbeItem", {1, 2});  // asks for the language refresh
  list->refreshUnlockItemData = true;
  for (ProbeItem* item : Items()) EXPECT_EQ(item->languageChanges, 0);
  Frames(1);
  for (ProbeItem* item : Items()) {
    EXPECT_EQ(item->languageChanges, 1);
    EXPECT_EQ(item->unlockRefreshes, 1);
  }
  Frames(1);
  EXPECT_EQ(Items().front()->languageChanges, 1) << "once per request";
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});

  // Bare entries have no receiver: each is an error line, and nothing else happens.
  list->Test(2);
  Frames(1);
  EXPECT_EQ(list->Entries().size(), 2u);
  list->refreshLaguage = true;
  Frames(1);
  EXPECT_EQ(log.Errors(), std::vector<std::string>(2,
                                                   "SendMessage OnLanguageChange has no "
                                                   "receiver on ChapterScroll/Scroll/"
                                                   "ButtonEmpty(Clone)"));
}

TEST_F(ScrollList, ANameThatIsNoEntryClassLeavesABareEntry) {
  for (const char* name : {"NoSuchItem", "Image"}) {
    log.Clear();
    engine::GameObject* entry = list->AddButton(name, 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->ActiveSelf());
    EXPECT_EQ(entry->AllComponents().size(), 2u) << "the template's image and button only";
    EXPECT_EQ(log.Errors(), std::vector<std::string>{std::string("Scroll on ChapterScroll/Scroll: "
                                                                 "no list entry class named ") +
                                                     name + "; the entry stays bare"});
  }
}

}  // namespace
}  // namespace game
