#include "app/checker/CheckReport.h"

#include <algorithm>
#include <set>

namespace game::checker {

void CheckReport::Add(std::string resource, int line, std::string message) {
  problems.push_back({std::move(resource), line, std::move(message)});
}

void CheckReport::Take(const StoryProblems& found) {
  for (const StoryProblem& problem : found.List()) Add(problem.path, problem.line, problem.message);
}

void CheckReport::SetFile(const std::string& resource, std::filesystem::path file) {
  files[resource] = std::move(file);
}

std::string CheckReport::FileOf(const std::string& resource) const {
  const auto found = files.find(resource);
  return found != files.end() ? found->second.string() : resource;
}

void CheckReport::Write(std::ostream& out) const {
  std::vector<std::string> order;
  for (const Problem& problem : problems) {
    if (std::find(order.begin(), order.end(), problem.resource) == order.end()) {
      order.push_back(problem.resource);
    }
  }
  std::vector<const Problem*> sorted;
  for (const Problem& problem : problems) sorted.push_back(&problem);
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Problem* a, const Problem* b) {
    const auto rank = [&](const Problem* p) {
      return std::find(order.begin(), order.end(), p->resource) - order.begin();
    };
    if (rank(a) != rank(b)) return rank(a) < rank(b);
    return a->line < b->line;
  });
  for (const Problem* problem : sorted) {
    out << FileOf(problem->resource);
    if (problem->line > 0) out << ":" << problem->line;
    out << ": " << problem->message << "\n";
  }
  out << Summary() << "\n";
}

std::string CheckReport::Summary() const {
  const auto plural = [](std::size_t n, const char* word) {
    return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
  };
  if (problems.empty()) {
    return "story is clean: " + plural(chapters, "chapter") + ", " + plural(scenes, "scene") +
           ", " + plural(sceneFiles, "scene file") + " in " + plural(languages, "language");
  }
  std::set<std::string> named;
  for (const Problem& problem : problems) named.insert(FileOf(problem.resource));
  return plural(problems.size(), "problem") + " in " + plural(named.size(), "file");
}

}  // namespace game::checker
