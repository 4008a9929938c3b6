/*
 * Walks a parsed JSON value one step at a time and turns its leaves into checked C++ values. Field
 * and At return child nodes that point into the same JSON tree and carry a longer path, so the
 * tree must outlive the nodes made from it. The typed readers test the JSON type first and convert
 * after; a failed test goes through Expect to Fail, which throws DataError.
 */
#include "content/data/DataNode.h"

#include <cmath>
#include <limits>

namespace content {

// The root has an empty path, so its message is just "file: problem"; deeper down it reads like
// "file: stops[2].position: missing ...".
void DataNode::Fail(std::string_view problem) const {
  std::string text = file_ + ": ";
  if (!path_.empty()) text += path_ + ": ";
  text += problem;
  throw DataError(text);
}

void DataNode::Expect(bool ok, std::string_view what) const {
  if (!ok) Fail(std::string("expected ") + std::string(what));
}

// False for a value that is no object, so NumberOr and FlagOr then give their fallback. A key
// holding null does count as present, and its typed reader throws.
bool DataNode::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

DataNode DataNode::Field(std::string_view key) const {
  Expect(value_->is_object(), "an object");
  auto found = value_->find(key);
  if (found == value_->end()) Fail("missing \"" + std::string(key) + "\"");
  return DataNode(*found, file_, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

size_t DataNode::Size() const {
  Expect(value_->is_array(), "a list");
  return value_->size();
}

DataNode DataNode::At(size_t index) const {
  // The bounds test must come before the const operator[], which does not check the index itself.
  Expect(value_->is_array() && index < value_->size(), "a list entry");
  return DataNode((*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

float DataNode::Number() const {
  Expect(value_->is_number(), "a number");
  double value = value_->get<double>();
  // Tested as a double, because narrowing a value beyond float's range is undefined.
  Expect(std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max(), "a finite number");
  // Positions, sizes and speeds this far out are typing errors, and past float precision
  // for anything the physics does with them.
  Expect(std::fabs(value) <= kMaxMagnitude, "a number of magnitude at most 1000000");
  return static_cast<float>(value);
}

int DataNode::Integer(int min, int max) const {
  // The parser stores 3.0 as a floating-point number, so it is refused here even though its value
  // is whole.
  Expect(value_->is_number_integer(), "a whole number");
  // Read wide so that a huge value is reported, not wrapped.
  long long value = value_->is_number_unsigned() && value_->get<unsigned long long>() > 1'000'000'000ull
                        ? std::numeric_limits<long long>::max()
                        : value_->get<long long>();
  if (value < min || value > max)
    Fail("expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return static_cast<int>(value);
}

bool DataNode::Flag() const {
  Expect(value_->is_boolean(), "true or false");
  return value_->get<bool>();
}

std::string DataNode::Text() const {
  Expect(value_->is_string(), "a text");
  return value_->get<std::string>();
}

engine::Vec3 DataNode::Vector() const {
  Expect(value_->is_array() && value_->size() == 3, "a list of 3 numbers");
  return {At(0).Number(), At(1).Number(), At(2).Number()};
}

engine::Color DataNode::Colour() const {
  Expect(value_->is_array() && (value_->size() == 3 || value_->size() == 4), "a colour of 3 or 4 numbers from 0 to 1");
  // Alpha stays 1 when the list has only three numbers.
  float channel[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < value_->size(); ++i) {
    channel[i] = At(i).Number();
    if (channel[i] < 0 || channel[i] > 1) At(i).Fail("expected a colour channel from 0 to 1");
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace content
