#pragma once

#include <string>

#include "app/routes/PlayWorld.h"
#include "app/routes/RoutePlay.h"

namespace game::routes {

// The way from the start of a run to a chapter, as a player goes it, one press at a time: a
// first start's language (the plan's) and name, the pop-ups closed, the play button, the
// chapter's entry in the chapter row; a waiting chapter opened by a video, or by waiting out
// its time with the phone put down.
class ChapterMenus {
 public:
  ChapterMenus(PlayWorld& game, const PlayPlan& plan) : game(game), plan(plan) {}

  // One press towards the chapter; false when the way is blocked, and `Blocked` says why.
  bool Step(const engine::TextScreen& screen, bool settled);
  const std::string& Blocked() const { return blocked; }
  // How the chapter was opened: "open", "video" or "waited"; empty before.
  const std::string& Opened() const { return opened; }
  // The chapter row showed the chapter closed.
  bool Closed() const { return closed; }

 private:
  PlayWorld& game;
  const PlayPlan& plan;
  std::string blocked;
  std::string opened;
  bool languagePressed = false;
  bool nameTyped = false;
  bool closed = false;
  int presses = 0;

  bool Block(const std::string& why);
  bool Press(const engine::TextChoice& choice);
  const engine::TextChoice* Entry(const engine::TextScreen& screen);
  bool OpenChapter(const engine::TextChoice& entry);
  bool WaitOutTime();
};

}  // namespace game::routes
