/*
 * Turns the story book into the chapter row: OpenScroll collects chapter indices, hands them to
 * the Scroll on the same object and then moves the row to the chapter reached. A request made
 * while the row is hidden waits in pendingOpen until OnEnable takes it up. Awake must run first,
 * as it finds that Scroll and puts the frame pictures into the world's state.
 */
#include "game/chapters/ScrollManager.h"

#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "game/chapters/Scroll.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

constexpr const char* kChapterCategory = "Chapter";
constexpr const char* kChapterEntryClass = "ScrolItemChapter";

}  // namespace

ScrollManager::Values& ScrollManager::Current() {
  return engine::World::Current().State().Get<Values>();
}

void ScrollManager::Awake() {
  engine::World& world = GetWorld();
  if (Scroll* own = GetComponent<Scroll>())
    scroll = own->GetRef<Scroll>();
  else
    engine::Log::Error(Describe() + ": no Scroll on the same object");
  // The scene names the pictures; a scene built in code sets the fields before waking.
  auto load = [&](const char* setting, std::shared_ptr<const engine::Picture>& field) {
    // A picture set before waking is kept, and a setting absent from the scene is passed over
    // without a warning.
    const std::string* path = Settings().Find(setting);
    if (path == nullptr || field != nullptr) return;
    if (const engine::Resources* resources = world.GetResources())
      field = resources->LoadPicture(*path);
    if (field == nullptr)
      engine::Log::Warning(Describe() + ": no picture " + *path + " for " + setting);
  };
  load("spriteChapterThumbFree", spriteChapterThumbFree);
  load("spriteChapterThumbLock", spriteChapterThumbLock);
  Values& values = world.State().Get<Values>();
  values.spriteChapterFree = spriteChapterThumbFree;
  values.spriteChapterLock = spriteChapterThumbLock;
}

void ScrollManager::OnEnable() {
  if (!pendingOpen) return;
  // Emptied before OpenScroll runs, because OpenScroll writes pendingOpen again if the row is
  // still not active.
  const std::string name = *std::exchange(pendingOpen, std::nullopt);
  OpenScroll(name);
}

void ScrollManager::OpenScroll(const std::string& name) {
  if (!IsActiveAndEnabled()) {
    // The row's widgets have not woken; it is filled once it shows.
    engine::Log::Info(Describe() + ": the row is hidden; it fills when it shows");
    pendingOpen = name;
    return;
  }
  Scroll* list = scroll.Get();
  if (list == nullptr) {
    engine::Log::Error(Describe() + ": no Scroll to fill");
    return;
  }
  std::vector<engine::Arg> items;
  if (name == kChapterCategory) {
    // Entries are bound to a chapter by its place in the story book.
    if (StoryBook* book = GetWorld().State().Get<GlobalVariables::Values>().storyBook.get()) {
      // The index is the place in the whole book, so skipping End chapters leaves gaps instead of
      // renumbering: with the second of three at End, the items are 0 and 2.
      for (std::size_t i = 0; i < book->listChapter.size(); ++i)
        if (book->listChapter[i].state != ChapterStatus::End)
          items.emplace_back(static_cast<int>(i));
    } else {
      engine::Log::Warning(Describe() + ": no story book; the chapter list is empty");
    }
    list->AddList(kChapterEntryClass, items);
  } else {
    engine::Log::Error("Pozvana je kategorija sa razlicitim imenom: - " + name);
  }
  if (engine::GameObject* parent = GetGameObject().Parent())
    if (auto* view = parent->GetComponent<engine::ScrollView>())
      if (engine::Scrollbar* bar = view->HorizontalScrollbar()) bar->SetValue(0);
  StartRoutine("AddNativeAds", AddNativeAds());
  list->ScrollToLast();
}

// Cleared entries stay among the row's children until the end of the frame and so take part in the
// first ScrollToLast; this second one, a frame later, measures the row without them.
engine::Routine ScrollManager::AddNativeAds() {
  co_await engine::NextFrame{};
  if (Scroll* list = scroll.Get()) list->ScrollToLast();
}

void ScrollManager::OpenScrollAfter(const std::string& name) {
  StartRoutine("OpenScrollAfterCorutine", OpenScrollAfterCorutine(name));
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle by the time the wait ends.
engine::Routine ScrollManager::OpenScrollAfterCorutine(std::string name) {
  co_await engine::WaitSeconds{
      GetWorld().State().Get<GlobalVariables::Values>().timeForScrollRefresh};
  OpenScroll(name);
}

}  // namespace game
