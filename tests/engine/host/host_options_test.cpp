/*
 * Feeds argument lists to ParseHostOptions and checks the HostCommandLine that comes back: the
 * parsed options, the help flag and the error text. The lists hold just the arguments, with no
 * program name in front. Error texts are compared in full, so rewording a message in the parser
 * means changing the table in the last test too.
 */
#include <gtest/gtest.h>

#include "engine/host/HostOptions.h"

namespace engine {
namespace {

TEST(HostOptions, ReadsEveryOptionInBothSpellings) {
  // Some values follow as the next argument and some come after an equals sign, as in --data-dir
  // /tmp/d and --resources=/r. The numbers differ from the defaults (30 against 60 frames, 600x800
  // against 540x960), so an ignored option cannot pass unnoticed.
  HostCommandLine c = ParseHostOptions({"--headless", "--data-dir", "/tmp/d", "--resources=/r",
                                        "--script", "s.txt", "--fps=30", "--window", "600x800",
                                        "--screenshot", "shot.png", "--after", "2.5", "--chapter",
                                        "3", "--virtual-clock", "--renderer=software", "--watch"});
  ASSERT_EQ(c.error, "");
  EXPECT_TRUE(c.options.headless);
  EXPECT_FALSE(c.options.probeWindowOnly);
  EXPECT_FALSE(c.showHelp);
  EXPECT_EQ(c.options.dataDir, "/tmp/d");
  EXPECT_EQ(c.options.resourcesDir, "/r");
  EXPECT_EQ(c.options.script, "s.txt");
  EXPECT_EQ(c.options.fps, 30);
  EXPECT_EQ(c.options.windowWidth, 600);
  EXPECT_EQ(c.options.windowHeight, 800);
  EXPECT_EQ(c.options.screenshot, "shot.png");
  EXPECT_DOUBLE_EQ(c.options.screenshotAfter, 2.5);
  EXPECT_EQ(c.options.chapter, 3);
  EXPECT_TRUE(c.options.virtualClock);
  EXPECT_EQ(c.options.renderer, Renderer::Software);
  EXPECT_TRUE(c.options.watch);
  EXPECT_EQ(ParseHostOptions({"--renderer", "gpu"}).options.renderer, Renderer::GraphicsCard);
  // --headless is not given here: --text has to switch it on by itself.
  const HostOptions text = ParseHostOptions({"--text"}).options;
  EXPECT_TRUE(text.text);
  EXPECT_TRUE(text.headless) << "text has no window";
}

TEST(HostOptions, DefaultsWithoutArguments) {
  HostCommandLine c = ParseHostOptions({});
  EXPECT_EQ(c.error, "");
  EXPECT_FALSE(c.options.headless);
  EXPECT_EQ(c.options.fps, 60);
  // 0 lies outside the 1 to 9999 that --chapter accepts, so it can only mean that no chapter was
  // asked for.
  EXPECT_EQ(c.options.chapter, 0) << "the normal start";
  EXPECT_EQ(c.options.windowWidth, 540);
  EXPECT_EQ(c.options.windowHeight, 960);
  EXPECT_TRUE(c.options.script.empty());
  EXPECT_FALSE(c.options.virtualClock);
  EXPECT_FALSE(c.options.watch);
  EXPECT_EQ(c.options.renderer, Renderer::Automatic);
  EXPECT_TRUE(ParseHostOptions({"--help"}).showHelp);
  EXPECT_TRUE(ParseHostOptions({"--has-window"}).options.probeWindowOnly);
}

TEST(HostOptions, ExplainsWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The numbers sit at the edges: 0 and 1001 are the nearest whole numbers outside 1 to 1000.
  // "nan" is listed because it can be read as a floating-point number and yet is not 0 or more.
  // --text and --script are each accepted alone and refused together.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"story.xml"}, "unexpected argument 'story.xml'"},
      {{"--fps"}, "--fps needs a value"},
      {{"--renderer", "opengl"}, "--renderer needs auto, gpu or software, not 'opengl'"},
      {{"--virtual-clock=1"}, "--virtual-clock takes no value"},
      {{"--watch=yes"}, "--watch takes no value"},
      {{"--fps", "0"}, "--fps needs a whole number from 1 to 1000, not '0'"},
      {{"--fps", "abc"}, "--fps needs a whole number from 1 to 1000, not 'abc'"},
      {{"--fps=12.5"}, "--fps needs a whole number from 1 to 1000, not '12.5'"},
      {{"--fps", "1001"}, "--fps needs a whole number from 1 to 1000, not '1001'"},
      {{"--window", "540"},
       "--window needs WIDTHxHEIGHT in pixels (for example 540x960), not '540'"},
      {{"--window", "0x960"},
       "--window needs WIDTHxHEIGHT in pixels (for example 540x960), not '0x960'"},
      {{"--after", "-1"}, "--after needs a number of seconds (0 or more), not '-1'"},
      {{"--after", "nan"}, "--after needs a number of seconds (0 or more), not 'nan'"},
      {{"--data-dir="}, "--data-dir needs a path, not an empty text"},
      {{"--script"}, "--script needs a value"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--text", "--script", "s.txt"},
       "--text plays from the keyboard; a --script plays with --headless"},
      {{"--chapter", "0"}, "--chapter needs a chapter number from 1 to 9999, not '0'"},
      {{"--chapter=two"}, "--chapter needs a chapter number from 1 to 9999, not 'two'"},
  };
  for (const Case& c : cases) {
    std::string joined;
    // The loop goes on after a mismatch, so the failure message carries the arguments to tell
    // which row it was.
    for (auto& a : c.args) joined += a + " ";
    EXPECT_EQ(ParseHostOptions(c.args).error, c.error) << joined;
  }
}

}  // namespace
}  // namespace engine
