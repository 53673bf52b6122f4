/*
 * Runs a program on a pseudo-terminal and talks to it through the controlling side. All output
 * comes in through ReadSome, which adds it both to unread, emptied by each UntilPrompt, and to
 * all, which keeps everything. Type writes a line and then waits for the prompt. Finish collects
 * the child's exit status, and the destructor goes through it as well after killing a program that
 * is still running.
 */
#include "tests/support/TerminalSession.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace testing_support {
namespace {

// A terminal normally turns "\n" into "\r\n" on output; without the "\r" tests can compare plain
// lines.
std::string WithoutCarriageReturns(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != '\r') out += c;
  return out;
}

}  // namespace

TerminalSession::TerminalSession(const std::string& program, const std::vector<std::string>& args,
                                 int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // execv needs the null pointer to find the end of the arguments.
  argv.push_back(nullptr);
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  if (child == 0) {
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; Finish then reports 127. _exit skips the exit handlers and
    // buffered output copied from the test process.
    _exit(127);
  }
  if (child < 0) {
    terminal = -1;
    return;
  }
  pid = child;
}

TerminalSession::~TerminalSession() {
  if (pid > 0) {
    kill(pid, SIGKILL);
    Finish(5);
  }
  if (terminal >= 0) close(terminal);
}

bool TerminalSession::ReadSome(double seconds) {
  if (terminal < 0) return false;
  pollfd wanted{terminal, POLLIN, 0};
  // False covers a timeout, an error and the program's end alike, so callers simply stop reading.
  const int ready = poll(&wanted, 1, static_cast<int>(seconds * 1000));
  if (ready <= 0) return false;
  char buffer[4096];
  const ssize_t got = read(terminal, buffer, sizeof buffer);
  // Once the program has ended and its side is closed, reading fails with EIO.
  if (got <= 0) return false;
  const std::string text = WithoutCarriageReturns(std::string(buffer, static_cast<size_t>(got)));
  unread += text;
  all += text;
  return true;
}

std::string TerminalSession::UntilPrompt(double seconds, const std::string& prompt) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds));
  // Checked before reading, so a prompt that has already come in returns at once. The time limit
  // is for the whole wait, not for each read.
  while (!unread.ends_with(prompt)) {
    const double left = std::chrono::duration<double>(end - Clock::now()).count();
    if (left <= 0 || !ReadSome(left)) break;
  }
  std::string shown = std::move(unread);
  // A moved-from string has no promised content, so it is emptied explicitly.
  unread.clear();
  return shown;
}

std::string TerminalSession::Type(const std::string& line, const std::string& prompt) {
  const std::string text = line + "\n";
  for (size_t done = 0; done < text.size();) {
    // write may take only part of the text; done marks where the next one goes on.
    const ssize_t n = write(terminal, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return UntilPrompt(60, prompt);
}

void TerminalSession::EndInput() {
  termios modes{};
  // The terminal's own end-of-file character is used, with 4, Ctrl-D, when its modes cannot be
  // read.
  const char endOfFile = tcgetattr(terminal, &modes) == 0 ? static_cast<char>(modes.c_cc[VEOF]) : 4;
  if (write(terminal, &endOfFile, 1) < 0) {
    // The program has gone; Finish tells.
  }
}

void TerminalSession::Resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // The terminal tells the program with SIGWINCH.
  ioctl(terminal, TIOCSWINSZ, &size);
}

int TerminalSession::Finish(double seconds) {
  if (pid <= 0) return exitCode;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(seconds));
  int status = 0;
  for (;;) {
    // WNOHANG keeps this from blocking, so the loop can go on reading output between checks.
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return exitCode;
    if (Clock::now() > end) kill(pid, SIGKILL);
    // What it writes on the way out is read, so it never waits for a full terminal.
    ReadSome(0.05);
  }
  // Output written just before the end may still be waiting; it is read here so that All is
  // complete.
  while (ReadSome(0.05)) {
  }
  // Later calls now return the stored code, and the destructor does not signal a process number
  // that may belong to another program by then.
  pid = -1;
  exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return exitCode;
}

}  // namespace testing_support
