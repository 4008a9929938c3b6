#pragma once
// The settings panel: music, sound and the ghost of the best run on/off (stored) and the
// steering scheme (handed to the vehicle controller, not stored). The ghost switch takes effect
// as the next level starts: a ghost already driving beside the player keeps driving.

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace game {

class SettingPanel : public engine::Declared<SettingPanel> {
 public:
  /// Shown exactly while music is on (its object is switched).
  engine::Handle<engine::Image> musicOff;
  /// Shown exactly while sound is on (its object is switched).
  engine::Handle<engine::Image> soundOff;
  /// Holds the menu music; active exactly while music is on.
  engine::Handle<engine::Object> musicContainerMM;
  /// Shown exactly while the ghost of the best run drives beside the player (its object is switched).
  engine::Handle<engine::Image> ghostOn;

  void SoundOffBtn();
  void SoundOnBtn();
  void MusicOnBtn();
  void MusicOffBtn();
  void GhostOnBtn();
  void GhostOffBtn();
  void SetMobileController(int index);

  std::string_view ClassName() const override { return "SettingPanel"; }
  bool IsGameComponent() const override { return true; }

  void OnEnable() override;

 private:
  void ShowMusic(bool on);

 public:
  static constexpr engine::Operation<SettingPanel> kOperations[] = {
      engine::Bind<&SettingPanel::SoundOffBtn>("SoundOffBtn"),
      engine::Bind<&SettingPanel::SoundOnBtn>("SoundOnBtn"),
      engine::Bind<&SettingPanel::MusicOnBtn>("MusicOnBtn"),
      engine::Bind<&SettingPanel::MusicOffBtn>("MusicOffBtn"),
      engine::Bind<&SettingPanel::GhostOnBtn>("GhostOnBtn"),
      engine::Bind<&SettingPanel::GhostOffBtn>("GhostOffBtn"),
      engine::Bind<&SettingPanel::SetMobileController>("SetMobileController"),
  };
  static constexpr engine::DumpField<SettingPanel> kFields[] = {
      engine::Field<&SettingPanel::musicOff>("musicOff"),
      engine::Field<&SettingPanel::soundOff>("soundOff"),
      engine::Field<&SettingPanel::musicContainerMM>("musicContainerMM"),
      engine::Field<&SettingPanel::ghostOn>("ghostOn"),
  };
};

}  // namespace game
