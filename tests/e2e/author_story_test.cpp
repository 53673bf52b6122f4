// An author's folder given with --resources: with a story book of its own it holds the whole
// story; without one it lays its files over the bundled story.
#include <gtest/gtest.h>

#include "tests/support/RunProgram.h"
#include "tests/support/TempFolder.h"

namespace {

using testing_support::RunProgram;
using testing_support::TempFolder;

constexpr const char* kOwnBook = R"(<book>
  <chapter name="1" state="Unlock"><scene name="scene_2" numOfCharacter="1"/></chapter>
  <chapter name="2" state="End"/>
  <actor name="Narator" texture="Narator" isRigged="0"/>
  <actor name="Me" texture="Me" isRigged="1"/>
</book>)";

constexpr const char* kOwnScene = R"(<scene><storyItem type="Narator">
  <line actor="Narator" emotion="Neutral">The author's own harbour.</line>
</storyItem></scene>)";

testing_support::ProgramResult PlayChapterOne(const TempFolder& author) {
  TempFolder data;
  return RunProgram(AMOURETTE_BINARY,
                    {"--headless", "--data-dir", data.Path().string(), "--resources",
                     author.Path().string(), "--chapter", "1"},
                    "wait 3\ndump\n");
}

TEST(AuthorStory, AFolderWithItsOwnBookDoesNotBorrowTheBundledScenes) {
  TempFolder author;
  author.Write("XML/StoryBook.xml", kOwnBook);
  const testing_support::ProgramResult r = PlayChapterOne(author);
  EXPECT_NE(r.err.find("XML/1/_usa/scene_2: the file is missing"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("Alder Bay High"), std::string::npos) << r.out;
}

TEST(AuthorStory, AFolderWithoutABookLaysItsScenesOverTheBundledStory) {
  TempFolder author;
  author.Write("XML/1/_usa/scene_1.xml", kOwnScene);
  const testing_support::ProgramResult r = PlayChapterOne(author);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("The author's own harbour."), std::string::npos) << r.out;
  // The stage's pictures come from the bundled art.
  EXPECT_NE(r.out.find("[picture "), std::string::npos) << r.out;
}

}  // namespace
