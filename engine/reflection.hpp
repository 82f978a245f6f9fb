#pragma once

// Each component publishes one table of its fields and handlers under their documented
// names. The same table serves the scene loader (binding), the delayed calls (by name), the
// automation console (get, set, call) and the progress record.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace er {

class Component;
class SceneObject;
class Button;
struct Picture;
struct Clip;

enum class FieldKind : std::uint8_t {
  Int,          // std::int32_t
  IntList,      // std::vector<std::int32_t>
  Float,        // float
  Text,         // std::string
  TextList,     // std::vector<std::string>
  Object,       // SceneObject*
  ObjectList,   // std::vector<SceneObject*>
  Picture,      // const Picture*
  PictureList,  // std::vector<const Picture*>
  Clip,         // const Clip*
  Button,       // Button* (the button on a named object)
};

const char* fieldKindName(FieldKind kind);

struct FieldInfo {
  std::string name;
  FieldKind kind;
  void* (*address)(Component&, int);
  int arg = 0;
  bool required = false;  // the scene must bind it (lists: with at least minLength entries)
  int minLength = 0;
};

struct HandlerInfo {
  std::string name;
  void (*invoke)(Component&, int);
  int arg = 0;
};

class ComponentType {
 public:
  std::string name;
  std::vector<FieldInfo> fields;
  std::vector<HandlerInfo> handlers;
  std::unique_ptr<Component> (*create)() = nullptr;

  const FieldInfo* field(std::string_view fieldName) const;
  // Index into `handlers`, or -1.
  int handlerIndex(std::string_view handlerName) const;
  void index();  // builds the name lookups; called once when the table is complete

 private:
  std::unordered_map<std::string, int> fieldIndex_;
  std::unordered_map<std::string, int> handlerIndex_;
};

namespace detail {
template <class M>
struct MemberTraits;
template <class C, class V>
struct MemberTraits<V C::*> {
  using Class = C;
  using Value = V;
};

template <class V>
constexpr FieldKind kindOf();
template <>
constexpr FieldKind kindOf<std::int32_t>() {
  return FieldKind::Int;
}
template <>
constexpr FieldKind kindOf<std::vector<std::int32_t>>() {
  return FieldKind::IntList;
}
template <>
constexpr FieldKind kindOf<float>() {
  return FieldKind::Float;
}
template <>
constexpr FieldKind kindOf<std::string>() {
  return FieldKind::Text;
}
template <>
constexpr FieldKind kindOf<std::vector<std::string>>() {
  return FieldKind::TextList;
}
template <>
constexpr FieldKind kindOf<SceneObject*>() {
  return FieldKind::Object;
}
template <>
constexpr FieldKind kindOf<std::vector<SceneObject*>>() {
  return FieldKind::ObjectList;
}
template <>
constexpr FieldKind kindOf<const Picture*>() {
  return FieldKind::Picture;
}
template <>
constexpr FieldKind kindOf<std::vector<const Picture*>>() {
  return FieldKind::PictureList;
}
template <>
constexpr FieldKind kindOf<const Clip*>() {
  return FieldKind::Clip;
}
template <>
constexpr FieldKind kindOf<Button*>() {
  return FieldKind::Button;
}

template <class A>
struct ArrayTraits;
template <class V, std::size_t N>
struct ArrayTraits<std::array<V, N>> {
  using Value = V;
  static constexpr int size = static_cast<int>(N);
};
}  // namespace detail

struct FieldOptions {
  bool required = false;
  int minLength = 0;
};
inline constexpr FieldOptions kRequired{true, 0};
inline FieldOptions requiredList(int minLength) {
  return {true, minLength};
}

// Builds the published table of component type T.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(std::string name) {
    type_.name = std::move(name);
    type_.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  }

  template <auto M>
  TypeBuilder& field(std::string name, FieldOptions options = {}) {
    using V = typename detail::MemberTraits<decltype(M)>::Value;
    type_.fields.push_back({std::move(name), detail::kindOf<V>(),
                            [](Component& c, int) -> void* { return &(static_cast<T&>(c).*M); }, 0,
                            options.required, options.minLength});
    return *this;
  }

  // A numbered family held in a std::array member: prefix + number + suffix, numbers from
  // `first` upwards ("t" "open" -> t1open ... t25open).
  template <auto M>
  TypeBuilder& family(std::string_view prefix, std::string_view suffix, int first = 1,
                      FieldOptions options = {}) {
    using A = typename detail::MemberTraits<decltype(M)>::Value;
    using V = typename detail::ArrayTraits<A>::Value;
    for (int i = 0; i < detail::ArrayTraits<A>::size; ++i) {
      type_.fields.push_back(
          {std::string(prefix) + std::to_string(first + i) + std::string(suffix),
           detail::kindOf<V>(),
           [](Component& c, int idx) -> void* { return &(static_cast<T&>(c).*M)[idx]; }, i,
           options.required, options.minLength});
    }
    return *this;
  }

  // A numbered family of numbered families held in a std::array of std::arrays: prefix +
  // outer number + middle + inner number + suffix, both from 1 ("Iroiro" "_" "_Sp" ->
  // Iroiro1_1_Sp … Iroiro1_4_Sp, Iroiro2_1_Sp …), outer by outer.
  template <auto M>
  TypeBuilder& grid(std::string_view prefix, std::string_view middle, std::string_view suffix) {
    using Outer = typename detail::MemberTraits<decltype(M)>::Value;
    using Inner = typename detail::ArrayTraits<Outer>::Value;
    using V = typename detail::ArrayTraits<Inner>::Value;
    constexpr int inner = detail::ArrayTraits<Inner>::size;
    for (int i = 0; i < detail::ArrayTraits<Outer>::size; ++i)
      for (int j = 0; j < inner; ++j)
        type_.fields.push_back(
            {std::string(prefix) + std::to_string(i + 1) + std::string(middle) +
                 std::to_string(j + 1) + std::string(suffix),
             detail::kindOf<V>(),
             [](Component& c, int idx) -> void* {
               return &(
                   static_cast<T&>(c).*
                   M)[static_cast<std::size_t>(idx / inner)][static_cast<std::size_t>(idx % inner)];
             },
             i* inner + j});
    return *this;
  }

  template <auto F>
  TypeBuilder& handler(std::string name) {
    type_.handlers.push_back(
        {std::move(name), [](Component& c, int) { (static_cast<T&>(c).*F)(); }, 0});
    return *this;
  }

  // A handler served by one routine that takes a row or item number.
  template <auto F>
  TypeBuilder& handler(std::string name, int arg) {
    type_.handlers.push_back(
        {std::move(name), [](Component& c, int a) { (static_cast<T&>(c).*F)(a); }, arg});
    return *this;
  }

  ComponentType build() {
    type_.index();
    return std::move(type_);
  }

 private:
  ComponentType type_;
};

}  // namespace er
