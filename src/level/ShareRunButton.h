#pragma once
// The completed screen's "Share run" button: hands the run just played to the front end's
// sharing (a file on the desktop, a link in the browser) and says on the line under the buttons
// what became of it. The answer may come a moment later; one meant for an earlier screen is
// dropped.

#include <cstdint>
#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class ShareRunButton : public engine::Declared<ShareRunButton> {
 public:
  static constexpr std::string_view kSharing = "Sharing...";
  static constexpr std::string_view kNothingToShare = "This run isn't kept, so it can't be shared";

  /// What became of the share.
  engine::Handle<engine::Text> shareRunTxt;

  void ShareRun();

  std::string_view ClassName() const override { return "ShareRunButton"; }
  bool IsGameComponent() const override { return true; }
  /// A new end screen starts with an empty line.
  void OnEnable() override;

 private:
  uint32_t asked_ = 0;  ///< the share whose answer the line waits for

 public:
  static constexpr engine::Operation<ShareRunButton> kOperations[] = {
      engine::Bind<&ShareRunButton::ShareRun>("ShareRun"),
  };
  static constexpr engine::DumpField<ShareRunButton> kFields[] = {
      engine::Field<&ShareRunButton::shareRunTxt>("shareRunTxt"),
  };
};

}  // namespace game
