#pragma once

namespace engine {
class Resources;
}

namespace game {

// Everything of a story lives under "XML/": the book, the scene files of every language and
// the language files. A resource folder that holds a story book of its own is an author's
// story: the story then comes from that folder alone, so that a scene file it lacks is missing
// instead of silently borrowed from the story below it, while pictures, sounds, fonts, scenes,
// prefabs and animators still fall through to the folders below.
void KeepStoryTogether(engine::Resources& resources);

}  // namespace game
