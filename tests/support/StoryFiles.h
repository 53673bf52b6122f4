#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct WrittenLine {
  std::string scene;
  std::string actor;  // as the story file names it, e.g. "Me", "Narator_Clock"
  std::string text;   // with the player's name put in for "****"
};

// The lines a player reads, read straight from a story folder's files: the given scenes in
// order, each question's line followed by the response of the answer given (answers in the
// order asked, 0 after the list).
std::vector<WrittenLine> LinesAlong(const std::string& storyFolder, const std::string& language,
                                    const std::vector<std::string>& scenes,
                                    const std::vector<int>& answers, const std::string& playerName);

}  // namespace testing_support
