#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// The story playback's classes: the director, the scene controller, the story actions and the
// receiver of animation events, with their named operations.
void RegisterPlaybackComponents(engine::ComponentRegistry& registry);

}  // namespace game
