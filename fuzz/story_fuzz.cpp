// Story files come from folders an author lays over the built-in one, so the book reader, the
// scene reader and the action parser must survive any bytes. The first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "game/story/ActionStory.h"
#include "game/story/Parser.h"
#include "game/story/StoryBook.h"

namespace {

void ReadBook(std::string_view text) {
  game::StoryBook book;
  game::StoryProblems problems;
  game::Parser::ReadBookText(
      book, text, "fuzz", [](int index) { return index % 7 - 2; }, &problems);
  if (book.numberOfStoryChapter > static_cast<int>(book.listChapter.size())) __builtin_trap();
  for (const game::StoryChapter& chapter : book.listChapter) {
    for (const game::StoryScene& scene : chapter.listStoryScene) {
      if (scene.nameChapter != chapter.name) __builtin_trap();
    }
  }
}

// Reads a scene into a one-scene book and walks the cursor over all of it, every answer too.
void ReadAndWalkScene(std::string_view text) {
  game::StoryBook walked;
  walked.listChapter.emplace_back();
  walked.listChapter.back().name = "1";
  walked.listChapter.back().listStoryScene.emplace_back();
  game::StoryScene& scene = walked.listChapter.back().listStoryScene.back();
  scene.nameChapter = "1";
  scene.nameScene = "scene_1";
  scene.isLast = true;

  game::StoryProblems problems;
  game::Parser::ReadSceneText(scene, text, "fuzz", &problems);
  for (std::size_t item = 0; item < scene.listStoryItems.size(); ++item) {
    walked.SetCurrentStoryItem(static_cast<int>(item));
    walked.SetCurrentLine(0);
    walked.SetCurrentAnswerIndex(-1);
    while (walked.GetCurrentLine() != nullptr) walked.GetNextLine();
    const std::vector<game::Answer>* answers = walked.GetListAnswer();
    const std::size_t answerCount = answers != nullptr ? answers->size() : 0;
    for (std::size_t answer = 0; answer < answerCount; ++answer) {
      walked.SetAnswer(static_cast<int>(answer));
      if (walked.GetCurrentType() != game::StoryItemType::Response) __builtin_trap();
      while (walked.GetCurrentLine() != nullptr) walked.GetNextLine();
    }
  }
}

void ParseAction(std::string_view text) {
  const game::ActionStory action(text);
  std::size_t length = action.function.size();
  for (const std::string& parameter : action.listParameter) length += parameter.size() + 1;
  if (!text.empty() && length != text.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  if (size == 0) return 0;
  engine::World world;  // the readers' values belong to a world
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0:
      ReadBook(text);
      break;
    case 1:
      ReadAndWalkScene(text);
      break;
    default:
      ParseAction(text);
      break;
  }
  return 0;
}
