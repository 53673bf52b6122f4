#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/media/SoundClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/SoundPlayer.h"
#include "engine/ui/Text.h"
#include "game/localisation/ArabicShaper.h"
#include "game/localisation/LanguageManager.h"
#include "game/playback/StoryManager.h"
#include "game/playback/TextBox.h"
#include "game/playback/TextBoxShadow.h"
#include "game/playback/TextLayout.h"
#include "game/shell/MenuManager.h"
#include "game/sound/SoundManager.h"
#include "game/stage/ActorManager.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"
#include "tests/support/GameStateBinding.h"
#include "tests/support/GameUiWorld.h"
#include "tests/support/Wav.h"

namespace game {
namespace {

using engine::Alignment;
using engine::GameObject;
using Journal = std::vector<std::string>;

// A rig that notes what the stage asks of it.
struct NotingRig : engine::Component {
  Journal* journal = nullptr;
  void Talk(bool on) { journal->push_back(on ? "Talk true" : "Talk false"); }
};

// A story scene cut down to the text box: the box with its "Text" child and the two buttons
// under "Canvas/Panel/Talk/Box", the narrator (with its typing frame), Anna (with a rig) and
// the player as actors with text-box holders and shadow copies six levels down, "Aplikacija"
// with the director and the stage, and the sound manager. The director reads the base story
// but stays still unless a test lets it play.
struct BoxScene {
  testing_support::GameUiWorld ui{{testing_support::StoryFixture("base")}};
  Journal calls;
  TextBox* box = nullptr;
  engine::Text* text = nullptr;
  engine::Button* endOfLine = nullptr;
  engine::Button* next = nullptr;
  GameObject* narrator = nullptr;
  GameObject* anna = nullptr;
  GameObject* me = nullptr;
  engine::Text* annaShadow = nullptr;
  engine::Text* meShadow = nullptr;
  engine::Animator* narratorFrame = nullptr;
  StoryManager* director = nullptr;
  ActorManager* actors = nullptr;

  void Build(const std::string& language = "_usa", bool playStory = false) {
    LanguageManager::chosenLanguage() = language;
    GlobalVariables::SetStoryBook();
    ui.world.Registry().Register<NotingRig>("ActorControl",
                                            [](auto& c) { c.Op("Talk", &NotingRig::Talk); });

    ui.world.BeginBatch();
    GameObject* canvas = ui.Object("Canvas");
    canvas->AddComponent<MenuManager>();
    GameObject* talk = ui.Object("Talk", ui.Object("Panel", canvas));
    GameObject* start = ui.Object("Box", talk);
    engine::Animator* animator = ui.Panel("TexBox", start);
    animator->BindCue("OpenEnd", "AnimScaleFinish");
    text = ui.Object("Text", &animator->GetGameObject())->AddComponent<engine::Text>();
    endOfLine = ui.Object("ButtonEOL", start)->AddComponent<engine::Button>();
    next = ui.Object("ButtonNext", start)->AddComponent<engine::Button>();
    box = animator->GetGameObject().AddComponent<TextBox>();
    engine::Text* narratorShadow = nullptr;
    narrator = Actor("Actor_Narator", talk, narratorShadow);
    narratorFrame = ui.Panel("Me", narrator->Find("HolderTexBox/Image"));
    anna = Actor("Actor_Anna", talk, annaShadow);
    ui.Object("Anna", ui.Object("AnimaHolder", anna))->AddComponent<NotingRig>()->journal = &calls;
    me = Actor("Actor_me", talk, meShadow);

    GameObject* aplikacija = ui.Object("Aplikacija");
    director = aplikacija->AddComponent<StoryManager>();
    director->SetEnabled(playStory);
    actors = aplikacija->AddComponent<ActorManager>();
    AddSoundManager();
    ui.world.EndBatch();
    ui.Frames(1);
    // The buttons as the director connects them when it plays.
    if (!playStory) {
      endOfLine->AddListener([this] { box->EndOfLine(); });
      next->AddListener([this] { box->Next(); });
    }
  }

  GameObject* Actor(const std::string& name, GameObject* parent, engine::Text*& shadow) {
    GameObject* actor = ui.Object(name, parent);
    GameObject* holder = ui.Object("HolderTexBox", actor);
    ui.Object("Frame", ui.Object("PositionTexBox", holder));  // the box goes on top of it
    GameObject* level = ui.Object("Image", holder);
    for (const char* step : {"Mask", "Scroll", "Content"}) level = ui.Object(step, level);
    GameObject* copy = ui.Object("Shadow", level);
    shadow = copy->AddComponent<engine::Text>();
    copy->AddComponent<TextBoxShadow>();
    return actor;
  }

  // The sound manager with the effects that matter here, each playing a looping clip.
  std::vector<engine::SoundPlayer*> effects;
  void AddSoundManager() {
    GameObject* manager = ui.world.CreateObject("SoundManager");
    manager->AddComponent<SoundManager>();
    auto clip = engine::SoundClip::FromBytes("Loop", testing_support::SilentWavBytes(2),
                                             engine::SoundFormat::Wav, nullptr);
    for (const char* name : {"Bell", "Clock", "Phone", "Calling", "Money"}) {
      auto* player = ui.world.CreateObject(name, manager)->AddComponent<engine::SoundPlayer>();
      player->SetClip(clip);
      player->SetLoop(true);
      effects.push_back(player);
    }
  }
  std::vector<bool> EffectsPlaying() const {
    std::vector<bool> playing;
    for (auto* e : effects) playing.push_back(e->IsPlaying());
    return playing;
  }

  static bool Shown(engine::Button* b) { return b->GetGameObject().ActiveSelf(); }

  struct Step {
    double time;
    std::string text;
    bool typing = false;  // in progress, end-of-line button shown, next button hidden
    bool narratorFrame = false;
  };
  Step Now(double time) const {
    return {time, text->GetText(), box->isShowTextProgress && Shown(endOfLine) && !Shown(next),
            narratorFrame->GetBool("IsOpen")};
  }
  double openedAfter = 0;
  double completedAt = 0;
  // Runs frames until the first character shows (the box's open animation, in frames of 1/60
  // s), then frames of 10 ms until the next button shows, noting each change of the box's text
  // and when it happened relative to the first character, and when the line was complete.
  std::vector<Step> TypeOut(double limit = 5) {
    double began = ui.world.Time();
    while (text->GetText().empty() && !Shown(next) && ui.world.Time() - began < limit)
      ui.world.Step(1.0 / 60);
    openedAfter = ui.world.Time() - began;
    std::vector<Step> steps;
    double start = ui.world.Time();
    std::string last = text->GetText();
    if (last != "") steps.push_back(Now(0));
    while (!Shown(next) && ui.world.Time() - start < limit) {
      ui.world.Step(0.01);
      if (text->GetText() != last) {
        last = text->GetText();
        steps.push_back(Now(ui.world.Time() - start));
      }
    }
    completedAt = ui.world.Time() - start;
    return steps;
  }

  void SayLine(const std::string& words) {
    Line line;
    line.textLine = words;
    box->_line = line;
  }
};

class TextBoxScene : public ::testing::Test, public BoxScene {};

TEST_F(TextBoxScene, StartsWithBothButtonsHiddenAndAlignsForTheLanguage) {
  for (auto [language, alignment] : {std::pair{"_usa", Alignment::UpperLeft},
                                     {"_ar", Alignment::UpperRight},
                                     {"_ir", Alignment::UpperRight},
                                     {"_fr", Alignment::UpperLeft}}) {
    BoxScene scene;
    scene.Build(language);
    EXPECT_EQ(scene.text->GetAlignment(), alignment) << language;
    EXPECT_FALSE(Shown(scene.endOfLine));
    EXPECT_FALSE(Shown(scene.next));
    EXPECT_EQ(scene.director->_textBox.Get(), scene.box) << "registered with the director";
  }
}

TEST_F(TextBoxScene, TypesOneCharacterEvery30MsOnceTheOpenAnimationEnds) {
  Build();
  ui.world.Step(0.01);
  GameObject& boxObject = box->GetGameObject();
  boxObject.GetTransform().SetAnchoredPosition({50, 60});
  // 41 characters: wrapped into two lines, 42 characters with the break.
  SayLine("The lantern keeper waited by the old pier");
  actors->currentActor = "Narator";
  box->SetPosition(anna);

  EXPECT_EQ(boxObject.Parent(), anna->Find("HolderTexBox/PositionTexBox"));
  EXPECT_EQ(boxObject.SiblingIndex(), 1) << "on top of the holder's frame";
  EXPECT_EQ(boxObject.GetTransform().AnchoredPosition(), (engine::Vec2{0, 0}));
  EXPECT_TRUE(boxObject.GetComponent<engine::Animator>()->GetBool("IsOpen"));
  EXPECT_EQ(text->GetText(), "") << "typing waits for the open animation";

  std::vector<Step> steps = TypeOut();
  const std::string full = "The lantern keeper waited by the old \npier";
  EXPECT_NEAR(openedAfter, 0.25, 1.0 / 60) << "the panel's opening";
  ASSERT_EQ(steps.size(), 42u);
  std::vector<std::string> characters = text_layout::Characters(full);
  std::string shown;
  for (size_t i = 0; i < steps.size(); ++i) {
    shown += characters[i];
    EXPECT_EQ(steps[i].text, shown);
    EXPECT_NEAR(steps[i].time, 0.03 * static_cast<double>(i), 1e-6) << i;
    EXPECT_TRUE(steps[i].typing) << i;
    EXPECT_TRUE(steps[i].narratorFrame) << i;
  }
  // The last character stays for one more step before the line counts as complete.
  EXPECT_NEAR(completedAt - steps.back().time, 0.03, 1e-6);
  EXPECT_TRUE(Shown(next));
  EXPECT_FALSE(Shown(endOfLine));
  EXPECT_FALSE(box->isShowTextProgress);
  EXPECT_FALSE(narratorFrame->GetBool("IsOpen")) << "the narrator's frame plays only while typing";
  EXPECT_TRUE(ui.log.Errors().empty());
}

TEST_F(TextBoxScene, ALineOfNCharactersCompletesAfterNStepsAndTheSpeakerStopsTalking) {
  Build();
  box->SetPosition(anna);
  ui.Seconds(0.5);  // open now
  actors->currentActor = "Anna";
  for (const std::string& words : {std::string("Hi"), std::string("Hello"), std::string()}) {
    calls.clear();
    box->GetGameObject().SetActive(true);
    next->GetGameObject().SetActive(false);
    SayLine(words);
    double began = ui.world.Time();
    box->SetPosition(anna);  // already open: types at once
    EXPECT_EQ(text->GetText(), words.substr(0, 1)) << "first character at once";
    if (!words.empty()) {
      EXPECT_TRUE(box->isShowTextProgress);
      EXPECT_TRUE(Shown(endOfLine));
      EXPECT_FALSE(Shown(next));
    }
    TypeOut();
    EXPECT_NEAR(ui.world.Time() - began, 0.03 * static_cast<double>(words.size()), 1e-6) << words;
    EXPECT_TRUE(Shown(next)) << words;
    EXPECT_EQ(text->GetText(), words);
    EXPECT_EQ(calls, Journal{"Talk false"}) << words;
  }
}

TEST_F(TextBoxScene, TheEndOfLineButtonCompletesTheLineButTheSpeakerTalksOn) {
  Build();
  GlobalVariables::strMyName() = "Mira";
  SayLine("****, the ferry leaves at nine tonight, and the harbor master wants you on it");
  actors->currentActor = "Anna";
  box->SetPosition(me);
  ui.Seconds(0.4);
  ASSERT_TRUE(box->isShowTextProgress);
  ASSERT_TRUE(Shown(endOfLine));
  ASSERT_LT(text->GetText().size(), 10u);

  endOfLine->Press();
  const std::string full = TextBox::FormatLine(
      "****, the ferry leaves at nine tonight, and the harbor master wants you on it");
  EXPECT_EQ(full.substr(0, 5), "Mira,");
  EXPECT_EQ(text->GetText(), full);
  EXPECT_FALSE(box->isShowTextProgress);
  EXPECT_FALSE(Shown(endOfLine));
  EXPECT_TRUE(Shown(next));
  ui.Seconds(1);
  EXPECT_EQ(text->GetText(), full) << "typing stopped";
  EXPECT_TRUE(calls.empty()) << "the rig was not told to stop talking";

  // Nor does it stop the narrator's frame.
  actors->currentActor = "Narator";
  SayLine("The tide came in.");
  box->AnimScaleFinish();
  ASSERT_TRUE(narratorFrame->GetBool("IsOpen"));
  endOfLine->Press();
  ui.Seconds(1);
  EXPECT_EQ(text->GetText(), "The tide came in.");
  EXPECT_TRUE(narratorFrame->GetBool("IsOpen"));
}

TEST_F(TextBoxScene, NextEmptiesTheBoxStopsTheLoopingSoundsAndMovesTheStoryOn) {
  Build("_usa", true);
  // The director shows the scene's first line 0.2 s in; the narrator is on stage already,
  // so it is typed at once.
  ui.Seconds(0.25);
  ASSERT_EQ(box->_line->textLine, "It was a grey morning in the harbour.");
  TypeOut();
  ASSERT_EQ(text->GetText(), "It was a grey morning in the harbour.");
  for (auto* e : effects) e->Play();

  next->Press();
  // Bell, clock, phone and calling stop; other effects play on.
  EXPECT_EQ(EffectsPlaying(), (std::vector<bool>{false, false, false, false, true}));
  // The director moved on to the next line, which starts typing in the emptied box.
  EXPECT_EQ(GlobalVariables::storyBook()->GetCurrentNumOfLine(), 1);
  EXPECT_EQ(text->GetText(), "N");
  EXPECT_FALSE(Shown(next));
  TypeOut();
  EXPECT_EQ(text->GetText(), "Nobody expected a letter.");
}

TEST_F(TextBoxScene, AQuestionIsShownAtOnceWithTheNameAndNoLineTypesOverIt) {
  Build();
  GlobalVariables::strMyName() = "Mira";
  SayLine("A line that is being typed when the question comes");
  box->SetPosition(anna);
  ui.Seconds(0.35);
  ASSERT_TRUE(box->isShowTextProgress);

  box->_line.reset();
  box->SetText("Will you come, ****?");
  EXPECT_EQ(text->GetText(), "Will you come, Mira?");
  EXPECT_FALSE(box->isShowTextProgress);
  box->AnimScaleFinish();
  box->SetPosition(me);
  ui.Seconds(1);
  EXPECT_EQ(text->GetText(), "Will you come, Mira?");

  box->SetText("");
  EXPECT_EQ(text->GetText(), "");
}

TEST_F(TextBoxScene, ArabicLinesTypeFromTheirRightEndAndEndWithALineBreak) {
  LanguageManager::chosenLanguage() = "_ar";
  Build("_ar");
  // Twelve words: the wrap puts the last three on a second line.
  std::string words;
  for (int i = 0; i < 12; ++i) words += (i ? " " : "") + std::string("سلام");
  SayLine(words);
  box->SetPosition(anna);
  std::vector<Step> steps = TypeOut();

  std::vector<std::string> lines = text_layout::SplitLines(TextBox::FormatLine(words));
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> first = text_layout::Characters(lines[0]);
  std::vector<std::string> second = text_layout::Characters(lines[1]);
  ASSERT_EQ(steps.size(), first.size() + 1 + second.size() + 1);

  EXPECT_EQ(steps[0].text, first.back()) << "the last character of the first display line";
  EXPECT_EQ(steps[1].text, first[first.size() - 2] + first.back());
  EXPECT_EQ(steps[first.size() - 1].text, lines[0]);
  EXPECT_EQ(steps[first.size()].text, lines[0] + "\n");
  EXPECT_EQ(steps[first.size() + 1].text, lines[0] + "\n" + second.back());
  EXPECT_EQ(steps.back().text, lines[0] + "\n" + lines[1] + "\n");
  EXPECT_EQ(text->GetText(), lines[0] + "\n" + lines[1] + "\n");
  // One step of 30 ms per character and per line break; complete after the last one.
  EXPECT_NEAR(steps.back().time, 0.03 * static_cast<double>(steps.size() - 1), 1e-6);
  EXPECT_NEAR(completedAt, 0.03 * static_cast<double>(steps.size()), 1e-6);
  EXPECT_EQ(text->GetAlignment(), Alignment::UpperRight);
}

TEST_F(TextBoxScene, TheShadowCopiesTheBoxWhileItIsParkedOnItsActor) {
  Build();
  SayLine("Anna speaks");
  box->SetPosition(anna);
  TypeOut();
  EXPECT_EQ(annaShadow->GetText(), "Anna speaks");
  EXPECT_EQ(meShadow->GetText(), "");
  text->SetAlignment(Alignment::UpperRight);
  ui.Frames(1);
  EXPECT_EQ(annaShadow->GetAlignment(), Alignment::UpperRight);

  SayLine("Me answers");
  box->SetPosition(me);  // open already: types at once
  ui.Seconds(0.5);
  EXPECT_EQ(meShadow->GetText(), "Me answers");
  EXPECT_EQ(meShadow->GetAlignment(), Alignment::UpperRight);
  EXPECT_EQ(annaShadow->GetText(), "Anna speaks") << "left as it was";
}

}  // namespace
}  // namespace game
