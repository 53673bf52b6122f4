// The long soak over the bundled story, run by hand (scripts/soak runs it under the
// sanitizers): random players, side by side in processes of their own (the log is one per
// process), until the plays asked for are done. Prints the figures and every failure; exit
// code 1 when any player failed.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "tests/soak/SoakPlayer.h"

namespace {

using testing_support::SoakFigures;

struct Options {
  long plays = 1000;
  int jobs = 2;
  unsigned seed = 1;
};

int Usage() {
  std::cerr << "usage: story_soak [--plays N] [--jobs N] [--seed N]\n"
               "  plays: chapters read to their end, in all (1000)\n"
               "  jobs: players side by side (2)\n"
               "  seed: of the first player; the others follow it (1)\n";
  return 2;
}

bool ReadOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 == argc) return false;
    const long value = std::strtol(argv[++i], nullptr, 10);
    if (value <= 0) return false;
    if (name == "--plays")
      options.plays = value;
    else if (name == "--jobs")
      options.jobs = static_cast<int>(value);
    else if (name == "--seed")
      options.seed = static_cast<unsigned>(value);
    else
      return false;
  }
  return true;
}

// The figures as one line a field, failures last, for the parent to add up.
std::string Write(const SoakFigures& f) {
  std::ostringstream out;
  out << f.players << " " << f.plays << " " << f.putDown << " " << f.storyEnds << " " << f.steps
      << " " << f.restarts << " " << f.videos << " " << f.gameSeconds << "\n";
  for (const std::string& failure : f.failures) {
    std::string oneLine = failure;
    for (char& c : oneLine)
      if (c == '\n') c = '\x1f';
    out << oneLine << "\n";
  }
  return out.str();
}

SoakFigures Read(const std::string& text) {
  SoakFigures f;
  std::istringstream in(text);
  in >> f.players >> f.plays >> f.putDown >> f.storyEnds >> f.steps >> f.restarts >> f.videos >>
      f.gameSeconds;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    for (char& c : line)
      if (c == '\x1f') c = '\n';
    if (!line.empty()) f.failures.push_back(line);
  }
  if (!in.eof() || f.players == 0) f.failures.push_back("a job ended without its figures");
  return f;
}

// Job `job` of `jobs` plays players seed + job, seed + job + jobs, ... until it has its share.
SoakFigures RunJob(const Options& options, int job) {
  const long share = (options.plays + options.jobs - 1) / options.jobs;
  SoakFigures figures;
  // A fault that stops every player early would keep the job from its share: a few failures
  // end it.
  constexpr std::size_t kMostFailures = 5;
  for (unsigned seed = options.seed + static_cast<unsigned>(job);
       figures.plays < share && figures.failures.size() < kMostFailures;
       seed += static_cast<unsigned>(options.jobs)) {
    figures.Add(testing_support::PlaySoak(seed));
    std::fprintf(stderr, "job %d: %s\n", job, figures.Summary().c_str());
  }
  return figures;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ReadOptions(argc, argv, options)) return Usage();
  engine::Log::SetStandardErrorEnabled(false);
  const auto start = std::chrono::steady_clock::now();

  struct Job {
    pid_t pid;
    int out;
  };
  std::vector<Job> jobs;
  for (int j = 0; j < options.jobs; ++j) {
    int fds[2];
    if (pipe(fds) != 0) return 1;
    const pid_t pid = fork();
    if (pid < 0) return 1;
    if (pid == 0) {
      close(fds[0]);
      const std::string text = Write(RunJob(options, j));
      if (write(fds[1], text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(1);
      _exit(0);
    }
    close(fds[1]);
    jobs.push_back({pid, fds[0]});
  }

  SoakFigures total;
  for (const Job& job : jobs) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(job.out, buffer, sizeof buffer)) > 0) text.append(buffer, buffer + n);
    close(job.out);
    int status = 0;
    waitpid(job.pid, &status, 0);
    SoakFigures figures = Read(text);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      figures.failures.push_back("a job died (status " + std::to_string(status) + ")");
    total.Add(figures);
  }

  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& failure : total.failures) std::cout << "FAILED " << failure << "\n";
  std::cout << total.Summary() << "; " << static_cast<long>(seconds) << " s\n";
  return total.failures.empty() ? 0 : 1;
}
