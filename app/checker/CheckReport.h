#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "game/story/StoryProblems.h"

namespace game::checker {

// One problem an author has to fix: the resource it is in, the line (0 for the whole file)
// and what is wrong.
struct Problem {
  std::string resource;
  int line = 0;
  std::string message;
};

// Everything the checker found, and what it looked at, for the report an author reads.
class CheckReport {
 public:
  void Add(std::string resource, int line, std::string message);
  // Problems the story reader collected while reading a file.
  void Take(const StoryProblems& problems);
  // The file a resource was read from, so that the report names the file an author edits.
  void SetFile(const std::string& resource, std::filesystem::path file);
  std::string FileOf(const std::string& resource) const;

  void AppendToMessage(std::size_t problem, const std::string& text) {
    problems.at(problem).message += text;
  }
  const std::vector<Problem>& Problems() const { return problems; }
  bool Clean() const { return problems.empty(); }

  // What a clean report says it covered.
  int chapters = 0;
  int scenes = 0;
  int sceneFiles = 0;
  int languages = 0;

  // One problem a line, "FILE:LINE: message", grouped by file in the order the files were
  // first met and by line within a file, then the summary line.
  void Write(std::ostream& out) const;
  std::string Summary() const;

 private:
  std::vector<Problem> problems;
  std::map<std::string, std::filesystem::path> files;
};

}  // namespace game::checker
