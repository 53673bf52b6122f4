/*
 * Checks web addresses and hands the allowed ones to a launcher. The check sits in OpenWebAddress;
 * the launchers do not repeat it. The desktop launcher forks twice and learns the outcome in two
 * ways: the middle process's exit code tells whether the second fork worked, and a pipe tells
 * whether the exec did.
 */
#include "engine/platform/WebLink.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Only the text is lowered, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool IsOpenableWebAddress(std::string_view url) {
  size_t schemeLength = 0;
  if (StartsWithNoCase(url, "http://")) {
    schemeLength = 7;
  } else if (StartsWithNoCase(url, "https://")) {
    schemeLength = 8;
  } else {
    return false;
  }
  // Unsigned, because as negative chars the bytes from 0x80 up would pass for control characters.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;
  }
  std::string_view rest = url.substr(schemeLength);
  return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

bool OpenWebAddress(std::string_view url, const WebLauncher& launcher) {
  if (!IsOpenableWebAddress(url)) {
    Log::Error("OpenURL refused: " + std::string(url));
    return false;
  }
  return launcher(std::string(url));
}

bool OpenWebAddress(std::string_view url) { return OpenWebAddress(url, LaunchWithXdgOpen); }

bool RecordWebAddress(const std::string& url) {
  Log::Info("OpenURL: " + url);
  return true;
}

bool LaunchWithXdgOpen(const std::string& url) {
  // The grandchild reports a failed exec through this pipe; a successful exec closes it.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    Log::Error("OpenURL failed: " + std::string(std::strerror(errno)));
    return false;
  }
  std::string argument = url;
  char program[] = "xdg-open";
  char* arguments[] = {program, argument.data(), nullptr};

  pid_t child = fork();
  if (child < 0) {
    int error = errno;
    close(report[0]);
    close(report[1]);
    Log::Error("OpenURL failed: " + std::string(std::strerror(error)));
    return false;
  }
  if (child == 0) {
    // The middle process exits at once, so the launcher belongs to init and is never a zombie.
    pid_t launcher = fork();
    if (launcher == 0) {
      // A session of its own keeps the launcher apart from the game's terminal and its signals.
      setsid();
      int nothing = open("/dev/null", O_RDONLY);
      if (nothing >= 0) dup2(nothing, STDIN_FILENO);
      execvp(program, arguments);
      int error = errno;
      ssize_t written = write(report[1], &error, sizeof error);
      (void)written;
      // _exit, not exit, so that the copied process does not run the game's exit handlers or flush
      // its buffers a second time.
      _exit(127);
    }
    _exit(launcher < 0 ? 1 : 0);
  }
  // The parent's own write end must go first, or the read below would never see the end of the
  // pipe.
  close(report[1]);
  int status = 0;
  // Reaps the middle process; the wait is short because it does not wait for the launcher.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int execError = 0;
  ssize_t got;
  while ((got = read(report[0], &execError, sizeof execError)) < 0 && errno == EINTR) {
  }
  close(report[0]);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    Log::Error("OpenURL failed: xdg-open could not be started");
    return false;
  }
  // A successful exec closes the pipe with nothing in it, so got is 0. A full int is the errno of
  // a failed one, such as ENOENT when xdg-open is not installed.
  if (got == sizeof execError) {
    Log::Error("OpenURL failed: xdg-open could not be started: " +
               std::string(std::strerror(execError)));
    return false;
  }
  return true;
}

}  // namespace engine
