/*
 * Checks which boxes ChangedBoxes reports between two frames, each given as a list of items and a
 * parallel list of the boxes they cover. A table holds pairs of frames, and one loop compares each
 * result with the expected boxes, order included.
 */
#include "engine/sdl/Damage.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

// Items told apart by their colour, each with the box it covers.
struct Frame {
  DrawList items;
  std::vector<PixelBox> boxes;
  // Grows both lists together, so that boxes[i] belongs to items[i].
  Frame& Add(float shade, PixelBox box) {
    DrawItem item;
    item.color = {shade, shade, shade, 1};
    items.push_back(item);
    boxes.push_back(box);
    return *this;
  }
};

// None of these overlap, so an expected box points to one item.
const PixelBox A{0, 0, 10, 10}, B{20, 0, 10, 10}, C{40, 0, 10, 10}, D{0, 40, 30, 5};

TEST(SdlDamage, OnlyWhatChangedIsDamagedWhereItWasAndWhereItIs) {
  struct Case {
    const char* what;
    Frame before, now;
    std::vector<PixelBox> damage;
  };
  // A changed item gives its old box, then its new one: recolouring B gives {B, B}, moving it to D
  // gives {B, D}. One that came or went gives a single box.
  const Case cases[] = {
      {"nothing changed", Frame().Add(0.1f, A).Add(0.2f, B), Frame().Add(0.1f, A).Add(0.2f, B), {}},
      {"one item's colour",
       Frame().Add(0.1f, A).Add(0.2f, B).Add(0.3f, C),
       Frame().Add(0.1f, A).Add(0.9f, B).Add(0.3f, C),
       {B, B}},
      {"one item moved",
       Frame().Add(0.1f, A).Add(0.2f, B),
       Frame().Add(0.1f, A).Add(0.2f, D),
       {B, D}},
      {"two far apart, nothing between",
       Frame().Add(0.1f, A).Add(0.2f, B).Add(0.3f, C),
       Frame().Add(0.5f, A).Add(0.2f, B).Add(0.6f, C),
       {A, A, C, C}},
      {"an item came",
       Frame().Add(0.1f, A).Add(0.3f, C),
       Frame().Add(0.1f, A).Add(0.2f, B).Add(0.3f, C),
       {B}},
      {"an item went",
       Frame().Add(0.1f, A).Add(0.2f, B).Add(0.3f, C),
       Frame().Add(0.1f, A).Add(0.3f, C),
       {B}},
      {"the first went, the rest moved up the list",
       Frame().Add(0.1f, A).Add(0.2f, B).Add(0.3f, C),
       Frame().Add(0.2f, B).Add(0.3f, C),
       {A}},
      {"empty boxes damage nothing",
       Frame().Add(0.1f, A).Add(0.2f, {5, 5, 0, 0}),
       Frame().Add(0.1f, A).Add(0.7f, {5, 5, 0, 0}),
       {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChangedBoxes(c.before.items, c.before.boxes, c.now.items, c.now.boxes), c.damage)
        << c.what;
}

}  // namespace
}  // namespace engine::sdl
