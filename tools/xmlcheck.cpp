// Checks that XML files are well-formed, so a broken story file stops the build with the
// file and line instead of failing quietly when the game reads it.
#include <fstream>
#include <iostream>
#include <iterator>
#include <pugixml.hpp>
#include <string>

#include "engine/base/TextLines.h"
#include "engine/base/XmlRead.h"

namespace {

bool CheckFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  pugi::xml_document document;
  const engine::TextLines lines(text);
  if (const auto error = engine::ParseXml(document, text, lines)) {
    std::cerr << path << ":" << error->line << ":" << error->column << ": " << error->description
              << "\n";
    return false;
  }
  if (!document.document_element()) {
    std::cerr << path << ": no root element\n";
    return false;
  }
  return true;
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
