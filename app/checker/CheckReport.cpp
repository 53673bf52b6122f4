/*
 * Collects problems under resource names and prints them under file names. Problems are kept in
 * the order they were added; sorting and the change from resource to file happen on output, so
 * SetFile may be called after the problems of that resource were added.
 */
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
  // A later call for the same resource replaces the file.
  files[resource] = std::move(file);
}

std::string CheckReport::FileOf(const std::string& resource) const {
  const auto found = files.find(resource);
  return found != files.end() ? found->second.string() : resource;
}

void CheckReport::Write(std::ostream& out) const {
  std::map<std::string, std::size_t> fileOrder;  // by the first problem met in each file
  // The map's size is taken before the insert, and a known resource keeps its number: problems in
  // A, B, A give A 0 and B 1.
  for (const Problem& problem : problems) fileOrder.try_emplace(problem.resource, fileOrder.size());
  std::vector<const Problem*> sorted;
  for (const Problem& problem : problems) sorted.push_back(&problem);
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Problem* a, const Problem* b) {
    const std::size_t fileA = fileOrder.at(a->resource);
    const std::size_t fileB = fileOrder.at(b->resource);
    return fileA != fileB ? fileA < fileB : a->line < b->line;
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
  // Counted by the name shown, so two resources read from one file count as one file.
  for (const Problem& problem : problems) named.insert(FileOf(problem.resource));
  return plural(problems.size(), "problem") + " in " + plural(named.size(), "file");
}

}  // namespace game::checker
