#pragma once

#include <string>
#include <vector>

namespace game {

// A problem an author has to fix in a story file: which file, which line (0 when it concerns
// the whole file) and what is wrong.
struct StoryProblem {
  std::string path;
  int line = 0;
  std::string message;

  bool operator==(const StoryProblem&) const = default;
};

// Collects the problems the story reader meets, for tools that report them all at once.
class StoryProblems {
 public:
  void Add(StoryProblem problem) { problems.push_back(std::move(problem)); }
  const std::vector<StoryProblem>& List() const { return problems; }
  bool Empty() const { return problems.empty(); }

 private:
  std::vector<StoryProblem> problems;
};

}  // namespace game
