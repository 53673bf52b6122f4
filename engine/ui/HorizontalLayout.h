#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Alignment.h"

namespace engine {

// Places the shown children of its object side by side in child order, left to right: the
// first `paddingLeft` from the left edge, each next one `spacing` after the one before, each at
// its own width and height, vertically by the child alignment. With fitWidth the object takes
// the width its row needs (a scrolling list's content). Runs after the frame's updates, before
// drawing, and whenever Apply() is called.
class HorizontalLayout : public Component {
 public:
  float Spacing() const { return spacing; }
  void SetSpacing(float s);
  // The space before the first child.
  float PaddingLeft() const { return paddingLeft; }
  void SetPaddingLeft(float p);
  float PaddingRight() const { return paddingRight; }
  float PaddingTop() const { return paddingTop; }
  float PaddingBottom() const { return paddingBottom; }
  void SetPadding(float left, float right, float top, float bottom);
  Alignment ChildAlignment() const { return childAlignment; }
  void SetChildAlignment(Alignment a);
  bool FitWidth() const { return fitWidth; }
  void SetFitWidth(bool on);

  // Padding, children's widths and the spacing between them.
  float PreferredWidth() const;
  void Apply();

  void Configure(const Node& node) override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  std::vector<GameObject*> LaidOutChildren() const;

  float spacing = 0;
  float paddingLeft = 0;
  float paddingRight = 0;
  float paddingTop = 0;
  float paddingBottom = 0;
  Alignment childAlignment = Alignment::UpperLeft;
  bool fitWidth = false;
};

}  // namespace engine
