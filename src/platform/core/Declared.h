#pragma once
// A component that declares its operations and dumped fields once, as constant lists in its own
// class, and lets every reader take them from there: the runner's `call`, buttons, path events
// and level data reach the operations through `Call`; the state dump reads the fields through
// `Describe`.
//
//   class Horn : public engine::Declared<Horn> {
//    public:
//     float loudness = 1;
//     void Sound();
//     void Blast(float seconds);
//     ...
//     static constexpr engine::Operation<Horn> kOperations[] = {
//         engine::Bind<&Horn::Sound>("Sound"),
//         engine::Bind<&Horn::Blast>("Blast"),
//     };
//     static constexpr engine::DumpField<Horn> kFields[] = {
//         engine::Field<&Horn::loudness>("loudness"),
//     };
//   };
//
// The lists stand last in the class, after the members they name. Either may be left out: the
// base's answer stands for the missing one. The lists are constant tables of plain function
// pointers, so a call or a dump allocates nothing for the lookup.

#include <span>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Operation.h"

namespace engine {

template <class Self, class Base = Behaviour>
class Declared : public Base {
 public:
  using Base::Base;

  void Describe(FieldWriter& out) const override {
    if constexpr (requires { Self::kFields; }) {
      WriteFields(out, static_cast<const Self&>(*this), std::span<const DumpField<Self>>(Self::kFields));
    } else {
      Base::Describe(out);
    }
  }

  CallResult Call(std::string_view operation, const Args& args) override {
    if constexpr (requires { Self::kOperations; }) {
      return Dispatch(static_cast<Self&>(*this), operation, args, std::span<const Operation<Self>>(Self::kOperations));
    } else {
      return Base::Call(operation, args);
    }
  }
};

}  // namespace engine
