#pragma once

#include <string>

namespace engine {

class World;

// The visible scene as text, for the headless `dump` command: one line per shown object on
// the screen that shows a text or a picture or carries a button (or input field), in drawing
// order, indented two spaces per level below the top of the tree:
//   Canvas/Menu/Play [button] [picture Frame]
//     Canvas/Menu/Play/Label [text "Play"]
// A button that cannot be pressed now reads [button off]; a focused input field [input focused].
std::string DumpVisibleScene(World& world);

}  // namespace engine
