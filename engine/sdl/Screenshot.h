#pragma once

#include <filesystem>

struct SDL_Renderer;

namespace engine::sdl {

// Writes what the renderer has drawn so far (the whole window, in output pixels) as a PNG
// file, replacing it. False, with an error log line, when that fails.
bool SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file);

}  // namespace engine::sdl
