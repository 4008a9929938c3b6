#pragma once
// A component's dump as one table of its fields: each name is stated once, next to the member
// it shows, and the value's type picks how it appears (see FieldWriter). A field that needs
// more than its value (a button's looks, a derived figure) names its own writer in the table.
//
//   void Bus::Describe(engine::FieldWriter& out) const {
//     static constexpr engine::DumpField<Bus> kFields[] = {
//         {"speed", engine::Member<&Bus::speed>},
//         {"doors", engine::Member<&Bus::doors>},
//     };
//     engine::WriteFields(out, *this, kFields);
//   }

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/FieldWriter.h"
#include "platform/core/Handle.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace engine {

template <class T>
struct DumpField {
  std::string_view name;
  void (*write)(FieldWriter& out, std::string_view name, const T& component);
};

template <class T, size_t N>
void WriteFields(FieldWriter& out, const T& component, const DumpField<T> (&fields)[N]) {
  for (const DumpField<T>& field : fields) field.write(out, field.name, component);
}

// ---- How a value appears ---------------------------------------------------------------------

template <class V>
void DumpValue(FieldWriter& out, std::string_view name, const V& value);

namespace dump_detail {

template <class V>
concept WriterKnows = requires(FieldWriter& out, const V& value) {
  out.Field(std::string_view{}, value);
};

/// An asset referred to by pointer (a clip, a material): its name, or "" when unset.
template <class V>
concept NamedAsset = std::is_pointer_v<V> && requires(V value) {
  std::string_view(value->name);
};

template <class V>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};

template <class V>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {};

}  // namespace dump_detail

template <class V>
void DumpValue(FieldWriter& out, std::string_view name, const V& value) {
  // Pointers first: the writer would otherwise take one as a flag.
  if constexpr (dump_detail::NamedAsset<V>) {
    out.String(name, value ? std::string_view(value->name) : std::string_view{});
  } else if constexpr (std::is_enum_v<V>) {
    out.Number(name, static_cast<int>(value));
  } else if constexpr (std::is_same_v<V, Color>) {
    out.BeginList(name);
    for (float channel : {value.r, value.g, value.b, value.a}) out.Number("", channel);
    out.EndList();
  } else if constexpr (dump_detail::WriterKnows<V>) {
    out.Field(name, value);
  } else if constexpr (dump_detail::IsHandle<V>::value) {
    // Any other component: whether its object runs.
    const auto* target = value.Get();
    out.ObjectRef(name, target ? &target->GetObject() : nullptr);
  } else if constexpr (dump_detail::IsVector<V>::value) {
    out.BeginList(name);
    for (const auto& element : value) DumpValue(out, "", element);
    out.EndList();
  } else {
    static_assert(sizeof(V) == 0, "no dump form for this field's type");
  }
}

// ---- Table entries ---------------------------------------------------------------------------

template <class M>
struct MemberPointer;
template <class C, class V>
struct MemberPointer<V C::*> {
  using Class = C;
  using Value = V;
};
template <auto M>
using ClassOf = typename MemberPointer<decltype(M)>::Class;

/// The member's value in its type's form.
template <auto M>
void Member(FieldWriter& out, std::string_view name, const ClassOf<M>& component) {
  DumpValue(out, name, component.*M);
}

/// An object (or a list of them) shown with the looks of the button it carries.
template <auto M>
void ButtonMember(FieldWriter& out, std::string_view name, const ClassOf<M>& component) {
  const auto& value = component.*M;
  if constexpr (dump_detail::IsVector<std::remove_cvref_t<decltype(value)>>::value) {
    out.BeginList(name);
    for (const auto& button : value) out.ButtonRef({}, button.Get());
    out.EndList();
  } else {
    out.ButtonRef(name, value.Get());
  }
}

}  // namespace engine
