#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Where the game's own cooked resources are, found from the place of the running binary, so
// that an installed game runs from anywhere and a built one from its build folder: the
// installed place (../share/amourette/resources beside bin/) first, then the build folder's.
std::optional<std::filesystem::path> FindBuiltinResources();

// The places FindBuiltinResources looks in, in order, for the message when it finds none.
std::string BuiltinResourcePlaces();
