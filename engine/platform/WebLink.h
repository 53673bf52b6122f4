#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Starts the program that shows a web address; true when it was started.
using WebLauncher = std::function<bool(const std::string& url)>;

// Only "http://" and "https://" addresses (the scheme in any case) with a host and no spaces or
// control characters may be opened.
bool IsOpenableWebAddress(std::string_view url);

// Opens an allowed address with the launcher; anything else is refused with the error log
// line "OpenURL refused: " + url and launches nothing.
bool OpenWebAddress(std::string_view url, const WebLauncher& launcher);
// The same with the desktop's launcher, LaunchWithXdgOpen.
bool OpenWebAddress(std::string_view url);

// The launcher of a run without a desktop (headless play, tests): writes "OpenURL: <url>" to the
// log and opens nothing, so that a scripted tap on a link never starts a browser.
bool RecordWebAddress(const std::string& url);

// Runs "xdg-open <url>" directly, never through a shell, detached so that no child is left
// to reap. False, with an error log line, when it could not be started.
bool LaunchWithXdgOpen(const std::string& url);

}  // namespace engine
