/*
 * Reloads story files while the game runs and keeps one on-screen line for files that fail to
 * read. Begin makes the object, Awake opens the watch, and Update polls it and hands changed paths
 * to Take. Take filters and orders them, then either applies a change or records its problem.
 * ShowProblems then brings the line in step with the problems list, so it has to run after the
 * whole batch.
 */
#include "game/authoring/StoryWatch.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/platform/FileWatch.h"
#include "engine/scene/ResourceScenes.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Text.h"
#include "game/authoring/ChangedFile.h"
#include "game/authoring/StoryRestart.h"
#include "game/playback/TextLayout.h"

namespace game {

namespace fs = std::filesystem;

namespace {

// The line's text in rows that fit the panel: broken after a blank or a '/' where one is near
// the end of a row (paths are long), else where the row is full.
std::string InRows(const std::string& text) {
  constexpr std::size_t kRowLetters = 58;
  constexpr std::size_t kRows = 5;
  // Rows are counted in entries of this list, not in bytes, so a letter of several bytes is never
  // split between rows.
  const std::vector<std::string> letters = text_layout::Characters(text);
  std::string rows;
  std::size_t start = 0;
  for (std::size_t row = 0; start < letters.size(); ++row) {
    std::size_t end = std::min(letters.size(), start + kRowLetters);
    const bool last = row + 1 == kRows;
    if (end < letters.size() && !last) {
      // The search goes back no further than half a row, so a broken row keeps at least 30
      // letters: from start 0, at runs from 58 down to 30. With no blank or '/' there, the row
      // stays at 58.
      for (std::size_t at = end; at > start + kRowLetters / 2; --at) {
        if (letters[at - 1] == " " || letters[at - 1] == "/") {
          end = at;
          break;
        }
      }
    }
    // Five rows hold 290 letters. With more than that, the fifth row ends after 57 letters and the
    // ellipsis.
    const bool cut = last && end < letters.size();
    if (cut) --end;  // room for the ellipsis
    if (!rows.empty()) rows += text_layout::kLineBreak;
    for (std::size_t i = start; i < end; ++i) rows += letters[i];
    if (cut) return rows + "…";
    start = end;
  }
  return rows;
}

}  // namespace

StoryWatch::StoryWatch() = default;
// Defined here because the header only declares FileWatch, and unique_ptr needs the full type to
// delete it.
StoryWatch::~StoryWatch() = default;

StoryWatch* StoryWatch::Begin(engine::World& world) {
  engine::GameObject* object = world.CreateObject(kObjectName);
  world.DontDestroyOnLoad(object);
  auto* self = object->AddComponent<StoryWatch>();
  // Awake must have run by now, since it is what sets the watch; an object that cannot watch is
  // removed again.
  if (self->watch == nullptr || !self->watch->Watching()) {
    world.Destroy(object);
    return nullptr;
  }
  return self;
}

void StoryWatch::Awake() {
  engine::World& world = GetWorld();
  const engine::Resources* resources = world.GetResources();
  if (resources == nullptr) {
    engine::Log::Warning("--watch: no resources to watch");
    return;
  }
  watch = std::make_unique<engine::FileWatch>(resources->Folders());
  if (!watch->Problem().empty()) engine::Log::Warning("--watch: " + watch->Problem());
  if (!watch->Watching()) return;
  // Added only for a watch that is running; OnDestroy takes the descriptor back.
  world.GetPlatform().AddWakeDescriptor(watch->Descriptor());
  std::string folders;
  for (const fs::path& folder : resources->Folders()) {
    folders += (folders.empty() ? "" : ", ") + folder.string();
  }
  engine::Log::Info("Watching " + folders + " for changes");
}

void StoryWatch::OnDestroy() {
  if (watch != nullptr) GetWorld().GetPlatform().RemoveWakeDescriptor(watch->Descriptor());
}

void StoryWatch::Update() {
  if (watch == nullptr) return;
  const std::vector<fs::path> changed = watch->Changes();
  if (!changed.empty()) Take(changed);
}

void StoryWatch::Take(const std::vector<fs::path>& files) {
  engine::World& world = GetWorld();
  const engine::Resources* resources = world.GetResources();
  if (resources == nullptr) return;
  // A save often touches several files; each is read once, the story book first, since the
  // others are read into it.
  std::vector<ChangedFile> changes;
  for (const fs::path& file : files) {
    // Paths that classify as nothing, or that the story does not read, drop out here and leave the
    // problems list alone.
    std::optional<ChangedFile> changed = ClassifyChange(*resources, file);
    if (changed && StoryReads(*changed)) changes.push_back(*changed);
  }
  // The sort is stable, so files other than the book keep the order in which they were reported.
  std::stable_sort(changes.begin(), changes.end(), [](const ChangedFile& a, const ChangedFile& b) {
    return a.kind == ChangedFile::Kind::Book && b.kind != ChangedFile::Kind::Book;
  });
  for (const ChangedFile& changed : changes) {
    const std::string problem = ProblemOf(*resources, world.Registry(), changed);
    // Called for an empty problem too, which is how a repaired file loses its old entry.
    SetProblem(changed.file, problem);
    if (!problem.empty()) {
      engine::Log::Error(problem);
      continue;
    }
    engine::Log::Info("Changed: " + changed.file.string());
    ApplyChange(world, changed);
  }
  ShowProblems();
}

void StoryWatch::SetProblem(const fs::path& file, const std::string& problem) {
  // Removing before appending keeps one entry per file and moves a file that fails again to the
  // end, where ShowProblems looks for the latest.
  std::erase_if(problems, [&](const auto& entry) { return entry.first == file; });
  if (!problem.empty()) problems.emplace_back(file, problem);
}

void StoryWatch::ShowProblems() {
  engine::World& world = GetWorld();
  // The line is made at the first problem, and again if the reference has gone empty. Where the
  // scene source is not a ResourceScenes, problems appear in the log alone.
  if (!line && !problems.empty()) {
    if (auto* scenes = dynamic_cast<engine::ResourceScenes*>(world.Scenes().Source())) {
      const std::vector<engine::GameObject*> made =
          scenes->InstantiatePrefab(world, kLinePrefab, &GetGameObject());
      if (!made.empty()) line = made.front()->GetRef();
    }
  }
  engine::GameObject* shown = line.Get();
  if (shown == nullptr) return;
  shown->SetActive(!problems.empty());
  if (problems.empty()) return;
  engine::GameObject* textObject = shown->Find("Panel/Text");
  engine::Text* text = textObject != nullptr ? textObject->GetComponent<engine::Text>() : nullptr;
  // One problem is shown at a time; once the latest is solved, the one before it takes its place.
  if (text != nullptr) text->SetText(InRows(problems.back().second));
}

}  // namespace game
