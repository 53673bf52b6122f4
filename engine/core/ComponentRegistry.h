#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Arg.h"

namespace engine {

class Component;
class GameObject;

// One operation that can be called by name on a component.
struct Operation {
  ArgKind kind = ArgKind::None;
  std::function<void(Component&, const Arg&)> call;
};

// A registered component class: its name, how to make one, how to copy one (for clones), and
// the operations that can be called on it by name.
struct ComponentClass {
  std::string name;
  std::function<std::shared_ptr<Component>()> create;
  std::function<std::shared_ptr<Component>(const Component&)> copy;
  std::map<std::string, Operation, std::less<>> operations;
  const ComponentClass* base = nullptr;  // operations are inherited from here

  const Operation* FindOperation(std::string_view opName) const;
};

template <class T>
class ClassBuilder {
 public:
  explicit ClassBuilder(ComponentClass& c) : klass(c) {}

  ClassBuilder& Op(const std::string& name, void (T::*fn)()) {
    klass.operations[name] = {ArgKind::None,
                              [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); }};
    return *this;
  }
  ClassBuilder& Op(const std::string& name, void (T::*fn)(int)) {
    klass.operations[name] = {ArgKind::Int, [fn](Component& c, const Arg& a) {
                                (static_cast<T&>(c).*fn)(std::get<int>(a));
                              }};
    return *this;
  }
  ClassBuilder& Op(const std::string& name, void (T::*fn)(float)) {
    klass.operations[name] = {ArgKind::Float, [fn](Component& c, const Arg& a) {
                                (static_cast<T&>(c).*fn)(std::get<float>(a));
                              }};
    return *this;
  }
  ClassBuilder& Op(const std::string& name, void (T::*fn)(const std::string&)) {
    klass.operations[name] = {ArgKind::String, [fn](Component& c, const Arg& a) {
                                (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                              }};
    return *this;
  }
  ClassBuilder& Op(const std::string& name, void (T::*fn)(std::string)) {
    klass.operations[name] = {ArgKind::String, [fn](Component& c, const Arg& a) {
                                (static_cast<T&>(c).*fn)(std::get<std::string>(a));
                              }};
    return *this;
  }
  ClassBuilder& Op(const std::string& name, void (T::*fn)(bool)) {
    klass.operations[name] = {ArgKind::Bool, [fn](Component& c, const Arg& a) {
                                (static_cast<T&>(c).*fn)(std::get<bool>(a));
                              }};
    return *this;
  }
  // Object arguments arrive as the object; the operation may take a component off it.
  ClassBuilder& Op(const std::string& name, void (T::*fn)(GameObject*)) {
    klass.operations[name] = {ArgKind::Object, [fn](Component& c, const Arg& a) {
                                (static_cast<T&>(c).*fn)(std::get<Ref<GameObject>>(a).Get());
                              }};
    return *this;
  }
  // Any other shape: a lambda taking the component and the argument.
  ClassBuilder& Op(const std::string& name, ArgKind kind, std::function<void(T&, const Arg&)> fn) {
    klass.operations[name] = {kind,
                              [fn](Component& c, const Arg& a) { fn(static_cast<T&>(c), a); }};
    return *this;
  }

 private:
  ComponentClass& klass;
};

// The component classes a world knows, by class name and by C++ type.
class ComponentRegistry {
 public:
  // Registers T under name; describe adds its operations. Registering again replaces.
  template <class T>
  void Register(const std::string& name,
                const std::function<void(ClassBuilder<T>&)>& describe = {}) {
    ComponentClass& c = Add(name, std::type_index(typeid(T)));
    c.create = [] { return std::make_shared<T>(); };
    if constexpr (std::is_copy_constructible_v<T>) {
      c.copy = [](const Component& from) {
        return std::make_shared<T>(static_cast<const T&>(from));
      };
    }
    if (describe) {
      ClassBuilder<T> builder(c);
      describe(builder);
    }
  }
  // Declares that operations of Base are callable on Derived too.
  template <class Derived, class Base>
  void Inherit() {
    ComponentClass* d = FindMutable(std::type_index(typeid(Derived)));
    const ComponentClass* b = Find(std::type_index(typeid(Base)));
    if (d && b) d->base = b;
  }

  const ComponentClass* Find(std::string_view name) const;
  const ComponentClass* Find(std::type_index type) const;
  template <class T>
  const ComponentClass* Find() const {
    return Find(std::type_index(typeid(T)));
  }

 private:
  ComponentClass& Add(const std::string& name, std::type_index type);
  ComponentClass* FindMutable(std::type_index type);

  std::map<std::string, std::unique_ptr<ComponentClass>, std::less<>> byName;
  std::unordered_map<std::type_index, ComponentClass*> byType;
};

}  // namespace engine
