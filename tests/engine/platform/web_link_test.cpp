/*
 * Checks which addresses may be opened and how xdg-open is started for them. The address rules are
 * tested with a launcher that just records what it is given, so no browser opens. The launching
 * tests run the real LaunchWithXdgOpen against a script placed on PATH, which reports back through
 * files in a temporary folder. Because PATH belongs to the whole process, FakeXdgOpen puts it back
 * when it goes out of scope.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/WebLink.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(WebLink, OpensOnlyHttpAndHttpsAddresses) {
  struct Case {
    std::string url;
    bool opens;
  };
  // The scheme is compared without regard to case and a host must follow the two slashes. Blanks,
  // control characters and 0x7F are refused anywhere, while non-ASCII bytes pass. The case with a
  // zero byte gives its length, 21, because the string would otherwise end after the 20 characters
  // before it.
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.amourette", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM/Privacy", true},
      {"hTtP://example.com:8080/a#b", true},
      {"https://example.com/path%20with%20escapes", true},
      {"https://\xC5\xBEurka.example/", true},
      {"ftp://example.com/file", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"mailto:kontakt@example.com", false},
      {"market://details?id=com.amourette", false},
      {"intent://scan/#Intent;end", false},
      {"xdg-open", false},
      {"-https://example.com", false},
      {" https://example.com", false},
      {"https://example.com/a b", false},
      {"https://example.com/\tx", false},
      {"https://example.com/\n--help", false},
      {"https://example.com/\x7F", false},
      {std::string("https://example.com/\0x", 21), false},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"http:example.com", false},
      {"", false},
  };
  for (const Case& c : cases) {
    LogCapture log;
    std::vector<std::string> launched;
    bool opened = OpenWebAddress(c.url, [&](const std::string& url) {
      launched.push_back(url);
      return true;
    });
    EXPECT_EQ(opened, c.opens) << c.url;
    // The plain check and the opening function must agree on each address.
    EXPECT_EQ(IsOpenableWebAddress(c.url), c.opens) << c.url;
    if (c.opens) {
      // The launcher receives the address unchanged, upper-case letters included.
      EXPECT_EQ(launched, std::vector<std::string>{c.url});
      EXPECT_TRUE(log.Errors().empty()) << c.url;
    } else {
      EXPECT_TRUE(launched.empty()) << c.url;
      EXPECT_EQ(log.Errors(), std::vector<std::string>{"OpenURL refused: " + c.url});
    }
  }
}

TEST(WebLink, ReportsALauncherThatFails) {
  EXPECT_FALSE(OpenWebAddress("https://example.com", [](const std::string&) { return false; }));
}

// Puts a stand-in xdg-open first on PATH for the life of the object; with no script, PATH holds
// only an empty folder.
class FakeXdgOpen {
 public:
  explicit FakeXdgOpen(const std::string& script) {
    if (!script.empty()) {
      std::filesystem::path program = folder.Write("bin/xdg-open", script);
      // Without the execute permission the search along PATH would not start the script.
      std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    const char* current = std::getenv("PATH");
    oldPath = current != nullptr ? current : "";
    // With a script the folder already exists and this does nothing; without one it creates the
    // empty folder.
    std::filesystem::create_directories(folder / "bin");
    std::string path = (folder / "bin").string();
    // The script calls mv, so the old PATH has to follow. Without a script it is left out, or an
    // xdg-open installed on the machine would be found.
    if (!script.empty()) path += ":" + oldPath;
    setenv("PATH", path.c_str(), 1);
  }
  // The body runs before the members are destroyed, so PATH no longer names the temporary folder
  // when that goes away.
  ~FakeXdgOpen() { setenv("PATH", oldPath.c_str(), 1); }
  const testing_support::TempFolder& Folder() const { return folder; }

 private:
  testing_support::TempFolder folder;
  std::string oldPath;
};

TEST(WebLink, LaunchesXdgOpenWithTheAddressAsItsOnlyArgument) {
  testing_support::TempFolder out;
  // The script writes its argument count and first argument to a temporary name and then renames
  // the file. Once the final name exists its content is complete, so the waiting test cannot read
  // half of it.
  FakeXdgOpen fake("#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" + (out / "args.tmp").string() +
                   "'\nmv '" + (out / "args.tmp").string() + "' '" + (out / "args").string() +
                   "'\n");
  // Shell syntax in the address stays text: there is no shell between us and the program.
  const std::string url =
      "https://example.com/?q=$(touch${IFS}" + (out / "pwned").string() + ")&a=`id`;b='c'";
  ASSERT_TRUE(LaunchWithXdgOpen(url));
  // The launched program runs on its own time, so the test polls for its file. After ten seconds
  // it gives up, and the comparison below fails on an empty string.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(out / "args") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::ifstream in(out / "args");
  std::string args((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(args, "1|" + url);
  // This file would exist if a shell had run the touch command inside the address.
  EXPECT_FALSE(std::filesystem::exists(out / "pwned"));
  // The launcher was handed to init: nothing is left for us to reap.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
  // ECHILD means the process has no children at all; one still running would have made waitpid
  // return 0.
  EXPECT_EQ(errno, ECHILD);
}

TEST(WebLink, MissingXdgOpenIsAnError) {
  FakeXdgOpen none("");
  LogCapture log;
  EXPECT_FALSE(LaunchWithXdgOpen("https://example.com"));
  ASSERT_EQ(log.Errors().size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(log.Errors()[0].rfind("OpenURL failed: xdg-open could not be started", 0), 0u)
      << log.Errors()[0];
  // A failed start must not leave a child process behind either.
  EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
}

}  // namespace
}  // namespace engine
