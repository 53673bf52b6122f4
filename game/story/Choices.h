#pragma once

#include <optional>
#include <vector>

#include "game/story/Answer.h"
#include "game/story/StoryItem.h"

namespace game {

// A question with its answers and their responses; also a hair or clothes choice, which only
// differs in its kind.
class Choices : public StoryItem {
 public:
  std::optional<Line> question;
  std::vector<Answer> listAnswers;      // in display order
  std::vector<Response> listResponses;  // in file order; an answer picks one by position

  Choices() : StoryItem(StoryItemType::Choices) {}

  // An index outside the list changes nothing.
  void SetAnswer(int index);
  // Selects that answer object when it is one of this question's answers, nothing otherwise.
  void SetAnswer(const Answer& answer);
  // The selected answer. A question restored from the settings store has no selection yet:
  // the reading position's answer index (when one is given) then selects it.
  Answer* GetAnswerSelected(int cursorAnswerIndex = -1);
  int GetAnswerIndex() const;  // -1 when nothing is selected
  // The response the selected answer leads to; none without a selection or for an answer
  // whose response does not exist.
  Response* GetResponse(int cursorAnswerIndex = -1);
  Line* GetQuestion() { return question ? &*question : nullptr; }

 private:
  int selectedAnswer = -1;  // position in listAnswers
};

}  // namespace game
