// Checks that XML files are well-formed, so a broken story file stops the build with the
// file and line instead of failing quietly when the game reads it.
#include <cstddef>
#include <fstream>
#include <iostream>
#include <iterator>
#include <pugixml.hpp>
#include <string>

namespace {

// pugixml reports a byte offset; authors want a line and column.
void LineAndColumn(const std::string& text, std::ptrdiff_t offset, int& line, int& column) {
  line = 1;
  column = 1;
  for (std::ptrdiff_t i = 0; i < offset && i < static_cast<std::ptrdiff_t>(text.size()); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

bool CheckFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (result) {
    if (!document.document_element()) {
      std::cerr << path << ": no root element\n";
      return false;
    }
    return true;
  }
  int line = 0;
  int column = 0;
  LineAndColumn(text, result.offset, line, column);
  std::cerr << path << ":" << line << ":" << column << ": " << result.description() << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: xmlcheck FILE...\n";
    return 2;
  }
  bool allGood = true;
  for (int i = 1; i < argc; ++i) {
    allGood = CheckFile(argv[i]) && allGood;
  }
  return allGood ? 0 : 1;
}
