#include <gtest/gtest.h>

#include <iostream>

#include "tests/soak/SoakPlayer.h"

namespace testing_support {
namespace {

// A few random players over the bundled story, each from an empty store to the end of the
// story (scripts/soak runs a thousand plays). Each player is a test of its own, so that they
// run side by side.
class BundledStorySoak : public testing::TestWithParam<unsigned> {};

TEST_P(BundledStorySoak, ARandomPlayerReadsTheWholeStoryOnItsRails) {
  const SoakFigures figures = PlaySoak(GetParam());
  std::cout << figures.Summary() << "\n";
  for (const std::string& failure : figures.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(figures.storyEnds, 1) << "the player reaches the end of the story";
}

INSTANTIATE_TEST_SUITE_P(Seeds, BundledStorySoak, testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
}  // namespace testing_support
