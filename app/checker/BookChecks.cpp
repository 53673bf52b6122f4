/*
 * Checks the order, names and pictures of a book that has already been read, and reports through
 * the shared context. The first pass counts the unbroken run of story chapters at the front; the
 * checks for locked chapters and for the end entry rest on that count. A last pass over the whole
 * book looks for repeated scenes and absent chapter pictures.
 */
#include "app/checker/BookChecks.h"

#include <algorithm>
#include <map>

namespace game::checker {
namespace {

bool IsStoryChapter(const StoryChapter& chapter) {
  return chapter.state != ChapterStatus::End && chapter.state != ChapterStatus::Promotion;
}

}  // namespace

void CheckBookContent(const std::string& resource, CheckContext& context) {
  const auto& chapters = context.book.listChapter;
  const auto add = [&](int line, std::string message) {
    context.report.Add(resource, line, std::move(message));
  };

  int storyChapters = 0;
  bool pastStory = false;
  for (const StoryChapter& chapter : chapters) {
    if (!IsStoryChapter(chapter)) {
      // Once set, pastStory stays set, so a later story chapter is reported and not counted. That
      // keeps storyChapters equal to the length of the leading run.
      pastStory = true;
    } else if (pastStory) {
      add(chapter.sourceLine, "chapter \"" + chapter.name +
                                  "\" comes after the end entry or a promotion entry; story "
                                  "chapters come first");
    } else {
      // A wrong name still uses up its number: for "1", "3", "3" the second chapter is reported as
      // expected "2", and the third is right.
      ++storyChapters;
      const std::string expected = std::to_string(storyChapters);
      if (chapter.name != expected) {
        add(chapter.sourceLine, "chapter \"" + chapter.name + "\" should be named \"" + expected +
                                    "\": story chapters are numbered from 1 in book order");
      }
    }
  }
  if (storyChapters == 0) {
    // Tested before all_of, which is true for an empty range and would report locked chapters that
    // do not exist.
    add(0, "the story book has no story chapter (a \"chapter\" named 1 with its scenes)");
  } else if (std::all_of(chapters.begin(), chapters.begin() + storyChapters,
                         [](const StoryChapter& c) { return c.state == ChapterStatus::Lock; })) {
    add(chapters.front().sourceLine,
        "no chapter can be opened: every story chapter is \"Lock\", and a locked chapter "
        "opens only when the one before it ends");
  }
  if (storyChapters > 0) {
    // The entry right behind the leading run. With 1, 2, promotion, end this is the promotion, so
    // the problem is reported on the line of chapter 2.
    const auto next = chapters.begin() + storyChapters;
    if (next == chapters.end() || next->state != ChapterStatus::End) {
      add(chapters[static_cast<std::size_t>(storyChapters) - 1].sourceLine,
          "no end entry (a chapter in state \"End\") follows the last story chapter");
    }
  }

  std::map<std::string, int> firstListed;
  for (const StoryChapter& chapter : chapters) {
    for (const StoryScene& scene : chapter.listStoryScene) {
      // try_emplace keeps the line of the first listing, so a third listing points to the first
      // one too. The map spans the chapters, so repeats across chapters are found.
      const auto [first, added] = firstListed.try_emplace(scene.nameScene, scene.sourceLine);
      if (!added) {
        add(scene.sourceLine, scene.nameScene + " is listed again (first on line " +
                                  std::to_string(first->second) +
                                  "); both would share one branch target");
      }
    }
    // Asked for end and promotion entries as well as story chapters.
    if (!context.pictures.HasChapterPicture(chapter.name)) {
      add(chapter.sourceLine, "no chapter picture \"chapter_" + chapter.name + "\" in " +
                                  kChapterSheet + " or " + kChapterSheet2);
    }
  }
}

}  // namespace game::checker
