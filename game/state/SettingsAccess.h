#pragma once

#include <string>

namespace game::settings {

// The bound settings store, read and written the way the game state needs it. Without a
// bound store reads give the defaults and writes are dropped with an error log line.
bool Has(const std::string& key);
int GetInt(const std::string& key, int defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
// A stored number of a key whose values lie in [lowest, highest]. A key not stored gives the
// default; so does a value of the other kind or out of range, with a warning naming the key.
// The stored value itself stays until the game writes the key again.
int ReadInt(const std::string& key, int defaultValue, int lowest, int highest);
// A stored text; a number stored under the key gives the default, with a warning.
std::string ReadString(const std::string& key, const std::string& defaultValue);
// Written and saved at once.
void SaveInt(const std::string& key, int value);
void SaveString(const std::string& key, const std::string& value);
// Written without a save; the next save takes it along.
void SetIntUnsaved(const std::string& key, int value);
void Save();

}  // namespace game::settings
