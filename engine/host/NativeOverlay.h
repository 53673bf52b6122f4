#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class World;

// The screens of the desktop's native side, drawn by the game over everything else as a
// phone's own screens cover the game: the rewarded video's stand-in, a card that counts down
// and then ends as watched, and a question with a yes and a no. One at a time; it survives
// scene loads. Its own event dispatcher serves its buttons from its first frame on, while the
// game's input is switched off; Escape is "no" (or closes the video), Enter "yes".
class NativeOverlay : public Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/NativeOverlay";
  static constexpr const char* kObjectName = "NativeOverlay";

  // Called once when the screen closes: true for "yes" or a video that ran to its end, false
  // for "no" or a video closed early. Not called when the game ends with the screen open.
  using Ended = std::function<void(bool)>;

  // Opens the video stand-in, counting down from that many seconds. Null, with the reason in
  // problem, when it cannot be shown (another one is open, the screen's prefab is missing).
  static NativeOverlay* PlayVideo(World& world, int seconds, const std::string& title,
                                  const std::string& message, Ended ended, std::string* problem);
  static NativeOverlay* Ask(World& world, const std::string& question, const std::string& yes,
                            const std::string& no, Ended ended, std::string* problem);
  // The one open, if any.
  static NativeOverlay* Open(World& world);

  bool IsVideo() const { return video; }
  double SecondsLeft() const { return secondsLeft; }
  // Closes as the player would: yes (or the video watched to its end) or no.
  void Close(bool yes);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static NativeOverlay* Make(World& world, std::string* problem);
  void Bind(const char* path, bool yes);
  void ShowCountdown();

  Ended ended;
  bool video = false;
  bool closed = false;
  int seconds = 0;
  double secondsLeft = 0;
};

// A short message of the native side at the bottom of the screen for a few seconds; a new one
// takes the place of the one shown. It takes no touches.
class NativeToast : public Component {
 public:
  static constexpr const char* kPrefab = "Prefabs/NativeToast";
  static constexpr const char* kObjectName = "NativeToast";
  static constexpr double kSeconds = 5;

  // False, with the reason in problem, when it cannot be shown.
  static bool Show(World& world, const std::string& text, std::string* problem);
  const std::string& Message() const { return message; }

  void Update() override;

 private:
  std::string message;
  double secondsLeft = kSeconds;
};

}  // namespace engine
