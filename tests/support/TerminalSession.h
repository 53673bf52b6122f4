#pragma once

#include <string>
#include <vector>

namespace testing_support {

// A program run on a pseudo-terminal of its own, as a player at a terminal runs it: it sees a
// terminal on its standard input and output (with a size, echo and line editing), and the test
// types lines into it and reads what the terminal would show.
class TerminalSession {
 public:
  TerminalSession(const std::string& program, const std::vector<std::string>& args,
                  int columns = 80, int rows = 24);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // What the terminal has shown since the last call, up to the program's prompt ("> " with
  // nothing after it, or another that ends a question) or its end; line ends as "\n". Empty
  // when nothing came in `seconds`.
  std::string UntilPrompt(double seconds = 60, const std::string& prompt = "> ");
  // Types a line and Enter, and returns what came up to the next prompt.
  std::string Type(const std::string& line, const std::string& prompt = "> ");
  // Ctrl-D at the start of a line: the end of input.
  void EndInput();
  // The terminal changes its size, as when its window is resized.
  void Resize(int columns, int rows);
  // Waits for the program to end; its exit code, or -1 when it did not end normally (it is
  // killed after `seconds`).
  int Finish(double seconds = 60);
  // Everything the terminal has shown.
  const std::string& All() const { return all; }

 private:
  int pid = -1;
  int terminal = -1;  // the controlling side of the pseudo-terminal
  std::string unread;
  std::string all;
  int exitCode = -1;

  bool ReadSome(double seconds);
};

}  // namespace testing_support
