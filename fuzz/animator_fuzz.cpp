// Animator controllers come from folders an author lays over the built-in one, so the reader
// and the player must survive any bytes: each problem names its place, and whatever could be
// read plays on an object tree that has what its curves drive, its parameters flipped and its
// layers weighed frame by frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/EngineComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ControllerParser.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/storage/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/Text.h"

namespace {

// Takes the clip events, so that named calls with every kind of argument reach a component.
class Listener : public engine::Component {
 public:
  void Mark() {}
  void Num(int) {}
  void Amount(float) {}
  void Word(const std::string&) {}
};

// The objects and widgets the controller's curves drive, made along their paths.
void MakeTargets(engine::World& world, engine::GameObject& root,
                 const engine::AnimatorController& controller) {
  for (const engine::Channel& channel : controller.channels) {
    engine::GameObject* at = &root;
    std::string_view path = channel.path;
    while (!path.empty()) {
      const size_t slash = path.find('/');
      const std::string name(path.substr(0, slash));
      path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
      if (name.empty()) continue;
      engine::GameObject* child = at->Find(name);
      if (child == nullptr) {
        child = world.CreateObject(name, at);
        child->GetTransform().MakeRect();
      }
      at = child;
    }
    const std::string_view property = engine::InfoOf(channel.property).widgetClass;
    if (property == "Image" && at->GetComponent<engine::Image>() == nullptr)
      at->AddComponent<engine::Image>();
    if (property == "Text" && at->GetComponent<engine::Text>() == nullptr)
      at->AddComponent<engine::Text>();
    if (property == "InputGroup" && at->GetComponent<engine::InputGroup>() == nullptr)
      at->AddComponent<engine::InputGroup>();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetStandardErrorEnabled(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::ControllerParse parsed = engine::ParseAnimatorController(text, "Animators/Fuzz");
  for (const std::string& error : parsed.errors)
    if (!error.starts_with("Animators/Fuzz:")) __builtin_trap();
  if (parsed.controller == nullptr) return 0;
  const engine::AnimatorController& controller = *parsed.controller;
  for (const engine::Layer& layer : controller.layers) {
    for (const engine::State& state : layer.states) {
      if (state.clip >= static_cast<int>(controller.clips.size())) __builtin_trap();
      for (int t : state.transitions)
        if (t < 0 || t >= static_cast<int>(layer.transitions.size())) __builtin_trap();
    }
  }
  if (controller.channels.size() > 500) return 0;  // a tree that size says nothing new

  engine::World world;
  engine::RegisterEngineComponents(world.Registry());
  world.Registry().Register<Listener>("Listener", [](engine::ClassBuilder<Listener>& c) {
    c.Op("Mark", &Listener::Mark);
    c.Op("Num", &Listener::Num);
    c.Op("Amount", &Listener::Amount);
    c.Op("Word", &Listener::Word);
  });
  world.SetResources(std::make_shared<engine::Resources>());
  engine::GameObject* root = world.CreateObject("Root");
  root->GetTransform().MakeRect();
  root->AddComponent<Listener>();
  MakeTargets(world, *root, controller);
  auto* animator = root->AddComponent<engine::Animator>();
  animator->SetController(parsed.controller);

  // The input's bytes, read again from the start, choose what changes each frame.
  size_t at = 0;
  auto next = [&]() -> std::uint8_t { return size == 0 ? 0 : data[at++ % size]; };
  for (int frame = 0; frame < 40; ++frame) {
    if (!controller.parameters.empty()) {
      const engine::Parameter& p = controller.parameters[next() % controller.parameters.size()];
      if (p.kind == engine::ParameterKind::Bool)
        animator->SetBool(p.name, next() & 1);
      else
        animator->SetTrigger(p.name);
    }
    if (animator->LayerCount() > 0)
      animator->SetLayerWeight(next() % animator->LayerCount(), (next() % 5) / 4.0f);
    if (next() % 16 == 0 && !controller.layers.empty() &&
        !controller.layers.front().states.empty()) {
      const auto& states = controller.layers.front().states;
      animator->Play(states[next() % states.size()].name);
    }
    // Now and then a long frame, as after a pause.
    world.Step(next() % 8 == 0 ? 2.5 : 1.0 / 30);
  }
  return 0;
}
