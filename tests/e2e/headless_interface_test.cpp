/*
 * Plays scripted touches and typing on the real binary and compares the whole of what it prints.
 * Commands that do not press or type anything are errors and turn the exit code to 1, while a tap
 * that lands on another button is only a warning. A dump taken afterwards shows what the touches
 * really changed. Log lines go to standard error until "log on" sends them to standard output.
 */
#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempFolder;

// A menu of buttons made of engine widgets only: Play retitles the menu, "Your name" opens a
// name panel with an input field, Locked cannot be pressed, Secret is hidden, Under lies
// beneath a half-transparent cover, Front (invisible) covers Behind, Broken's binding fails.
class HeadlessInterface : public testing::Test {
 protected:
  // Each call is a new process, so the menu starts out unchanged, whatever an earlier script
  // pressed.
  ProgramResult Play(const std::string& script) {
    return RunProgram(AMOURETTE_BINARY,
                      {"--headless", "--data-dir", data.Path().string(), "--resources",
                       std::string(AMOURETTE_FIXTURES_DIR) + "/host/menu"},
                      script);
  }
  TempFolder data;
};

// The rows that stay the same in every dump here; the title before them and the name panel after
// them change, so the tests add those themselves. Secret is absent because it is hidden, while
// Under and Behind are listed although a touch cannot reach them: a dump tells what shows, not
// what can be pressed.
const std::string kMenu =
    "  Canvas/Play [button] [picture Frame]\n"
    "    Canvas/Play/Label [text \"Play\"]\n"
    "  Canvas/OpenName [button]\n"
    "    Canvas/OpenName/Label [text \"Your name\"]\n"
    "  Canvas/Locked [button off]\n"
    "    Canvas/Locked/Label [text \"Locked\"]\n"
    "  Canvas/Broken [button]\n"
    "    Canvas/Broken/Label [text \"Broken\"]\n"
    "  Canvas/Under [button]\n"
    "    Canvas/Under/Label [text \"Under\"]\n"
    "  Canvas/Behind [button]\n"
    "  Canvas/Front [button]\n";

TEST_F(HeadlessInterface, TapByLabelAndPathTypeAndDump) {
  ProgramResult r = Play(
      "dump\n"
      "tap \"Play\"\n"
      "tap Canvas/OpenName\n"
      "tap Canvas/NamePanel/Field   # focus the field\n"
      "dump\n"
      "type \"Ana \\\"Ani\\\"\"\n"
      "dump\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Three dumps in a row: the untouched menu, then the new title with the panel open and the field
  // focused, then the typed name. Typing puts a Text object where the placeholder was, ends the
  // focus and brings up "Saved".
  EXPECT_EQ(r.out, "  Canvas/Title [text \"Amourette\"]\n" + kMenu +
                       "  Canvas/Title [text \"Playing\"]\n" + kMenu +
                       "    Canvas/NamePanel/Field [input focused]\n"
                       "      Canvas/NamePanel/Field/Placeholder [text \"Name...\"]\n"
                       "  Canvas/Title [text \"Playing\"]\n" +
                       kMenu +
                       "    Canvas/NamePanel/Field [input]\n"
                       "      Canvas/NamePanel/Field/Text [text \"Ana \\\"Ani\\\"\"]\n"
                       "    Canvas/NamePanel/Done [text \"Saved\"]\n");
}

TEST_F(HeadlessInterface, TapsThatCannotPressAreErrors) {
  ProgramResult r = Play(
      "tap Canvas/Locked\n"
      "tap \"Locked\"\n"
      "tap Canvas/Secret\n"
      "tap Canvas/Title\n"
      "tap Canvas/Missing\n"
      "tap \"Nope\"\n"
      "tap \"Under\"\n"
      "tap Canvas/Under\n"
      "tap\n"
      "type Ana\n"
      "dump now\n"
      "tap Canvas/Behind\n"
      "dump\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "error: line 1: tap Canvas/Locked: the button at Canvas/Locked is not interactable\n"
            "error: line 2: tap \"Locked\": the button reading \"Locked\" (Canvas/Locked) is not "
            "interactable\n"
            "error: line 3: tap Canvas/Secret: the button at Canvas/Secret is hidden\n"
            "error: line 4: tap Canvas/Title: Canvas/Title has no button\n"
            "error: line 5: tap Canvas/Missing: no object at Canvas/Missing\n"
            "error: line 6: tap \"Nope\": no visible button reads \"Nope\"\n"
            "error: line 7: tap \"Under\": the touch at (540, 360) reaches no button (Canvas/Cover "
            "is on top)\n"
            "error: line 8: tap Canvas/Under: the touch at (540, 360) reaches no button "
            "(Canvas/Cover is on top)\n"
            "error: line 9: tap needs an object path or a \"label\"\n"
            "error: line 10: type: no input field has the focus (tap one first)\n"
            "error: line 11: dump takes nothing after it\n"
            // Not an error: the finger presses what lies on top, as a player's would.
            "warning: line 12: tap Canvas/Behind: the touch at (540, 160) lands on Canvas/Front\n");
  // The title reads "Front" because the tap aimed at Behind pressed Front. The other rows are
  // unchanged and no name panel shows, so the failed commands had no effect on them.
  EXPECT_EQ(r.out, "  Canvas/Title [text \"Front\"]\n" + kMenu);
}

TEST_F(HeadlessInterface, LogOnMovesLogLinesToStandardOutputInOrder) {
  ProgramResult r = Play(
      "log on\n"
      "tap \"Broken\"\n"
      "scene\n"
      "log off\n"
      "tap \"Broken\"\n");
  // The same fault is raised twice, once with the log on and once with it off, so each stream must
  // hold this line exactly once.
  const std::string line =
      "[error] onClick of Button on Canvas/Broken: Text.SetText: no object Canvas/Nowhere\n";
  EXPECT_EQ(r.exitCode, 0) << "a fault inside the game is the log's, not a failed command";
  // The fault comes before the scene's line, in the order of the commands, which two separate
  // streams could not show.
  EXPECT_EQ(r.out, line + "scene Loading 0\n");
  EXPECT_EQ(r.err, line);
}

}  // namespace
