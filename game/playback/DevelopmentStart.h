#pragma once

namespace engine {
class World;
}  // namespace engine

namespace game {

// The development start (--chapter N), a shortcut for authors: the story is restored as the
// main menu restores it and chapter N (1 is the first) is opened as if its entry had been
// pressed there, whatever its state. The objects that live for the whole run are made from
// their prefabs first, as the loading scene would. False, with an error log line, when the
// story has no such chapter to play; the caller then starts normally.
bool StartInChapter(engine::World& world, int chapterNumber);

}  // namespace game
