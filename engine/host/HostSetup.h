#pragma once

#include <filesystem>
#include <memory>

namespace engine {

class DataFolderLock;
class RecordingNativeSide;
class World;
struct HostOptions;

// What SetUpWorld made, for the host to keep an eye on. The host keeps it for as long as the
// game runs: it holds the data folder's lock.
struct HostServices {
  HostServices();
  ~HostServices();
  HostServices(HostServices&&) noexcept;
  HostServices& operator=(HostServices&&) noexcept;

  std::shared_ptr<RecordingNativeSide> native;
  std::unique_ptr<DataFolderLock> dataFolderLock;
  // Another game runs on the same data folder: nothing was set up, and the host must stop.
  bool alreadyRunning = false;
  std::filesystem::path dataFolder;
};

// Gives a world what both hosts need before the first frame: the resources (the built-in
// folder, with options.resourcesDir laid over it), the lock of the data folder (when another
// game holds it, only alreadyRunning is set), the settings store ("settings.db" in the
// data folder; in memory, after an error log line, when there is no usable folder), the
// platform (data folder; web addresses opened by the desktop's browser, or only written to the
// log when options.headless; a recording native side; a device clock that follows game time on
// the virtual clock, but for the text mode, whose player waits in real time) and scenes from
// the resources with their build numbers. Component classes are the caller's to register.
HostServices SetUpWorld(World& world, const HostOptions& options,
                        const std::filesystem::path& builtinResources);

// Builds the scene with build number 0; false (with an error log line) when there is none.
bool LoadFirstScene(World& world);

}  // namespace engine
