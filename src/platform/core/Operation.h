#pragma once
// Named operations: the way buttons, path events, scripts and level data reach a
// component's public operations by the names the game declares.
//
// A component lists its operations once, one line each; the member function's parameter
// types give the signature the authored arguments must parse as (int, float, bool, text):
//
//   static constexpr engine::Operation<Horn> kOperations[] = {
//       engine::Bind<&Horn::Sound>("Sound"),      // void Sound();
//       engine::Bind<&Horn::Blast>("Blast"),      // void Blast(float seconds); signature "f"
//   };
//
// `Declared` (platform/core/Declared.h) answers `Call` from that list.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;

/// Arguments of one call, as authored text. Signature letters: i int, f float, b bool, s text.
class Args {
 public:
  Args() = default;
  explicit Args(std::vector<std::string> values) : values_(std::move(values)) {}
  size_t Count() const { return values_.size(); }
  const std::vector<std::string>& Values() const { return values_; }
  int Int(size_t i) const;
  float Float(size_t i) const;
  bool Bool(size_t i) const;
  std::string_view Text(size_t i) const { return i < values_.size() ? values_[i] : std::string_view{}; }
  /// True when the values parse as the signature asks.
  bool Match(std::string_view signature) const;

 private:
  std::vector<std::string> values_;
};

std::optional<int> ParseInt(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);

enum class CallResult { Done, UnknownOperation, BadArguments };

template <class T>
struct Operation {
  std::string_view name;
  std::string_view signature;
  void (*call)(T&, const Args&);
};

template <class T>
CallResult Dispatch(T& self, std::string_view name, const Args& args, std::span<const Operation<T>> table) {
  for (const Operation<T>& op : table) {
    if (op.name != name) continue;
    if (!args.Match(op.signature)) return CallResult::BadArguments;
    op.call(self, args);
    return CallResult::Done;
  }
  return CallResult::UnknownOperation;
}

template <class T, size_t N>
CallResult Dispatch(T& self, std::string_view name, const Args& args, const std::array<Operation<T>, N>& table) {
  return Dispatch(self, name, args, std::span<const Operation<T>>(table));
}

// ---- Binding a member function ---------------------------------------------------------------

namespace bind_detail {

template <class M>
struct MemberFunction;
template <class R, class C, class... P>
struct MemberFunction<R (C::*)(P...)> {
  using Class = C;
  static constexpr size_t kArity = sizeof...(P);
  template <size_t I>
  using Parameter = std::remove_cvref_t<std::tuple_element_t<I, std::tuple<P...>>>;
};
template <class R, class C, class... P>
struct MemberFunction<R (C::*)(P...) noexcept> : MemberFunction<R (C::*)(P...)> {};
template <class R, class C, class... P>
struct MemberFunction<R (C::*)(P...) const> : MemberFunction<R (C::*)(P...)> {};

template <class P>
constexpr char Letter() {
  if constexpr (std::is_same_v<P, bool>) {
    return 'b';
  } else if constexpr (std::is_same_v<P, int>) {
    return 'i';
  } else if constexpr (std::is_same_v<P, float>) {
    return 'f';
  } else if constexpr (std::is_same_v<P, std::string> || std::is_same_v<P, std::string_view>) {
    return 's';
  } else {
    static_assert(sizeof(P) == 0, "an operation takes int, float, bool or text arguments");
  }
}

template <auto Op, class Indices = std::make_index_sequence<MemberFunction<decltype(Op)>::kArity>>
struct Signature;
template <auto Op, size_t... I>
struct Signature<Op, std::index_sequence<I...>> {
  using Function = MemberFunction<decltype(Op)>;
  static constexpr char kLetters[] = {Letter<typename Function::template Parameter<I>>()..., '\0'};
  static constexpr std::string_view kText{kLetters, sizeof...(I)};
};

template <class P>
P Argument(const Args& args, size_t i) {
  if constexpr (std::is_same_v<P, bool>) {
    return args.Bool(i);
  } else if constexpr (std::is_same_v<P, int>) {
    return args.Int(i);
  } else if constexpr (std::is_same_v<P, float>) {
    return args.Float(i);
  } else {
    return P(args.Text(i));
  }
}

template <auto Op, class T, size_t... I>
void Invoke(T& self, const Args& args, std::index_sequence<I...>) {
  using Function = MemberFunction<decltype(Op)>;
  (self.*Op)(Argument<typename Function::template Parameter<I>>(args, I)...);
}

/// Runs once `Dispatch` has matched the arguments against the signature, so every argument parses.
template <auto Op, class T>
void Call(T& self, const Args& args) {
  Invoke<Op>(self, args, std::make_index_sequence<MemberFunction<decltype(Op)>::kArity>{});
}

}  // namespace bind_detail

/// One operation of `T` under `name`: the member function `Op` with the signature its parameter
/// types give. `T` is the component listing it, which may inherit `Op`.
template <auto Op, class T = typename bind_detail::MemberFunction<decltype(Op)>::Class>
constexpr Operation<T> Bind(std::string_view name) {
  return {name, bind_detail::Signature<Op>::kText, &bind_detail::Call<Op, T>};
}

}  // namespace engine
