#pragma once

namespace engine {
struct TextScreen;
class World;
}  // namespace engine

namespace game {

// The chapter entries among a screen's choices (the main menu's row, the end-of-chapter menu's
// offer) as a player reads them: the title and the chapter's state ("Chapter 3, waiting"),
// and for a waiting chapter the time left as what changes by itself.
void DescribeChapterEntries(engine::World& world, engine::TextScreen& screen);

}  // namespace game
