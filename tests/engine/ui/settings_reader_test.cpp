// A component's settings from its scene file read by the one rule for numbers and booleans; a
// value that does not read keeps the default and is named in a warning.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/ui/SettingsReader.h"

namespace engine {
namespace {

// Source and line are what the warnings begin with, here "Scenes/Test:4".
Node Settings(std::vector<std::pair<std::string, std::string>> attributes) {
  Node node;
  node.source = "Scenes/Test";
  node.line = 4;
  node.attributes = std::move(attributes);
  return node;
}

TEST(SettingsReader, NumbersWithBlanksAndASignReadAndNoFiniteNumberIsRefused) {
  // Has to exist before the first Read, so that the warnings are caught.
  LogCapture log;
  // The first five values must read in spite of blanks, a plus sign or a comma between numbers.
  // The last five hold a NaN or an infinity in some spelling and must be refused.
  const Node node = Settings({{"speed", " +2.5 "},
                              {"count", "-3 "},
                              {"on", " true"},
                              {"size", "+1, -2"},
                              {"color", "1 0.5 0"},
                              {"alpha", "nan"},
                              {"delay", "inf"},
                              {"limit", "NaN"},
                              {"pivot", "0.5 -infinity"},
                              {"tint", "1 nan 1"}});
  const SettingsReader reader(node, "Probe");
  // The targets start at their defaults. Those for refused values are not zero, so a value wrongly
  // reset to zero would be noticed.
  float speed = 0, alpha = 1, delay = 2;
  int count = 0, limit = 9;
  bool on = false;
  Vec2 size, pivot{0.5f, 0.5f};
  Color color, tint{1, 1, 1, 1};
  reader.Read("speed", speed);
  reader.Read("count", count);
  reader.Read("on", on);
  reader.Read("size", size);
  reader.Read("color", color);
  reader.Read("alpha", alpha);
  reader.Read("delay", delay);
  reader.Read("limit", limit);
  // One bad number refuses the whole pair: the 0.5 in front of -infinity does not rescue it, and
  // the pivot keeps its default.
  reader.Read("pivot", pivot);
  reader.Read("tint", tint);

  EXPECT_FLOAT_EQ(speed, 2.5f);
  EXPECT_EQ(count, -3);
  EXPECT_TRUE(on);
  EXPECT_EQ(size, (Vec2{1, -2}));
  // Three numbers are enough for a colour; alpha is then 1.
  EXPECT_EQ(color, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(alpha, 1);
  EXPECT_EQ(delay, 2);
  EXPECT_EQ(limit, 9);
  EXPECT_EQ(pivot, (Vec2{0.5f, 0.5f}));
  EXPECT_EQ(tint, (Color{1, 1, 1, 1}));
  // The whole list is compared, so it also proves that the five good values gave no warning. The
  // order is that of the Read calls, and the wording follows the type of the target: the int asks
  // for a whole number, the Vec2 for two.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{
                "Scenes/Test:4: Probe: alpha \"nan\" is not a number",
                "Scenes/Test:4: Probe: delay \"inf\" is not a number",
                "Scenes/Test:4: Probe: limit \"NaN\" is not a whole number",
                "Scenes/Test:4: Probe: pivot \"0.5 -infinity\" is not two numbers",
                "Scenes/Test:4: Probe: tint \"1 nan 1\" is not a colour (r g b a, 0 to 1)",
            }));
}

}  // namespace
}  // namespace engine
