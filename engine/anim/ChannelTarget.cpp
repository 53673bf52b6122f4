/*
 * Connects one animated channel to the object or widget property it drives. Bind resolves the
 * path, and the component where the property needs one, and must succeed before the rest has
 * effect: until then Read gives a default value and Write returns false. Both take the root object
 * on every call and pass properties outside the transform and the active flag on to ReadWidget and
 * WriteWidget. Writes compare with the current value first, and their result tells whether a
 * setter was called.
 */
#include "engine/anim/ChannelTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Text.h"

namespace engine {

// Returns an empty string on success and otherwise a message saying what was not found.
std::string ChannelTarget::Bind(GameObject& root, const Channel& channel,
                                const std::vector<std::shared_ptr<const Picture>>* spriteTable) {
  property = channel.property;
  shape = channel.shape;
  // Just the pointer is kept, so the table must outlive this binding and stay at the same address.
  sprites = spriteTable;
  // Cleared before the lookups, so a failed rebind leaves the channel inert even if references
  // from an earlier bind remain.
  bound = false;
  // An empty path (or one of only slashes) is the Animator's own object.
  bool own = channel.path.find_first_not_of('/') == std::string::npos;
  GameObject* target = own ? &root : root.Find(channel.path);
  if (!target) return "no object \"" + channel.path + "\"";
  onRoot = target == &root;
  if (!onRoot) object = target->GetRef();
  const PropertyInfo& info = InfoOf(property);
  // Properties without a widget class live on the object itself. Any class other than Image or
  // Text falls through to InputGroup, and the casts in ReadWidget and WriteWidget rely on the
  // component chosen here.
  if (!info.widgetClass.empty()) {
    Component* c = nullptr;
    if (info.widgetClass == "Image")
      c = target->GetComponent<Image>();
    else if (info.widgetClass == "Text")
      c = target->GetComponent<Text>();
    else
      c = target->GetComponent<InputGroup>();
    if (!c) return "no " + std::string(info.widgetClass) + " on \"" + channel.path + "\"";
    widget = c->GetRef<Component>();
    // Remembers the picture shown at bind time, so that restSprite can bring it back after sprite
    // keys have replaced it.
    if (shape == ValueShape::Sprite) restPicture = static_cast<Image*>(c)->GetSprite();
  }
  bound = true;
  return {};
}

// The rest marker is tested ahead of the range check because it is not a table index. With three
// sprites, index 2 gives the last one and 3 gives null.
std::shared_ptr<const Picture> ChannelTarget::PictureOf(int sprite) const {
  if (sprite == restSprite) return restPicture;
  if (sprite < 0 || !sprites || sprite >= static_cast<int>(sprites->size())) return nullptr;
  return (*sprites)[sprite];
}

AnimValue ChannelTarget::Read(GameObject& root) const {
  AnimValue v;
  GameObject* o = bound ? Object(root) : nullptr;
  if (!o) return v;
  const Transform& t = o->GetTransform();
  switch (property) {
    case AnimatedProperty::LocalPosition: {
      Vec3 p = t.LocalPosition();
      v.f[0] = p.x, v.f[1] = p.y, v.f[2] = p.z;
      break;
    }
    // Single-number properties travel in f[0], whichever axis they stand for.
    case AnimatedProperty::LocalPositionX:
      v.f[0] = t.LocalPosition().x;
      break;
    case AnimatedProperty::LocalPositionY:
      v.f[0] = t.LocalPosition().y;
      break;
    case AnimatedProperty::AnchoredPosition: {
      Vec2 p = t.AnchoredPosition();
      v.f[0] = p.x, v.f[1] = p.y;
      break;
    }
    case AnimatedProperty::AnchoredPositionX:
      v.f[0] = t.AnchoredPosition().x;
      break;
    case AnimatedProperty::AnchoredPositionY:
      v.f[0] = t.AnchoredPosition().y;
      break;
    case AnimatedProperty::Scale: {
      Vec3 s = t.LocalScale();
      v.f[0] = s.x, v.f[1] = s.y, v.f[2] = s.z;
      break;
    }
    case AnimatedProperty::Rotation:
      v.f[0] = t.LocalRotation();
      break;
    case AnimatedProperty::Active:
      v.f[0] = o->ActiveSelf() ? 1.0f : 0.0f;
      break;
    default:
      ReadWidget(v);
      break;
  }
  return v;
}

bool ChannelTarget::Write(GameObject& root, const AnimValue& v) const {
  GameObject* o = bound ? Object(root) : nullptr;
  if (!o) return false;
  Transform& t = o->GetTransform();
  switch (property) {
    case AnimatedProperty::LocalPosition: {
      Vec3 p{v.f[0], v.f[1], v.f[2]};
      if (t.LocalPosition() == p) return false;
      t.SetLocalPosition(p);
      return true;
    }
    // The setter takes the whole vector, so the current position is copied and one axis replaced
    // through the reference; the other axes keep their values.
    case AnimatedProperty::LocalPositionX:
    case AnimatedProperty::LocalPositionY: {
      Vec3 p = t.LocalPosition();
      float& c = property == AnimatedProperty::LocalPositionX ? p.x : p.y;
      if (c == v.f[0]) return false;
      c = v.f[0];
      t.SetLocalPosition(p);
      return true;
    }
    case AnimatedProperty::AnchoredPosition: {
      Vec2 p{v.f[0], v.f[1]};
      // The equality shortcut holds for rect transforms alone; on any other the setter runs and
      // the result is true even when the values match.
      if (t.IsRect() && t.AnchoredPosition() == p) return false;
      t.SetAnchoredPosition(p);
      return true;
    }
    case AnimatedProperty::AnchoredPositionX:
    case AnimatedProperty::AnchoredPositionY: {
      Vec2 p = t.AnchoredPosition();
      float& c = property == AnimatedProperty::AnchoredPositionX ? p.x : p.y;
      if (t.IsRect() && c == v.f[0]) return false;
      c = v.f[0];
      t.SetAnchoredPosition(p);
      return true;
    }
    case AnimatedProperty::Scale: {
      Vec3 s{v.f[0], v.f[1], v.f[2]};
      if (t.LocalScale() == s) return false;
      t.SetLocalScale(s);
      return true;
    }
    case AnimatedProperty::Rotation:
      if (t.LocalRotation() == v.f[0]) return false;
      t.SetLocalRotation(v.f[0]);
      return true;
    case AnimatedProperty::Active: {
      // Any nonzero value counts as on, so 0.25 activates the object and exactly 0 deactivates it.
      bool on = v.f[0] != 0;
      if (o->ActiveSelf() == on) return false;
      o->SetActive(on);
      return true;
    }
    default:
      break;
  }
  return WriteWidget(v);
}

namespace {
// The r, g, b, a order must match ToColor, or colors would change between reading and writing.
AnimValue FromColor(Color c) {
  AnimValue v;
  v.f[0] = c.r, v.f[1] = c.g, v.f[2] = c.b, v.f[3] = c.a;
  return v;
}
Color ToColor(const AnimValue& v) { return {v.f[0], v.f[1], v.f[2], v.f[3]}; }
}  // namespace

// If the widget is gone, v keeps the default that Read gave it.
void ChannelTarget::ReadWidget(AnimValue& v) const {
  Component* c = widget.Get();
  if (!c) return;
  switch (property) {
    case AnimatedProperty::ImageColor:
      v = FromColor(static_cast<Image*>(c)->GetColor());
      break;
    case AnimatedProperty::ImageAlpha:
      v.f[0] = static_cast<Image*>(c)->GetColor().a;
      break;
    case AnimatedProperty::ImageSprite:
      // Yields the marker rather than an index, as the picture on the image may not be in the
      // table; PictureOf turns it back into the picture saved by Bind.
      v.sprite = restSprite;
      break;
    case AnimatedProperty::TextColor:
      v = FromColor(static_cast<Text*>(c)->GetColor());
      break;
    case AnimatedProperty::GroupAlpha:
      v.f[0] = static_cast<InputGroup*>(c)->Alpha();
      break;
    case AnimatedProperty::GroupInteractable:
      v.f[0] = static_cast<InputGroup*>(c)->Interactable();
      break;
    case AnimatedProperty::GroupBlocksTouches:
      v.f[0] = static_cast<InputGroup*>(c)->BlocksTouches();
      break;
    default:
      break;
  }
}

bool ChannelTarget::WriteWidget(const AnimValue& v) const {
  Component* c = widget.Get();
  if (!c) return false;
  switch (property) {
    // Image and Text share this case through their common Graphic base.
    case AnimatedProperty::ImageColor:
    case AnimatedProperty::TextColor: {
      auto* graphic = static_cast<Graphic*>(c);
      Color color = ToColor(v);
      if (graphic->GetColor() == color) return false;
      graphic->SetColor(color);
      return true;
    }
    case AnimatedProperty::ImageAlpha: {
      auto* image = static_cast<Image*>(c);
      // Starts from the image's current color so that r, g and b survive: (1, 0.5, 0, 1) with a
      // value of 0.25 becomes (1, 0.5, 0, 0.25).
      Color color = image->GetColor();
      if (color.a == v.f[0]) return false;
      color.a = v.f[0];
      image->SetColor(color);
      return true;
    }
    case AnimatedProperty::ImageSprite: {
      auto* image = static_cast<Image*>(c);
      std::shared_ptr<const Picture> picture = PictureOf(v.sprite);
      // Compares pointers, not picture contents. An index outside the table arrives as null and
      // clears the image's sprite.
      if (image->GetSprite() == picture) return false;
      image->SetSprite(std::move(picture));
      return true;
    }
    case AnimatedProperty::GroupAlpha: {
      auto* group = static_cast<InputGroup*>(c);
      // Clamping comes before the comparison: a value of 1.2 on a group already at 1 is then seen
      // as unchanged, instead of causing a write every time.
      float alpha = std::clamp(v.f[0], 0.0f, 1.0f);  // as the group keeps it
      if (group->Alpha() == alpha) return false;
      group->SetAlpha(alpha);
      return true;
    }
    case AnimatedProperty::GroupInteractable:
    case AnimatedProperty::GroupBlocksTouches: {
      auto* group = static_cast<InputGroup*>(c);
      bool on = v.f[0] != 0;
      bool interactable = property == AnimatedProperty::GroupInteractable;
      if ((interactable ? group->Interactable() : group->BlocksTouches()) == on) return false;
      if (interactable)
        group->SetInteractable(on);
      else
        group->SetBlocksTouches(on);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
