/*
 * Reads and writes single keys of the current world's settings store. The store is fetched anew on
 * each call and never kept, so a change of world takes effect with the next call. GetInt and
 * GetString leave the lookup to the store, while ReadInt and ReadString examine the stored value
 * themselves and replace an unsuitable one with the default. The Save functions for one key write
 * and then save the whole store.
 */
#include "game/state/SettingsAccess.h"

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/state/GlobalVariables.h"

namespace game::settings {

namespace {

// Shared by the writing functions, so a dropped write is logged with its key. Reads fetch the
// store directly and stay silent.
engine::SettingsStore* StoreFor(const std::string& key) {
  engine::SettingsStore* store = GlobalVariables::GetSettings();
  if (store == nullptr)
    engine::Log::Error("No settings store is bound; \"" + key + "\" is not kept");
  return store;
}

}  // namespace

// False also when no store is bound, so callers then act as if the key had never been written.
bool Has(const std::string& key) {
  const engine::SettingsStore* store = GlobalVariables::GetSettings();
  return store != nullptr && store->HasKey(key);
}

int GetInt(const std::string& key, int defaultValue) {
  const engine::SettingsStore* store = GlobalVariables::GetSettings();
  return store != nullptr ? store->GetInt(key, defaultValue) : defaultValue;
}

std::string GetString(const std::string& key, const std::string& defaultValue) {
  const engine::SettingsStore* store = GlobalVariables::GetSettings();
  return store != nullptr ? store->GetString(key, defaultValue) : defaultValue;
}

int ReadInt(const std::string& key, int defaultValue, int lowest, int highest) {
  const engine::SettingsStore* store = GlobalVariables::GetSettings();
  // An empty optional covers both a missing store and a missing key, and neither gives a warning.
  const auto stored = store != nullptr ? store->Get(key) : std::nullopt;
  if (!stored) return defaultValue;
  const int* number = std::get_if<int>(&*stored);
  if (number == nullptr) {
    engine::Log::Warning("Stored \"" + key + "\" is not a number; " + std::to_string(defaultValue) +
                         " is used");
    return defaultValue;
  }
  // Both bounds are allowed: with a range of 0 to 1000000, 0 is returned as stored, while -1 gives
  // the default.
  if (*number < lowest || *number > highest) {
    engine::Log::Warning("Stored \"" + key + "\" of " + std::to_string(*number) + " is outside " +
                         std::to_string(lowest) + " to " + std::to_string(highest) + "; " +
                         std::to_string(defaultValue) + " is used");
    return defaultValue;
  }
  return *number;
}

std::string ReadString(const std::string& key, const std::string& defaultValue) {
  const engine::SettingsStore* store = GlobalVariables::GetSettings();
  const auto stored = store != nullptr ? store->Get(key) : std::nullopt;
  if (!stored) return defaultValue;
  if (const std::string* text = std::get_if<std::string>(&*stored)) return *text;
  engine::Log::Warning("Stored \"" + key + "\" is not a text; \"" + defaultValue + "\" is used");
  return defaultValue;
}

void SaveInt(const std::string& key, int value) {
  if (engine::SettingsStore* store = StoreFor(key)) {
    store->SetInt(key, value);
    // This save also takes along values set earlier through SetIntUnsaved.
    store->Save();
  }
}

void SaveString(const std::string& key, const std::string& value) {
  if (engine::SettingsStore* store = StoreFor(key)) {
    store->SetString(key, value);
    store->Save();
  }
}

void SetIntUnsaved(const std::string& key, int value) {
  if (engine::SettingsStore* store = StoreFor(key)) store->SetInt(key, value);
}

void Save() {
  if (engine::SettingsStore* store = GlobalVariables::GetSettings()) store->Save();
}

}  // namespace game::settings
