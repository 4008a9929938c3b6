#pragma once
// A read-only view of one value in a data file that knows where it sits ("stops[2].position"),
// so that every complaint names the file and the entry. Reading a missing or mistyped value
// throws DataError, which the loader catches at the file boundary: nothing escapes it.

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"

namespace content {

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DataNode {
 public:
  DataNode(const nlohmann::json& value, std::string file, std::string path = {})
      : value_(&value), file_(std::move(file)), path_(std::move(path)) {}

  bool Has(std::string_view key) const;
  /// A required field of this object.
  DataNode Field(std::string_view key) const;
  size_t Size() const;
  DataNode At(size_t index) const;

  /// Every number in the data: coordinates, sizes, speeds, tuning values.
  static constexpr double kMaxMagnitude = 1e6;
  /// A finite number of magnitude at most kMaxMagnitude.
  float Number() const;
  /// An integer within [min, max].
  int Integer(int min, int max) const;
  bool Flag() const;
  std::string Text() const;
  engine::Vec3 Vector() const;
  engine::Color Colour() const;

  float NumberOr(std::string_view key, float fallback) const { return Has(key) ? Field(key).Number() : fallback; }
  bool FlagOr(std::string_view key, bool fallback) const { return Has(key) ? Field(key).Flag() : fallback; }

  /// Reads every entry of the list under `key` with `readOne`.
  template <class T>
  std::vector<T> List(std::string_view key, const std::function<T(const DataNode&)>& readOne) const {
    DataNode list = Field(key);
    std::vector<T> out;
    out.reserve(list.Size());
    for (size_t i = 0; i < list.Size(); ++i) out.push_back(readOne(list.At(i)));
    return out;
  }

  /// Throws a DataError naming the file and this entry.
  [[noreturn]] void Fail(std::string_view problem) const;
  const std::string& Path() const { return path_; }

 private:
  void Expect(bool ok, std::string_view what) const;

  const nlohmann::json* value_;
  std::string file_;
  std::string path_;
};

}  // namespace content
