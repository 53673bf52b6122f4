#pragma once

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace testing_support {

// The game binary running headless, driven one command at a time, so a test can look at the
// screen before it decides what to tap, as a player does. Standard error goes to a file and
// can be read at any time.
class HeadlessSession {
 public:
  HeadlessSession(const std::string& program, const std::vector<std::string>& args);
  ~HeadlessSession();
  HeadlessSession(const HeadlessSession&) = delete;
  HeadlessSession& operator=(const HeadlessSession&) = delete;

  // Runs one command and returns the lines it printed (with the log lines, after "log on").
  // Empty once the program has ended.
  std::vector<std::string> Run(const std::string& command);
  // Everything written to standard error so far.
  std::string Errors() const;
  // Sends "quit" and waits; the exit code, or -1 when it did not end normally.
  int Finish();
  bool Running() const { return pid > 0; }

 private:
  TempFolder io;
  int pid = -1;
  int toProgram = -1;
  int fromProgram = -1;
  std::string pending;  // read but not yet split into lines
  int exitCode = -1;

  bool ReadLine(std::string& line);
};

}  // namespace testing_support
