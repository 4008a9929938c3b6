#pragma once
// Named operations: the way buttons, path events, scripts and level data reach a
// component's public operations by the names the game declares.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

template <class T, size_t N>
CallResult Dispatch(T& self, std::string_view name, const Args& args, const std::array<Operation<T>, N>& table) {
  for (const Operation<T>& op : table) {
    if (op.name != name) continue;
    if (!args.Match(op.signature)) return CallResult::BadArguments;
    op.call(self, args);
    return CallResult::Done;
  }
  return CallResult::UnknownOperation;
}

}  // namespace engine
