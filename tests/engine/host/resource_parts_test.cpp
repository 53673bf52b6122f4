/*
 * Checks how ResourceParts ties scenes to the part they wait for: each useful line names a part
 * and then a scene, and PartArrived releases all scenes of that part at once.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/host/ResourceParts.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(ResourceParts, ScenesWaitForTheirPartUntilItArrives) {
  // The comment, the blank line and the one-word line add no scene, so these six lines give a
  // SceneCount of 3.
  std::istringstream list(
      "# Scenes that wait\n"
      "later scene_6\n"
      "\n"
      "later   scene_7  \n"
      "music scene_9\n"
      "broken\n");
  ResourceParts parts = ResourceParts::Read(list);
  EXPECT_EQ(parts.SceneCount(), 3u);
  EXPECT_EQ(parts.Awaited("scene_6"), "later");
  EXPECT_EQ(parts.Awaited("scene_7"), "later");
  EXPECT_TRUE(parts.Ready("scene_1")) << "a scene the list does not name waits for nothing";
  EXPECT_TRUE(parts.Ready("MainMenu"));

  parts.PartArrived("later");
  EXPECT_TRUE(parts.Ready("scene_6"));
  EXPECT_TRUE(parts.Ready("scene_7"));
  EXPECT_EQ(parts.Awaited("scene_9"), "music") << "other parts still awaited";
}

TEST(ResourceParts, NoListMeansEverySceneIsReady) {
  testing_support::TempFolder folder;
  // Nothing wrote this file: a missing list counts as an empty one.
  ResourceParts parts = ResourceParts::ReadFile(folder / "WebParts.txt");
  EXPECT_EQ(parts.SceneCount(), 0u);
  EXPECT_TRUE(parts.Ready("scene_6"));
}

}  // namespace
}  // namespace engine
