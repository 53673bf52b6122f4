#pragma once

#include <string>

namespace engine {

// The lines a player types at a terminal (or that come down a pipe), read from a file
// descriptor without holding up the game: each call waits at most a given time for the next
// whole line.
class KeyboardLines {
 public:
  enum class Status {
    Line,         // `line` holds the next line, without its line break
    Timeout,      // no whole line came in time
    Interrupted,  // a signal came while waiting
    End,  // end of input (Ctrl-D at the start of a line); a last unfinished line comes first
  };

  // Longer lines are cut to this many bytes; the rest of them is read past.
  static constexpr size_t kLongestLine = 64 * 1024;

  explicit KeyboardLines(int fd) : fd(fd) {}

  Status Next(std::string& line, int timeoutMilliseconds);

 private:
  bool TakeLine(std::string& line);

  int fd;
  std::string pending;
  size_t lineLength = 0;  // bytes kept of the line being read; past kLongestLine they are dropped
  bool ended = false;
};

// The width of the terminal on that file descriptor in columns; for anything that is no
// terminal, $COLUMNS when it holds a width, else 80.
int TerminalColumns(int fd);

}  // namespace engine
