#pragma once

#include <string>

namespace engine {
class World;
}

namespace game {

struct ChangedFile;

// What the game does with a changed file that reads well, so that an author sees the change
// at once: the story scene being read starts again at the reading position, with the
// player's choices kept.
//
// - The file of the scene being read: its items are read again and the director shows the
//   line at the cursor (kept where it was, or on the last line that is left) in the running
//   stage; with a choice panel open, the engine scene is built again instead.
// - Another scene's file: read again when that scene is played.
// - The story book: read again with the cursor where it was; the engine scene of the scene at
//   the cursor (or the menu being shown) is built again.
// - The language file of the language shown: its texts are loaded and the panels relabelled.
// - A scene, prefab or animator file: the engine scene being shown is built again.
void ApplyChange(engine::World& world, const ChangedFile& changed);

// Whether the game reads the file at all: a scene file of a scene the story book lists (in any
// language), or any other kind.
bool StoryReads(const ChangedFile& changed);

}  // namespace game
