/*
 * Fills the component registry with the interface classes and, for each one, the operations that
 * can be called on it by name. Each entry pairs a class name with a callback that adds operations
 * to a ClassBuilder: a name, the kind of argument, and a function that unpacks the Arg and calls
 * the component's own method. EventBinding::Run finds a component by such a class name and hands
 * it the operation name and argument. The kind given to Op must match the type its lambda takes
 * out with std::get, which throws when the variant holds another type.
 */
#include "engine/ui/UiComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventDispatcher.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputGroup.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SoundPlayer.h"
#include "engine/ui/SpriteMeshPart.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Every component can be switched on and off by a binding.
template <class T>
void Switchable(ClassBuilder<T>& c) {
  // Each registration below calls this helper first, so SetEnabled exists on every class
  // registered here.
  c.Op("SetEnabled", ArgKind::Bool, [](T& t, const Arg& a) { t.SetEnabled(std::get<bool>(a)); });
}

// Adds SetAlpha to a class that has GetColor and SetColor; used for Text and Image.
template <class T>
void Colored(ClassBuilder<T>& c) {
  c.Op("SetAlpha", ArgKind::Float, [](T& t, const Arg& a) {
    // Reads the whole colour, replaces the alpha and writes it back, so red, green and blue
    // survive: (0.2, 0.2, 0.2, 1) with argument 0.5 becomes (0.2, 0.2, 0.2, 0.5). The alpha is
    // passed on as given, with no clamping here.
    Color col = t.GetColor();
    col.a = std::get<float>(a);
    t.SetColor(col);
  });
}

}  // namespace

// The class and operation names are the strings a scene file writes in `component` and `op`, so
// renaming one here breaks the bindings that use it. "GameObject" is not among them, because
// EventBinding::Run handles that name itself.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Register<Canvas>("Canvas", [](ClassBuilder<Canvas>& c) {
    Switchable(c);
    c.Op("SetSortingOrder", ArgKind::Int,
         [](Canvas& t, const Arg& a) { t.SetSortingOrder(std::get<int>(a)); });
  });
  registry.Register<Text>("Text", [](ClassBuilder<Text>& c) {
    Switchable(c);
    Colored(c);
    // These go through the public setters, so a binding that sets the value already there does not
    // mark the world changed.
    c.Op("SetText", ArgKind::String,
         [](Text& t, const Arg& a) { t.SetText(std::get<std::string>(a)); });
    c.Op("SetFont", ArgKind::String,
         [](Text& t, const Arg& a) { t.SetFont(std::get<std::string>(a)); });
    // Text::SetFontSize raises anything below 1 to 1, so a binding with 0 gives size 1.
    c.Op("SetFontSize", ArgKind::Int,
         [](Text& t, const Arg& a) { t.SetFontSize(std::get<int>(a)); });
  });
  registry.Register<Image>("Image", [](ClassBuilder<Image>& c) {
    Switchable(c);
    Colored(c);
    c.Op("SetSprite", ArgKind::String,
         [](Image& t, const Arg& a) { t.SetSprite(std::get<std::string>(a)); });
  });
  registry.Register<Button>("Button", [](ClassBuilder<Button>& c) {
    Switchable(c);
    // An operation without an argument is given as a plain member function pointer, with no
    // ArgKind and no unpacking.
    c.Op("Press", &Button::Press);
    c.Op("SetInteractable", ArgKind::Bool,
         [](Button& t, const Arg& a) { t.SetInteractable(std::get<bool>(a)); });
  });
  registry.Register<Slider>("Slider", [](ClassBuilder<Slider>& c) {
    Switchable(c);
    c.Op("SetValue", ArgKind::Float,
         [](Slider& t, const Arg& a) { t.SetValue(std::get<float>(a)); });
    c.Op("SetInteractable", ArgKind::Bool,
         [](Slider& t, const Arg& a) { t.SetInteractable(std::get<bool>(a)); });
  });
  registry.Register<Scrollbar>("Scrollbar", [](ClassBuilder<Scrollbar>& c) {
    Switchable(c);
    c.Op("SetValue", ArgKind::Float,
         [](Scrollbar& t, const Arg& a) { t.SetValue(std::get<float>(a)); });
  });
  registry.Register<ScrollView>("ScrollView", [](ClassBuilder<ScrollView>& c) {
    Switchable(c);
    c.Op("SetHorizontalNormalizedPosition", ArgKind::Float, [](ScrollView& t, const Arg& a) {
      t.SetHorizontalNormalizedPosition(std::get<float>(a));
    });
  });
  registry.Register<HorizontalLayout>("HorizontalLayout", [](ClassBuilder<HorizontalLayout>& c) {
    Switchable(c);
    c.Op("SetSpacing", ArgKind::Float,
         [](HorizontalLayout& t, const Arg& a) { t.SetSpacing(std::get<float>(a)); });
    c.Op("SetPaddingLeft", ArgKind::Float,
         [](HorizontalLayout& t, const Arg& a) { t.SetPaddingLeft(std::get<float>(a)); });
  });
  registry.Register<InputGroup>("InputGroup", [](ClassBuilder<InputGroup>& c) {
    Switchable(c);
    // InputGroup has its own SetAlpha that takes the float directly, so this entry does not use
    // Colored, which works through a colour.
    c.Op("SetAlpha", ArgKind::Float,
         [](InputGroup& t, const Arg& a) { t.SetAlpha(std::get<float>(a)); });
    c.Op("SetInteractable", ArgKind::Bool,
         [](InputGroup& t, const Arg& a) { t.SetInteractable(std::get<bool>(a)); });
    c.Op("SetBlocksTouches", ArgKind::Bool,
         [](InputGroup& t, const Arg& a) { t.SetBlocksTouches(std::get<bool>(a)); });
  });
  registry.Register<InputField>("InputField", [](ClassBuilder<InputField>& c) {
    Switchable(c);
    c.Op("SetText", ArgKind::String,
         [](InputField& t, const Arg& a) { t.SetText(std::get<std::string>(a)); });
    c.Op("Focus", &InputField::Focus);
    c.Op("Unfocus", &InputField::Unfocus);
  });
  registry.Register<EventDispatcher>("EventDispatcher", [](ClassBuilder<EventDispatcher>& c) {
    Switchable(c);
    c.Op("MakeCurrent", &EventDispatcher::MakeCurrent);
  });
  registry.Register<ParticleSystem>("ParticleSystem", [](ClassBuilder<ParticleSystem>& c) {
    Switchable(c);
    // Op returns something that takes a further Op, so calls can be chained; separate statements
    // on `c`, as elsewhere here, add operations just the same.
    c.Op("Play", &ParticleSystem::Play)
        .Op("Stop", &ParticleSystem::Stop)
        .Op("Clear", &ParticleSystem::Clear);
    // Separate from SetEnabled: this one calls the particle system's emission switch, the other
    // switches the component itself.
    c.Op("SetEmissionEnabled", ArgKind::Bool,
         [](ParticleSystem& t, const Arg& a) { t.SetEmissionEnabled(std::get<bool>(a)); });
  });
  registry.Register<SoundPlayer>("SoundPlayer", [](ClassBuilder<SoundPlayer>& c) {
    Switchable(c);
    c.Op("Play", &SoundPlayer::Play).Op("Stop", &SoundPlayer::Stop);
    c.Op("SetLoop", ArgKind::Bool,
         [](SoundPlayer& t, const Arg& a) { t.SetLoop(std::get<bool>(a)); });
    c.Op("SetVolume", ArgKind::Float,
         [](SoundPlayer& t, const Arg& a) { t.SetVolume(std::get<float>(a)); });
    c.Op("SetClip", ArgKind::String,
         [](SoundPlayer& t, const Arg& a) { t.SetClip(std::get<std::string>(a)); });
  });
  registry.Register<SpriteMeshPart>("SpriteMeshPart", [](ClassBuilder<SpriteMeshPart>& c) {
    Switchable(c);
    // SetSpriteMesh is overloaded; the single argument selects the form that loads the mesh from a
    // resource path, not the one that is handed a picture.
    c.Op("SetSpriteMesh", ArgKind::String,
         [](SpriteMeshPart& t, const Arg& a) { t.SetSpriteMesh(std::get<std::string>(a)); });
    c.Op("SetSortingLayerName", ArgKind::String,
         [](SpriteMeshPart& t, const Arg& a) { t.SetSortingLayerName(std::get<std::string>(a)); });
    // The order counts within one sorting layer, so a part with a high order still draws behind a
    // part in a later layer.
    c.Op("SetSortingOrder", ArgKind::Int,
         [](SpriteMeshPart& t, const Arg& a) { t.SetSortingOrder(std::get<int>(a)); });
  });
}

}  // namespace engine
