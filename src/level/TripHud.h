#pragma once
// The trip read-outs over the driving view: the speedometer ("42 km/h"), the stop being driven
// to ("Stop 1/2") and the passengers seated so far ("2/3 aboard"); and the button that goes
// through the driving camera's views.

#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class TripHud : public engine::Behaviour {
 public:
  engine::Handle<engine::Text> speedText;
  engine::Handle<engine::Text> stopText;
  engine::Handle<engine::Text> aboardText;

  /// The driving camera's next view (chase, far chase, cockpit).
  void NextCameraView();

  std::string_view ClassName() const override { return "TripHud"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override;

  void Start() override;
  void Update() override;

 private:
  void Refresh();

  int shownSpeed_ = -1;
  int shownStop_ = -1, shownStops_ = -1;
  int shownAboard_ = -1, shownPassengers_ = -1;
};

}  // namespace game
