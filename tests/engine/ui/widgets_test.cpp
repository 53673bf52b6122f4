/*
 * Checks text, image, input group and slider widgets inside a test UI world. Setters are judged by
 * the world's change count, which has to rise on a real change and stay put on a repeat. Scene
 * settings go in as a node through Configure and are read back from the getters and the warning
 * log. The slider is judged by the width of its fill, the values its listener hears and a tap on
 * the bar.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

// Builds the node a scene file would give for one component. Source and line come back as the
// "Scenes/MainMenu:12:" in front of the warnings expected below, so they have to change together.
Node Settings(std::string cls, std::vector<std::pair<std::string, std::string>> attributes) {
  Node n;
  n.tag = "component";
  n.source = "Scenes/MainMenu";
  n.line = 12;
  n.attributes = std::move(attributes);
  n.attributes.emplace_back("class", std::move(cls));
  return n;
}

struct WidgetsTest : ::testing::Test {
  testing_support::UiWorld ui;

  // Adds the component by class name and configures it before the batch ends. T must be the type
  // that cls names, as the static_cast checks nothing. The object is named cls too, hence
  // "Canvas/Image" in a warning below.
  template <class T>
  T* FromScene(const std::string& cls,
               std::vector<std::pair<std::string, std::string>> attributes) {
    ui.world.BeginBatch();
    GameObject* o = ui.Box(cls, nullptr, {0, 0, 100, 100});
    auto* c = static_cast<T*>(o->AddComponent(cls));
    c->Configure(Settings(cls, std::move(attributes)));
    ui.world.EndBatch();
    return c;
  }
};

TEST_F(WidgetsTest, SettersMarkTheWorldOnlyWhenTheyChangeSomething) {
  GameObject* o = ui.Box("W", nullptr, {0, 0, 100, 100});
  auto* text = o->AddComponent<Text>();
  auto* image = ui.Box("I", nullptr, {0, 0, 1, 1})->AddComponent<Image>();
  auto* group = o->AddComponent<InputGroup>();
  auto* slider = ui.Box("S", nullptr, {0, 0, 1, 1})->AddComponent<Slider>();
  // The cases run in order on shared widgets, and each value must differ from what the widget
  // holds, or the first half of the check fails.
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  const Case cases[] = {
      {"text", [&] { text->SetText("Zdravo"); }},
      {"font", [&] { text->SetFont("Fonts/NanumGothic"); }},
      {"font size", [&] { text->SetFontSize(40); }},
      {"alignment", [&] { text->SetAlignment(Alignment::UpperRight); }},
      {"text colour",
       [&] {
         text->SetColor({1, 0, 0, 1});
       }},
      {"image colour",
       [&] {
         image->SetColor({0, 1, 0, 0.5f});
       }},
      {"group alpha", [&] { group->SetAlpha(0.3f); }},
      {"group interactable", [&] { group->SetInteractable(false); }},
      {"slider value", [&] { slider->SetValue(0.4f); }},
      {"anchored position",
       [&] {
         o->GetTransform().SetAnchoredPosition({5, 5});
       }},
  };
  for (const Case& c : cases) {
    unsigned before = ui.world.ChangeCount();
    c.set();
    EXPECT_GT(ui.world.ChangeCount(), before) << c.name << " changed";
    before = ui.world.ChangeCount();
    c.set();
    EXPECT_EQ(ui.world.ChangeCount(), before) << c.name << " set again";
  }
  group->SetAlpha(4);
  EXPECT_EQ(group->Alpha(), 1) << "alpha is clamped";
}

TEST_F(WidgetsTest, SceneSettingsReachTheWidgetsAndBadOrUnknownOnesAreNamed) {
  auto* text = FromScene<Text>("Text", {{"text", "Prvi red\r\nDrugi, duži red"},
                                        {"font", "Fonts/DejaVuSans"},
                                        {"fontSize", "40"},
                                        {"alignment", "MiddleCenter"},
                                        {"color", "1 1 1"}});
  EXPECT_EQ(text->GetText(), "Prvi red\r\nDrugi, duži red");
  EXPECT_EQ(text->Font(), "Fonts/DejaVuSans");
  EXPECT_EQ(text->FontSize(), 40);
  EXPECT_EQ(text->GetAlignment(), Alignment::MiddleCenter);
  // Three numbers are enough for a colour: alpha is then 1.
  EXPECT_EQ(text->GetColor(), (Color{1, 1, 1, 1}));
  // Lines() breaks at CR LF and drops both characters, while GetText() keeps them.
  EXPECT_EQ(text->Lines(), (std::vector<std::string_view>{"Prvi red", "Drugi, duži red"}));
  // The longer line decides: 15 letters (16 bytes, because of the ž) at half the font size each,
  // which is 300.
  EXPECT_FLOAT_EQ(text->EstimateWidth(), 15 * 40 * 0.5f) << "letters, not bytes";
  EXPECT_FLOAT_EQ(text->EstimateHeight(), 80);

  auto* image = FromScene<Image>("Image", {{"sprite", "Texture/Ui/Missing"},
                                           {"color", "one two"},
                                           {"raycastTarget", "maybe"},
                                           {"colour", "1 0 0"},
                                           {"enabled", "false"}});
  EXPECT_EQ(image->GetColor(), (Color{1, 1, 1, 1})) << "a bad value keeps the default";
  EXPECT_TRUE(image->RaycastTarget());
  EXPECT_FALSE(image->Enabled());
  // The whole list is compared, so an extra warning fails as well. The missing picture comes last
  // although sprite is the first setting.
  EXPECT_EQ(ui.log.Texts(LogLevel::Warning),
            (std::vector<std::string>{
                "Scenes/MainMenu:12: Image: color \"one two\" is not a colour (r g b a, 0 to 1)",
                "Scenes/MainMenu:12: Image: raycastTarget \"maybe\" is not true or false",
                "Scenes/MainMenu:12: Image: unknown setting 'colour'",
                "Image on Canvas/Image: no picture Texture/Ui/Missing"}));
}

TEST_F(WidgetsTest, ASliderFillsToItsValueAndTellsOfRealChanges) {
  GameObject* o = ui.Box("Slider", nullptr, {0, 0, 1000, 50});
  GameObject* area = ui.Box("Fill Area", o, {0, 0, 1000, 50});
  GameObject* fill = ui.world.CreateObject("Fill", area);
  // Both horizontal anchors at 0 and no size of its own: the fill has no width until the slider
  // gives it one.
  fill->GetTransform().SetAnchors({0, 0}, {0, 1});
  fill->GetTransform().SetSizeDelta({0, 0});
  auto* slider = o->AddComponent<Slider>();
  std::vector<float> seen;
  slider->OnValueChanged().AddListener([&](float v) { seen.push_back(v); });

  slider->SetRange(0, 10);
  slider->SetValue(2.5f);
  // 2.5 in a range of 0 to 10 is a quarter of the area's 1000.
  EXPECT_FLOAT_EQ(fill->GetTransform().WorldRect().width, 250);
  slider->SetValue(2.5f);
  slider->SetValue(-3);
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  slider->SetWholeNumbers(true);
  slider->SetValue(6.6f);
  // The repeated 2.5 is not told, -3 is told as the clamped 0, and 6.6 as the rounded 7.
  EXPECT_EQ(seen, (std::vector<float>{2.5f, 0, 7}));
  slider->SetValueWithoutNotify(10);
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 1);

  // A tap on the bar sets the value where it lands.
  ui.Tap({300, 25});
  // 300 of 1000 is 0.3 of the range 0 to 10.
  EXPECT_FLOAT_EQ(slider->Value(), 3);
}

}  // namespace
}  // namespace engine
