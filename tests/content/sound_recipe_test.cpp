// The sound cooking scripts: a music recipe becomes a loop exactly as long as its longest
// voice, whatever its drums and held notes do; recipes that cannot loop or say something
// unknown stop the build; an effect recipe's lines run in order.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/media/SoundClip.h"
#include "engine/storage/Resources.h"
#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

// What a script run left behind. The length stays at -1 unless a clip could be loaded, which no
// real clip can have.
struct Cooked {
  testing_support::ProgramResult run;
  double seconds = -1;
};

// Writes the recipe to a file, runs the named script on it with CMake, then loads the output
// through the engine. Nothing is asserted here, so the same helper serves recipes that must work
// and recipes that must fail.
Cooked Cook(const testing_support::TempFolder& folder, const std::string& script,
            const std::string& recipe, const std::string& output) {
  const std::string recipeFile = folder.Write("recipe", recipe).string();
  Cooked cooked;
  // In CMake's script mode the -D definitions have to stand before -P, or the script does not see
  // them.
  cooked.run = testing_support::RunProgram(
      CMAKE_BINARY, {"-DRECIPE=" + recipeFile, "-DOUT=" + (folder / output).string(),
                     "-DWORK=" + (folder / "work").string(), "-DSOX=" SOX_BINARY, "-P",
                     std::string(SOUND_SCRIPTS_DIR) + "/" + script});
  engine::Resources resources;
  resources.AddFolder(folder.Path());
  // Resources are named without their extension, so "loop.wav" is loaded as "loop".
  std::filesystem::path name = std::filesystem::path(output).replace_extension();
  if (auto clip = resources.LoadSound(name.string())) cooked.seconds = clip->Length();
  return cooked;
}

struct LoopCase {
  const char* label;
  const char* recipe;
  double seconds;
};

TEST(MusicRecipe, TheLoopIsAsLongAsItsLongestVoice) {
  // The expected length is the step in milliseconds times the steps of the longest voice: 125 x 8
  // = 1.0 s in the first case. The bar sign is no step, so drum k has 8 steps of 100 ms, 0.8 s.
  // Voice b's 2 steps repeat four times to fill a's 8. A chord joined with plus signs is one step,
  // giving 5 x 200 ms = 1.0 s.
  const std::vector<LoopCase> cases = {
      {"one voice, held notes and rests",
       "step 125\nvoice a 0.5 sine fade 0 %d 0.01\nseq a C4 - - . E4 - . .\n", 1.0},
      // A drum sound longer than its step is cut at the next hit, a shorter one padded.
      {"drums longer and shorter than a step",
       "step 100\ndrum k 1 180 sine 100:50 fade 0 0.18 0.15\ndrum h 1 20 noise\nseq k x x . x | x "
       "o x .\nseq h x . x . x . x .\n",
       0.8},
      {"a short voice repeats to fill the loop",
       "step 250\nvoice a 0.5 triangle\nvoice b 0.5 sine\nseq a C3 - E3 - G3 - C4 -\nseq b A4 .\n",
       2.0},
      {"chords, sharps and a comment",
       "step 200   # five steps\nvoice p 0.5 pluck\nseq p C4+E4+G4 - F#4 . A#3\npost reverb 20\n",
       1.0},
  };
  // A new folder for each case, so a loop cooked by an earlier case cannot be loaded by mistake.
  for (const LoopCase& c : cases) {
    testing_support::TempFolder folder;
    Cooked cooked = Cook(folder, "music.cmake", c.recipe, "loop.wav");
    ASSERT_EQ(cooked.run.exitCode, 0) << c.label << "\n" << cooked.run.err;
    EXPECT_NEAR(cooked.seconds, c.seconds, 0.005) << c.label;
  }
}

TEST(MusicRecipe, RecipesThatCannotLoopStopTheBuild) {
  // In the first case voice a has 3 steps and voice b has 5. Since 3 does not divide 5, a would be
  // cut in the middle of its pattern when the loop starts again.
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"a voice that does not divide the loop",
       "step 100\nvoice a 1 sine\nvoice b 1 sine\nseq a C4 - -\nseq b C4 - - - -\n"},
      {"an unknown line", "step 100\nvoice a 1 sine\nseq a C4\ntempo 120\n"},
      {"steps for a voice never declared", "step 100\nseq a C4\n"},
      {"a drum given a note", "step 100\ndrum k 1 50 sine 80\nseq k C4\n"},
      {"no step", "voice a 1 sine\nseq a C4\n"},
  };
  for (const auto& [label, recipe] : cases) {
    testing_support::TempFolder folder;
    Cooked cooked = Cook(folder, "music.cmake", recipe, "loop.wav");
    EXPECT_NE(cooked.run.exitCode, 0) << label;
    // Still the initial value, so the failed run left no clip that can be loaded.
    EXPECT_EQ(cooked.seconds, -1) << label;
  }
}

// The first scratch file lasts 0.2 + 0.3 = 0.5 s and the second 0.8 s. A mix is as long as its
// longest input, hence 0.8 s. The third line reads what the first two wrote, so it works only if
// they ran before it.
TEST(EffectRecipe, LinesRunInOrderAndMixTheirScratchFiles) {
  testing_support::TempFolder folder;
  Cooked cooked = Cook(folder, "effect.cmake",
                       "# two tones, one after the other, then mixed with a longer one\n"
                       "-n -r 44100 -c 1 @T1@ synth 0.2 sine 440 : synth 0.3 sine 660\n"
                       "-n -r 44100 -c 1 @T2@ synth 0.8 sine 220\n"
                       "-m @T1@ @T2@ @OUT@ gain -6\n",
                       "fx.wav");
  ASSERT_EQ(cooked.run.exitCode, 0) << cooked.run.err;
  EXPECT_NEAR(cooked.seconds, 0.8, 0.002);

  // Kept apart from the folder above, where a finished fx.wav already lies.
  testing_support::TempFolder broken;
  EXPECT_NE(Cook(broken, "effect.cmake", "-n @T1@ synth 0.1 sine 440\n", "fx.wav").run.exitCode, 0)
      << "a recipe that never writes @OUT@";
  EXPECT_NE(Cook(broken, "effect.cmake", "-n @OUT@ synth 0.1 nowave 440\n", "fx.wav").run.exitCode,
            0)
      << "a line sox refuses";
}

}  // namespace
