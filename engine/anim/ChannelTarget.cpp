#include "engine/anim/ChannelTarget.h"

#include "engine/core/GameObject.h"

namespace engine {

std::string ChannelTarget::Bind(GameObject& root, const Channel& channel,
                                const std::vector<std::shared_ptr<const Picture>>* spriteTable) {
  property = channel.property;
  shape = channel.shape;
  sprites = spriteTable;
  bound = false;
  // An empty path (or one of only slashes) is the Animator's own object.
  bool own = channel.path.find_first_not_of('/') == std::string::npos;
  GameObject* target = own ? &root : root.Find(channel.path);
  if (!target) return "no object \"" + channel.path + "\"";
  onRoot = target == &root;
  if (!onRoot) object = target->GetRef();
  const PropertyInfo& info = InfoOf(property);
  if (!info.widgetClass.empty()) {
    Component* c = target->GetComponent(info.widgetClass);
    if (!c) return "no " + std::string(info.widgetClass) + " on \"" + channel.path + "\"";
    access = FindWidgetAccess(property);
    if (!access) return "nothing drives " + std::string(info.name);
    component = c->GetRef<Component>();
    if (shape == ValueShape::Sprite && access->getPicture) restPicture = access->getPicture(*c);
  }
  bound = true;
  return {};
}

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
    case AnimatedProperty::LocalPositionX: v.f[0] = t.LocalPosition().x; break;
    case AnimatedProperty::LocalPositionY: v.f[0] = t.LocalPosition().y; break;
    case AnimatedProperty::AnchoredPosition: {
      Vec2 p = t.AnchoredPosition();
      v.f[0] = p.x, v.f[1] = p.y;
      break;
    }
    case AnimatedProperty::AnchoredPositionX: v.f[0] = t.AnchoredPosition().x; break;
    case AnimatedProperty::AnchoredPositionY: v.f[0] = t.AnchoredPosition().y; break;
    case AnimatedProperty::Scale: {
      Vec3 s = t.LocalScale();
      v.f[0] = s.x, v.f[1] = s.y, v.f[2] = s.z;
      break;
    }
    case AnimatedProperty::Rotation: v.f[0] = t.LocalRotation(); break;
    case AnimatedProperty::Active: v.f[0] = o->ActiveSelf() ? 1.0f : 0.0f; break;
    default:
      if (shape == ValueShape::Sprite) {
        v.sprite = restSprite;
      } else if (Component* c = component.Get(); c && access->get) {
        v = access->get(*c);
      }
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
      bool on = v.f[0] != 0;
      if (o->ActiveSelf() == on) return false;
      o->SetActive(on);
      return true;
    }
    default: break;
  }
  Component* c = component.Get();
  if (!c) return false;
  if (shape == ValueShape::Sprite) {
    if (!access->getPicture || !access->setPicture) return false;
    std::shared_ptr<const Picture> picture = PictureOf(v.sprite);
    if (access->getPicture(*c) == picture) return false;
    access->setPicture(*c, std::move(picture));
    return true;
  }
  if (!access->get || !access->set) return false;
  if (SameValue(shape, access->get(*c), v)) return false;
  access->set(*c, v);
  return true;
}

}  // namespace engine
