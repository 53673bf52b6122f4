/*
 * Cuts the bytes from a file descriptor into lines, waiting in poll so that the caller gets
 * control back when nothing comes. Bytes gather in one buffer that outlives the call, and a line
 * already there is handed out before anything more is read. End of input and lasting errors set
 * the same flag, after which the rest of the buffer is given out and then End.
 */
#include "engine/host/KeyboardLines.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "engine/base/Numbers.h"

namespace engine {

bool KeyboardLines::TakeLine(std::string& line) {
  const size_t end = pending.find('\n');
  if (end == std::string::npos) return false;
  line = pending.substr(0, end);
  // A line ended by "\r\n" loses both characters: "tap\r\n" gives "tap".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  pending.erase(0, end + 1);
  return true;
}

KeyboardLines::Status KeyboardLines::Next(std::string& line, int timeoutMilliseconds) {
  for (;;) {
    if (TakeLine(line)) return Status::Line;
    if (ended) {
      // Whole lines were taken above, so what is left here is a last line without its break.
      if (pending.empty()) return Status::End;
      line = std::move(pending);
      pending.clear();
      return Status::Line;
    }
    pollfd wanted{fd, POLLIN, 0};
    const int ready = poll(&wanted, 1, timeoutMilliseconds);
    if (ready < 0) {
      if (errno == EINTR) return Status::Interrupted;
      ended = true;
      continue;
    }
    if (ready == 0) return Status::Timeout;
    char buffer[4096];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) return Status::Interrupted;
      if (errno == EAGAIN) continue;
      ended = true;
      continue;
    }
    if (got == 0) {
      ended = true;
      continue;
    }
    for (ssize_t i = 0; i < got; ++i) {
      const char c = buffer[i];
      if (c == '\n') {
        lineLength = 0;
        // The break is kept even when the line before it was cut, since TakeLine finds lines by
        // it.
        pending += c;
      } else if (lineLength < kLongestLine) {
        ++lineLength;
        pending += c;
      }
    }
  }
}

int TerminalColumns(int fd) {
  winsize size{};
  if (fd >= 0 && ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  int columns = 0;
  if (const char* text = std::getenv("COLUMNS"); text && ParseInt(text, columns) && columns > 0)
    return columns;
  return 80;
}

}  // namespace engine
