/*
 * Searches the story's branches by playing its chapters in order, carrying the settings that
 * finished plays ended with into the next chapter. Within a chapter, a play's recorded decisions
 * yield the next plan: a known run of answers, then one not chosen yet, with the picker deciding
 * whatever follows. Coverage, the choice counts and the budget of plays are shared by all chapters
 * and starts, so earlier plays shape later ones. Chapters that get no play are listed with the
 * reason.
 */
#include "app/routes/RouteExplorer.h"

#include <algorithm>
#include <map>
#include <set>

#include "game/state/BranchRules.h"

namespace game::routes {
namespace {

// Bounds, so that a story of any shape ends: plays in all, and settings a chapter is started
// from.
constexpr int kMostPlays = 400;
// Further settings that differ are dropped once a chapter has handed on this many.
constexpr size_t kMostStarts = 16;

std::string NextSceneKey(std::string_view scene) { return "NextScene_" + std::string(scene); }

// The settings keys the branch rules of the chapters after `after` look at: the only part of a
// player's settings that can make those chapters go another way.
std::set<std::string> KeysLookedAtAfter(const ReadStory& story, size_t after) {
  // For the last chapter the set stays empty, so all signatures are equal and a single start is
  // kept.
  std::set<std::string> keys;
  for (size_t i = after + 1; i < story.chapters.size(); ++i) {
    const StoryChapter& chapter = story.book.listChapter[static_cast<size_t>(story.chapters[i])];
    for (const StartRule& rule : kStartRules)
      if (rule.chapter == chapter.name) keys.insert(NextSceneKey(rule.earlierScene));
    for (const StoryScene& scene : chapter.listStoryScene)
      for (const CheckRule& rule : kCheckRules)
        if (rule.scene == scene.nameScene) keys.insert(NextSceneKey(rule.earlierScene));
  }
  return keys;
}

// With NextScene_A set to B and NextScene_C unset this gives "NextScene_A=B;NextScene_C=;". A
// missing key, an empty text and a number all read the same.
std::string Signature(const StoreValues& store, const std::set<std::string>& keys) {
  std::string signature;
  for (const std::string& key : keys) {
    const auto found = store.find(key);
    signature += key + "=";
    if (found != store.end())
      if (const std::string* text = std::get_if<std::string>(&found->second)) signature += *text;
    signature += ";";
  }
  return signature;
}

// Holds references to the arguments of Explore, so it must not outlive that call. Run moves the
// result out and is meant to be called once.
class Explorer {
 public:
  Explorer(const std::shared_ptr<engine::Resources>& resources, const ReadStory& story,
           const std::string& language, const std::function<void(const ChapterPlayed&)>& played)
      : resources(resources), story(story), language(language), played(played) {}

  Exploration Run() {
    // One empty store stands for a player's first start.
    std::vector<StoreValues> starts{StoreValues{}};
    for (size_t i = 0; i < story.chapters.size(); ++i) {
      const int index = story.chapters[i];
      const std::string& name = story.book.listChapter[static_cast<size_t>(index)].name;
      // Cannot happen at the first chapter, which has one start, so `i - 1` is in range. Once the
      // starts run out they stay empty, and the remaining chapters are noted here too.
      if (starts.empty()) {
        const std::string before =
            story.book.listChapter[static_cast<size_t>(story.chapters[i - 1])].name;
        exploration.notPlayed.push_back("chapter " + name + ": no play of chapter " + before +
                                        " reached its end-of-chapter menu");
        continue;
      }
      if (PlaysLeft() == 0) {
        exploration.notPlayed.push_back("chapter " + name + ": not played, after " +
                                        std::to_string(kMostPlays) + " plays in all");
        continue;
      }
      starts = PlayChapter(index, starts, KeysLookedAtAfter(story, i));
    }
    return std::move(exploration);
  }

 private:
  const std::shared_ptr<engine::Resources>& resources;
  const ReadStory& story;
  const std::string& language;
  const std::function<void(const ChapterPlayed&)>& played;
  Exploration exploration;
  std::map<std::pair<QuestionPlace, int>, int> timesChosen;
  int playsInChapter = 0;

  int PlaysLeft() const { return kMostPlays - static_cast<int>(exploration.plays.size()); }

  // The result returned lives in `exploration.plays`; the next play may move that vector's
  // contents, so use it before calling Play again.
  const PlayResult& Play(int chapterIndex, const StoreValues& start, std::vector<int> answers) {
    const StoryChapter& chapter = story.book.listChapter[static_cast<size_t>(chapterIndex)];
    PlayPlan plan;
    plan.chapterIndex = chapterIndex;
    plan.chapterName = chapter.name;
    plan.store = start;
    plan.language = language;
    plan.answers = std::move(answers);
    // Ties go to the answer offered first: counts 2, 1, 1 for answers 0, 1, 2 pick 1. The counts
    // are updated after the play, so a question met twice in one play, with the same answers
    // offered, gets the same pick.
    plan.pick = [this](const QuestionPlace& place, const std::vector<int>& offered) {
      return *std::min_element(offered.begin(), offered.end(), [&](int a, int b) {
        return timesChosen[{place, a}] < timesChosen[{place, b}];
      });
    };
    // The chapter's first play takes the video, its second waits, and so on in turn.
    plan.waitOutTime = playsInChapter++ % 2 == 1;
    // A chapter of 5 scenes may show 24 before the play is called a loop; the added 4 leaves room
    // for very short chapters.
    plan.mostScenes = 4 * static_cast<int>(chapter.listStoryScene.size()) + 4;
    ChapterPlayed play{static_cast<int>(exploration.plays.size()) + 1, chapterIndex, chapter.name,
                       routes::PlayChapter(resources, plan)};
    for (const Decision& decision : play.result.decisions)
      ++timesChosen[{decision.place, decision.chosen}];
    // Must come before Unexplored runs, which would otherwise offer answers this play has just
    // chosen.
    exploration.coverage.Add(play.result, chapterIndex);
    exploration.plays.push_back(std::move(play));
    played(exploration.plays.back());
    return exploration.plays.back().result;
  }

  // A way to an answer never chosen: an earlier play's answers up to a question where one is
  // left, then that one. Empty when every answer met has been chosen.
  std::optional<std::vector<int>> Unexplored(const std::vector<size_t>& fromStart,
                                             std::set<std::vector<int>>& tried) {
    for (const size_t p : fromStart) {
      const std::vector<Decision>& decisions = exploration.plays[p].result.decisions;
      std::vector<int> way;
      for (const Decision& decision : decisions) {
        for (const int answer : decision.offered) {
          // Coverage spans all starts, so an answer chosen from one start is not sought again from
          // another.
          if (exploration.coverage.Chosen(decision.place, answer)) continue;
          // If a play chose 0 and then 1, and answer 2 was also offered at the second question,
          // the plan is 0, 2.
          std::vector<int> plan = way;
          plan.push_back(answer);
          // A plan may fail to reach its answer, which then stays unchosen; remembering the plan
          // keeps it from being tried forever.
          if (tried.insert(plan).second) return plan;
        }
        way.push_back(decision.chosen);
      }
    }
    return std::nullopt;
  }

  // Plays the chapter from each start; returns the settings to start the next chapter from.
  std::vector<StoreValues> PlayChapter(int chapterIndex, const std::vector<StoreValues>& starts,
                                       const std::set<std::string>& keysAhead) {
    playsInChapter = 0;
    std::vector<StoreValues> next;
    std::set<std::string> signatures;
    bool everyPlayFoundItClosed = true;
    for (const StoreValues& start : starts) {
      std::vector<size_t> fromStart;
      std::set<std::vector<int>> tried{{}};
      std::optional<std::vector<int>> answers = std::vector<int>{};
      while (answers && PlaysLeft() > 0) {
        // Taken before Play appends, so this is the index the new play will get.
        fromStart.push_back(exploration.plays.size());
        const PlayResult& result = Play(chapterIndex, start, *answers);
        everyPlayFoundItClosed = everyPlayFoundItClosed && result.closed;
        // The room is checked before the signature is inserted. Of several ends that later rules
        // cannot tell apart, the first is kept.
        if (result.reachedEnd && next.size() < kMostStarts &&
            signatures.insert(Signature(result.storeAtEnd, keysAhead)).second)
          next.push_back(result.storeAtEnd);
        answers = Unexplored(fromStart, tried);
      }
    }
    // A chapter no player can open is passed over, as a player would, to the ones after it.
    if (everyPlayFoundItClosed) return starts;
    // Empty when no play reached the end menu, which makes Run pass over the chapters that follow.
    return next;
  }
};

}  // namespace

Exploration Explore(const std::shared_ptr<engine::Resources>& resources, const ReadStory& story,
                    const std::string& language,
                    const std::function<void(const ChapterPlayed&)>& played) {
  return Explorer(resources, story, language, played).Run();
}

}  // namespace game::routes
