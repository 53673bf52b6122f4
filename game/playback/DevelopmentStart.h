#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

// What became of a development start.
enum class ChapterStart {
  Opened,
  NoSuchChapter,  // the story has no story chapter of that number: start normally
  NoScenes,       // the chapter is there but lists no scene: nothing to play
  NoScene,        // the reading position's scene could not be found or loaded
};

// The development start (--chapter N), a shortcut for authors: the story is restored as the
// main menu restores it and chapter N (1 is the first) is opened as if its entry had been
// pressed there, whatever its state. The objects that live for the whole run are made from
// their prefabs first, as the loading scene would. Anything but Opened comes with an error
// log line that says why.
ChapterStart OpenChapterForDevelopment(engine::World& world, int chapterNumber);

// True when the chapter was opened.
inline bool StartInChapter(engine::World& world, int chapterNumber) {
  return OpenChapterForDevelopment(world, chapterNumber) == ChapterStart::Opened;
}

}  // namespace game
