#pragma once

// The game binary run as a process of its own, watched from outside as a player's system
// would see it: how long it takes to answer, how much memory it holds, how much CPU it uses.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace bench_support {

using Clock = std::chrono::steady_clock;

// Resident memory of a process, from /proc/PID/smaps, in megabytes.
struct ResidentMemory {
  double total = 0;      // everything resident
  double anonymous = 0;  // the heap and other private memory: ours and the libraries' own
  double libraries = 0;  // mapped code and data of the program and its shared libraries
  double other = 0;      // shared memory with the display server, stacks, caches on disk
};

inline ResidentMemory ReadResidentMemory(pid_t pid) {
  ResidentMemory m;
  std::ifstream in("/proc/" + std::to_string(pid) + "/smaps");
  std::string line, mapping;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    if (line.find(' ') < line.find(':')) {
      // A mapping's first line: "start-end perms offset dev inode [path]"; then its fields.
      std::istringstream words(line);
      std::string range, perms, offset, dev, inode;
      words >> range >> perms >> offset >> dev >> inode;
      std::getline(words >> std::ws, mapping);
      continue;
    }
    if (!line.starts_with("Rss:")) continue;
    double mb = std::atof(line.c_str() + 4) / 1024.0;
    m.total += mb;
    if (mapping.empty() || mapping == "[heap]")
      m.anonymous += mb;
    else if (mapping.find(".so") != std::string::npos || mapping.starts_with("/usr/") ||
             mapping.starts_with("/lib"))
      m.libraries += mb;
    else
      m.other += mb;
  }
  return m;
}

// CPU time of a process, in seconds: all its threads, those that ended too, counted in the
// kernel's clock ticks (a hundredth of a second).
inline double ReadProcessCpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  std::getline(in, stat);
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
  if (f.size() < 13) return 0;
  return (std::atof(f[11].c_str()) + std::atof(f[12].c_str())) / double(sysconf(_SC_CLK_TCK));
}

// CPU time of the threads a process has now, in seconds, to the nanosecond where the kernel
// keeps it (else in clock ticks, ended threads included).
inline double ReadCpuSeconds(pid_t pid) {
  std::string base = "/proc/" + std::to_string(pid);
  double total = 0;
  bool precise = false;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator(base + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    double ns = 0;
    if (in >> ns) {
      total += ns / 1e9;
      precise = true;
    }
  }
  return precise ? total : ReadProcessCpuSeconds(pid);
}

// Seconds the process's main thread stood ready to run while another program had the core:
// what a busy machine adds to its wall time.
inline double ReadMainThreadWaitSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double running = 0, waiting = 0;
  in >> running >> waiting;
  return waiting / 1e9;
}

// The X server of this display, found through its lock file; 0 when there is none to see.
inline pid_t DisplayServerPid() {
  const char* display = std::getenv("DISPLAY");
  if (!display || display[0] != ':') return 0;
  std::string number(display + 1, std::strspn(display + 1, "0123456789"));
  std::ifstream lock("/tmp/.X" + number + "-lock");
  long pid = 0;
  lock >> pid;
  return pid > 0 && kill(pid_t(pid), 0) == 0 ? pid_t(pid) : 0;
}

// The game binary with its arguments, its standard output read line by line.
class GameProcess {
 public:
  GameProcess(const std::string& program, const std::vector<std::string>& args) {
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    started = Clock::now();
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    output = out[0];
  }
  ~GameProcess() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (output >= 0) close(output);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Running() const { return pid > 0; }
  pid_t Pid() const { return pid; }
  // Seconds from the start of the process to now.
  double Elapsed() const { return std::chrono::duration<double>(Clock::now() - started).count(); }

  // The next line the game writes, or nothing when it ends or stays silent that long.
  std::optional<std::string> ReadLine(double timeoutSeconds = 120) {
    auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
      if (size_t end = buffer.find('\n'); end != std::string::npos) {
        std::string line = buffer.substr(0, end);
        buffer.erase(0, end + 1);
        return line;
      }
      int left = int(std::chrono::duration<double, std::milli>(deadline - Clock::now()).count());
      if (left <= 0 || output < 0) return std::nullopt;
      pollfd p{output, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) continue;
      char chunk[4096];
      ssize_t n = read(output, chunk, sizeof chunk);
      if (n <= 0) return std::nullopt;
      buffer.append(chunk, size_t(n));
    }
  }
  // Reads lines until one starts with `prefix`.
  std::optional<std::string> ReadUntil(const std::string& prefix, double timeoutSeconds = 300) {
    auto deadline = Clock::now() + std::chrono::duration<double>(timeoutSeconds);
    while (Clock::now() < deadline) {
      auto left = std::chrono::duration<double>(deadline - Clock::now()).count();
      std::optional<std::string> line = ReadLine(left);
      if (!line) return std::nullopt;
      if (line->starts_with(prefix)) return line;
    }
    return std::nullopt;
  }

  // Held still while it is looked at, so that what is read belongs to one moment.
  ResidentMemory Memory() {
    kill(pid, SIGSTOP);
    ResidentMemory m = ReadResidentMemory(pid);
    kill(pid, SIGCONT);
    return m;
  }
  // Of the threads it has now (for spans in which it starts or ends none).
  double CpuSeconds() const { return ReadCpuSeconds(pid); }
  // Since it started, ended threads included, in clock ticks.
  double ProcessCpuSeconds() const { return ReadProcessCpuSeconds(pid); }
  double MainThreadWaitSeconds() const { return ReadMainThreadWaitSeconds(pid); }

  // Waits for the end; the exit code, or -1.
  int Wait() {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid = 0;
  int output = -1;
  std::string buffer;
  Clock::time_point started;
};

}  // namespace bench_support
