/*
 * Builds small object trees in a UiWorld, flattens them with CollectUiElements and compares the
 * names that come back with the expected drawing order, back to front. The first test covers plain
 * widgets: which are left out, how canvases are ordered and how alpha and screen rectangles come
 * out. The second covers SpriteMeshPart, whose sorting layer and order override the tree order
 * inside one figure. The list is a snapshot, so it is collected again after a change to the tree.
 */
#include <gtest/gtest.h>

#include "engine/media/Picture.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/SpriteMeshPart.h"
#include "engine/ui/Text.h"
#include "tests/support/UiWorld.h"

namespace engine {
namespace {

// Keeps the list's order and its repeats, so two objects that are both called "Body" show up twice
// in the expected names.
std::vector<std::string> Names(const std::vector<UiElement>& elements) {
  std::vector<std::string> out;
  for (const UiElement& e : elements) out.push_back(e.object->Name());
  return out;
}

struct DrawListTest : ::testing::Test {
  testing_support::UiWorld ui;
  // One 40 by 20 picture is shared by the parts made here; the rectangle check further down relies
  // on that size.
  std::shared_ptr<const Picture> mesh = std::make_shared<Picture>(
      "Mesh", std::make_shared<Texture>(40, 20, TextureFormat::RGBA), PixelRect{0, 0, 40, 20});

  // The path given to SetSpriteMesh is just a label here, because the picture is handed over with
  // it. The part is returned so that a test can go on to change it, for instance to disable it.
  SpriteMeshPart* Part(const std::string& name, GameObject* parent, const std::string& layer,
                       int order) {
    auto* p = ui.world.CreateObject(name, parent)->AddComponent<SpriteMeshPart>();
    p->SetSpriteMesh("Art/Characters/Me/Meshes/" + name, mesh);
    p->SetSortingLayerName(layer);
    p->SetSortingOrder(order);
    return p;
  }
};

TEST_F(DrawListTest, ListsShownWidgetsBackToFrontWithTheirRectanglesAndAlpha) {
  GameObject* overlay = ui.world.CreateObject("Overlay");
  // Sorting order 2 has to outweigh tree order: the overlay is moved to the first place among its
  // siblings, yet its Toast is expected last.
  overlay->AddComponent<Canvas>()->SetSortingOrder(2);
  overlay->SetAsFirstSibling();
  ui.Box("Toast", overlay, {0, 0, 100, 100})->AddComponent<Text>()->SetText("Saved");
  ui.world.CreateObject("WorldSprite")->AddComponent<Image>();

  ui.Box("Background", nullptr, {0, 0, 1080, 1920})->AddComponent<Image>();
  GameObject* panel = ui.Box("Panel", nullptr, {100, 1700, 400, 200});
  // This group and the one on Inner are both at 0.5, so the Title beneath them ends up at 0.5 *
  // 0.5 = 0.25.
  panel->AddComponent<InputGroup>()->SetAlpha(0.5f);
  GameObject* inner = ui.Box("Inner", panel, {0, 0, 400, 200});
  inner->AddComponent<InputGroup>()->SetAlpha(0.5f);
  ui.Box("Title", inner, {0, 0, 400, 200})->AddComponent<Text>();
  // The next few objects must stay out of the list, each for its own reason: inactive object,
  // disabled component, destroyed object, and an object with no widget at all. No frame runs after
  // Destroy, so the collector itself has to skip what is already marked as destroyed.
  ui.Box("Hidden", panel, {0, 0, 10, 10})->AddComponent<Image>();
  panel->Find("Hidden")->SetActive(false);
  ui.Box("Off", panel, {0, 0, 10, 10})->AddComponent<Image>()->SetEnabled(false);
  ui.Box("Gone", panel, {0, 0, 10, 10})->AddComponent<Image>();
  ui.world.Destroy(panel->Find("Gone"));
  ui.world.CreateObject("Empty", panel);

  auto list = CollectUiElements(ui.world, ScreenFit::For({540, 960}));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"WorldSprite", "Background", "Panel", "Inner",
                                                   "Title", "Toast"}));
  const UiElement& title = list[4];
  EXPECT_FLOAT_EQ(title.alpha, 0.25f) << "group alphas multiply";
  EXPECT_EQ(title.depth, 3);
  EXPECT_EQ(title.rect, (Rect{100, 1700, 400, 200}));
  // The screen is half the canvas size, so x is 100 * 0.5 = 50. The top edge in canvas points is
  // 1700 + 200 = 1900, which gives y = (1920 - 1900) * 0.5 = 10, since screen y counts downwards
  // from the top.
  EXPECT_EQ(title.screenRect, (Rect{50, 10, 200, 100}))
      << "top edge 20 points below the canvas top";
  EXPECT_NE(title.text, nullptr);
  EXPECT_EQ(title.image, nullptr);
  EXPECT_EQ(list[5].sortingOrder, 2);
  EXPECT_EQ(list[0].canvas, nullptr) << "outside any canvas";
}

TEST_F(DrawListTest, TheBodyPartsOfAFigureDrawInSortingOrder) {
  GameObject* actor = ui.Box("Actor_Me", nullptr, {0, 0, 500, 800});
  GameObject* rig = ui.world.CreateObject("Me", ui.world.CreateObject("AnimaHolder", actor));
  GameObject* sprites = ui.world.CreateObject("Sprites", rig);
  Part("Body", sprites, "Anima_Me", 2);
  // The layer is compared before the order: Shadow has the highest order, 10, but its Default
  // layer puts it behind the Anima_Me parts.
  Part("Shadow", sprites, "Default", 10);
  Part("HairBack", ui.world.CreateObject("Face", sprites), "Anima_Me", 1);
  GameObject* head = ui.world.CreateObject("Head", ui.world.CreateObject("Skelet", rig));
  // This part hangs in the Skelet branch, and HairBack one level below Sprites. Both are still
  // sorted together with the parts directly under Sprites, by order 1, 2, 6.
  Part("SPRITE_GlassesHipsta", head, "Anima_Me", 6);
  Part("Top", sprites, "Anima_Me", 2)->SetEnabled(false);
  ui.Box("Name", actor, {0, 0, 100, 50})->AddComponent<Text>();
  // A second figure sorts on its own, in its own place in the tree.
  GameObject* other = ui.Box("Actor_Max", nullptr, {500, 0, 500, 800});
  // Order 0 would come before HairBack's 1 if the two figures were sorted as one group; instead
  // this Body stays last.
  Part("Body", other, "Anima_Me", 0);

  EXPECT_EQ(Names(CollectUiElements(ui.world)),
            (std::vector<std::string>{"Shadow", "HairBack", "Body", "SPRITE_GlassesHipsta", "Name",
                                      "Body"}));

  SpriteMeshPart* body = actor->Find("AnimaHolder/Me/Sprites/Body")->GetComponent<SpriteMeshPart>();
  // Going from 2 to 7 lifts Body past the glasses at 6 but not past Name, which is a Text and not
  // a part of the sorted group.
  body->SetSortingOrder(7);
  EXPECT_EQ(Names(CollectUiElements(ui.world)),
            (std::vector<std::string>{"Shadow", "HairBack", "SPRITE_GlassesHipsta", "Body", "Name",
                                      "Body"}));

  body->GetTransform().SetPosition({250, 400, 0});
  // Half the mesh size is taken off the position: 250 - 20 = 230 and 400 - 10 = 390.
  EXPECT_EQ(body->WorldRect(), (Rect{230, 390, 40, 20})) << "the mesh hangs from its centre";
  body->SetSpriteMesh("Art/Characters/Me/Meshes/BodyNone");
  EXPECT_EQ(body->GetPicture(), nullptr) << "a missing mesh leaves the part without one";
  EXPECT_EQ(body->SpriteMesh(), "");
  // The list had six entries; the part that lost its picture is no longer drawn.
  EXPECT_EQ(Names(CollectUiElements(ui.world)).size(), 5u);
}

}  // namespace
}  // namespace engine
