/*
 * Measures what a set of plays has met against all that the story holds. Coverage.Add merges each
 * play into sets, so meeting something again changes nothing. FindGaps then goes through every
 * listed chapter and scene, asks the checker which scenes the branches lead to, and sends a
 * SceneWalk through each scene's items. The walk looks up the same keys the plays recorded, so its
 * numbering of items, lines and answers has to match theirs.
 */
#include "app/routes/StoryCoverage.h"

#include "app/checker/Branches.h"
#include "game/story/Choices.h"

namespace game::routes {
namespace {

std::string Quoted(const std::string& text) {
  constexpr size_t kLongest = 50;
  std::string shown = text;
  for (char& c : shown)
    if (c == '\n') c = ' ';
  if (shown.size() > kLongest) {
    // The limit is in bytes, so the cut steps back while it stands on a UTF-8 continuation byte.
    // If a two-byte character fills bytes 49 and 50, the cut moves from 50 to 49 and the whole
    // character is dropped, not half of it.
    size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) --cut;
    shown = shown.substr(0, cut) + "...";
  }
  return "\"" + shown + "\"";
}

std::string ActionText(const ActionStory& action) {
  std::string text = action.function;
  for (const std::string& parameter : action.listParameter) text += "_" + parameter;
  return text;
}

// Adds one scene to the caller's gaps through the reference. The totals grow for a scene never
// reached too; only the listing of its answers and actions is skipped.
struct SceneWalk {
  const Coverage& coverage;
  Gaps& gaps;
  int chapter;
  int scene;
  std::string where;
  bool reached;  // gaps of a scene never reached go without saying

  void Lines(const std::vector<Line>& lines, int item, int answer) {
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].actions.empty()) continue;
      gaps.actionCount += static_cast<int>(lines[i].actions.size());
      // Actions are credited by line: once a play has met the line, all its actions count as run.
      // The answer is -1 for lines that belong to no answer.
      if (coverage.lines.contains({chapter, scene, item, static_cast<int>(i), answer})) {
        gaps.actionsRun += static_cast<int>(lines[i].actions.size());
        continue;
      }
      if (!reached) continue;
      for (const ActionStory& action : lines[i].actions)
        gaps.actions.push_back(where + ": " + ActionText(action) + " on the line " +
                               Quoted(lines[i].textLine) + " never ran");
    }
  }

  void Item(const StoryItem& item, int index, const std::string& sceneName) {
    const auto* choices = dynamic_cast<const Choices*>(&item);
    if (choices == nullptr) {
      if (const auto* lines = dynamic_cast<const StoryLine*>(&item))
        Lines(lines->listLines, index, -1);
      return;
    }
    if (choices->question) Lines({*choices->question}, index, -1);
    const std::string question = choices->question ? Quoted(choices->question->textLine) : "";
    for (size_t a = 0; a < choices->listAnswers.size(); ++a) {
      const Answer& answer = choices->listAnswers[a];
      const int id = static_cast<int>(a);
      ++gaps.answerCount;
      gaps.actionCount += static_cast<int>(answer.actions.size());
      // Answers are found by scene name, whereas lines are found by the scene's index in the
      // chapter.
      if (coverage.Chosen({chapter, sceneName, index}, id)) {
        ++gaps.answersChosen;
        gaps.actionsRun += static_cast<int>(answer.actions.size());
      } else if (reached) {
        gaps.answers.push_back(where + ": the answer " + Quoted(answer.textAnswer) + " to " +
                               question + " was never chosen");
        for (const ActionStory& action : answer.actions)
          gaps.actions.push_back(where + ": " + ActionText(action) + " on the answer " +
                                 Quoted(answer.textAnswer) + " never ran");
      }
      // An idResponse that is negative or past the end means no response lines to walk. A response
      // shared by two answers is walked once for each, so its 3 actions would add 6 to the total.
      const auto response = static_cast<size_t>(answer.idResponse);
      if (answer.idResponse >= 0 && response < choices->listResponses.size())
        Lines(choices->listResponses[response].listLines, index, id);
    }
  }
};

}  // namespace

void Coverage::Add(const PlayResult& play, int chapterIndex) {
  // The chapter index is part of the key, so a scene name used in two chapters is tracked
  // separately.
  for (const std::string& scene : play.scenes) scenes.insert({chapterIndex, scene});
  for (const Decision& decision : play.decisions) answers.insert({decision.place, decision.chosen});
  lines.insert(play.lines.begin(), play.lines.end());
}

Gaps FindGaps(const ReadStory& story, const Coverage& coverage) {
  Gaps gaps;
  // Where the story's branches lead, as the checker follows them: a scene never reached that
  // no branch leads to is the story's doing, one a branch leads to is a way no play found.
  checker::BranchMap branches;
  // The map is filled for all chapters before any is examined; a scene whose file is missing gets
  // no entry.
  for (const int c : story.chapters)
    for (const StoryScene& scene : story.book.listChapter[static_cast<size_t>(c)].listStoryScene)
      if (!story.Missing(scene.nameScene)) branches[scene.nameScene] = checker::BranchesOf(scene);
  for (const int c : story.chapters) {
    const StoryChapter& chapter = story.book.listChapter[static_cast<size_t>(c)];
    const std::vector<bool> leadsTo =
        checker::ReachableScenes(story.book, static_cast<size_t>(c), branches);
    for (size_t s = 0; s < chapter.listStoryScene.size(); ++s) {
      const StoryScene& scene = chapter.listStoryScene[s];
      const std::string where = "chapter " + chapter.name + ", " + scene.nameScene;
      ++gaps.sceneCount;
      const bool reached = coverage.scenes.contains({c, scene.nameScene});
      if (reached) {
        ++gaps.scenesReached;
      } else {
        // A missing file is tested first, since it explains the gap whether or not a branch leads
        // to the scene.
        const char* why = story.Missing(scene.nameScene) ? " (its file is missing)"
                          : leadsTo[s] ? " (a way leads there, but no play took it)"
                                       : " (no branch leads to it)";
        gaps.scenes.push_back(where + why);
      }
      SceneWalk walk{coverage, gaps, c, static_cast<int>(s), where, reached};
      for (size_t i = 0; i < scene.listStoryItems.size(); ++i)
        walk.Item(*scene.listStoryItems[i], static_cast<int>(i), scene.nameScene);
    }
  }
  return gaps;
}

}  // namespace game::routes
