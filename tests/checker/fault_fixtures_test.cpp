// Each broken fixture holds one fault, laid over a small clean story: the checker must report
// that fault alone, in the file an author edits and on the right line.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/checker/StoryChecker.h"
#include "engine/storage/Resources.h"

namespace game::checker {
namespace {

namespace fs = std::filesystem;

// Checks stories made of two layers: CheckOver adds the clean folder, then a named overlay, and
// runs CheckStory on the result. The first test shows that the clean layer alone gives no problem,
// which lets CheckerFault put a reported problem down to the overlay. Each row of kFaults becomes
// one test named after its fixture, so a new fault takes a folder and a row.
const fs::path kFixtures = fs::path(AMOURETTE_FIXTURES_DIR) / "checker";

CheckReport CheckOver(const std::string& overlay) {
  auto resources = std::make_shared<engine::Resources>();
  // The order counts: the overlay is added second so that its files replace clean ones at the same
  // path, as not_xml does with scene_2.xml.
  resources->AddFolder(kFixtures / "clean");
  // An empty name means the clean story alone. Without this condition, joining it to kFixtures
  // would add the fixtures folder itself.
  if (!overlay.empty()) resources->AddFolder(kFixtures / overlay);
  return CheckStory(resources);
}

// Turns each resource name into its file through FileOf, so a failed test shows where to look.
std::string Describe(const CheckReport& report) {
  std::string text;
  for (const Problem& p : report.Problems()) {
    text += report.FileOf(p.resource) + ":" + std::to_string(p.line) + ": " + p.message + "\n";
  }
  return text;
}

TEST(CheckerFixtures, CleanStoryHasNoProblem) {
  const CheckReport report = CheckOver("");
  EXPECT_TRUE(report.Clean()) << Describe(report);
  EXPECT_EQ(report.Summary(), "story is clean: 1 chapter, 3 scenes, 3 scene files in 1 language");
}

struct FaultCase {
  const char* fixture;
  const char* file;  // below the fixtures folder: the overlay's own file, or the clean story's
  // Is 0 when the problem concerns the whole file, as in the no_chapter row.
  int line;
  const char* message;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase; otherwise a failing parameter is printed as raw bytes.
void PrintTo(const FaultCase& fault, std::ostream* out) { *out << fault.fixture; }

class CheckerFault : public testing::TestWithParam<FaultCase> {};

TEST_P(CheckerFault, IsReportedAloneAtItsFileAndLine) {
  const FaultCase& fault = GetParam();
  const CheckReport report = CheckOver(fault.fixture);
  // Must be an ASSERT, because front() on an empty list is undefined. It also fails when one fault
  // sets off a second message, so a fixture may break only one rule.
  ASSERT_EQ(report.Problems().size(), 1u) << Describe(report);
  const Problem& problem = report.Problems().front();
  // Compared as paths, element by element, so that a different separator style on the platform
  // does not count as a difference.
  EXPECT_EQ(fs::path(report.FileOf(problem.resource)), kFixtures / fault.file);
  EXPECT_EQ(problem.line, fault.line);
  // Looks for a part of the text, so wording around that part can change without touching the
  // table.
  EXPECT_NE(problem.message.find(fault.message), std::string::npos) << problem.message;
}

const FaultCase kFaults[] = {
    // Formats the reader knows.
    {"not_xml", "not_xml/XML/1/_usa/scene_2.xml", 5, "not well-formed XML"},
    {"unknown_item_type", "unknown_item_type/XML/1/_usa/scene_2.xml", 3,
     "unknown story item type \"Storyline\""},
    {"unknown_emotion", "unknown_emotion/XML/1/_usa/scene_2.xml", 4, "unknown emotion \"Happy\""},
    {"missing_attribute", "missing_attribute/XML/1/_usa/scene_3.xml", 4,
     "line has no \"emotion\" attribute"},
    {"unknown_state", "unknown_state/XML/StoryBook.xml", 3, "unknown chapter state \"Unlok\""},
    {"missing_response", "missing_response/XML/1/_usa/scene_1.xml", 19, "response 2"},
    // Formats the reader passes over.
    {"unknown_element", "unknown_element/XML/1/_usa/scene_2.xml", 5, "unknown element <lnie>"},
    {"unknown_attribute", "unknown_attribute/XML/1/_usa/scene_2.xml", 4,
     "unknown attribute \"actoin\" on <line>"},
    {"unknown_book_element", "unknown_book_element/XML/StoryBook.xml", 11, "<actr>"},
    // The book.
    {"misnumbered_chapter", "misnumbered_chapter/XML/StoryBook.xml", 8, "should be named \"2\""},
    {"no_end_entry", "no_end_entry/XML/StoryBook.xml", 3, "no end entry"},
    {"no_chapter", "no_chapter/XML/StoryBook.xml", 0, "has no story chapter"},
    {"all_locked", "all_locked/XML/StoryBook.xml", 3, "no chapter can be opened"},
    {"missing_chapter_picture", "clean/XML/StoryBook.xml", 8, "chapter_2"},
    // Speakers and actions.
    {"actor_not_in_book", "actor_not_in_book/XML/1/_usa/scene_2.xml", 4,
     "actor \"Anna\" is not in the book"},
    {"unknown_action", "unknown_action/XML/1/_usa/scene_2.xml", 4, "unknown action \"SoundOnn\""},
    {"wrong_parameter_count", "wrong_parameter_count/XML/1/_usa/scene_1.xml", 4,
     "\"ClockSet\" takes 2 parameters, not 1"},
    {"not_a_number", "not_a_number/XML/1/_usa/scene_1.xml", 4, "\"4o\" is not a whole number"},
    {"unknown_sound", "unknown_sound/XML/1/_usa/scene_1.xml", 4,
     "unknown sound or music \"Klock\""},
    {"unstoppable_music", "unstoppable_music/XML/1/_usa/scene_1.xml", 16,
     "\"PartyMusic\" cannot be stopped"},
    {"unknown_hairstyle", "unknown_hairstyle/XML/1/_usa/scene_1.xml", 8,
     "unknown hairstyle \"Mohawk\""},
    {"five_answers", "five_answers/XML/1/_usa/scene_1.xml", 22, "only the first four answers"},
    // Branches.
    {"no_such_scene", "no_such_scene/XML/1/_usa/scene_1.xml", 19, "\"4\" names no scene"},
    {"unreachable_scene", "clean/XML/StoryBook.xml", 5,
     "scene_2 cannot be reached from the start of chapter 1"},
    // Languages.
    {"missing_translation", "clean/XML/StoryBook.xml", 6, "scene_3 has no file in _fr"},
    {"short_language_file", "short_language_file/XML/Language/Language_usa.xml", 2,
     "has 30 interface texts"},
    {"unknown_language_code", "unknown_language_code/XML/Language/Language_xx.xml", 2,
     "\"_xx\" is not one the game offers"},
    // Pictures and the speech box.
    {"missing_emotion_picture", "missing_emotion_picture/XML/1/_usa/scene_2.xml", 4,
     "no emotion picture \"Ana_Anger\" in Texture/Ana"},
    {"missing_thumbnail", "missing_thumbnail/XML/1/_usa/scene_1.xml", 19,
     "no thumbnail \"Thumb_MoonColor\""},
    {"line_too_long", "line_too_long/XML/1/_usa/scene_2.xml", 4, "4 rows where 3 fit"},
    // A folder with its own book is a story of its own: the clean story's scene_2 is not
    // borrowed, but the pictures its scenes show still are.
    {"own_story", "own_story/XML/StoryBook.xml", 5,
     "scene_2 has no file in _usa (XML/1/_usa/scene_2)"},
};

INSTANTIATE_TEST_SUITE_P(OneFaultEach, CheckerFault, testing::ValuesIn(kFaults),
                         [](const testing::TestParamInfo<FaultCase>& info) {
                           // The fixture name becomes the end of the test name in place of a
                           // running index. GoogleTest requires such names to be unique and made
                           // of letters, digits and underscores, so fixture folders must be named
                           // accordingly.
                           return std::string(info.param.fixture);
                         });

}  // namespace
}  // namespace game::checker
