#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace engine {

/// A text label.
class Text : public Component {
 public:
  std::string_view ClassName() const override { return "Text"; }

  const std::string& Value() const { return text_; }
  void SetValue(std::string_view text);
  void Append(std::string_view text) { text_.append(text); }

  float fontSize = 28;  ///< reference pixels
  /// Real seconds a number in the label takes to count up from 0 on screen each time the label
  /// is set; 0 shows it at once. Only the drawing counts: the value is the whole number at once,
  /// so what the game reads and reports never depends on how long a person has looked.
  float countUpSeconds = 0;
  /// Shows the number whole from now on, as a tap on a counting screen asks.
  void FinishCountUp() { setAt_ = kNever; }
  /// The label as it is drawn at real time `now`: while counting, its first whole number scaled
  /// by the share of the count gone ("+630" reads "+315" halfway), the rest as it is.
  std::string_view Drawn(double now, std::string& scratch) const;

 private:
  static constexpr double kNever = -1e30;
  std::string text_;
  double setAt_ = kNever;  ///< real seconds
};

}  // namespace engine
