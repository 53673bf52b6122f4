/*
 * Turns the world into what one frame shows and plays. Collect walks the interface elements in the
 * order they are given and appends each one's particles, then its image, mesh and text through
 * AddWidgets, and last marks those items with the element's clip. CollectVoices and NextWake keep
 * what they found in the world and search again only when its change count differs. NextWake also
 * reads soundWake, which CollectVoices sets, so CollectVoices has to run first for the wake time
 * to be current.
 */
#include "engine/sdl/SceneCollector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/media/Picture.h"
#include "engine/media/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/SoundPlayer.h"
#include "engine/ui/SpriteMeshPart.h"
#include "engine/ui/Text.h"

namespace engine::sdl {
namespace {

// How often a world with animators is looked at while nothing else happens: an animator may
// leave a still pose by itself (a transition at an exit time).
constexpr double kAnimatorHeartbeat = 0.1;

// Samples the transform at the origin and at the two unit points; the differences are the axes. A
// scale of 2 with a move to (5, 7) gives {2, 0, 0, 2, 5, 7}.
Affine2 AffineOf(const Transform& t) {
  Vec2 o = t.TransformPoint({0, 0});
  Vec2 x = t.TransformPoint({1, 0}) - o;
  Vec2 y = t.TransformPoint({0, 1}) - o;
  return {x.x, x.y, y.x, y.y, o.x, o.y};
}

Color Faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

// The largest rectangle of the picture's aspect centred in the box.
Rect KeepAspect(Rect box, const Picture& p) {
  // An empty picture or box comes back unchanged, which also keeps the divisions below from
  // meeting a zero.
  if (p.Width() <= 0 || p.Height() <= 0 || box.width <= 0 || box.height <= 0) return box;
  float aspect = float(p.Width()) / float(p.Height());
  float w = box.width, h = box.height;
  // The side that is too long is shortened: a square picture in a 200 x 100 box has 2 > 1, so w
  // becomes 100 and the result starts 50 further right.
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

std::shared_ptr<Texture> MakeDot() {
  const int n = 32;
  auto t = std::make_shared<Texture>(n, n, TextureFormat::RGBA, "particle dot");
  std::vector<std::uint8_t> px(size_t(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Pixel centres are mapped to -1..1, so the dot is symmetric: column 0 lands at -0.96875 and
      // column 31 at 0.96875.
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = &px[(size_t(y) * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      // The factor 1.6 makes a solid core: alpha is full up to 0.375 of the radius (a = 0.625) and
      // falls to zero at the rim.
      p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, a * 1.6f) * 255));
    }
  t->SetPixels(px);
  t->Apply();
  return t;
}

DrawItem PictureItem(const Picture& picture, Affine2 toCanvas, Rect local, Color color) {
  DrawItem item;
  item.kind = DrawItem::Kind::Picture;
  item.toCanvas = toCanvas;
  item.local = local;
  item.color = color;
  item.texture = picture.GetTexture();
  item.revision = picture.GetTexture() ? picture.GetTexture()->Revision() : 0;
  item.source = picture.Rect();
  return item;
}

LineAlign LineAlignOf(Alignment a) {
  // The cuts at a quarter and three quarters leave room around 0, 0.5 and 1, so no exact float
  // comparison is needed.
  float f = HorizontalFraction(a);
  return f < 0.25f ? LineAlign::Left : f > 0.75f ? LineAlign::Right : LineAlign::Center;
}

VerticalAlign VerticalAlignOf(Alignment a) {
  float f = VerticalFraction(a);
  return f < 0.25f ? VerticalAlign::Bottom : f > 0.75f ? VerticalAlign::Top : VerticalAlign::Middle;
}

}  // namespace

SceneCollector::SceneCollector()
    : dot(std::make_shared<Picture>("particle dot", MakeDot(), PixelRect{0, 0, 32, 32})) {}

void SceneCollector::AddWidgets(const UiElement& e, DrawList& out) {
  const Transform& t = e.object->GetTransform();
  Affine2 toCanvas = AffineOf(t);
  if (e.image) {
    Rect local = t.LocalRect();
    Color c = Faded(e.image->DrawColor(), e.alpha);
    if (const Picture* sprite = e.image->GetSprite().get(); sprite && sprite->GetTexture()) {
      if (e.image->PreserveAspect()) local = KeepAspect(local, *sprite);
      out.push_back(PictureItem(*sprite, toCanvas, local, c));
    } else {
      // An image without a picture is a plain rectangle of its colour.
      DrawItem item;
      item.kind = DrawItem::Kind::Solid;
      item.toCanvas = toCanvas;
      item.local = local;
      item.color = c;
      out.push_back(std::move(item));
    }
  }
  if (e.spriteMesh) {
    const SpriteMeshPart& part = *e.spriteMesh;
    Vec2 size = part.Size();
    // Places the pivot at the local origin: a 100 x 40 part with pivot (0.5, 0.5) starts at (-50,
    // -20).
    Rect local{-part.Pivot().x * size.x, -part.Pivot().y * size.y, size.x, size.y};
    if (const Picture* mesh = part.GetPicture().get(); mesh && mesh->GetTexture())
      out.push_back(PictureItem(*mesh, toCanvas, local, Faded(part.GetColor(), e.alpha)));
  }
  if (e.text && !e.text->GetText().empty()) {
    const Text& text = *e.text;
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.toCanvas = toCanvas;
    item.local = t.LocalRect();
    item.color = Faded(text.DrawColor(), e.alpha);
    // The renderer looks up its rendered text by this address, so each Text component has an entry
    // of its own.
    item.owner = &text;
    item.text = text.GetText();
    item.font = text.Font();
    item.fontSize = float(text.FontSize());
    item.lineSpacing = text.LineSpacing();
    item.align = LineAlignOf(text.GetAlignment());
    item.verticalAlign = VerticalAlignOf(text.GetAlignment());
    out.push_back(std::move(item));
  }
}

void SceneCollector::Collect(World& world, DrawList& out) {
  out.clear();
  moving = false;
  canvasesUnsized = false;
  for (const UiElement& e : CollectUiElements(world)) {
    if (e.canvas && !(e.canvas->ScreenSize() == screenSize)) canvasesUnsized = true;
    // Remembers where this element's items start, so that the clip below marks them and no earlier
    // ones. It is an index because push_back may move the list's storage.
    size_t first = out.size();
    if (e.particles && e.particles->IsAlive()) {
      // Particles fly beyond their emitter's rectangle: they are drawn wherever it is.
      moving = true;
      const auto& sprite = e.particles->Sprite();
      // A sprite without a texture counts as none, and the shared dot stands in for it.
      const Picture& look = sprite && sprite->GetTexture() ? *sprite : *dot;
      for (const ParticleSystem::Particle& p : e.particles->Particles()) {
        Vec2 at = e.particles->WorldPosition(p);
        // The box is built around the particle's world position, so the item does not get the
        // element's own transform. Size 10 at (100, 50) covers (95, 45) to (105, 55).
        Rect box{at.x - p.size / 2, at.y - p.size / 2, p.size, p.size};
        out.push_back(PictureItem(look, {}, box, Faded(p.color, e.alpha)));
      }
    }
    // Added after the particles, so an element's own widgets are drawn over them.
    if (e.onScreen) AddWidgets(e, out);
    if (e.hasClip)
      for (size_t i = first; i < out.size(); ++i) {
        out[i].hasClip = true;
        out[i].clip = e.clip;
      }
  }
  EventDispatcher* dispatcher = EventDispatcher::Current(world);
  InputField* focused = dispatcher ? dispatcher->Focused() : nullptr;
  wantsText = focused != nullptr;
  // Without a focused field the old rectangle stays, so it means something only while wantsText is
  // true.
  if (focused) focusedRect = focused->GetTransform().WorldRect();
}

double SceneCollector::NextWake(World& world) {
  // Asked for once a frame stops moving; the animators are looked for again only when the
  // world changed since.
  if (!animatedKnown || world.ChangeCount() != animatedAt) {
    animated = false;
    // Animators are found by their class name: the backend needs nothing else of them.
    for (GameObject* root : world.Roots()) {
      for (Component* c : root->GetComponentsInChildren<Component>(false))
        if (c->IsActiveAndEnabled() && c->Class() && c->ClassName() == "Animator") {
          animated = true;
          break;
        }
      if (animated) break;
    }
    // Finding no animator is remembered too, so a still world is not searched again on every call.
    animatedKnown = true;
    animatedAt = world.ChangeCount();
  }
  // 1e300 stands for never. At time 12 an animator asks for 12.1, unless a sound ends sooner.
  return std::min(soundWake, animated ? world.Time() + kAnimatorHeartbeat : 1e300);
}

void SceneCollector::CollectVoices(World& world, std::vector<Voice>& out) {
  // The players are found again only when the world changed (one came, went, or was turned
  // on or off); their state is read every frame.
  if (!playersFound || world.ChangeCount() != playersFoundAt) {
    players.clear();
    for (GameObject* root : world.Roots())
      for (SoundPlayer* p : root->GetComponentsInChildren<SoundPlayer>(true))
        players.push_back(p->GetRef<SoundPlayer>());
    playersFound = true;
    playersFoundAt = world.ChangeCount();
  }
  out.clear();
  // Starts at never and is lowered to the earliest end of a playing one-shot: at time 12, a 3
  // second clip that has played 2.5 seconds gives 12.5. One already past its length gives the
  // current time, not an earlier one.
  soundWake = 1e300;
  // The list may hold players that have gone since the search; those no longer resolve and are
  // skipped.
  for (const Ref<SoundPlayer>& ref : players)
    if (SoundPlayer* p = ref.Get()) {
      // A player that is switched off still yields a voice, marked as not playing.
      bool playing = p->IsPlaying() && p->IsActiveAndEnabled();
      out.push_back({p, p->Clip(), playing, p->Loop(), p->Volume(), p->PlayCount()});
      // A one-shot's player says it has ended only when a frame looks.
      if (playing && !p->Loop())
        soundWake = std::min(soundWake, world.Time() + std::max(0.0, p->ClipLength() - p->Time()));
    }
}

}  // namespace engine::sdl
