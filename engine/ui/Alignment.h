#pragma once

#include <string_view>

namespace engine {

// Where a text sits in its rectangle (and where a layout puts its row).
enum class Alignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// "UpperLeft" ... "LowerRight"; false for any other name.
bool ParseAlignment(std::string_view name, Alignment& out);
const char* AlignmentName(Alignment a);
// 0 left, 0.5 centre, 1 right.
float HorizontalFraction(Alignment a);
// 0 lower, 0.5 middle, 1 upper (y grows upwards).
float VerticalFraction(Alignment a);

}  // namespace engine
