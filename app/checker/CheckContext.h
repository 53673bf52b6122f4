#pragma once

#include <set>
#include <string>

#include "app/checker/CheckReport.h"
#include "app/checker/Pictures.h"
#include "game/story/StoryBook.h"

namespace game::checker {

// What every check of one story shares: the book as the game reads it, the pictures, and the
// report the problems go to.
struct CheckContext {
  const StoryBook& book;
  Pictures& pictures;
  CheckReport& report;
  std::set<std::string> sceneNames;  // every scene of the book

  bool HasActor(const std::string& name) const { return book.dicActorsData.contains(name); }
};

}  // namespace game::checker
