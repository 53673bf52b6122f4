/*
 * Runs a program as a child process with pipes on its standard input and output and a file for its
 * errors. Run writes a command followed by "time" and collects lines until the time line comes
 * back, which marks the end of that command's output. Finish asks the child to quit, drains its
 * output and collects its exit code; the destructor calls it too.
 */
#include "tests/support/HeadlessSession.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <regex>
#include <sstream>

extern char** environ;

namespace testing_support {
namespace {

// What the "time" command prints; sent after every command to mark where its output ends.
const std::regex kTimeLine(R"(^time [0-9]+\.[0-9]{3} frame [0-9]+$)");

}  // namespace

// On any failure pid stays -1, so Running is false, Run returns nothing and Finish returns -1.
HeadlessSession::HeadlessSession(const std::string& program, const std::vector<std::string>& args) {
  int in[2];
  int out[2];
  if (pipe(in) != 0) return;
  if (pipe(out) != 0) {
    close(in[0]);
    close(in[1]);
    return;
  }
  std::string err = (io / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The child works on the copies at 0 and 1. If it kept in[1] open, it would never see the end of
  // its own input.
  for (int fd : {in[0], in[1], out[0], out[1]}) posix_spawn_file_actions_addclose(&actions, fd);

  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends. Holding out[1] open would keep ReadLine waiting after the
  // child has gone.
  close(in[0]);
  close(out[1]);
  if (spawned != 0) {
    close(in[1]);
    close(out[0]);
    return;
  }
  pid = child;
  toProgram = in[1];
  fromProgram = out[0];
  // A program that died must not kill the test with SIGPIPE on the next write.
  signal(SIGPIPE, SIG_IGN);
}

HeadlessSession::~HeadlessSession() { Finish(); }

// One read may bring part of a line or several lines, so the surplus waits in pending for the next
// call. False means the output has ended or failed.
bool HeadlessSession::ReadLine(std::string& line) {
  for (;;) {
    size_t end = pending.find('\n');
    if (end != std::string::npos) {
      line = pending.substr(0, end);
      pending.erase(0, end + 1);
      return true;
    }
    char buffer[4096];
    ssize_t n = read(fromProgram, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    pending.append(buffer, static_cast<size_t>(n));
  }
}

std::vector<std::string> HeadlessSession::Run(const std::string& command) {
  std::vector<std::string> lines;
  if (!Running()) return lines;
  std::string text = command + "\ntime\n";
  for (size_t done = 0; done < text.size();) {
    ssize_t n = write(toProgram, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return lines;
    done += static_cast<size_t>(n);
  }
  std::string line;
  while (ReadLine(line)) {
    // A line such as "time 1.500 frame 90" ends the output and is not returned.
    if (std::regex_match(line, kTimeLine)) return lines;
    lines.push_back(line);
  }
  return lines;  // the program ended
}

std::string HeadlessSession::Errors() const {
  std::ifstream in(io / "err", std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

int HeadlessSession::Finish() {
  if (!Running()) return exitCode;
  const std::string quit = "quit\n";
  if (write(toProgram, quit.data(), quit.size()) < 0) {
    // It has ended already; waiting below collects it.
  }
  close(toProgram);
  std::string rest;
  // Reading to the end keeps the child from blocking on a full pipe, which would make the wait
  // below endless.
  while (ReadLine(rest)) {
  }
  close(fromProgram);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // Marks the session as over, so a second Finish returns the saved code without waiting again.
  pid = -1;
  return exitCode;
}

}  // namespace testing_support
