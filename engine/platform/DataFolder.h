#pragma once

#include <filesystem>
#include <functional>
#include <optional>

namespace engine {

// Reads an environment variable; nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// The game's data folder (the settings store, shared pictures): the folder given on the
// command line (--data-dir) when there is one, else "$XDG_DATA_HOME/amourette", else
// "~/.local/share/amourette". An XDG_DATA_HOME that is empty or relative is ignored, as the
// XDG convention says. Empty when no folder can be named (no override and no home).
std::filesystem::path ChooseDataFolder(const std::filesystem::path& overrideFolder,
                                       const EnvironmentLookup& environment);

// The chosen folder, created with its parents when missing. Empty, with an error log line,
// when it cannot be created.
std::optional<std::filesystem::path> PrepareDataFolder(
    const std::filesystem::path& overrideFolder = {});

}  // namespace engine
