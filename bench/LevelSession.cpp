#include "LevelSession.h"

#include "content/assembly/SceneRegistration.h"
#include "state/PlayerPrefsHandler.h"

namespace bench {

LevelSession::LevelSession() : LevelSession(content::DefaultDataDir()) {}

LevelSession::LevelSession(const std::filesystem::path& dataDir) {
  engine::EngineSettings settings;
  settings.store = &store_;
  settings.observer = &events_;
  engine_ = std::make_unique<engine::Engine>(settings);
  if (auto error = content::RegisterScenes(*engine_, dataDir)) setupError_ = *error;
}

void LevelSession::ChooseLevel(int mode, int level) {
  using Keys = game::PlayerPrefsHandler;
  store_.Write(Keys::selectedMode, mode);
  store_.Write(Keys::SelectedLevelKey(), level);
  store_.Write(Keys::selectedVehicle, 0);
}

bool LevelSession::BootLevel(int mode, int level) {
  ChooseLevel(mode, level);
  if (!engine_->Tree().LoadSceneNow("GamePlay 1")) return false;
  engine_->Frame(kFrameSeconds);
  return true;
}

}  // namespace bench
