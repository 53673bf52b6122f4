#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"

namespace engine {

// The user's pictures folder by the XDG user-dirs convention: XDG_PICTURES_DIR when it is set
// to an absolute folder, else the one named in "$XDG_CONFIG_HOME/user-dirs.dirs" (by default
// "~/.config/user-dirs.dirs"), else "~/Pictures". Empty when there is no home to start from.
std::filesystem::path ChoosePicturesFolder(const EnvironmentLookup& environment);

// A copy of the picture file in the folder (made with its parents) as
// "Amourette-2026-12-26-10-21-17.png" after the local time given ("-2", "-3", ... when that
// name is taken). The copy is written under a temporary name and renamed when complete, so
// the folder never holds half a picture. Empty, with the reason in problem, when it fails.
std::filesystem::path CopyPictureInto(const std::filesystem::path& picture,
                                      const std::filesystem::path& folder, double utcSeconds,
                                      std::string* problem);

}  // namespace engine
