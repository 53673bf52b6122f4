/*
 * Plays TextMode on a small interface of two buttons and a title. Key bytes go in through a pipe,
 * the printed text gathers in a string stream, and the tests look for pieces of it in order. Most
 * tests use Play, where the input ends after the last key; those that need real time to pass, or
 * keys that never end, hold the pipe open and build TextMode themselves. A TextDescriber, where
 * one is given, adjusts each screen before it is shown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "engine/host/TextDescriber.h"
#include "engine/host/TextMode.h"
#include "engine/host/TextScreen.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

// A menu of two buttons under a title that says what was pressed last.
struct TextModeTest : ::testing::Test {
  testing_support::UiWorld ui;
  engine::Text* title = nullptr;
  std::ostringstream out;

  TextModeTest() {
    title = Words(ui.Box("Title", nullptr, {100, 1700, 800, 100}), "What will it be?");
    AddButton("Tea", {100, 800, 300, 120});
    AddButton("Coffee", {600, 800, 300, 120});
    ui.world.SetSettings(SettingsStore::InMemory());
    ui.Frame();
  }
  engine::Text* Words(GameObject* o, const std::string& text) {
    auto* t = o->AddComponent<engine::Text>();
    t->SetText(text);
    return t;
  }
  GameObject* AddButton(const std::string& name, Rect r) {
    GameObject* o = ui.Box(name, nullptr, r);
    o->AddComponent<Image>();
    // The name is captured by value, because the press comes long after this call has returned.
    o->AddComponent<Button>()->AddListener([this, name] { title->SetText(name + " it is"); });
    Words(ui.Box("Label", o, {0, 0, 300, 120}), name);
    return o;
  }
  // Plays the keys, then input ends.
  int Play(const std::string& keys, TextDescriber* describer = nullptr) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    // The keys are all written before anything reads them, so they must fit in the pipe's buffer;
    // a longer text would block here for good.
    EXPECT_EQ(write(pipeEnds[1], keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    // Closing the write end is what lets the reader see the end of input. Left open, a run without
    // a q would go on waiting for keys.
    close(pipeEnds[1]);
    TextMode mode(ui.world, 60, describer, pipeEnds[0], -1, out);
    const int code = mode.Run();
    close(pipeEnds[0]);
    return code;
  }
  // Each of the texts comes in the output, in this order.
  void ExpectInOrder(const std::vector<std::string>& texts) {
    const std::string all = out.str();
    size_t at = 0;
    for (const std::string& text : texts) {
      const size_t found = all.find(text, at);
      // A fatal assertion leaves only this helper; the test that called it carries on.
      ASSERT_NE(found, std::string::npos) << "'" << text << "' after " << at << " in:\n" << all;
      at = found + text.size();
    }
  }
};

TEST_F(TextModeTest, ANumberPressesItsChoiceAndKeysThatMeanNothingGetAHint) {
  // 3 is one past the last choice, the empty line has two buttons to choose between and no next
  // one named, and zz is neither a number nor a key. Only the 2 presses something.
  EXPECT_EQ(Play("3\n\nzz\n2\n"), 0);
  ExpectInOrder({"What will it be?\n", "  1. Tea\n", "  2. Coffee\n", "> ",
                 "(Choose a number from 1 to 2.)", "(Choose a number from 1 to 2.)",
                 "('zz' means nothing here; ? lists the keys.)", "Coffee it is\n", "  1. Tea\n",
                 "  2. Coffee\n", "Progress saved.\n"});
  EXPECT_TRUE(ui.world.ApplicationPaused()) << "sent to the background on the way out";
}

TEST_F(TextModeTest, AColonRunsACommandOfTheCommandLanguage) {
  ASSERT_FALSE(Log::StandardErrorEnabled()) << "kept off the screen, as the game binary does";
  Play(":tap \"Tea\"\n:frobnicate\n:log on\n:log off\n");
  ExpectInOrder({"Tea it is\n", "error: line 2: unknown command 'frobnicate'"});
  EXPECT_FALSE(Log::StandardErrorEnabled()) << "log off puts the log back where it was";
}

TEST_F(TextModeTest, EnterPressesTheNextButtonTheGameNamesOrTheOnlyButton) {
  struct TeaGoesOn : TextDescriber {
    void Describe(World& world, TextScreen& screen) override {
      // TakeChoice takes the button out of the numbered list as it becomes the next one, which is
      // why Coffee is number 1 below.
      screen.next = screen.TakeChoice(world.Find("Tea"));
    }
  } describer;
  Play("\n", &describer);
  ExpectInOrder({"What will it be?\n", "  1. Coffee\n", "Tea it is\n"});

  // With Coffee gone and no describer, Enter has a single button left to press.
  ui.world.Find("Coffee")->SetActive(false);
  out.str("");
  title->SetText("Only tea");
  Play("\n");
  ExpectInOrder({"Only tea\n", "  1. Tea\n", "> ", "Tea it is\n"});
}

TEST_F(TextModeTest, AScreenTheGameSaysToPassOnFromIsGoneOnFromWithoutAKey) {
  struct TeaPassesOn : TextDescriber {
    void Describe(World& world, TextScreen& screen) override {
      screen.next = screen.TakeChoice(world.Find("Tea"));
      // Pressing Tea changes the title, so this holds for the first screen only and the passing on
      // stops after one press. front() needs at least one passage, which the title supplies.
      screen.passOn = screen.passages.front().text == "What will it be?";
    }
  } describer;
  Play("", &describer);
  EXPECT_EQ(out.str().find("What will it be?"), std::string::npos) << out.str();
  ExpectInOrder({"Tea it is\n", "  1. Coffee\n", "> "});
}

// What counts down goes on counting while the player reads: game time follows the clock, and
// a screen that changes by itself is shown again.
TEST_F(TextModeTest, WhileThePlayerReadsGameTimeFollowsTheClockAndAChangeIsShown) {
  // Changes the title from inside the game once a second of game time has passed, with no key
  // pressed.
  struct Countdown : Component {
    Text* title = nullptr;
    void Update() override {
      if (GetWorld().Time() >= 1.0) title->SetText("Chapter 3 is open");
    }
  };
  ui.world.Registry().Register<Countdown>("Countdown");
  ui.world.CreateObject("Clock")->AddComponent<Countdown>()->title = title;
  int keys[2];
  ASSERT_EQ(pipe(keys), 0);
  // The player reads for a second and a half, then quits.
  std::thread player([&] {
    // 1.5 seconds lie past the change at 1.0, so the new text is on the screen before the q
    // arrives.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(write(keys[1], "q\n", 2), 2);
  });
  TextMode mode(ui.world, 60, nullptr, keys[0], -1, out);
  mode.Run();
  // The thread uses the pipe by reference, so it has to finish before the ends are closed.
  player.join();
  for (int fd : keys) close(fd);
  ExpectInOrder({"What will it be?\n", "> ", "Chapter 3 is open\n", "> ", "Progress saved.\n"});
  EXPECT_GE(ui.world.Time(), 1.0);
  EXPECT_LT(ui.world.Time(), 3.0) << "no faster than the clock";
}

TEST_F(TextModeTest, TextIsTypedIntoAnInputFieldAfterItsNumber) {
  GameObject* field = ui.Box("Name", nullptr, {100, 400, 600, 100});
  field->AddComponent<Image>();
  Words(ui.Box("Placeholder", field, {0, 0, 600, 100}), "Your name");
  ui.Box("Text", field, {0, 0, 600, 100})->AddComponent<engine::Text>();
  auto* input = field->AddComponent<InputField>();
  std::string ended;
  input->OnEndEdit().AddListener([&](std::string text) { ended = text; });
  ui.Frame();
  // The field is number 3, behind the two buttons, and the line after it is what gets typed. Only
  // the escape byte is dropped; the [1m behind it is ordinary text and stays, giving Ana[1m.
  Play("3\nAna\x1b[1m\n");
  EXPECT_EQ(ended, "Ana[1m") << "control characters are not typed";
  ExpectInOrder({"  3. Your name\n", "Type Your name, then Enter: ", "  3. Ana[1m\n"});
}

TEST_F(TextModeTest, TheBackKeyAndQuitting) {
  Play("b\nq\n2\n");
  ExpectInOrder({"(The back key does nothing here.)", "Progress saved.\n"});
  EXPECT_EQ(out.str().find("Coffee it is"), std::string::npos) << "nothing after q";
}

TEST_F(TextModeTest, AScreenNobodyReadsAnyMoreSavesAndQuits) {
  int keys[2], screen[2];
  ASSERT_EQ(pipe(keys), 0);
  ASSERT_EQ(pipe(screen), 0);
  close(screen[0]);  // the reader has gone; the keys never end
  // Leaves a change unsaved, so that finding none after the run shows that it was saved.
  ui.world.GetSettings()->SetInt("reading", 1);
  TextMode mode(ui.world, 60, nullptr, keys[0], screen[1], out);
  EXPECT_EQ(mode.Run(), 0);
  EXPECT_TRUE(ui.world.ApplicationPaused());
  EXPECT_FALSE(ui.world.GetSettings()->HasUnsavedChanges());
  // The read end of the screen pipe is closed already and must not be closed twice.
  for (int fd : {keys[0], keys[1], screen[1]}) close(fd);
}

}  // namespace
}  // namespace engine
