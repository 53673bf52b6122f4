#include "game/story/Choices.h"

#include "game/state/GlobalVariables.h"
#include "game/story/StoryBook.h"

namespace game {

void Choices::SetAnswer(int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < listAnswers.size()) selectedAnswer = index;
}

void Choices::SetAnswer(const Answer& answer) {
  selectedAnswer = -1;
  for (std::size_t i = 0; i < listAnswers.size(); ++i) {
    if (&listAnswers[i] == &answer) selectedAnswer = static_cast<int>(i);
  }
}

Answer* Choices::GetAnswerSelected() {
  if (selectedAnswer < 0 && GlobalVariables::storyBook != nullptr) {
    const int restored = GlobalVariables::storyBook->GetCurrentAnswerIndex();
    if (restored >= 0) SetAnswer(restored);
  }
  return selectedAnswer >= 0 ? &listAnswers[static_cast<std::size_t>(selectedAnswer)] : nullptr;
}

int Choices::GetAnswerIndex() const { return selectedAnswer; }

Response* Choices::GetResponse() {
  const Answer* answer = GetAnswerSelected();
  if (answer == nullptr) return nullptr;
  const int id = answer->idResponse;
  if (id < 0 || static_cast<std::size_t>(id) >= listResponses.size()) return nullptr;
  return &listResponses[static_cast<std::size_t>(id)];
}

}  // namespace game
