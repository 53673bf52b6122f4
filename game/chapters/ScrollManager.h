#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Picture;
}

namespace game {

class Scroll;

// Owns the main menu's chapter row (on the same object as its Scroll): fills it with the story
// book's chapters and scrolls to the chapter the player has reached. It also hands the chapter
// entries the two frame pictures of the scene.
//
// Scene settings: spriteChapterThumbFree="Texture/Ui/ChapterFrameFree" (an open chapter's
// frame) and spriteChapterThumbLock="Texture/Ui/ChapterFrameLock" (a closed one's).
class ScrollManager : public engine::Component {
 public:
  // The values of one world (see engine::WorldState): the frame pictures for the entries.
  struct Values {
    std::shared_ptr<const engine::Picture> spriteChapterFree;
    std::shared_ptr<const engine::Picture> spriteChapterLock;
  };
  static Values& Current();
  static std::shared_ptr<const engine::Picture>& spriteChapterFree() {
    return Current().spriteChapterFree;
  }
  static std::shared_ptr<const engine::Picture>& spriteChapterLock() {
    return Current().spriteChapterLock;
  }

  std::shared_ptr<const engine::Picture> spriteChapterThumbFree;
  std::shared_ptr<const engine::Picture> spriteChapterThumbLock;

  void Awake() override;
  void OnEnable() override;

  // Fills the row; "Chapter" is the only category. Asked while the row is hidden, it fills
  // the row when it is shown.
  void OpenScroll(const std::string& name);
  // OpenScroll after the refresh delay; a new call restarts the wait.
  void OpenScrollAfter(const std::string& name);

 private:
  engine::Routine AddNativeAds();
  engine::Routine OpenScrollAfterCorutine(std::string name);

  engine::Ref<Scroll> scroll;
  std::optional<std::string> pendingOpen;  // asked for while hidden
};

}  // namespace game
