/*
 * Answers whether a picture can be found and gathers the reports of those that cannot. The lookups
 * keep no results; only ReportMissing changes state, counting uses for each picture key.
 * FinishReports turns those counts into a suffix on the first report, so it belongs after the last
 * check.
 */
#include "app/checker/Pictures.h"

#include "engine/media/PictureSheet.h"
#include "engine/storage/Resources.h"
#include "game/state/GlobalVariables.h"

namespace game::checker {

Pictures::Pictures(const engine::Resources& resources) : resources(resources) {}

bool Pictures::HasEmotionPicture(const ActorData& actor, ActorEmotion emotion) const {
  return GlobalVariables::GetSpriteEmotion(GlobalEnum::GetEnumName(emotion), actor) != nullptr;
}

bool Pictures::HasThumbnail(const std::string& name) const {
  const auto sheet = resources.LoadSheet(kAnswerThumbSheet);
  // Without the sheet there is nothing to search, so this also returns false; a caller that must
  // tell the two cases apart asks HasSheet.
  if (sheet == nullptr) return false;
  return GlobalVariables::GetSpriteFromSpriteArray(sheet->All(), "Thumb_" + name) != nullptr ||
         GlobalVariables::GetSpriteFromSpriteArray(sheet->All(), name) != nullptr;
}

bool Pictures::HasChapterPicture(const std::string& chapterName) const {
  const std::string name = "chapter_" + chapterName;
  return GlobalVariables::GetSpriteByName(name, kChapterSheet) != nullptr ||
         GlobalVariables::GetSpriteByName(name, kChapterSheet2) != nullptr;
}

}  // namespace game::checker

namespace game::checker {

bool Pictures::HasSheet(const std::string& path) const {
  return resources.LoadSheet(path) != nullptr;
}

void Pictures::ReportMissing(const std::string& picture, const std::string& resource, int line,
                             std::string message, CheckReport& report) {
  auto [entry, first] = missing.try_emplace(picture);
  ++entry->second.uses;
  if (!first) return;
  // Taken before Add, the size is the index the new problem is about to get. Taken after it, the
  // suffix would miss its message.
  entry->second.problem = report.Problems().size();
  report.Add(resource, line, std::move(message));
}

void Pictures::FinishReports(CheckReport& report) const {
  for (const auto& [picture, entry] : missing) {
    // The first use is already in the message: three uses read "needed in 2 more places", and one
    // use leaves the message alone.
    if (entry.uses > 1) {
      report.AppendToMessage(entry.problem,
                             " (needed in " + std::to_string(entry.uses - 1) + " more places)");
    }
  }
}

}  // namespace game::checker
