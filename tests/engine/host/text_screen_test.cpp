/*
 * Checks what ReadInterface makes of an interface: the visible texts become passages, and the
 * buttons and input fields a player could use become labelled choices. It also checks that
 * ScrollIntoView brings an entry of a scrolling row into its view. The tests place boxes by hand,
 * with y growing upwards, and run a frame after changing them and before reading.
 */
#include <gtest/gtest.h>

#include "engine/host/TextScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

struct TextScreenTest : ::testing::Test {
  testing_support::UiWorld ui;

  GameObject* Label(GameObject* parent, const std::string& text) {
    GameObject* o = ui.Box("Text", parent, {0, 0, 100, 40});
    o->AddComponent<Text>()->SetText(text);
    return o;
  }
  // Without a label the button gets no text child, so its choice can only be named after the
  // object.
  GameObject* Button(const std::string& name, Rect r, const std::string& label = "") {
    GameObject* o = ui.Box(name, nullptr, r);
    o->AddComponent<Image>();
    // Qualified because the Button method hides the type of the same name inside this fixture.
    o->AddComponent<engine::Button>();
    if (!label.empty()) Label(o, label);
    return o;
  }
  static std::vector<std::string> Labels(const TextScreen& s) {
    std::vector<std::string> out;
    for (const TextChoice& c : s.choices) out.push_back(c.label);
    return out;
  }
  static std::vector<std::string> Passages(const TextScreen& s) {
    std::vector<std::string> out;
    for (const TextPassage& p : s.passages) out.push_back(p.text);
    return out;
  }
};

TEST_F(TextScreenTest, ShownTextsAreReadAndTheButtonsATouchReachesAreChoicesInReadingOrder) {
  Label(ui.Box("Title", nullptr, {100, 1700, 800, 100}), "  Lanterns  ");
  Label(ui.Box("Hint", nullptr, {100, 1500, 800, 100}), "Pick one\nof these");
  Label(ui.Box("Faded", nullptr, {100, 1400, 800, 100}), "gone")
      ->GetComponent<Text>()
      ->SetColor({1, 1, 1, 0});
  Button("Right", {600, 800, 200, 100}, "Right");
  Button("Left", {100, 800, 200, 100}, "Left");
  // The choice is called "Watch Video": the leading Button and the trailing (Clone) are dropped,
  // and the rest is split at its capitals.
  Button("ButtonWatchVideo(Clone)", {100, 1200, 200, 100});  // an icon: no text of its own
  Button("Hidden", {100, 600, 200, 100}, "Hidden")->SetActive(false);
  Button("Off", {400, 600, 200, 100}, "Off")
      ->GetComponent<engine::Button>()
      ->SetInteractable(false);
  Button("Covered", {700, 400, 200, 100}, "Covered");
  // Spans x 650 to 950 and y 350 to 550, which takes in the whole of Covered (700 to 900, 400 to
  // 500). A touch there would not reach the button, so it is no choice.
  ui.Box("Cover", nullptr, {650, 350, 300, 200})->AddComponent<Image>();
  ui.Frame();

  const TextScreen screen = ReadInterface(ui.world);
  // Blanks around a text are trimmed, while a line break inside it stays.
  EXPECT_EQ(Passages(screen), (std::vector<std::string>{"Lanterns", "Pick one\nof these"}));
  // Higher rows come first (y 1200 before 800), and within a row the smaller x. Right was created
  // before Left, so the order of creation does not decide.
  EXPECT_EQ(Labels(screen), (std::vector<std::string>{"Watch Video", "Left", "Right"}));
  ASSERT_EQ(screen.choices.size(), 3u);
  EXPECT_EQ(screen.choices[1].object.Get(), ui.world.Find("Left"));
  EXPECT_EQ(screen.choices[1].kind, TextChoice::Kind::Button);
  EXPECT_FALSE(screen.next);
  EXPECT_TRUE(screen.Pressable());
}

TEST_F(TextScreenTest, AnInputFieldIsAChoiceLabelledByItsPlaceholderOrItsText) {
  GameObject* field = ui.Box("Name", nullptr, {100, 800, 600, 100});
  field->AddComponent<Image>();
  Label(field, "")->SetName("Text");
  Label(field, "Your name")->SetName("Placeholder");
  auto* input = field->AddComponent<InputField>();
  ui.Frame();
  TextScreen screen = ReadInterface(ui.world);
  ASSERT_EQ(screen.choices.size(), 1u);
  EXPECT_EQ(screen.choices[0].kind, TextChoice::Kind::InputField);
  EXPECT_EQ(screen.choices[0].label, "Your name");

  // Once the field has content, that takes the place of the placeholder as its label.
  input->SetText("Ana");
  ui.Frame();
  screen = ReadInterface(ui.world);
  ASSERT_EQ(screen.choices.size(), 1u);
  EXPECT_EQ(screen.choices[0].label, "Ana");
}

// A view 500 wide over a row of five entries 200 wide: the last ones are scrolled away.
struct ScrollingRowTest : TextScreenTest {
  ScrollView* view = nullptr;
  GameObject* row = nullptr;

  ScrollingRowTest() {
    GameObject* v = ui.Box("View", nullptr, {100, 500, 500, 300});
    v->AddComponent<Image>();
    row = ui.Box("Row", v, {0, 0, 0, 300});
    auto* layout = row->AddComponent<HorizontalLayout>();
    // Five entries of 200 with four gaps of 10 make the row 1040 wide in a view of 500. Entries
    // start at 0, 210, 420, 630 and 840, so Chapter 3 is cut by the edge and Chapters 4 and 5 lie
    // wholly outside.
    layout->SetSpacing(10);
    layout->SetFitWidth(true);
    for (int i = 1; i <= 5; ++i) {
      GameObject* entry = ui.Box("Entry", row, {0, 0, 200, 300});
      entry->AddComponent<Image>();
      entry->AddComponent<engine::Button>();
      Label(entry, "Chapter " + std::to_string(i));
    }
    view = v->AddComponent<ScrollView>();
    view->SetContent(row);
    ui.Frame();
  }
};

TEST_F(ScrollingRowTest, EntriesScrolledAwayAreChoicesTooAndScrollIntoViewWhenPressed) {
  EXPECT_EQ(
      Labels(ReadInterface(ui.world)),
      (std::vector<std::string>{"Chapter 1", "Chapter 2", "Chapter 3", "Chapter 4", "Chapter 5"}));
  GameObject* last = row->Children().back();
  ASSERT_TRUE(ScrollIntoView(*last));
  ui.Frame();
  const Rect port = view->Viewport()->GetTransform().WorldRect();
  const Rect entry = last->GetTransform().WorldRect();
  // Half a unit of slack on both sides allows for rounding in the scrolled position.
  EXPECT_GE(entry.x, port.x - 0.5f);
  EXPECT_LE(entry.x + entry.width, port.x + port.width + 0.5f);
  // The last entry ends where the row ends, at 1040, so showing it takes the full scroll of 540.
  EXPECT_FLOAT_EQ(view->HorizontalNormalizedPosition(), 1) << "as far as the row goes";
  EXPECT_FALSE(ScrollIntoView(*ui.world.Find("View"))) << "not in a scrolling row";
}

TEST_F(ScrollingRowTest, ARowUnderAPanelOffersNothing) {
  // Lies over the whole view. Entries that are scrolled away count as choices elsewhere, but not
  // when the view itself cannot be touched.
  ui.Box("Panel", nullptr, {0, 0, 1080, 1920})->AddComponent<Image>();
  ui.Frame();
  EXPECT_TRUE(ReadInterface(ui.world).choices.empty());
}

}  // namespace
}  // namespace engine
