#pragma once

#include <filesystem>

namespace engine::sdl {

class Surface;

// Writes what the surface shows (the whole window, in output pixels) as a PNG file, replacing
// it. False, with an error log line, when that fails.
bool SaveScreenshot(Surface& surface, const std::filesystem::path& file);

}  // namespace engine::sdl
