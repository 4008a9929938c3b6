#include "LevelSession.h"

#include "content/SceneRegistration.h"
#include "state/PlayerPrefsHandler.h"

namespace bench {

LevelSession::LevelSession() {
  engine::EngineSettings settings;
  settings.store = &store_;
  settings.observer = &events_;
  engine_ = std::make_unique<engine::Engine>(settings);
  if (auto error = content::RegisterScenes(*engine_, content::DefaultDataDir())) setupError_ = *error;
}

bool LevelSession::BootLevel(int mode, int level) {
  using Keys = game::PlayerPrefsHandler;
  store_.Write(Keys::selectedMode, mode);
  store_.Write(Keys::SelectedLevelKey(), level);
  store_.Write(Keys::selectedVehicle, 0);
  if (!engine_->LoadSceneNow("GamePlay 1")) return false;
  engine_->Frame(kFrameSeconds);
  return true;
}

}  // namespace bench
