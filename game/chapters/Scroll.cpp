/*
 * Keeps a row of entries cloned from one hidden template child and slides the row to a chosen
 * chapter. Awake must find the template before AddButton, and the methods built on it, can add an
 * entry. AddList swaps the whole set of entries and raises a refresh flag, which the routine
 * started in OnEnable turns into a message once the frame's work is done. ScrollToLast picks a
 * chapter name from the story book, and ScrollToPosition turns it into an offset of the row.
 */
#include "game/chapters/Scroll.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/ScrollView.h"
#include "game/chapters/ScrolItemChapter.h"
#include "game/chapters/ScrollItem.h"
#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace game {
namespace {

constexpr float kClearFlagDelay = 2;

// A whole number as text; anything else counts as 0.
int WholeNumberOr0(const std::string& text) {
  // The end check turns away trailing text, so "7" gives 7 while "7a" and a number too large for
  // int give 0. A minus sign is accepted: "-3" gives -3.
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void Scroll::Awake() {
  engine::GameObject& row = GetGameObject();
  engine::GameObject* templateEntry = row.Find(kTemplateName);
  if (templateEntry == nullptr || templateEntry->Parent() != &row) {
    engine::Log::Error(Describe() + ": no template child " + kTemplateName + " to clone");
  } else {
    buttonEmpty = templateEntry->GetRef();
    templateEntry->SetActive(false);
  }
  if (engine::GameObject* parent = row.Parent())
    if (auto* view = parent->GetComponent<engine::ScrollView>())
      view->OnValueChanged().AddListener(*this, [this](float) { isCalled = true; });
}

void Scroll::OnEnable() { StartRoutine("EndOfFramePass", EndOfFramePass()); }

engine::Routine Scroll::EndOfFramePass() {
  for (;;) {
    co_await engine::EndOfFrame{};
    if (refreshLaguage) {
      // Lowered before the delivery, so a request raised by an entry while it handles the message
      // is kept for the next pass.
      refreshLaguage = false;
      Deliver("OnLanguageChange");
    }
    isCalled = false;
    if (refreshUnlockItemData) {
      refreshUnlockItemData = false;
      Deliver("RefreshUnlockItemData");
    }
  }
}

void Scroll::Deliver(const char* message) {
  for (engine::GameObject* entry : Entries()) entry->SendMessage(message);
}

std::vector<engine::GameObject*> Scroll::Entries() const {
  std::vector<engine::GameObject*> out;
  for (engine::GameObject* child : GetGameObject().Children())
    if (child->Name() != kTemplateName) out.push_back(child);
  return out;
}

engine::GameObject* Scroll::AddButton() {
  engine::GameObject* templateEntry = buttonEmpty.Get();
  if (templateEntry == nullptr) {
    engine::Log::Error(Describe() + ": no template " + kTemplateName + "; no entry added");
    return nullptr;
  }
  engine::GameObject& row = GetGameObject();
  engine::GameObject* entry = GetWorld().Instantiate(*templateEntry, &row, true);
  entry->SetActive(true);
  entry->SetAsLastSibling();
  entry->GetTransform().SetLocalScale(templateEntry->GetTransform().LocalScale());
  return entry;
}

engine::GameObject* Scroll::AddButton(const std::string& componentName, const engine::Arg& data) {
  engine::GameObject* entry = AddButton();
  if (entry == nullptr) return nullptr;
  const engine::ComponentClass* klass = GetWorld().Registry().Find(componentName);
  std::shared_ptr<engine::Component> item = klass && klass->create ? klass->create() : nullptr;
  // The cast of a null pointer is null too, so this one test covers an unknown name, a class
  // without a create function and a class that is no list entry.
  if (std::dynamic_pointer_cast<ScrollItemBase>(item) == nullptr) {
    engine::Log::Error(Describe() + ": no list entry class named " + componentName +
                       "; the entry stays bare");
    return entry;
  }
  entry->AddComponent(std::move(item));
  entry->SendMessage("SetData", data);
  return entry;
}

void Scroll::AddList(const std::string& name, const std::vector<engine::Arg>& listItems) {
  onClear = true;
  ClearScroll();
  for (const engine::Arg& item : listItems) AddButton(name, item);
  // A timer still running from an earlier call would end the new refill early: with calls at 0 s
  // and 1.5 s the flag would drop at 2 s instead of 3.5 s.
  CancelInvoke("ClearFlag");
  InvokeAfter("ClearFlag", kClearFlagDelay, [this] { ClearFlag(); });
  refreshLaguage = true;
}

void Scroll::ClearScroll() {
  for (engine::GameObject* entry : Entries()) {
    if (entry->IsDestroyRequested()) continue;
    engine::Log::Info("DestroyItem");
    GetWorld().Destroy(entry);
  }
}

void Scroll::ClearFlag() {
  engine::Log::Info("ClearFlag");
  isCalled = true;
  onClear = false;
}

void Scroll::OnScrolling() { isCalled = true; }

void Scroll::Test(int num) {
  ClearScroll();
  for (int i = 0; i < num; ++i) AddButton();
}

// Walks the chapters in book order and keeps the name of the last one passed. If chapter 3 is the
// first at Lock, the target is 2; if 3 is FreeToUnlock, it becomes the target itself and the walk
// ends there.
void Scroll::ScrollToLast() {
  tempNameScrollTo.clear();
  if (StoryBook* book = GetWorld().State().Get<GlobalVariables::Values>().storyBook.get()) {
    for (const StoryChapter& chapter : book->listChapter) {
      if (chapter.state == ChapterStatus::Lock || chapter.state == ChapterStatus::End) break;
      tempNameScrollTo = chapter.name;
      if (chapter.state == ChapterStatus::FreeToUnlock) break;
    }
  }
  ScrollToPosition();
}

// Each entry before the target moves the row left by its width plus the spacing. With padding 20,
// spacing 10 and entries 100 wide, the third entry gives x = 20 - 110 - 110 = -200 and q = 25, so
// the row goes to 10 - 200 - 25 = -215. For the first entry q stays 0 and the row goes to 30.
void Scroll::ScrollToPosition() {
  engine::Log::Info("ScrollToPosition : " + tempNameScrollTo);
  if (WholeNumberOr0(tempNameScrollTo) < 0) return;
  auto* layout = GetComponent<engine::HorizontalLayout>();
  const float s = layout ? layout->Spacing() : 0;
  float x = layout ? layout->PaddingLeft() : 0;
  float q = 0;
  for (engine::GameObject* child : GetGameObject().Children()) {
    const float w = child->GetTransform().Size().x;
    if (auto* entry = child->GetComponent<ScrolItemChapter>()) {
      if (const StoryChapter* chapter = entry->Chapter();
          chapter && chapter->name == tempNameScrollTo)
        break;
      x -= s + w;
      q = w * 0.5f * 0.5f;
    } else if (child->Name() != kTemplateName && w > 0) {
      x -= s + w;
    }
  }
  engine::Transform& row = GetTransform();
  row.SetAnchoredPosition({s + x - q, row.AnchoredPosition().y});
}

}  // namespace game
