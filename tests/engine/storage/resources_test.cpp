/*
 * Checks how Resources finds a file by a path without extension across layered folders, and which
 * paths, links and sizes it refuses to read. A lookup starts at the folder added last and falls
 * through to earlier ones, trying extensions in a set order. KeepTogether narrows that for a path
 * prefix, so a group of files is not mixed with those of lower folders. Misses give nullopt
 * silently, while links leading outside and oversized texts are also logged.
 */
#include "engine/storage/Resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/Log.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// StoryBook exists in both folders with different text, while the other names exist in one only,
// so each read shows whether it was overridden or fell through. Both has two extensions in one
// folder, which tests extension order apart from folder order.
class ResourcesTest : public testing::Test {
 protected:
  ResourcesTest() {
    builtIn.Write("XML/StoryBook.xml", "<book>built-in</book>");
    builtIn.Write("XML/Only.xml", "<only/>");
    builtIn.Write("XML/Both.txt", "as text");
    builtIn.Write("XML/Both.xml", "as xml");
    builtIn.Write("Scenes/MainMenu.scene", "scene");
    builtIn.Write("Notes/README", "bare");
    builtIn.Write("Audio/Click.wav", "RIFF");
    author.Write("XML/StoryBook.xml", "<book>author</book>");
    author.Write("XML/Extra.json", "{}");
    resources.AddFolder(builtIn.Path());
    resources.AddFolder(author.Path());
  }

  TempFolder builtIn;
  TempFolder author;
  Resources resources;
};

TEST_F(ResourcesTest, LaterFolderWinsAndMissingFilesFallThrough) {
  EXPECT_EQ(resources.ReadText("XML/StoryBook"), "<book>author</book>");
  EXPECT_EQ(resources.ReadText("XML/Only"), "<only/>");
  EXPECT_EQ(resources.ReadText("XML/Extra"), "{}");
  EXPECT_EQ(resources.ReadText("Scenes/MainMenu"), "scene");
  EXPECT_EQ(resources.ReadText("Notes/README"), "bare");
  EXPECT_EQ(resources.ReadText("XML/StoryBook.xml"), "<book>author</book>") << "full name as bare";
  EXPECT_EQ(resources.ReadText("XML/Both"), "as xml") << ".xml is tried before .txt";
  EXPECT_EQ(resources.Find("XML/StoryBook", {".xml"}), author / "XML/StoryBook.xml");
  // No folder has Only.png, so the search goes on to the next extension in the caller's list.
  EXPECT_EQ(resources.Find("XML/Only", {".png", ".xml"}), builtIn / "XML/Only.xml");
  // Folders are listed in the order they were added, lowest first, which is the reverse of the
  // search order.
  EXPECT_EQ(resources.Folders(), (std::vector<fs::path>{builtIn.Path(), author.Path()}));
}

TEST_F(ResourcesTest, AGroupComesFromTheTopFolderHoldingItsMarkerAlone) {
  // The marker is named without extension, like any resource. The author folder is the top one
  // holding it, so paths under XML/ stop there and never reach the built-in folder.
  resources.KeepTogether("XML/", "XML/StoryBook");
  EXPECT_EQ(resources.ReadText("XML/StoryBook"), "<book>author</book>");
  EXPECT_EQ(resources.ReadText("XML/Extra"), "{}");
  EXPECT_EQ(resources.ReadText("XML/Only"), std::nullopt) << "not borrowed from below";
  EXPECT_EQ(resources.ReadText("Scenes/MainMenu"), "scene") << "outside the group";
  // FoldersFor goes by the path's prefix alone; no file called XML/1 has to exist.
  EXPECT_EQ(resources.FoldersFor("XML/1"), std::vector<fs::path>{author.Path()});
  EXPECT_EQ(resources.FoldersFor("Scenes"), resources.Folders());

  // A folder laid over the marker's without a marker of its own still lays over it.
  TempFolder patch;
  patch.Write("XML/Extra.json", "[]");
  resources.AddFolder(patch.Path());
  EXPECT_EQ(resources.ReadText("XML/Extra"), "[]");
  EXPECT_EQ(resources.ReadText("XML/StoryBook"), "<book>author</book>");
  EXPECT_EQ(resources.ReadText("XML/Only"), std::nullopt);

  // Without the marker the folder is an overlay again, looked up afresh each time.
  fs::remove(author / "XML/StoryBook.xml");
  // The built-in folder is now the highest one with the marker. It is also the lowest of all, so
  // every folder takes part again without another KeepTogether call.
  EXPECT_EQ(resources.ReadText("XML/StoryBook"), "<book>built-in</book>");
  EXPECT_EQ(resources.ReadText("XML/Only"), "<only/>");
  EXPECT_EQ(resources.FoldersFor("XML/1"), resources.Folders());
}

TEST_F(ResourcesTest, FolderProblemSaysWhyAFolderCannotServe) {
  // An empty string means the folder can serve; a missing path and a plain file get the same
  // answer.
  EXPECT_EQ(Resources::FolderProblem(author.Path()), "");
  EXPECT_EQ(Resources::FolderProblem(author / "none"), "is not a folder");
  EXPECT_EQ(Resources::FolderProblem(author / "XML/StoryBook.xml"), "is not a folder");
  fs::permissions(author / "XML", fs::perms::none);
  if (geteuid() != 0) {  // root reads any folder
    EXPECT_EQ(Resources::FolderProblem(author / "XML"), "cannot be read: Permission denied");
  }
  // The rights are restored so the folder can be entered again, which deleting its contents
  // requires.
  fs::permissions(author / "XML", fs::perms::owner_all);
}

TEST_F(ResourcesTest, MissingResourcesGiveNothing) {
  EXPECT_EQ(resources.ReadText("XML/Nothing"), std::nullopt);
  EXPECT_EQ(resources.ReadText("XML"), std::nullopt) << "a folder is not a text";
  EXPECT_EQ(resources.ReadText("Audio/Click"), std::nullopt) << ".wav is not a text";
  EXPECT_EQ(resources.ReadBytes("Audio/Nothing", {".wav"}), std::nullopt);
  EXPECT_FALSE(resources.Exists("XML/Nothing"));
  // Exists is not limited to text extensions, so it finds the sound that ReadText passes over.
  EXPECT_TRUE(resources.Exists("Audio/Click"));
  EXPECT_TRUE(resources.Exists("XML/Extra"));
  auto bytes = resources.ReadBytes("Audio/Click", {".ogg", ".wav"});
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "RIFF");
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderFindNothing) {
  TempFolder outside;
  outside.Write("secret.xml", "<secret/>");
  // With the inner folder added too, "../Scenes/MainMenu" leads from it to a file that another
  // resource folder does hold. It must still find nothing, as the path leaves the folder it starts
  // from.
  resources.AddFolder(builtIn / "XML");
  const std::string escape = "../" + outside.Path().filename().string() + "/secret";
  // Proves the target is really there, so the empty results below mean refusal and not a missing
  // file.
  ASSERT_TRUE(fs::exists(builtIn.Path().parent_path() /
                         (outside.Path().filename().string() + "/secret.xml")));
  // The length 13 counts 8 characters, the null and ".xml". Without it the string would end at the
  // null and become "XML/Only", which exists.
  for (const std::string& path : std::vector<std::string>{
           escape, "../Scenes/MainMenu", "XML/../../" + escape.substr(3), "Scenes/..", "..",
           (outside / "secret").string(), std::string("XML/Only\0.xml", 13), std::string()}) {
    EXPECT_EQ(resources.ReadText(path), std::nullopt) << path;
    // The empty extension makes Find try the path exactly as written as well.
    EXPECT_EQ(resources.Find(path, {".xml", ""}), std::nullopt) << path;
    EXPECT_FALSE(resources.Exists(path)) << path;
  }
  EXPECT_EQ(resources.ReadText("Only"), "<only/>") << "the inner folder itself still serves";
  EXPECT_EQ(resources.ReadText("./Only"), "<only/>");
}

// A link may lead anywhere on the machine: what it leads to must lie inside its resource folder.
TEST_F(ResourcesTest, LinksThatLeadOutsideTheFolderAreRefused) {
  TempFolder outside;
  outside.Write("passwd", "root:x:0:0");
  outside.Write("Scenes/scene_1.scene", "outside scene");
  fs::create_symlink(outside / "passwd", author / "XML/StoryBook.txt");
  fs::create_symlink(outside / "passwd", author / "XML/Secret.xml");
  fs::create_symlink(outside / "Scenes", author / "Scenes");
  // A relative link is resolved from the folder it lies in, so this one goes from Notes up to the
  // built-in folder and down to XML/Only.xml.
  fs::create_symlink("../XML/Only.xml", builtIn / "Notes/Linked.xml");
  fs::create_symlink(builtIn / "XML", author / "Inner");  // into another resource folder

  LogCapture log;
  // Read twice on purpose: the log below must name this file a single time.
  EXPECT_EQ(resources.ReadText("XML/Secret"), std::nullopt);
  EXPECT_EQ(resources.ReadText("XML/Secret"), std::nullopt);
  EXPECT_EQ(resources.ReadText("Scenes/scene_1"), std::nullopt);
  EXPECT_EQ(resources.ReadText("Scenes/MainMenu"), "scene") << "the built-in one still serves";
  EXPECT_EQ(resources.ReadText("XML/StoryBook"), "<book>author</book>") << ".xml before .txt";
  EXPECT_EQ(resources.ReadText("Inner/Only"), std::nullopt) << "inside, but not inside its own";
  EXPECT_EQ(resources.ReadText("Notes/Linked"), "<only/>") << "a link within the folder is fine";
  // Messages follow the order of the reads. StoryBook.txt is absent because the .xml was found
  // before the link was tried.
  EXPECT_EQ(
      log.Errors(),
      (std::vector<std::string>{
          "Resource " + (author / "XML/Secret.xml").string() + " leads outside its folder (to " +
              fs::canonical(outside / "passwd").string() + "); not read",
          "Resource " + (author / "Scenes/scene_1.scene").string() +
              " leads outside its folder (to " +
              fs::canonical(outside / "Scenes/scene_1.scene").string() + "); not read",
          "Resource " + (author / "Inner/Only.xml").string() + " leads outside its folder (to " +
              fs::canonical(builtIn / "XML/Only.xml").string() + "); not read",
      }))
      << "each named once";

  // The folder itself may be reached through a link.
  TempFolder links;
  // What counts as inside is measured from where the folder really lies; compared with the link's
  // own path, every file in it would seem to lead outside.
  fs::create_symlink(author.Path(), links / "story");
  Resources linked;
  linked.AddFolder(links / "story");
  EXPECT_EQ(linked.ReadText("XML/Extra"), "{}");
}

// Nothing the game reads comes near 16 MB; a larger text file is refused rather than read whole.
TEST_F(ResourcesTest, TextsOver16MegabytesAreRefused) {
  author.Write("XML/Huge.xml", "");
  // Resizing fills the file with zero bytes up to 16777217, one more than 16 x 1024 x 1024. The
  // second file has exactly 16777216 and is read, so the limit itself is allowed.
  fs::resize_file(author / "XML/Huge.xml", (16 << 20) + 1);
  author.Write("XML/Largest.xml", "");
  fs::resize_file(author / "XML/Largest.xml", 16 << 20);
  LogCapture log;
  EXPECT_EQ(resources.ReadText("XML/Huge"), std::nullopt);
  EXPECT_EQ(log.Errors(),
            std::vector<std::string>{"Resource " + (author / "XML/Huge.xml").string() +
                                     " is larger than 16 MB (16777217 bytes); not read"});
  EXPECT_EQ(resources.ReadText("XML/Largest")->size(), size_t(16 << 20));
}

}  // namespace
}  // namespace engine
