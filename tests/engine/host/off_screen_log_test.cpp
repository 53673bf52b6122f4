/*
 * Follows one OffScreenLog through its life: while it exists, standard error is off and entries go
 * to a file in the data folder. Entries logged before WriteTo names that folder must still reach
 * the file, ahead of the later ones.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/host/OffScreenLog.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(OffScreenLog, TheLogGoesToTheDataFolderFromTheStartAndTheRunBeforeIsKept) {
  testing_support::TempFolder data;
  data.Write(OffScreenLog::kFileName, "[info] the run before\n");
  // Switched on first, so that the check after the scope can tell a restored setting from one left
  // off.
  Log::SetStandardErrorEnabled(true);
  {
    OffScreenLog log;
    EXPECT_FALSE(Log::StandardErrorEnabled());
    Log::Info("before the data folder is known");
    ASSERT_TRUE(log.WriteTo(data.Path()));
    Log::Warning("after");
  }
  EXPECT_TRUE(Log::StandardErrorEnabled()) << "as it was";
  EXPECT_EQ(Read(data / OffScreenLog::kFileName),
            "[info] before the data folder is known\n[warning] after\n");
  EXPECT_EQ(Read(data / OffScreenLog::kPreviousFileName), "[info] the run before\n");
  LogCapture quiet;
  Log::Info("once it is gone, nothing more is written there");
  EXPECT_EQ(Read(data / OffScreenLog::kFileName),
            "[info] before the data folder is known\n[warning] after\n");
}

}  // namespace
}  // namespace engine
