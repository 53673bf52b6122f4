#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/platform/FileWatch.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

TEST(FileWatch, ReportsFilesOnceTheirWriterClosesThem) {
  TempFolder folder;
  folder.Write("XML/1/scene_1.xml", "<scene/>");
  FileWatch watch({folder.Path()});
  ASSERT_TRUE(watch.Watching()) << watch.Problem();
  EXPECT_TRUE(watch.Changes().empty());

  // Still being written: nothing yet. Closed: once, however many writes it took.
  {
    std::ofstream half(folder / "XML/1/scene_1.xml");
    half << "<scene>" << std::flush;
    EXPECT_TRUE(watch.Changes().empty());
    half << "</scene>";
  }
  folder.Write("XML/1/scene_1.xml", "<scene/>");
  EXPECT_EQ(watch.Changes(), std::vector<fs::path>{folder / "XML/1/scene_1.xml"});

  // A folder made later (its files written before it is watched count too), a file moved in
  // and one moved away, a file deleted.
  folder.Write("XML/2/scene_2.xml", "<scene/>");
  folder.Write("elsewhere.xml", "<scene/>");
  fs::rename(folder / "elsewhere.xml", folder / "XML/2/scene_3.xml");
  fs::remove(folder / "XML/1/scene_1.xml");
  std::vector<fs::path> changes = watch.Changes();
  std::sort(changes.begin(), changes.end());
  EXPECT_EQ(changes,
            (std::vector<fs::path>{folder / "XML/1/scene_1.xml", folder / "XML/2/scene_2.xml",
                                   folder / "XML/2/scene_3.xml", folder / "elsewhere.xml"}));
  folder.Write("XML/2/scene_2.xml", "<scene></scene>");
  EXPECT_EQ(watch.Changes(), std::vector<fs::path>{folder / "XML/2/scene_2.xml"});
  EXPECT_TRUE(watch.Changes().empty());
}

}  // namespace
}  // namespace engine
