/*
 * Keeps the waiting time of each chapter and asks the native side for the notification that goes
 * with it. CheckChapterTime gets the start from GetChapterTime, which calls SetChapterTime when
 * none is stored; that call sends the notification and then saves the start. The settings store
 * holds the starts and the duration overrides, while the three maps are lookup tables filled on
 * use. Timer methods take the bare chapter name ("3"), notification methods the prefixed one
 * ("chapter3").
 */
#include "game/chapters/NotificationLogic.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <exception>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/SettingsStore.h"
#include "game/chapters/StoredTime.h"
#include "game/localisation/LanguageManager.h"
#include "game/platform/NativeMethods.h"
#include "game/state/SettingsKeys.h"

namespace game {
namespace {

constexpr const char* kNotificationPrefix = "chapter";
constexpr int kIdBase = 1112330;  // "chapter" + N gets kIdBase + N
constexpr int kLastTabledChapter = 20;
// Any other name gets the id of "chapter4", not a new one.
constexpr int kFallbackId = 1112334;
constexpr const char* kBackToStory = "Back to story!";

std::string TimeKey(const std::string& chapterName) {
  return SettingsKeys::notifyTimeChapter + chapterName;
}

std::string DurationKey(const std::string& chapterName) {
  return SettingsKeys::notifyDurationChapter + chapterName;
}

// N of "chapter" + N, written as the number is (no sign, no leading zero), for N from 2 up to
// what keeps the id an int.
std::optional<int> NumberedChapter(const std::string& name) {
  const std::string_view prefix = kNotificationPrefix;
  // A name no longer than the prefix is refused here, so digits has at least one character when
  // front() is read.
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
    return std::nullopt;
  const std::string_view digits = std::string_view(name).substr(prefix.size());
  if (digits.front() == '0') return std::nullopt;
  for (char c : digits)
    if (c < '0' || c > '9') return std::nullopt;
  int number = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // The upper limit keeps kIdBase + number from overflowing. Numbers too large for an int have
  // already failed in from_chars.
  if (number < 2 || number > INT_MAX - kIdBase) return std::nullopt;
  return number;
}

}  // namespace

int NotificationLogic::CheckChapterTime(const std::string& chapterName) {
  const double now = GetWorld().GetPlatform().Now().utcSeconds;
  const std::optional<double> start = GetChapterTime(chapterName);
  if (!start) return 0;  // unreadable: the wait is over
  const int duration = GetChapterDurationInSeconds(chapterName);
  // Cut towards zero: a 300 s wait begun at 1000 and asked at 1100.4 has 199.6 s left and gives
  // 199. Less than one second left gives 0, which counts as over.
  double left = std::trunc(*start + duration - now);
  // A clock set back after the wait began must not make the wait longer than it is.
  if (left > duration) left = duration;
  // A start far in the past could fall below the range of int, and casting such a double is
  // undefined.
  if (left < INT_MIN) left = INT_MIN;
  return static_cast<int>(left);
}

std::optional<double> NotificationLogic::GetChapterTime(const std::string& chapterName) {
  engine::Log::Info("GetChapterTime");
  engine::SettingsStore* store = GetWorld().GetSettings();
  const std::string key = TimeKey(chapterName);
  if (store == nullptr || !store->HasKey(key)) {
    SetChapterTime(chapterName);
    // Without a kept start the present time stands in for it, so the wait reads as whole.
    if (store == nullptr || !store->HasKey(key)) return GetWorld().GetPlatform().Now().utcSeconds;
  }
  const std::string stored = store->GetString(key);
  if (std::optional<std::int64_t> start = ParseStoredTime(stored))
    return static_cast<double>(*start);
  engine::Log::Warning(key + ": \"" + stored +
                       "\" is not a time of the form 2026-12-26 05:30:12 +0100; the wait of "
                       "chapter " +
                       chapterName + " counts as over");
  return std::nullopt;
}

void NotificationLogic::SetChapterTime(const std::string& chapterName) {
  engine::SettingsStore* store = GetWorld().GetSettings();
  const std::string key = TimeKey(chapterName);
  // A stored start is never overwritten, so asking again neither restarts the wait nor sends a
  // second notification.
  if (store != nullptr && store->HasKey(key)) {
    engine::Log::Info("Vec je podeseno vreme za chapter_" + chapterName);
    return;
  }
  SendNotification(kNotificationPrefix + chapterName, GetChapterDurationInSeconds(chapterName));
  if (store == nullptr) {
    engine::Log::Error("SetChapterTime: no settings store to keep the start of chapter " +
                       chapterName + "'s wait");
    return;
  }
  // Kept in whole seconds, rounded up: the countdown then starts at the whole waiting time
  // and goes down a second at a time.
  engine::ClockReading start = GetWorld().GetPlatform().Now();
  // A wait of 10 s begun at 1000.3 is stored as 1001, so a query at 1000.3 finds 10.7 and shows
  // 10. Stored as 1000 it would find 9.7 and show 9.
  start.utcSeconds = std::ceil(start.utcSeconds);
  store->SetString(key, FormatStoredTime(start));
  store->Save();
}

int NotificationLogic::GetChapterDurationInSeconds(const std::string& chapterName) {
  engine::SettingsStore* store = GetWorld().GetSettings();
  const std::string key = DurationKey(chapterName);
  if (store != nullptr && store->HasKey(key)) return store->GetInt(key);
  return getSecond(chapterName);
}

void NotificationLogic::SetChapterDuration(const std::string& chapterName, int sec) {
  engine::SettingsStore* store = GetWorld().GetSettings();
  if (store == nullptr) return;
  store->SetInt(DurationKey(chapterName), sec);
  store->Save();
}

// Expects zero or more. 125 gives "02:05 min" and 7500 gives "2:05 h"; from an hour up the seconds
// are dropped.
std::string NotificationLogic::GetFormatedTime(int second) {
  if (second < 60) return CheckBitNumber(second) + " s";
  if (second < 3600)
    return CheckBitNumber(second / 60) + ":" + CheckBitNumber(second % 60) + " min";
  return std::to_string(second / 3600) + ":" + CheckBitNumber(second % 3600 / 60) + " h";
}

std::string NotificationLogic::CheckBitNumber(int value) {
  return value > 9 ? std::to_string(value) : "0" + std::to_string(value);
}

void NotificationLogic::SendNotification(const std::string& text, int secDuration) {
  engine::Platform& platform = GetWorld().GetPlatform();
  engine::ClockReading due = platform.Now();
  due.utcSeconds += secDuration;
  engine::Log::Info("SendNotification " + text + " za " + FormatStoredTime(due));
  // A standard exception ends here as a log line, so SetChapterTime still goes on to store the
  // start of the wait.
  try {
    const int id = getId(text);
    const std::string message = getText(text);
    engine::Log::Info("Notifikacija: " + message + " - za " + std::to_string(secDuration) +
                      " s - id " + std::to_string(id));
    NativeMethods::SendNotification(platform, message, secDuration, id);
  } catch (const std::exception&) {
    engine::Log::Info("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Saljem notifikaciju: " + text +
                      " - za period: " + std::to_string(secDuration) + " s");
  }
}

void NotificationLogic::CloseNotification(const std::string& text) {
  engine::Log::Info("CloseNotification " + text);
  try {
    // Uses the same name-to-id rule as SendNotification, so the id cancelled is the one that was
    // sent.
    const int id = getId(text);
    engine::Log::Info("Notifikacija: " + getText(text));
    NativeMethods::CancelNotification(GetWorld().GetPlatform(), id);
  } catch (const std::exception&) {
    engine::Log::Info("!!!!!!!!!!!!!!!!!!!!!!!!!!! ERROR Zatvaram notifikaciju: " + text);
  }
}

int NotificationLogic::getId(const std::string& text) {
  // Filled on the first call with "chapter2" to "chapter20", ids 1112332 to 1112350.
  // NumberedChapter carries the same rule on, so "chapter21" gets 1112351.
  if (dicNotifikacijeID.empty()) {
    for (int chapter = 2; chapter <= kLastTabledChapter; ++chapter)
      dicNotifikacijeID[kNotificationPrefix + std::to_string(chapter)] = kIdBase + chapter;
  }
  if (auto it = dicNotifikacijeID.find(text); it != dicNotifikacijeID.end()) return it->second;
  // Past the table each chapter keeps an id of its own, so that its notification never
  // replaces or cancels another chapter's.
  if (std::optional<int> number = NumberedChapter(text)) return kIdBase + *number;
  return kFallbackId;
}

std::string NotificationLogic::getText(const std::string& text) {
  // Built anew on each call, since the unlock text depends on the language chosen at that moment.
  // Names outside "chapter2" to "chapter7" get the "backGame" text.
  dicNotifikacijeText.clear();
  dicNotifikacijeText["backGame"] = kBackToStory;
  for (int chapter = 2; chapter <= 7; ++chapter)
    dicNotifikacijeText[kNotificationPrefix + std::to_string(chapter)] =
        LanguageManager::chapterUnlocked();
  auto it = dicNotifikacijeText.find(text);
  return it != dicNotifikacijeText.end() ? it->second : dicNotifikacijeText["backGame"];
}

int NotificationLogic::getSecond(const std::string& text) {
  // Keyed by the bare chapter name, without the "chapter" prefix of the other two tables. A name
  // not listed, such as "8", waits 3 * 3600 = 10800 s.
  if (dicNotifikacijeSecond.empty()) {
    dicNotifikacijeSecond = {{"2", 10},   {"3", 60},   {"4", 300},
                             {"5", 1500}, {"6", 3600}, {"7", 7200}};
  }
  auto it = dicNotifikacijeSecond.find(text);
  return it != dicNotifikacijeSecond.end() ? it->second : defaultDuration * 3600;
}

}  // namespace game
