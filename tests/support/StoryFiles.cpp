/*
 * Works out from a story folder's XML which lines a player meets on a given route, without running
 * the game. LinesAlong first maps scenes to chapters, because scene files lie in their chapter's
 * folder, then walks each scene's items in file order. One count of questions runs on across all
 * the scenes and picks the next entry of the answers.
 */
#include "tests/support/StoryFiles.h"

#include <map>
#include <pugixml.hpp>

namespace testing_support {
namespace {

std::string WithName(std::string text, const std::string& name) {
  for (size_t at = text.find("****"); at != std::string::npos;
       at = text.find("****", at + name.size()))
    text.replace(at, 4, name);
  return text;
}

std::map<std::string, std::string> ChapterOfEachScene(const std::string& storyFolder) {
  std::map<std::string, std::string> chapterOf;
  pugi::xml_document book;
  book.load_file((storyFolder + "/StoryBook.xml").c_str());
  for (pugi::xml_node chapter : book.document_element().children("chapter"))
    for (pugi::xml_node scene : chapter.children("scene"))
      chapterOf[scene.attribute("name").value()] = chapter.attribute("name").value();
  return chapterOf;
}

}  // namespace

std::vector<WrittenLine> LinesAlong(const std::string& storyFolder, const std::string& language,
                                    const std::vector<std::string>& scenes,
                                    const std::vector<int>& answers,
                                    const std::string& playerName) {
  const std::map<std::string, std::string> chapterOf = ChapterOfEachScene(storyFolder);
  std::vector<WrittenLine> lines;
  size_t asked = 0;
  for (const std::string& scene : scenes) {
    auto chapter = chapterOf.find(scene);
    // A scene the book does not list adds no lines and uses up no answer.
    if (chapter == chapterOf.end()) continue;
    pugi::xml_document file;
    file.load_file(
        (storyFolder + "/" + chapter->second + "/" + language + "/" + scene + ".xml").c_str());
    auto add = [&](pugi::xml_node line) {
      lines.push_back(
          {scene, line.attribute("actor").value(), WithName(line.child_value(), playerName)});
    };
    for (pugi::xml_node item : file.document_element().children("storyItem")) {
      std::string type = item.attribute("type").value();
      if (type != "Choices" && type != "ChoicesHairClothes") {
        for (pugi::xml_node line : item.children("line")) add(line);
        continue;
      }
      add(item.child("question"));
      std::vector<pugi::xml_node> offered(item.children("answer").begin(),
                                          item.children("answer").end());
      std::vector<pugi::xml_node> responses(item.children("storyItem").begin(),
                                            item.children("storyItem").end());
      // A question with nothing to choose does not use up an answer either, so the list stays in
      // step with the questions that offer some.
      if (offered.empty()) continue;
      int wanted = asked < answers.size() ? answers[asked] : 0;
      ++asked;
      // The choice is held to the last answer offered: 5 with three answers takes index 2. A
      // negative number becomes huge in the cast and also takes the last.
      pugi::xml_node answer =
          offered[std::min<size_t>(static_cast<size_t>(wanted), offered.size() - 1)];
      // Counts from 0 among the item's nested storyItem nodes; a missing attribute reads as 0, and
      // a number past the end adds no response.
      size_t response = answer.attribute("idResponse").as_uint();
      if (response < responses.size())
        for (pugi::xml_node line : responses[response].children("line")) add(line);
    }
  }
  return lines;
}

}  // namespace testing_support
