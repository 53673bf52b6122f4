#pragma once

#include <string>

namespace engine {
struct TextScreen;
class World;
}  // namespace engine

namespace game {

// A text an interface widget shows, as it was read before shaping: in a right-to-left language
// the language manager's shaped texts are put back as read, whole or where they make up a part
// of it (a title and a number, say). Other languages' texts are as shown.
std::string InterfaceTextAsRead(engine::World& world, const std::string& shown);

// The same for every passage and every choice's label of a screen.
void PutInterfaceTextsAsRead(engine::World& world, engine::TextScreen& screen);

}  // namespace game
