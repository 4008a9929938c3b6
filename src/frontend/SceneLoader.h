#pragma once
// The loading screen: the background of the stored mode, one second's wait, then the
// gameplay scene loads in the background with its activation held until the player taps.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Scenes.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"

namespace game {

class SceneLoader : public engine::Declared<SceneLoader> {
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

  void OnEnable() override;

 private:
  engine::Task LoadSequence();
  void ShowModeBackground(engine::Handle<engine::Image> background, engine::Handle<engine::Transform> tapPos);
  /// The running load's progress (0..1), or -1 while none runs.
  double LoadProgress() const;

 public:
  static constexpr engine::Operation<SceneLoader> kOperations[] = {
      engine::Bind<&SceneLoader::LoadScene>("LoadScene"),
      engine::Bind<&SceneLoader::TabToContinue>("TabToContinue"),
  };
  static constexpr engine::DumpField<SceneLoader> kFields[] = {
      engine::Field<&SceneLoader::LoadProgress>("asyncOperation"),
      engine::Field<&SceneLoader::fillImageBar>("fillImageBar"),
      engine::ButtonField<&SceneLoader::tapToContinueBtn>("tapToContinueBtn"),
      engine::Field<&SceneLoader::offroadBG>("offroadBG"),
      engine::Field<&SceneLoader::cityBG>("cityBG"),
      engine::Field<&SceneLoader::offroadTapPos>("offroadTapPos"),
      engine::Field<&SceneLoader::cityTapPos>("cityTapPos"),
      engine::Field<&SceneLoader::sceneName>("sceneName"),
  };
};

}  // namespace game
