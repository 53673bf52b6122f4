/*
 * Checks how one script line is split into a verb, words and the raw remainder, and how a text is
 * quoted for such a line. In the words, quotes and escapes are resolved; the remainder keeps them
 * as written, without outer blanks or comment. A missing closing quote still gives a result, with
 * its error set, while blank and comment lines give none.
 */
#include <gtest/gtest.h>

#include "engine/host/CommandLine.h"

namespace engine {
namespace {

TEST(CommandLine, SplitsVerbWordsQuotesAndComments) {
  struct Case {
    std::string line;
    std::string verb;
    std::vector<std::string> words;
    bool firstQuoted;
    std::string rest;
    std::string error;
  };
  // A # opens a comment at the start of the line or after a blank, but not inside quotes or within
  // a word, so "Ana#1" stays whole.
  const Case cases[] = {
      {"wait 2", "wait", {"2"}, false, "2", ""},
      {"  tap   Canvas/Main Menu/Play  ",
       "tap",
       {"Canvas/Main", "Menu/Play"},
       false,
       "Canvas/Main Menu/Play",
       ""},
      {"tap \"Play now\" # the big one", "tap", {"Play now"}, true, "\"Play now\"", ""},
      {"tap \"No #comment here\"", "tap", {"No #comment here"}, true, "\"No #comment here\"", ""},
      {"type Ana#1", "type", {"Ana#1"}, false, "Ana#1", ""},
      {"type \"say \\\"hi\\\" \\\\o/\"",
       "type",
       {"say \"hi\" \\o/"},
       true,
       "\"say \\\"hi\\\" \\\\o/\"",
       ""},
      {"tap \"Play", "tap", {"Play"}, true, "\"Play", "missing closing quote"},
      {"dump\r", "dump", {}, false, "", ""},
  };
  for (const Case& c : cases) {
    std::optional<CommandLine> parsed = ParseCommandLine(c.line);
    ASSERT_TRUE(parsed) << c.line;
    EXPECT_EQ(parsed->verb, c.verb) << c.line;
    EXPECT_EQ(parsed->words, c.words) << c.line;
    EXPECT_EQ(parsed->firstQuoted, c.firstQuoted) << c.line;
    EXPECT_EQ(parsed->rest, c.rest) << c.line;
    EXPECT_EQ(parsed->error, c.error) << c.line;
  }
  EXPECT_FALSE(ParseCommandLine(""));
  EXPECT_FALSE(ParseCommandLine("   \t"));
  EXPECT_FALSE(ParseCommandLine("# wait 3"));
  EXPECT_FALSE(ParseCommandLine("  # wait 3"));
  EXPECT_EQ(Quote("a \"b\" \\"), "\"a \\\"b\\\" \\\\\"");
}

}  // namespace
}  // namespace engine
