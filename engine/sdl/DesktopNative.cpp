/*
 * Gives a world a native side that shows notifications through libnotify and sets the clipboard
 * through SDL. NotificationProblem has to succeed before the first ShowNotification, because it is
 * the call that starts the library; the destructor shuts it down again. Failures travel back to
 * the caller as text rather than as exceptions.
 */
#include "engine/sdl/DesktopNative.h"

#include <SDL.h>
#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/World.h"
#include "engine/host/DesktopNativeSide.h"
#include "engine/platform/PicturesFolder.h"

namespace engine::sdl {
namespace {

const char* Environment(const char* name) { return std::getenv(name); }

// Without a session bus, GLib would start one of its own on an X display; the game asks only
// a bus that is there.
bool HasSessionBus() {
  const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (address != nullptr && *address != '\0') return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  // Passing an error code makes a path that cannot be examined count as no bus instead of
  // throwing.
  return runtime != nullptr && *runtime != '\0' &&
         std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

class WindowDesktopServices : public DesktopServices {
 public:
  ~WindowDesktopServices() override {
    if (started) notify_uninit();
  }

  std::string NotificationProblem() override {
    if (!HasSessionBus()) return "there is no session bus (DBUS_SESSION_BUS_ADDRESS is not set)";
    if (!notify_init("Amourette")) return "the notification library cannot start";
    // Set before the server is asked, so that the destructor shuts the library down even when no
    // service answers.
    started = true;
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *protocolVersion = nullptr;
    if (!notify_get_server_info(&name, &vendor, &version, &protocolVersion))
      return "no notification service answers on the session bus";
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(protocolVersion);
    return "";
  }

  bool ShowNotification(const std::string& title, const std::string& text,
                        std::string* problem) override {
    NotifyNotification* note = notify_notification_new(title.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    const bool shown = notify_notification_show(note, &error);
    // The message belongs to the error, so it is copied into the caller's string before the error
    // is freed. On failure problem is written without a check and must not be null.
    if (!shown) *problem = error != nullptr ? error->message : "the service refused it";
    if (error != nullptr) g_error_free(error);
    g_object_unref(G_OBJECT(note));
    return shown;
  }

  bool SetClipboardText(const std::string& text, std::string* problem) override {
    if (SDL_SetClipboardText(text.c_str()) == 0) return true;
    *problem = SDL_GetError();
    return false;
  }

 private:
  bool started = false;
};

}  // namespace

std::shared_ptr<DesktopNativeSide> UseDesktopNativeSide(World& world) {
  auto side = std::make_shared<DesktopNativeSide>(world, std::make_shared<WindowDesktopServices>(),
                                                  ChoosePicturesFolder(Environment), Environment);
  // The platform and the caller share this one object, which lets the window's loop pump the same
  // native side that the world uses.
  world.GetPlatform().SetNativeSide(side);
  return side;
}

}  // namespace engine::sdl
