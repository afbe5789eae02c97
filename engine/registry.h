#pragma once
// Registering component types: the type names used in scene and template
// files, their C++ component types and their editor fields. The registration
// code includes this (it brings the JSON library); what only holds or
// searches a registry includes engine/component_registry.h.
//
//   registry.Add<Player>("Player")
//       .Field("helmet", &Player::helmet)
//       .Field("audioList", &Player::audioList);
//
// A field's JSON form follows from its C++ type (see FieldCodec below):
// numbers, strings, booleans, colours, vectors, arrays, enumerations (by
// number or name), references to objects or components by path, and
// assets by name.
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/build_context.h"
#include "engine/color.h"
#include "engine/component.h"
#include "engine/component_registry.h"
#include "engine/data_error.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

// Names of an enumeration's members, in value order from 0, so that data may
// name them. Specialise for an enumeration:
//   template <> struct EnumNames<Phase> { static constexpr const char* names[] = {...}; };
template <class E>
struct EnumNames {};

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

// How a field of type T is read from JSON. Specialise for new field types.
template <class T, class = void>
struct FieldCodec;

template <>
struct FieldCodec<bool> {
  static void Read(const Json& j, bool& out, BuildContext& ctx) {
    if (!j.is_boolean()) ctx.Fail("expected true or false, found " + j.dump());
    out = j.get<bool>();
  }
};

// A whole number that fits T, or a data error (2147483648 is no int).
template <class T>
T ReadWhole(const Json& j, BuildContext& ctx) {
  if (!j.is_number_integer()) ctx.Fail("expected a whole number, found " + j.dump());
  const bool fits = j.is_number_unsigned()
                        ? j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<T>::max())
                        : j.get<std::int64_t>() >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                              (std::is_unsigned_v<T> || j.get<std::int64_t>() <= static_cast<std::int64_t>(std::numeric_limits<T>::max()));
  if (!fits)
    ctx.Fail(j.dump() + " is out of range (" + std::to_string(std::numeric_limits<T>::min()) + " to " +
             std::to_string(std::numeric_limits<T>::max()) + ")");
  return j.get<T>();
}

// A number that T holds, or a data error.
template <class T>
T ReadReal(const Json& j, BuildContext& ctx) {
  if (!j.is_number()) ctx.Fail("expected a number, found " + j.dump());
  const double v = j.get<double>();
  if (!(std::abs(v) <= static_cast<double>(std::numeric_limits<T>::max()))) ctx.Fail(j.dump() + " is out of range");
  return static_cast<T>(v);
}

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static void Read(const Json& j, T& out, BuildContext& ctx) { out = ReadWhole<T>(j, ctx); }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static void Read(const Json& j, T& out, BuildContext& ctx) { out = ReadReal<T>(j, ctx); }
};

template <>
struct FieldCodec<std::string> {
  static void Read(const Json& j, std::string& out, BuildContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a string, found " + j.dump());
    out = j.get<std::string>();
  }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const Json& j, E& out, BuildContext& ctx) {
    if (j.is_number_integer()) {
      // A number names a member by its value; one past the named members is no member.
      if constexpr (HasEnumNames<E>::value) {
        const auto n = static_cast<long long>(std::size(EnumNames<E>::names));
        const long long v = j.get<long long>();
        if (v < 0 || v >= n) ctx.Fail("unknown value " + j.dump() + " (0 to " + std::to_string(n - 1) + ")");
      }
      out = static_cast<E>(ReadWhole<int>(j, ctx));
      return;
    }
    if constexpr (HasEnumNames<E>::value) {
      if (j.is_string()) {
        const auto& names = EnumNames<E>::names;
        for (std::size_t i = 0; i < std::size(names); ++i) {
          if (j.get<std::string>() == names[i]) {
            out = static_cast<E>(i);
            return;
          }
        }
        ctx.Fail("unknown value " + j.dump());
      }
    }
    ctx.Fail("expected an enumeration value, found " + j.dump());
  }
};

void ReadFloats(const Json& j, float* out, std::size_t count, BuildContext& ctx);

template <>
struct FieldCodec<Vec2> {
  static void Read(const Json& j, Vec2& out, BuildContext& ctx) { ReadFloats(j, &out.x, 2, ctx); }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const Json& j, Vec3& out, BuildContext& ctx) { ReadFloats(j, &out.x, 3, ctx); }
};
template <>
struct FieldCodec<Vec4> {
  static void Read(const Json& j, Vec4& out, BuildContext& ctx) { ReadFloats(j, &out.x, 4, ctx); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static void Read(const Json& j, Quat& out, BuildContext& ctx) {
    Vec3 e;
    ReadFloats(j, &e.x, 3, ctx);
    out = FromEuler(e);
  }
};

// [r, g, b], [r, g, b, a] or "#rrggbb" / "#rrggbbaa".
Color ReadColor(const Json& j, BuildContext& ctx);
template <>
struct FieldCodec<Color> {
  static void Read(const Json& j, Color& out, BuildContext& ctx) { out = ReadColor(j, ctx); }
};

// A material by name from the material library, or inline {"color": ..., "color2": ...}.
template <>
struct FieldCodec<Material> {
  static void Read(const Json& j, Material& out, BuildContext& ctx) { out = ctx.ReadMaterial(j); }
};

// An object by path ("Jumper 2", "Cannon/Barrel"; "/Root/Child" from the
// scene root; "" the file's own root), or null.
template <>
struct FieldCodec<GameObject*> {
  static void Read(const Json& j, GameObject*& out, BuildContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an object path, found " + j.dump());
    ctx.DeferObject(j.get<std::string>(), [&out](GameObject* o, BuildContext&) { out = o; });
  }
};

// A component (or interface) by the path of its object: the first component
// of that object that is a T.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_polymorphic_v<T> && !std::is_same_v<T, GameObject>>> {
  static void Read(const Json& j, T*& out, BuildContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected an object path, found " + j.dump());
    ctx.DeferObject(j.get<std::string>(), [&out](GameObject* o, BuildContext& c) {
      out = o->GetComponent<T>();
      if (!out) c.Fail("object '" + o->Path() + "' has no " + c.TypeName(typeid(T)));
    });
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const Json& j, std::vector<T>& out, BuildContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, found " + j.dump());
    out.clear();
    // Sized once: deferred references keep pointers to the elements.
    out.resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      ctx.PushIndex(i);
      FieldCodec<T>::Read(j[i], out[i], ctx);
      ctx.PopIndex();
    }
  }
};

template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> {
  static void Read(const Json& j, std::array<T, N>& out, BuildContext& ctx) {
    if (!j.is_array() || j.size() != N) ctx.Fail("expected an array of " + std::to_string(N) + ", found " + j.dump());
    for (std::size_t i = 0; i < N; ++i) {
      ctx.PushIndex(i);
      FieldCodec<T>::Read(j[i], out[i], ctx);
      ctx.PopIndex();
    }
  }
};

template <class T>
class TypeBuilder {
 public:
  TypeBuilder(ComponentType& type) : type_(type) {}

  // A field of T or of one of its bases.
  template <class M, class C>
  TypeBuilder& Field(std::string name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>, "the field must belong to the component or its base");
    type_.fields.push_back({std::move(name), [member](Component& c, const Json& j, BuildContext& ctx) {
                              FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx);
                            }});
    return *this;
  }
  // A reference field the component cannot work without: left out or null,
  // it is a data error at load. (A dry run, checking a template on its own,
  // cannot see references into the scene and lets them pass.)
  template <class M, class C>
  TypeBuilder& RequiredField(std::string name, M* C::*member) {
    Field(name, member);
    type_.checks.push_back([member, name](const Component& c, BuildContext& ctx) {
      if (!(static_cast<const T&>(c).*member) && !ctx.DryRun()) ctx.Fail("field '" + name + "' must name what it needs");
    });
    return *this;
  }
  // A size, radius or other length: a number (or vector of numbers) of 0 or more.
  template <class M, class C>
  TypeBuilder& SizeField(std::string name, M C::*member) {
    Field(name, member);
    type_.checks.push_back([member, name](const Component& c, BuildContext& ctx) {
      const M& v = static_cast<const T&>(c).*member;
      bool ok = true;
      if constexpr (std::is_arithmetic_v<M>) {
        ok = v >= 0;
      } else {
        for (int i = 0; i < v.length(); ++i) ok = ok && v[i] >= 0;
      }
      if (!ok) ctx.Fail("field '" + name + "' may not be negative");
    });
    return *this;
  }
  // A rule the data must keep (successor counts, ranges); `check` calls
  // ctx.Fail to refuse the file.
  TypeBuilder& Check(std::function<void(const T&, BuildContext&)> check) {
    type_.checks.push_back([check](const Component& c, BuildContext& ctx) { check(static_cast<const T&>(c), ctx); });
    return *this;
  }
  // A child the component needs, found by its path below the component's own
  // object when the copy is built, before OnCreate. A missing or renamed
  // child, or one without the component, is a data error at load naming the
  // file, the object, the component and the path:
  //   .Child("tip", &TutorialsManager::tip, "Tip")
  //   .Children("lifes", &OnscreenPanel::lifes, {"Player Lifes/Life 0", "Player Lifes/Life 1"})
  // The member is a GameObject* or a component pointer; for Children an
  // array or vector of them, one path each.
  template <class M, class C>
  TypeBuilder& Child(std::string name, M C::*member, std::string path) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the component or its base");
    type_.children.push_back({std::move(name), [member, path](Component& c, const GameObject& self, BuildContext& ctx) {
                                ctx.NeedChild(self, path, static_cast<T&>(c).*member);
                              }});
    return *this;
  }
  template <class M, class C>
  TypeBuilder& Children(std::string name, M C::*member, std::vector<std::string> paths) {
    static_assert(std::is_base_of_v<C, T>, "the member must belong to the component or its base");
    type_.children.push_back({std::move(name), [member, paths](Component& c, const GameObject& self, BuildContext& ctx) {
                                auto& list = static_cast<T&>(c).*member;
                                if constexpr (requires { list.resize(0); }) list.resize(paths.size());
                                if (paths.size() != std::size(list)) ctx.Fail("expects " + std::to_string(std::size(list)) + " children");
                                for (std::size_t i = 0; i < paths.size(); ++i) ctx.NeedChild(self, paths[i], list[i]);
                              }});
    return *this;
  }
  // A field read by hand.
  TypeBuilder& Custom(std::string name, std::function<void(T&, const Json&, BuildContext&)> read) {
    type_.fields.push_back({std::move(name), [read](Component& c, const Json& j, BuildContext& ctx) {
                              read(static_cast<T&>(c), j, ctx);
                            }});
    return *this;
  }

 private:
  ComponentType& type_;
};

}  // namespace engine

namespace engine {

// A template by its path below the asset folder ("templates/dot.json").
template <>
struct FieldCodec<const Template*> {
  static void Read(const Json& j, const Template*& out, BuildContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a template path, found " + j.dump());
    out = ctx.LoadTemplate(j.get<std::string>());
  }
};

// A sound clip by name.
template <>
struct FieldCodec<const AudioClip*> {
  static void Read(const Json& j, const AudioClip*& out, BuildContext& ctx) {
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) ctx.Fail("expected a sound clip name, found " + j.dump());
    out = ctx.Clip(j.get<std::string>());
  }
};

}  // namespace engine
