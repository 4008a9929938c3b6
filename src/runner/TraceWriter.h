#pragma once
// The trace: every outside-facing event of the game as one JSON object per line, stamped with
// the frame and the game time. Numbers are printed in their shortest round-trip form so the
// same run gives the same bytes.

#include <array>
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Observer.h"

namespace engine {
class Engine;
}

namespace runner {

using Json = nlohmann::ordered_json;

/// Every kind of event the trace prints, as `--trace-filter` names them.
inline constexpr std::array<std::string_view, 14> kTraceEvents = {
    "log", "store", "time_scale", "volume", "sound",     "active", "scene",
    "ad",  "url",   "quit",       "error",  "autopilot", "state",  "ghost"};

/// The shortest decimal that reads back as the same float, when `value` is one (0.0001f
/// prints as 0.0001, not 9.999999747378752e-05); other doubles are kept as they are.
double TidyNumber(double value);

class TraceWriter : public engine::Observer {
 public:
  using Listener = std::function<void(const Json& event)>;

  explicit TraceWriter(std::ostream* out = nullptr) : out_(out) {}

  /// The clock that stamps each event (frame, game time); unset: zeros.
  void SetClock(const engine::Engine* engine) { clock_ = engine; }
  void SetOutput(std::ostream* out) { out_ = out; }
  /// Only these events are printed (empty: all). Listeners still hear every event.
  void SetFilter(std::vector<std::string> events) { filter_ = std::move(events); }
  /// Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);

  /// Stamps and publishes one event; `fields` go after frame, time and event.
  void Emit(std::string_view event, const Json& fields = Json::object());
  /// An `error` event (also from the runner itself: script faults).
  void Error(std::string_view text);
  int ErrorCount() const { return errors_; }

  void OnLog(std::string_view text, engine::LogLevel level) override;
  /// Only a write not yet on the disk carries `saved` (false).
  void OnStoreWrite(std::string_view key, int32_t value, bool saved = true) override;
  void OnTimeScale(float value) override;
  void OnVolume(float value) override;
  void OnSound(std::string_view source, engine::SoundAction action, std::string_view clip) override;
  void OnActive(const engine::Object& object, bool active) override;
  void OnScene(std::string_view name) override;
  void OnAd(const engine::AdEvent& ad) override;
  void OnUrl(std::string_view address) override;
  void OnQuit() override;
  void OnError(std::string_view text) override;

 private:
  bool Printed(std::string_view event) const;

  std::ostream* out_;
  const engine::Engine* clock_ = nullptr;
  std::vector<std::string> filter_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListener_ = 1;
  int errors_ = 0;
};

}  // namespace runner
