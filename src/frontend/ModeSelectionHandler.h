/*
 * Splits the choice of a mode into two steps: SelectedMode stores the number and reveals the play
 * button, then PlayBtn swaps the main menu's mode panel for its level panel. PlayBtn passes no
 * mode along, so whatever follows has to read the stored one.
 */
#pragma once
// The mode screen: city (0) or off-road (1), stored at once and marked with an outline.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace game {

class ModeSelectionHandler : public engine::Declared<ModeSelectionHandler> {
 public:
  // SelectedMode switches this on for any number, even one that moves neither outline.
  engine::Handle<engine::Object> playBtn;
  engine::Handle<engine::Image> cityOutline;
  engine::Handle<engine::Image> offroadOutline;

  void SelectedMode(int modeNo);
  void PlayBtn();

  std::string_view ClassName() const override { return "ModeSelectionHandler"; }
  bool IsGameComponent() const override { return true; }

  static constexpr engine::Operation<ModeSelectionHandler> kOperations[] = {
      engine::Bind<&ModeSelectionHandler::SelectedMode>("SelectedMode"),
      engine::Bind<&ModeSelectionHandler::PlayBtn>("PlayBtn"),
  };
  static constexpr engine::DumpField<ModeSelectionHandler> kFields[] = {
      engine::Field<&ModeSelectionHandler::playBtn>("playBtn"),
      engine::Field<&ModeSelectionHandler::cityOutline>("cityOutline"),
      engine::Field<&ModeSelectionHandler::offroadOutline>("offroadOutline"),
  };
};

}  // namespace game
