#pragma once

#include <memory>

namespace engine {
class DesktopNativeSide;
class World;
}  // namespace engine

namespace engine::sdl {

// Gives the world the desktop's native side, with notifications through the desktop's
// notification service (libnotify) and the window's clipboard, in place of the recording one.
// The caller keeps it and pumps it (DesktopApp::SetNativePump).
std::shared_ptr<DesktopNativeSide> UseDesktopNativeSide(World& world);

}  // namespace engine::sdl
