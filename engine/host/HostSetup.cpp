#include "engine/host/HostSetup.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/host/HostOptions.h"
#include "engine/host/RecordingNativeSide.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/WebLink.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/storage/SettingsStore.h"

namespace engine {

HostServices::HostServices() = default;
HostServices::~HostServices() = default;
HostServices::HostServices(HostServices&&) noexcept = default;
HostServices& HostServices::operator=(HostServices&&) noexcept = default;

HostServices SetUpWorld(World& world, const HostOptions& options,
                        const std::filesystem::path& builtinResources) {
  HostServices services;
  std::optional<std::filesystem::path> dataFolder = PrepareDataFolder(options.dataDir);
  if (dataFolder) {
    // Before the store is opened: a second game must not touch the first one's settings.
    std::string problem;
    switch (DataFolderLock::Take(*dataFolder, &services.dataFolderLock, &problem)) {
      case DataFolderLock::Outcome::Taken:
        break;
      case DataFolderLock::Outcome::HeldByAnother:
        services.alreadyRunning = true;
        services.dataFolder = *dataFolder;
        return services;
      case DataFolderLock::Outcome::Unsupported:
        Log::Warning("Data folder " + dataFolder->string() + " cannot be locked (" + problem +
                     "); a second game started on it would share its settings");
        break;
    }
  }

  auto resources = std::make_shared<Resources>();
  resources->AddFolder(builtinResources);
  if (!options.resourcesDir.empty()) resources->AddFolder(options.resourcesDir);
  world.SetResources(resources);

  if (dataFolder) {
    world.GetPlatform().SetDataFolder(*dataFolder);
    world.SetSettings(SettingsStore::Open(*dataFolder / "settings.db"));
  } else {
    Log::Error("No data folder: settings are kept in memory and lost at the end");
    world.SetSettings(SettingsStore::InMemory());
  }

  services.native = std::make_shared<RecordingNativeSide>();
  Platform& platform = world.GetPlatform();
  if (options.headless) {
    platform.SetUrlOpener(
        [](std::string_view url) { return OpenWebAddress(url, RecordWebAddress); });
  } else {
    platform.SetUrlOpener([](std::string_view url) { return OpenWebAddress(url); });
  }
  platform.SetNativeSide(services.native);
  // The text mode is played by a person, whose waiting times are real ones: it runs ahead of
  // the clock through every animation, so game time is no measure of them there.
  if ((options.headless || options.virtualClock) && !options.text) {
    // On the virtual clock the device's clock moves on with game time, so a script that waits
    // sees a chapter's waiting time run out as a player would.
    const ClockReading start = Platform::SystemNow();
    platform.SetClock([&world, start] {
      return ClockReading{start.utcSeconds + world.Time(), start.utcOffsetSeconds};
    });
  }

  UseResourceScenes(world, resources);
  return services;
}

bool LoadFirstScene(World& world) {
  const std::vector<std::string>& list = world.Scenes().BuildList();
  if (list.empty()) {
    Log::Error("No scene with build number 0 to start with");
    return false;
  }
  return world.Scenes().LoadImmediately(list.front());
}

}  // namespace engine
