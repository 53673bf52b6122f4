#pragma once

#include <iosfwd>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/host/KeyboardLines.h"
#include "engine/host/TextScreen.h"

namespace engine {

class TextDescriber;
class World;

// Plays the game as text, for a player at a terminal without a display (README "Playing in a
// terminal"): each moment is shown as what there is to read and the buttons there are to
// press, numbered; the player answers with a line (Enter goes on, a number presses that
// choice, h is Home, b the back key, q quits, ? lists the keys, ":" runs one command of the
// headless command language). The game runs on the virtual clock: after each key it runs on
// until the screen has settled (a line typed out, a panel open), so nobody waits for an
// animation; while the player reads, game time follows real time, so that whatever counts
// down goes on counting.
class TextMode {
 public:
  // Keys come from inputFd, the screen goes to `out`; outputFd is the terminal whose width the
  // text is wrapped at (-1: none, 80 columns). The describer may be null.
  TextMode(World& world, int fps, TextDescriber* describer, int inputFd, int outputFd,
           std::ostream& out);

  // Plays until the player quits, input ends or the game quits; then the game is sent to the
  // background and its settings saved, as when a window closes. Returns the exit code, 0.
  int Run();

 private:
  enum class Read { Line, End, Interrupted };

  // Waits for the player's next line, letting game time follow real time meanwhile; shows the
  // screen again when it changes by itself.
  Read NextLine(std::string& line);
  void Handle(const std::string& line);
  void GoOn();
  void Choose(const std::string& digits);
  void Press(const TextChoice& choice);
  // A finger on the choice, and one frame; false when no touch reaches it now.
  bool Touch(const TextChoice& choice);
  void TypeInto(const TextChoice& field);
  void Back();
  void Command(const std::string& command);
  void Help();
  void Hint(const std::string& text);

  TextScreen Look();
  // Runs the game until the screen has been the same for a while with something to press, the
  // game says it is still on its way no more, or a long while has passed; goes on by itself
  // past a screen the game says to pass on from.
  void Settle();
  TextScreen SettledScreen();
  // Prints what is new on the settled screen since it was last printed (everything when asked);
  // false when nothing was new.
  bool Show(bool everything = false);
  void Print(const std::string& text, const std::string& prefix = "");
  void Prompt();
  bool Stopped() const;

  World& world;
  int fps;
  TextDescriber* describer;
  int outputFd;
  std::ostream& out;
  HeadlessHost commands;
  KeyboardLines keyboard;
  TextScreen current;  // as settled last
  TextScreen shown;    // as printed last
  int lineNumber = 0;
  double owedFrames = 0;
  bool quit = false;
};

}  // namespace engine
