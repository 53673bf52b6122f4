/*
 * Repeats write from where the last one ended, with errno cleared first so that an old error
 * cannot pass for a new one.
 */
#include "engine/platform/WriteAll.h"

#include <unistd.h>

#include <cerrno>

namespace engine {

size_t WriteAll(int fd, std::string_view text) {
  size_t done = 0;
  errno = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace engine
