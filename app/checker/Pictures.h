#pragma once

#include <map>
#include <string>

#include "app/checker/CheckReport.h"
#include "game/story/ActorData.h"
#include "game/story/GlobalEnum.h"

namespace engine {
class Resources;
class SettingsStore;
}  // namespace engine

namespace game::checker {

// The sheet the story stage's answer thumbnails come from.
inline constexpr const char* kAnswerThumbSheet = "Texture/AnswerThumbs";
// The sheets a chapter entry takes its picture from, in the order it looks.
inline constexpr const char* kChapterSheet = "Texture/Ui_languages";
inline constexpr const char* kChapterSheet2 = "Texture/Ui_languages2";

// The game's own picture lookups, run in the current world, whose resources are the ones being
// checked.
class Pictures {
 public:
  explicit Pictures(const engine::Resources& resources);
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;

  // What a pictured actor shows for a line of that emotion.
  bool HasEmotionPicture(const ActorData& actor, ActorEmotion emotion) const;
  // The thumbnail of an answer, by the name the panel looks up ("Thumb_" + name, then name).
  bool HasThumbnail(const std::string& name) const;
  // The picture of a chapter entry, "chapter_" + its name.
  bool HasChapterPicture(const std::string& chapterName) const;

  bool HasSheet(const std::string& path) const;

  // A missing picture is reported once, where it is first needed; the report then says how
  // many more places need it.
  void ReportMissing(const std::string& picture, const std::string& resource, int line,
                     std::string message, CheckReport& report);
  void FinishReports(CheckReport& report) const;

 private:
  const engine::Resources& resources;
  struct Missing {
    std::size_t problem = 0;  // index in the report
    int uses = 0;
  };
  std::map<std::string, Missing> missing;
};

}  // namespace game::checker
