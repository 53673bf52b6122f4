#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::ProgramResult;
using testing_support::RunProgram;
using testing_support::TempFolder;

const std::string kBox = "HolderTexBox/PositionTexBox/TexBox/Text";
const std::string kNext = "tap Canvas/Panel/Talk/TexBoxPlace/ButtonNext\n";

// The development start into chapter 1 of the bundled story: a script reads its first scene
// from the first line to the next scene, choosing clothes on the way.
TEST(ChapterStart, PlaysTheFirstSceneOfTheChapterToTheNextOne) {
  TempFolder data;
  std::string script =
      "scene\n"
      "wait 0.6\n"
      "tap Canvas/Panel/Talk/TexBoxPlace/ButtonEOL\n"
      "dump\n";
  // The rest of the narration and the talk before the question, and the question itself.
  for (int line = 0; line < 11; ++line) script += kNext + "wait 3\n";
  script += kNext + "wait 0.5\ndump\n";
  script +=
      "tap \"Hipster\"\n"
      "tap \"OK\"\n"
      "wait 3\n"
      "dump\n"
      "prefs myclothes\n" +
      kNext + "wait 3\n" + kNext + "wait 1\nscene\n";
  ProgramResult r =
      RunProgram(AMOURETTE_BINARY,
                 {"--headless", "--data-dir", data.Path().string(), "--chapter", "1"}, script);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;

  const std::string& out = r.out;
  EXPECT_EQ(out.rfind("scene scene_1 -1\n", 0), 0u) << out;
  EXPECT_NE(out.find("Canvas/Panel/Talk/Actor_Narator_Calendar/" + kBox +
                     " [text \"Monday, September 4th. My first day at \\nAlder Bay High.\"]"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("Canvas/Panel/Talk/Actor_Me/" + kBox +
                     " [text \"What should I wear on my first day?\"]"),
            std::string::npos)
      << out;
  for (const char* option : {"Casual", "Hipster", "Summer", "Dark"})
    EXPECT_NE(out.find(std::string("/Image/Text [text \"") + option + "\"]"), std::string::npos)
        << option;
  EXPECT_NE(
      out.find(
          "[text \"Glasses, collar, attitude. Nobody needs \\nto know the lenses are fake.\"]"),
      std::string::npos)
      << out;
  EXPECT_NE(out.find("myclothes = \"Hipsta\"\n"), std::string::npos) << out;
  EXPECT_NE(out.find("scene scene_2 -1\n"), std::string::npos) << out;
}

}  // namespace
