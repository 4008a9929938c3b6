#pragma once
// What every component reaches through its engine besides the tree and the clock: the progress
// store, physics, shared assets, adverts, input and focus, random draws, the component slots
// and icons, and the outside world (log, addresses, quit, listener volume), every report of
// which goes to the one observer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "platform/core/FrameTap.h"
#include "platform/core/Input.h"
#include "platform/core/InstanceSlots.h"
#include "platform/core/Observer.h"
#include "platform/core/Random.h"
#include "platform/ui/IconCatalogue.h"

namespace engine {

class AdsService;
class AssetTable;
class SceneTree;
class FileSharing;
class FocusNavigator;
class IntStore;
class Material;
class Physics;
class PlayerPrefs;

struct EngineSettings {
  uint64_t seed = 1;
  /// Where progress lives; the engine uses an in-memory store when none is given.
  IntStore* store = nullptr;
  Observer* observer = nullptr;
};

class Services {
 public:
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  PlayerPrefs& Prefs() { return *prefs_; }
  Physics& GetPhysics() { return *physics_; }
  /// The engine's shared materials and clips by name.
  AssetTable& Assets() { return *assets_; }
  AdsService& Ads() { return *ads_; }
  Input& GetInput() { return input_; }
  const Input& GetInput() const { return input_; }
  /// Moving through the running screen's buttons without a pointer.
  FocusNavigator& Focus() { return *focus_; }
  Random& GetRandom() { return random_; }
  /// The components the game reaches by class, one slot per class, this engine's own.
  InstanceSlots& Instances() { return instances_; }
  /// The look each sprite name stands for, as the content names them.
  IconCatalogue& Icons() { return icons_; }
  const IconCatalogue& Icons() const { return icons_; }
  const Material* Skybox() const { return skybox_; }
  void SetSkybox(const Material* material) { skybox_ = material; }

  Observer& GetObserver() { return *observer_; }
  /// nullptr: the silent observer.
  void SetObserver(Observer* observer);
  /// The listener on frames, presses and scene changes (nullptr: none). Not owned.
  void SetFrameTap(FrameTap* tap) { tap_ = tap; }
  FrameTap* Tap() const { return tap_; }

  // The outside world.
  void Log(std::string_view text);
  void LogError(std::string_view text);
  /// Reports a fault of the game's content or of a caller; never fatal.
  void ReportError(std::string_view text);
  void OpenUrl(std::string_view address);
  void SetUrlOpener(std::function<void(std::string_view)> opener) { urlOpener_ = std::move(opener); }
  /// How this front end shares a file the player asks to share; nullptr where it cannot.
  FileSharing* Sharing() const { return sharing_; }
  void SetSharing(FileSharing* sharing) { sharing_ = sharing; }
  void Quit();
  bool QuitRequested() const { return quitRequested_; }
  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);

 protected:
  /// `engine` is handed to the services that walk its screens; it is not used before it is built.
  /// `tree` is the engine's, not yet built: the focus only keeps it for later frames.
  Services(SceneTree& tree, const EngineSettings& settings);
  ~Services();
  /// The observer pointer itself, for the parts that report to whichever observer is set.
  Observer* const& ObserverSlot() const { return observer_; }

 private:
  Observer silentObserver_;
  Observer* observer_ = &silentObserver_;
  std::unique_ptr<IntStore> ownStore_;
  std::unique_ptr<PlayerPrefs> prefs_;
  std::unique_ptr<Physics> physics_;
  std::unique_ptr<AssetTable> assets_;
  std::unique_ptr<AdsService> ads_;
  std::unique_ptr<FocusNavigator> focus_;
  Random random_;
  Input input_;
  InstanceSlots instances_;
  IconCatalogue icons_;
  FrameTap* tap_ = nullptr;
  std::function<void(std::string_view)> urlOpener_;
  FileSharing* sharing_ = nullptr;
  bool quitRequested_ = false;
  float listenerVolume_ = 1;
  const Material* skybox_ = nullptr;
};

}  // namespace engine
