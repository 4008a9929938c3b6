/*
 * Builds the services components reach through their engine, and passes logs, errors, volume
 * changes, addresses and quit requests to the current observer. The observer pointer is never
 * null, since a silent one stands in, so reports go out unchecked.
 */
#include "platform/engine/Services.h"

#include "platform/ads/AdsService.h"
#include "platform/assets/AssetTable.h"
#include "platform/core/MathTypes.h"
#include "platform/physics/Physics.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/FocusNavigator.h"

namespace engine {

Services::Services(SceneTree& tree, const EngineSettings& settings) : random_(settings.seed) {
  if (settings.observer) observer_ = settings.observer;
  IntStore* store = settings.store;
  if (!store) {
    // The fallback store is a member declared before the prefs built on it, so it is destroyed
    // after them.
    ownStore_ = std::make_unique<MemoryStore>();
    store = ownStore_.get();
  }
  prefs_ = std::make_unique<PlayerPrefs>(*store, observer_);
  physics_ = std::make_unique<Physics>();
  assets_ = std::make_unique<AssetTable>();
  ads_ = std::make_unique<AdsService>(observer_);
  focus_ = std::make_unique<FocusNavigator>(tree);
}

// Defined here because the owned services are only forward-declared in the header, and deleting
// them needs their full types.
Services::~Services() = default;

void Services::SetObserver(Observer* observer) { observer_ = observer ? observer : &silentObserver_; }

void Services::SetListenerVolume(float volume) {
  // NaN fails the comparison and becomes 0; kept, it would never equal the stored volume.
  volume = volume >= 0 ? Clamp01(volume) : 0.0f;
  if (volume == listenerVolume_) return;
  listenerVolume_ = volume;
  observer_->OnVolume(volume);
}

void Services::Log(std::string_view text) { observer_->OnLog(text, LogLevel::Info); }
void Services::LogError(std::string_view text) { observer_->OnLog(text, LogLevel::Error); }
void Services::ReportError(std::string_view text) { observer_->OnError(text); }

void Services::OpenUrl(std::string_view address) {
  observer_->OnUrl(address);
  if (urlOpener_) urlOpener_(address);
}

void Services::Quit() {
  quitRequested_ = true;
  observer_->OnQuit();
}

}  // namespace engine
