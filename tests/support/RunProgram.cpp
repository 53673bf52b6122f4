/*
 * Runs a program to its end with its three standard streams tied to files in a temporary folder.
 * The input is written before the start, and the outputs are read back only after the wait, when
 * they are complete.
 */
#include "tests/support/RunProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempFolder.h"

extern char** environ;

namespace testing_support {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input) {
  // Files rather than pipes: nothing can block however much the program writes.
  TempFolder io;
  std::string in = io.Write("in", input).string();
  std::string out = (io / "out").string();
  std::string err = (io / "err").string();

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // The argument list starts with the program itself and must end with a null pointer. It points
  // into the caller's strings, which outlive the spawn call.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  ProgramResult result;
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    result.err = "could not start " + program;
    return result;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A program ended by a signal has no exit code, so the result keeps its initial one.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = FileText(out);
  result.err = FileText(err);
  return result;
}

}  // namespace testing_support
