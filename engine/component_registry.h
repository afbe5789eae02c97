#pragma once
// The registry of component types: what the data loader looks a type name
// up in. Only the names are here, so that the runtime and the session can
// hold a registry without the JSON library; registering a type and its
// fields (TypeBuilder and the field readers) is engine/registry.h, which
// the registration code includes.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class BuildContext;
class Component;
class GameObject;
template <class T>
class TypeBuilder;  // engine/registry.h

using Json = nlohmann::json;

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, BuildContext&)> read;
};

// A child a component needs, at a fixed path below the component's own
// object (see TypeBuilder::Child).
struct ChildInfo {
  std::string name;  // the member, for messages
  std::function<void(Component&, const GameObject& self, BuildContext&)> find;
};

struct ComponentType {
  std::string name;
  std::function<std::unique_ptr<Component>()> make;
  std::vector<FieldInfo> fields;
  std::vector<ChildInfo> children;
  // Checks run on every built component once all its references are set;
  // they call BuildContext::Fail to refuse the data.
  std::vector<std::function<void(const Component&, BuildContext&)>> checks;
  const FieldInfo* FindField(std::string_view field) const {
    for (const auto& f : fields) {
      if (f.name == field) return &f;
    }
    return nullptr;
  }
};

class ComponentRegistry {
 public:
  // A file that registers types includes engine/registry.h: without it the
  // TypeBuilder this returns is incomplete.
  template <class T>
  TypeBuilder<T> Add(std::string name) {
    auto type = std::make_unique<ComponentType>();
    type->name = name;
    type->make = [] { return std::unique_ptr<Component>(new T()); };
    ComponentType& ref = *type;
    names_[std::type_index(typeid(T))] = name;
    types_[std::move(name)] = std::move(type);
    return TypeBuilder<T>(ref);
  }
  // A component that lists its own fields, children and checks beside its
  // class, in a static `void Bind(engine::TypeBuilder<T>& type)` defined in the
  // class's .cpp; a folder's register.cpp then names each class on one line:
  //   registry.Bind<Player>("Player");
  template <class T>
  void Bind(std::string name) {
    TypeBuilder<T> type = Add<T>(std::move(name));
    T::Bind(type);
  }
  const ComponentType* Find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
  }
  // The registered name of a C++ type, for messages.
  std::string NameOf(std::type_index type) const {
    auto it = names_.find(type);
    return it == names_.end() ? std::string("component of the needed type") : it->second;
  }

 private:
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
  std::map<std::type_index, std::string> names_;
};

}  // namespace engine
