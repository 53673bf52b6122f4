/*
 * Registers the chapter browser's component classes under string names, each with the operations
 * that can be called on it by name. Both the class and the operation strings are lookup keys, so
 * renaming a C++ method leaves its string as it is, and changing a string breaks whatever calls
 * it.
 */
#include "game/chapters/ChapterComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "game/chapters/NotificationLogic.h"
#include "game/chapters/PromotionTitleLabel.h"
#include "game/chapters/ScrolItemChapter.h"
#include "game/chapters/Scroll.h"
#include "game/chapters/ScrollManager.h"

namespace game {

void RegisterChapterComponents(engine::ComponentRegistry& registry) {
  registry.Register<NotificationLogic>(
      "NotificationLogic", [](engine::ClassBuilder<NotificationLogic>& c) {
        // The two operations take different names for the same chapter: CloseNotification expects
        // "chapter3", SetChapterTime expects "3".
        c.Op("CloseNotification", &NotificationLogic::CloseNotification);
        c.Op("SetChapterTime", &NotificationLogic::SetChapterTime);
      });
  registry.Register<Scroll>("Scroll", [](engine::ClassBuilder<Scroll>& c) {
    c.Op("ClearScroll", &Scroll::ClearScroll);
    c.Op("ClearFlag", &Scroll::ClearFlag);
    c.Op("OnScrolling", &Scroll::OnScrolling);
    c.Op("OnLanguageChange", &Scroll::OnLanguageChange);
    c.Op("ScrollToLast", &Scroll::ScrollToLast);
    c.Op("ScrollToPosition", &Scroll::ScrollToPosition);
    c.Op("Test", &Scroll::Test);
  });
  registry.Register<ScrollManager>("ScrollManager", [](engine::ClassBuilder<ScrollManager>& c) {
    c.Op("OpenScroll", &ScrollManager::OpenScroll);
    c.Op("OpenScrollAfter", &ScrollManager::OpenScrollAfter);
  });
  registry.Register<PromotionTitleLabel>(
      "PromotionTitleLabel", [](engine::ClassBuilder<PromotionTitleLabel>& c) {
        c.Op("OnLanguageChange", &PromotionTitleLabel::OnLanguageChange);
      });
  // The list's entry classes, looked up by name when the list fills.
  using Entry = ScrolItemChapter;
  registry.Register<Entry>("ScrolItemChapter", [](engine::ClassBuilder<Entry>& c) {
    c.Op("OnClick", &Entry::OnClick);
    // SetData takes the general engine::Arg, so the kind of argument is stated here. The entry
    // reads the int as an index into the story book's chapters, counted from 0.
    c.Op("SetData", engine::ArgKind::Int,
         [](Entry& entry, const engine::Arg& data) { entry.SetData(data); });
    c.Op("OnLanguageChange", &Entry::OnLanguageChange);
    c.Op("RefreshUnlockItemData", &Entry::RefreshUnlockItemData);
    c.Op("OnStatusChange", &Entry::OnStatusChange);
    c.Op("SetDurationTime", &Entry::SetDurationTime);
    c.Op("handleButton", &Entry::handleButton);
    c.Op("setOnOnClickAction", &Entry::setOnOnClickAction);
    c.Op("setOffOnClickAction", &Entry::setOffOnClickAction);
  });
}

}  // namespace game
