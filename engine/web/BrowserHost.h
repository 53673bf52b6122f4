#pragma once

namespace engine {
class World;
struct HostOptions;
}  // namespace engine

namespace engine::web {

// Runs the world in the browser page: the desktop host's loop, drawing, input and sound,
// stepped by the browser's frames instead of a loop of its own, with the page's native side,
// new tabs for web addresses, the settings file kept in the browser's storage after each save,
// and scenes held while the resource part they need is still downloading. The world arrives
// set up as for the desktop. Returns only when the window cannot be opened (1); otherwise
// the browser keeps calling the loop after main has given up its turn.
int RunInBrowser(World& world, const HostOptions& options);

}  // namespace engine::web
