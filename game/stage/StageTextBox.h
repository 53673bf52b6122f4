#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace game {

// What the stage asks of the scene's speech box: show a text at once, start typing the current
// line, move onto a speaker, wait behind a full-screen moment. The box registers its object with
// the stage when it is created
// ("RegisterTextBox"), as it does with the director; the stage finds this side of it there.
class StageTextBox {
 public:
  virtual void SetText(const std::string& text) = 0;
  virtual void AnimScaleFinish() = 0;
  virtual void SetPosition(engine::GameObject* actor) = 0;
  // While the actors stand aside for a full-screen moment the box types nothing.
  virtual void Hold(bool hold) = 0;

 protected:
  ~StageTextBox() = default;
};

}  // namespace game
