#pragma once
// The loading screen: the background of the stored mode, one second's wait, then the
// gameplay scene loads in the background with its activation held until the player taps.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace game {

class SceneLoader : public engine::Behaviour {
 public:
  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  engine::Handle<engine::Image> fillImageBar;
  engine::Handle<engine::Object> tapToContinueBtn;
  engine::Handle<engine::Image> offroadBG;
  engine::Handle<engine::Image> cityBG;
  engine::Handle<engine::Transform> offroadTapPos;
  engine::Handle<engine::Transform> cityTapPos;
  std::string sceneName;

  static constexpr float kWaitBeforeLoadSeconds = 1.0f;
  /// A held load reports exactly this progress.
  static constexpr float kReadyProgress = 0.9f;

  /// Stores the name and starts the load sequence; the loader's object must be running.
  void LoadScene(std::string name);
  void TabToContinue();

  std::string_view ClassName() const override { return "SceneLoader"; }
  bool IsGameComponent() const override { return true; }
  void Describe(engine::FieldWriter& out) const override;
  engine::CallResult Call(std::string_view operation, const engine::Args& args) override;

  void OnEnable() override;

 private:
  engine::Task LoadSequence();
  void ShowModeBackground(engine::Handle<engine::Image> background, engine::Handle<engine::Transform> tapPos);
};

}  // namespace game
