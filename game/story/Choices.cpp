/*
 * Keeps the selected answer of a question as a position in listAnswers and follows its idResponse
 * to a response. GetResponse goes through GetAnswerSelected, which may itself make the selection.
 */
#include "game/story/Choices.h"

namespace game {

void Choices::SetAnswer(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < listAnswers.size()) selectedAnswer = index;
}

// Compares addresses, not contents, so passing a copy of an answer clears the selection.
void Choices::SetAnswer(const Answer& answer) {
  selectedAnswer = -1;
  for (std::size_t i = 0; i < listAnswers.size(); ++i) {
    if (&listAnswers[i] == &answer) selectedAnswer = static_cast<int>(i);
  }
}

Answer* Choices::GetAnswerSelected(int cursorAnswerIndex) {
  // An earlier selection wins over the cursor index.
  if (selectedAnswer < 0 && cursorAnswerIndex >= 0) SetAnswer(cursorAnswerIndex);
  return selectedAnswer >= 0 ? &listAnswers[static_cast<std::size_t>(selectedAnswer)] : nullptr;
}

int Choices::GetAnswerIndex() const { return selectedAnswer; }

Response* Choices::GetResponse(int cursorAnswerIndex) {
  const Answer* answer = GetAnswerSelected(cursorAnswerIndex);
  if (answer == nullptr) return nullptr;
  const int id = answer->idResponse;
  if (id < 0 || static_cast<std::size_t>(id) >= listResponses.size()) return nullptr;
  return &listResponses[static_cast<std::size_t>(id)];
}

}  // namespace game
