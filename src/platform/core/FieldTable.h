#pragma once
// A component's dump as one list of its fields: each name is stated once, next to the member
// or getter it shows, and the value's type picks how it appears (see FieldWriter). A field that
// needs more than its value (a button's looks, a derived figure) names a getter or a writer of
// its own.
//
//   static constexpr engine::DumpField<Bus> kFields[] = {
//       engine::Field<&Bus::speed>("speed"),          // a member: its value
//       engine::Field<&Bus::SpeedKmh>("kmh"),         // float SpeedKmh() const: what it returns
//       engine::Field<&Bus::WriteSeats>("seats"),     // void WriteSeats(FieldWriter&, std::string_view) const
//       engine::ButtonField<&Bus::doorBtn>("doorBtn"),
//   };
//
// `Declared` (platform/core/Declared.h) answers `Describe` from that list.

#include <cstddef>
#include <span>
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

template <class T>
void WriteFields(FieldWriter& out, const T& component, std::span<const DumpField<T>> fields) {
  for (const DumpField<T>& field : fields) field.write(out, field.name, component);
}

template <class T, size_t N>
void WriteFields(FieldWriter& out, const T& component, const DumpField<T> (&fields)[N]) {
  WriteFields(out, component, std::span<const DumpField<T>>(fields));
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
  // Pointers first: the writer would otherwise take one as a flag. A pointer to a type not
  // defined where the list is read would silently pass for a flag there, so it may not compile.
  static_assert(!std::is_pointer_v<V> || sizeof(std::remove_pointer_t<V>) > 0);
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
// A getter is read for what it returns; a writer of the field's own form writes it.
template <class C, class V>
struct MemberPointer<V (C::*)() const> {
  using Class = C;
  using Value = std::remove_cvref_t<V>;
};
template <class C>
struct MemberPointer<void (C::*)(FieldWriter&, std::string_view) const> {
  using Class = C;
};
template <auto M>
using ClassOf = typename MemberPointer<decltype(M)>::Class;

/// The member's value in its type's form.
template <auto M>
void Member(FieldWriter& out, std::string_view name, const ClassOf<M>& component) {
  if constexpr (std::is_member_object_pointer_v<decltype(M)>) {
    DumpValue(out, name, component.*M);
  } else if constexpr (std::is_invocable_v<decltype(M), const ClassOf<M>&, FieldWriter&, std::string_view>) {
    (component.*M)(out, name);
  } else {
    DumpValue(out, name, (component.*M)());
  }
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

// ---- List entries ----------------------------------------------------------------------------

namespace dump_detail {

template <auto M, class T>
void WriteMember(FieldWriter& out, std::string_view name, const T& component) {
  Member<M>(out, name, component);
}

template <auto M, class T>
void WriteButtonMember(FieldWriter& out, std::string_view name, const T& component) {
  ButtonMember<M>(out, name, component);
}

}  // namespace dump_detail

/// The field `name` of `T`: a member's value, a getter's result, or what a writer member writes.
/// `T` is the component listing it, which may inherit `M`.
template <auto M, class T = ClassOf<M>>
constexpr DumpField<T> Field(std::string_view name) {
  return {name, &dump_detail::WriteMember<M, T>};
}

/// The field `name` of `T`: an object (or a list of them) with the looks of the button it carries.
template <auto M, class T = ClassOf<M>>
constexpr DumpField<T> ButtonField(std::string_view name) {
  return {name, &dump_detail::WriteButtonMember<M, T>};
}

}  // namespace engine
