// Kills the real game binary again and again while it plays, at random moments and inside its
// saves, and checks each time that the settings store on the disk holds the last save whose
// commit returned (or the one whose commit was under way), that nothing was set aside and that
// the game never died of anything but the kill. Not run by CI: it takes a while.
//
//   kill_trials [--trials N] [--jobs J] [--seed S]
//
// The game is run headless on the bundled story with the store spy preloaded (store_spy.cpp),
// which reports what each save commits and can kill the game at a chosen step of a save.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Totals {
  std::atomic<long> trials{0};
  std::atomic<long> insideSave{0};
  std::atomic<long> atRandom{0};
  std::atomic<long> endedByItself{0};
  std::atomic<long> savesConfirmed{0};
  std::atomic<long> foundInFlight{0};  // the store held the save whose commit was under way
  std::atomic<long> failures{0};
  std::mutex mutex;
  std::vector<std::string> firstFailures;

  void Fail(const std::string& what) {
    ++failures;
    std::lock_guard lock(mutex);
    if (firstFailures.size() < 20) firstFailures.push_back(what);
  }
};

// What the store on the disk holds, in the spy's form; "broken: ..." when it cannot be read.
std::string StoredContents(const fs::path& file) {
  if (!fs::exists(file)) return "";
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    out = std::string("broken: ") + sqlite3_errmsg(db);
    sqlite3_close(db);
    return out;
  }
  sqlite3_stmt* check = nullptr;
  sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (sqlite3_step(check) != SQLITE_ROW ||
      std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) != "ok") {
    out = std::string("broken: ") + sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  if (out.empty()) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM settings ORDER BY key", -1,
                           &rows, nullptr) != SQLITE_OK) {
      // A store made but never given its table holds nothing.
      out = std::string(sqlite3_errmsg(db)).find("no such table") != std::string::npos
                ? ""
                : std::string("broken: ") + sqlite3_errmsg(db);
    } else {
      while (sqlite3_step(rows) == SQLITE_ROW) {
        for (int column = 0; column < 3; ++column) {
          const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(rows, column));
          std::string value(text != nullptr ? text : "", sqlite3_column_bytes(rows, column));
          for (char& c : value)
            if (c == '\n' || c == '\t') c = ' ';
          out += value;
          out += column == 2 ? '\n' : '\t';
        }
      }
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return out;
}

// A long headless script of real play: lines read to their end, answers and clothes chosen.
std::string PlayScript(std::mt19937& random) {
  const std::string talk = "tap Canvas/Panel/Talk/";
  std::string script;
  for (int i = 0; i < 200; ++i) {
    script += "wait 0.5\n" + talk + "TexBoxPlace/ButtonEOL\n" + talk + "TexBoxPlace/ButtonNext\n";
    script += talk + "Choiceser/Buttons/Answer" + std::to_string(random() % 4) + "\n";
    script += talk + "ChoiceserHairClothes/Buttons/Option" + std::to_string(random() % 4) + "\n";
    script += talk + "ChoiceserHairClothes/OK\n";
    if (random() % 20 == 0) script += "back\n";
  }
  return script + "quit\n";
}

struct Spy {
  std::string buffer;
  std::map<long, std::string> pending;  // what each save was about to commit
  long confirmed = 0;                   // the last save whose commit returned
  long lastPending = 0;

  // Takes what arrived; whole reports are parsed, the rest waits for more.
  void Take(const char* data, size_t size) {
    buffer.append(data, size);
    for (;;) {
      const size_t end = buffer.find('\n');
      if (end == std::string::npos) return;
      const std::string head = buffer.substr(0, end);
      if (head.starts_with("pending ")) {
        long save = 0;
        size_t length = 0;
        if (std::sscanf(head.c_str(), "pending %ld %zu", &save, &length) != 2) return;
        if (buffer.size() < end + 1 + length) return;
        pending[save] = buffer.substr(end + 1, length);
        lastPending = save;
        buffer.erase(0, end + 1 + length);
      } else {
        long save = 0;
        if (std::sscanf(head.c_str(), "confirmed %ld", &save) == 1) confirmed = save;
        buffer.erase(0, end + 1);
      }
    }
  }
};

class Job {
 public:
  Job(int number, unsigned seed, const std::string& game, const std::string& spy, Totals& totals)
      : number(number), random(seed), game(game), spy(spy), totals(totals) {
    std::string pattern = (fs::temp_directory_path() / "amourette-kill-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder = pattern;
    fs::create_directories(folder / "data");
    std::ofstream(folder / "play.txt") << PlayScript(random);
  }
  ~Job() {
    std::error_code ec;
    if (totals.failures == 0) fs::remove_all(folder, ec);
  }

  void Trial() {
    const bool insideSave = random() % 3 == 0;
    const long killSave = insideSave ? 1 + static_cast<long>(random() % 12) : -1;
    const long killStep = insideSave ? static_cast<long>(random() % 8) : -1;
    const auto killAfter = std::chrono::microseconds(random() % 400000);
    const std::string chapter = std::to_string(1 + random() % 10);

    // Both ends close in the child, apart from its copy as descriptor 3; they sit above the
    // descriptors the child is given, so that giving them cannot close them.
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0) return;
    for (int& end : report) {
      const int moved = fcntl(end, F_DUPFD_CLOEXEC, 10);
      close(end);
      end = moved;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, (folder / "err.txt").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, report[1], 3);
    const std::string data = (folder / "data").string();
    const std::string script = (folder / "play.txt").string();
    std::vector<std::string> args = {game,        "--headless", "--data-dir", data,
                                     "--chapter", chapter,      "--script",   script};
    std::vector<std::string> env = {"LD_PRELOAD=" + spy, "AMOURETTE_SPY_FD=3",
                                    "AMOURETTE_SPY_KILL_SAVE=" + std::to_string(killSave),
                                    "AMOURETTE_SPY_KILL_STEP=" + std::to_string(killStep)};
    for (char** e = environ; *e != nullptr; ++e)
      if (!std::string(*e).starts_with("LD_PRELOAD=")) env.push_back(*e);
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    for (auto& e : env) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, game.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(report[1]);
    if (spawned != 0) {
      close(report[0]);
      totals.Fail("the game could not be started");
      return;
    }

    Spy seen;
    const auto deadline = std::chrono::steady_clock::now() + killAfter;
    bool killed = false;
    char chunk[65536];
    for (;;) {
      int wait = -1;
      if (!insideSave) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        wait = static_cast<int>(std::max<long>(0, left.count()));
      }
      pollfd p{report[0], POLLIN, 0};
      const int ready = poll(&p, 1, wait);
      if (ready > 0) {
        const ssize_t n = read(report[0], chunk, sizeof chunk);
        if (n <= 0) break;  // the game has ended
        seen.Take(chunk, static_cast<size_t>(n));
        continue;
      }
      if (ready == 0 && !insideSave) {
        kill(child, SIGKILL);
        killed = true;
        // Whatever it still wrote before it died.
        ssize_t n;
        while ((n = read(report[0], chunk, sizeof chunk)) > 0)
          seen.Take(chunk, static_cast<size_t>(n));
        break;
      }
    }
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);

    ++totals.trials;
    const std::string where = "job " + std::to_string(number) + " trial " +
                              std::to_string(trials++) + " (chapter " + chapter +
                              (insideSave ? ", inside save " + std::to_string(killSave) +
                                                " at step " + std::to_string(killStep)
                                          : ", at " + std::to_string(killAfter.count()) + " us") +
                              "): ";
    const bool diedOfTheKill = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    if (!diedOfTheKill) {
      if (WIFSIGNALED(status)) {
        totals.Fail(where + "the game died of signal " + std::to_string(WTERMSIG(status)));
      } else if (WEXITSTATUS(status) > 1) {
        totals.Fail(where + "the game exited with " + std::to_string(WEXITSTATUS(status)));
      }
      ++totals.endedByItself;
    } else if (insideSave || killed) {
      ++(insideSave ? totals.insideSave : totals.atRandom);
    }
    totals.savesConfirmed += seen.confirmed;

    // The store holds the last confirmed save, or the one whose commit was under way.
    const std::string stored = StoredContents(folder / "data/settings.db");
    std::string expected = seen.confirmed > 0 ? seen.pending[seen.confirmed] : onDisk;
    const bool inFlight =
        seen.lastPending > seen.confirmed && stored == seen.pending[seen.lastPending];
    if (stored != expected && !inFlight) {
      totals.Fail(where + "the store holds\n" + stored + "instead of\n" + expected);
    }
    if (inFlight && stored != expected) ++totals.foundInFlight;
    onDisk = stored;

    for (const auto& entry : fs::directory_iterator(folder / "data")) {
      if (entry.path().filename().string().find(".broken-") != std::string::npos)
        totals.Fail(where + "a store was set aside: " + entry.path().string());
    }
    std::ifstream err(folder / "err.txt");
    for (std::string line; std::getline(err, line);) {
      if (line.starts_with("[error] Settings store") ||
          line.find("already running") != std::string::npos)
        totals.Fail(where + line);
    }
  }

 private:
  int number;
  std::mt19937 random;
  std::string game;
  std::string spy;
  Totals& totals;
  fs::path folder;
  std::string onDisk;  // what the store held after the last trial
  long trials = 0;
};

}  // namespace

int main(int argc, char** argv) {
  long trials = 1000;
  int jobs = 4;
  unsigned seed = std::random_device{}();
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--trials")
      trials = std::atol(argv[i + 1]);
    else if (option == "--jobs")
      jobs = std::atoi(argv[i + 1]);
    else if (option == "--seed")
      seed = static_cast<unsigned>(std::atol(argv[i + 1]));
    else {
      std::fprintf(stderr, "usage: kill_trials [--trials N] [--jobs J] [--seed S]\n");
      return 2;
    }
  }
  std::printf("kill trials: %ld trials in %d jobs, seed %u\n", trials, jobs, seed);
  std::fflush(stdout);

  Totals totals;
  std::atomic<long> next{0};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> workers;
  for (int j = 0; j < jobs; ++j) {
    workers.emplace_back([&, j] {
      Job job(j, seed + static_cast<unsigned>(j), AMOURETTE_GAME_BINARY, AMOURETTE_STORE_SPY,
              totals);
      while (next++ < trials) {
        job.Trial();
        const long done = totals.trials;
        if (done % 500 == 0) {
          std::printf("  %ld trials, %ld failures\n", done, totals.failures.load());
          std::fflush(stdout);
        }
      }
    });
  }
  for (std::thread& w : workers) w.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  std::printf(
      "%ld trials in %.0f s: %ld killed inside a save, %ld killed at a random moment, %ld ended "
      "by themselves; %ld saves confirmed; %ld times the store held the save whose commit was "
      "under way; %ld failures\n",
      totals.trials.load(), seconds, totals.insideSave.load(), totals.atRandom.load(),
      totals.endedByItself.load(), totals.savesConfirmed.load(), totals.foundInFlight.load(),
      totals.failures.load());
  for (const std::string& f : totals.firstFailures) std::printf("FAILURE %s\n", f.c_str());
  return totals.failures == 0 ? 0 : 1;
}
