#pragma once

namespace engine {

class World;
struct TextScreen;

// What a game tells the text mode about its own screens, beyond what the interface shows:
// who speaks a line, texts as they read before they were shaped for drawing, which button goes
// on, what a picture or an effect stands for, when it is still on its way. The text mode reads
// the interface (ReadInterface) and hands the screen to the describer before it shows it.
class TextDescriber {
 public:
  virtual ~TextDescriber() = default;

  virtual void Describe(World& world, TextScreen& screen) = 0;
};

}  // namespace engine
