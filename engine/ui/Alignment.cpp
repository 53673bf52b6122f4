/*
 * Turns an alignment into its name and back, and into the fractions of a rectangle at which
 * content sits. One switch holds the names for both directions, while the fractions are computed
 * from the order of the enumerators.
 */
#include "engine/ui/Alignment.h"

namespace engine {
namespace {
// ParseAlignment searches this list, so a value left out could be named but not parsed.
constexpr Alignment kAll[] = {
    Alignment::UpperLeft,  Alignment::UpperCenter,  Alignment::UpperRight,
    Alignment::MiddleLeft, Alignment::MiddleCenter, Alignment::MiddleRight,
    Alignment::LowerLeft,  Alignment::LowerCenter,  Alignment::LowerRight};
}  // namespace

const char* AlignmentName(Alignment a) {
  switch (a) {
    case Alignment::UpperLeft:
      return "UpperLeft";
    case Alignment::UpperCenter:
      return "UpperCenter";
    case Alignment::UpperRight:
      return "UpperRight";
    case Alignment::MiddleLeft:
      return "MiddleLeft";
    case Alignment::MiddleCenter:
      return "MiddleCenter";
    case Alignment::MiddleRight:
      return "MiddleRight";
    case Alignment::LowerLeft:
      return "LowerLeft";
    case Alignment::LowerCenter:
      return "LowerCenter";
    case Alignment::LowerRight:
      return "LowerRight";
  }
  return "UpperLeft";
}

bool ParseAlignment(std::string_view name, Alignment& out) {
  for (Alignment a : kAll) {
    if (name == AlignmentName(a)) {
      out = a;
      return true;
    }
  }
  return false;
}

// The enumerators run row by row, three to a row: LowerCenter is 7, 7 % 3 = 1, giving 0.5.
float HorizontalFraction(Alignment a) { return static_cast<int>(a) % 3 * 0.5f; }

// Integer division finds the row before the float multiply: MiddleRight is 5, 5 / 3 = 1, giving
// 0.5.
float VerticalFraction(Alignment a) { return 1.0f - static_cast<int>(a) / 3 * 0.5f; }

}  // namespace engine
