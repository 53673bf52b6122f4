// The story map, read back from the SVG it draws: which boxes and arrows it holds, how they
// are marked and labelled, and what the command says when it cannot draw.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/map/MapCommand.h"
#include "tests/support/TempFolder.h"

namespace game::map {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

const fs::path kFixture = fs::path(AMOURETTE_FIXTURES_DIR) / "map";

struct MapRun {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the command in process with string streams, so a test can tell what goes to out from what
// goes to err. The story book comes from builtin; a folder given by --resources is read as well.
MapRun Map(const fs::path& builtin, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int code = RunMapCommand(args, builtin, out, err);
  return {code, out.str(), err.str()};
}

// What the picture holds: boxes by name with their classes, arrows by "from->to" with their
// classes and label text.
struct Picture {
  std::map<std::string, std::string> boxes;
  // A vector, since two arrows may join the same pair of boxes, as with scene_19 and chapter_5 in
  // the fixture.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> arrows;
};

// Joins a label split over several text elements with single spaces; a group without text gives
// the empty string expected of an unlabelled arrow.
std::string TextOf(pugi::xml_node group) {
  std::string text;
  for (pugi::xml_node t : group.children("text")) {
    text += (text.empty() ? "" : " ") + std::string(t.text().get());
  }
  return text;
}

Picture ReadBack(const std::string& svg) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(svg.c_str())) << svg.substr(0, 200);
  Picture picture;
  // Matching by local name finds the g elements whether or not they carry a namespace prefix.
  for (pugi::xpath_node found : doc.select_nodes("//*[local-name()='g']")) {
    const pugi::xml_node g = found.node();
    const std::string classes = g.attribute("class").value();
    const std::string title = g.child("title").text().get();
    // Both prefixes are five characters long, so substr(5) leaves the marks: "node scene
    // unreachable" becomes "scene unreachable". Groups of another class are passed over. A second
    // box of the same title would replace the first, while arrows add up in document order.
    if (classes.starts_with("node ")) picture.boxes[title] = classes.substr(5);
    if (classes.starts_with("edge ")) {
      picture.arrows[title].emplace_back(classes.substr(5), TextOf(g));
    }
  }
  return picture;
}

TEST(StoryMap, DrawsEveryBoxAndArrowOfTheStoryWithItsMarks) {
  // With no arguments the drawing goes to out, which leaves err for the summary.
  const MapRun run = Map(kFixture, {});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err,
            "map of 5 chapters and 14 scenes (1 scene cannot be reached, 1 scene file missing)\n");
  const Picture picture = ReadBack(run.out);

  // Five chapters, fourteen scenes and the end make twenty boxes. scene_5 counts as a scene
  // although its file is missing, and scene_4 is drawn although no arrow leads to it.
  const std::map<std::string, std::string> boxes = {{"chapter_1", "chapter"},
                                                    {"scene_1", "scene"},
                                                    {"scene_2", "scene"},
                                                    {"scene_3", "scene"},
                                                    {"scene_4", "scene unreachable"},
                                                    {"scene_69", "scene"},
                                                    {"scene_70a", "scene"},
                                                    {"scene_70b", "scene"},
                                                    {"chapter_2", "chapter"},
                                                    {"scene_77", "scene check"},
                                                    {"scene_78a", "scene"},
                                                    {"scene_78b", "scene"},
                                                    {"chapter_3", "chapter"},
                                                    {"scene_5", "scene missing"},
                                                    {"chapter_4", "chapter"},
                                                    {"scene_19", "scene"},
                                                    {"chapter_5", "chapter"},
                                                    {"scene_19a", "scene"},
                                                    {"scene_19b", "scene variant"},
                                                    {"end", "end"}};
  EXPECT_EQ(picture.boxes, boxes);

  using Arrows = std::vector<std::pair<std::string, std::string>>;
  // Each pair is an arrow's kind with its marks, then its label. Where an arrow ends at another
  // box than the scene it names, the label tells that scene: scene_70a asks for scene_99, which
  // does not exist, and goes on to chapter_2. "Call him" names scene_19b but ends at chapter_5,
  // whose rule arrow leads there when scene_19 chose 19b; otherwise the order arrow to scene_19a
  // holds.
  const std::map<std::string, Arrows> arrows = {
      {"chapter_1->scene_1", {{"order", ""}}},
      {"scene_1->scene_2", {{"branch", "\"Bus\""}}},
      {"scene_1->scene_3", {{"branch", "\"Bike\""}}},
      {"scene_2->scene_69", {{"branch", "always"}}},
      {"scene_3->scene_69", {{"branch", "always"}}},
      {"scene_4->scene_69", {{"order", ""}}},
      {"scene_69->scene_70a", {{"branch", "\"Go\""}}},
      {"scene_69->scene_70b", {{"branch", "\"Stay\""}}},
      {"scene_70a->chapter_2", {{"branch broken", "always → scene_99 (no such scene)"}}},
      {"scene_70b->chapter_2", {{"chapter", ""}}},
      {"chapter_2->scene_77", {{"order", ""}}},
      {"scene_77->scene_78a", {{"rule", "scene_69 chose 70b"}}},
      {"scene_77->scene_78b", {{"rule", "scene_69 chose another"}}},
      {"scene_78a->scene_78b", {{"order", ""}}},
      {"scene_78b->chapter_3", {{"chapter", ""}}},
      {"chapter_3->scene_5", {{"order", ""}}},
      {"scene_5->chapter_4", {{"chapter", ""}}},
      {"chapter_4->scene_19", {{"order", ""}}},
      {"scene_19->chapter_5", {{"chapter", "otherwise"}, {"branch", "\"Call him\" → scene_19b"}}},
      {"chapter_5->scene_19a", {{"order", "otherwise"}}},
      {"chapter_5->scene_19b", {{"rule", "scene_19 chose 19b"}}},
      {"scene_19a->scene_19b", {{"order", ""}}},
      {"scene_19b->end", {{"chapter", ""}}},
  };
  EXPECT_EQ(picture.arrows, arrows);
}

TEST(StoryMap, BoxesShowTheFirstLineInTheChosenLanguage) {
  // Holds a French file for the first scene alone. Of the fixture's 14 scenes 13 then count as
  // missing, so files in another language do not fill the gaps.
  TempFolder french;
  french.Write("XML/1/_fr/scene_1.xml", R"(<scene><storyItem type="Narator">
    <line actor="Narator" emotion="Neutral">Le bus ou le vélo ?</line></storyItem></scene>)");
  const MapRun run = Map(kFixture, {"--resources", french.Path().string(), "--language", "_fr"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Le bus ou le vélo ?"), std::string::npos);
  EXPECT_NE(run.err.find("13 scene files missing"), std::string::npos) << run.err;
}

TEST(StoryMap, WritesTheFileItIsGivenAndSaysSo) {
  TempFolder out;
  const fs::path file = out / "story.svg";
  const MapRun run = Map(kFixture, {"-o", file.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  // With a file to write, the summary moves from err to out and no drawing is printed.
  EXPECT_EQ(run.out,
            "map of 5 chapters and 14 scenes (1 scene cannot be reached, 1 scene file "
            "missing) written to " +
                file.string() + "\n");
  EXPECT_TRUE(fs::file_size(file) > 1000);
}

TEST(StoryMap, SaysWhyItCannotDrawAndExitsOneOrTwo) {
  TempFolder empty;
  TempFolder noChapters;
  // A lone chapter in state End is no story chapter, so there is nothing to draw although the book
  // exists.
  noChapters.Write("XML/StoryBook.xml", R"(<book><chapter name="1" state="End"/></book>)");
  TempFolder huge;
  std::string book = "<book><chapter name=\"1\" state=\"Unlock\">";
  // 2600 scenes in one chapter are past the size the command is willing to lay out.
  for (int i = 0; i < 2600; ++i) {
    book += "<scene name=\"scene_" + std::to_string(i) + "\" numOfCharacter=\"1\"/>";
  }
  huge.Write("XML/StoryBook.xml", book + "</chapter></book>");

  struct Case {
    fs::path builtin;
    std::vector<std::string> args;
    int exitCode;
    std::string says;
  };
  // Exit code 1 stands for a map that cannot be drawn or written, 2 for arguments that are
  // refused. The near miss --languages shows that an option has to match in full. The rows keep
  // paths, not folders, so the TempFolder objects above have to live until the loop ends.
  const std::vector<Case> cases = {
      {empty.Path(), {}, 1, "there is no story book (XML/StoryBook) to draw"},
      {noChapters.Path(), {}, 1, "the story book has no story chapter to draw"},
      {huge.Path(), {}, 1, "more than a map lays out in reasonable time"},
      {kFixture, {"-o", (empty / "no/such/folder/x.svg").string()}, 1, "cannot write"},
      {kFixture, {"--resources", (empty / "none").string()}, 2, "is not a folder"},
      {kFixture, {"--language", "_xx"}, 2, "is not a language code"},
      {kFixture, {"--languages", "_fr"}, 2, "unknown argument"},
      {kFixture, {"-o"}, 2, "-o needs a value"},
  };
  for (const Case& c : cases) {
    const MapRun run = Map(c.builtin, c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.says;
    // A failed run leaves out empty, so redirecting it yields no partial picture.
    EXPECT_EQ(run.out, "") << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace game::map
