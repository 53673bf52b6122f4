#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/HeadlessSession.h"

namespace testing_support {

// Writes settings into a data folder's store before the game starts, as an earlier run (or
// the options screen) would have left them: {"choosenLanguage", "_ar"}, {"myname", "Zoë"};
// numbers as {"isAppStarted", 1}.
void SeedSettings(const std::filesystem::path& dataFolder,
                  const std::map<std::string, std::string>& texts,
                  const std::map<std::string, int>& numbers = {});

// The game program on its bundled story, headless, opened in a chapter with that data folder.
std::unique_ptr<HeadlessSession> OpenChapter(const std::string& program,
                                             const std::filesystem::path& dataFolder, int chapter);

// Whether a text is written in joined Arabic letters (presentation forms) and holds no
// unjoined Arabic letter: what the text box shows for Arabic and Farsi.
bool ShapedArabicScript(const std::string& utf8);

// A text's lines, split at line breaks.
std::vector<std::string> Rows(const std::string& text);

}  // namespace testing_support
