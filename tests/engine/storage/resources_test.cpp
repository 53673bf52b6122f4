#include "engine/storage/Resources.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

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
  EXPECT_EQ(resources.Find("XML/Only", {".png", ".xml"}), builtIn / "XML/Only.xml");
  EXPECT_EQ(resources.Folders(), (std::vector<fs::path>{builtIn.Path(), author.Path()}));
}

TEST_F(ResourcesTest, MissingResourcesGiveNothing) {
  EXPECT_EQ(resources.ReadText("XML/Nothing"), std::nullopt);
  EXPECT_EQ(resources.ReadText("XML"), std::nullopt) << "a folder is not a text";
  EXPECT_EQ(resources.ReadText("Audio/Click"), std::nullopt) << ".wav is not a text";
  EXPECT_EQ(resources.ReadBytes("Audio/Nothing", {".wav"}), std::nullopt);
  EXPECT_FALSE(resources.Exists("XML/Nothing"));
  EXPECT_TRUE(resources.Exists("Audio/Click"));
  EXPECT_TRUE(resources.Exists("XML/Extra"));
  auto bytes = resources.ReadBytes("Audio/Click", {".ogg", ".wav"});
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "RIFF");
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderFindNothing) {
  TempFolder outside;
  outside.Write("secret.xml", "<secret/>");
  resources.AddFolder(builtIn / "XML");
  const std::string escape = "../" + outside.Path().filename().string() + "/secret";
  ASSERT_TRUE(fs::exists(builtIn.Path().parent_path() /
                         (outside.Path().filename().string() + "/secret.xml")));
  for (const std::string& path : std::vector<std::string>{
           escape, "../Scenes/MainMenu", "XML/../../" + escape.substr(3), "Scenes/..", "..",
           (outside / "secret").string(), std::string("XML/Only\0.xml", 13), std::string()}) {
    EXPECT_EQ(resources.ReadText(path), std::nullopt) << path;
    EXPECT_EQ(resources.Find(path, {".xml", ""}), std::nullopt) << path;
    EXPECT_FALSE(resources.Exists(path)) << path;
  }
  EXPECT_EQ(resources.ReadText("Only"), "<only/>") << "the inner folder itself still serves";
  EXPECT_EQ(resources.ReadText("./Only"), "<only/>");
}

}  // namespace
}  // namespace engine
