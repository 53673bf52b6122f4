/*
 * Rewrites the label and detail of those screen choices whose object carries a ScrolItemChapter
 * with a chapter, and leaves the others as they were. The words come from what the entry shows on
 * screen, passed through InterfaceTextAsRead, and from the chapter's state.
 */
#include "game/terminal/ChapterEntries.h"

#include "engine/core/GameObject.h"
#include "engine/host/TextScreen.h"
#include "engine/ui/Text.h"
#include "game/chapters/ScrolItemChapter.h"
#include "game/terminal/TextsAsRead.h"

namespace game {
namespace {

// Text that is missing, inactive or disabled counts as empty, so a reader is not told what the
// screen hides.
std::string ShownText(const engine::GameObject& entry, const char* path) {
  const engine::GameObject* object = entry.Find(path);
  const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text && object->ActiveInHierarchy() && text->Enabled() ? text->GetText() : "";
}

const char* StateWords(ChapterStatus state) {
  switch (state) {
    case ChapterStatus::Unlock:
      return "open";
    case ChapterStatus::FreeToUnlock:
      return "waiting";
    case ChapterStatus::Lock:
      return "closed";
    case ChapterStatus::End:
      return "the end";
    case ChapterStatus::Promotion:
      return "another of our stories";
  }
  return "";
}

}  // namespace

void DescribeChapterEntries(engine::World& world, engine::TextScreen& screen) {
  for (engine::TextChoice& choice : screen.choices) {
    engine::GameObject* object = choice.object.Get();
    ScrolItemChapter* entry = object ? object->GetComponent<ScrolItemChapter>() : nullptr;
    StoryChapter* chapter = entry ? entry->Chapter() : nullptr;
    if (chapter == nullptr) continue;
    std::string title = InterfaceTextAsRead(world, ShownText(*object, "Chapter/Text"));
    // With no visible title, a closed chapter named "3" reads "3, closed".
    if (title.empty()) title = chapter->name;
    choice.label = title + ", " + StateWords(chapter->state);
    const std::string left = ShownText(*object, "Slider/TextTime");
    // Assigned in both cases, so an earlier detail does not stay on an entry that isn't waiting.
    choice.detail = chapter->state == ChapterStatus::FreeToUnlock && !left.empty()
                        ? InterfaceTextAsRead(world, left) + " left; a video opens it now"
                        : "";
  }
}

}  // namespace game
