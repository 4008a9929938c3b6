#include "runner/TraceWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "platform/engine/Engine.h"

namespace runner {

double TidyNumber(double value) {
  if (!std::isfinite(value)) return value;
  auto single = static_cast<float>(value);
  if (static_cast<double>(single) != value) return value;
  // The fewest significant digits that read back as the same float. Written with printf, not
  // std::to_chars, so that every target's library gives the same digits (the browser build's
  // has no floating-point to_chars); nine digits always read back.
  char buffer[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(single));
    if (std::strtof(buffer, nullptr) == single) break;
  }
  return std::strtod(buffer, nullptr);
}

namespace {

/// Game time accumulates float frame steps; a microsecond grid keeps the stamp readable.
double StampTime(double seconds) { return std::round(seconds * 1e6) / 1e6; }

std::string_view AdKindName(engine::AdKind kind) {
  switch (kind) {
    case engine::AdKind::Initialise:
      return "initialise";
    case engine::AdKind::Banner:
      return "banner";
    case engine::AdKind::Interstitial:
      return "interstitial";
    case engine::AdKind::RewardedReady:
      return "rewarded_ready";
    case engine::AdKind::RewardedShow:
      return "rewarded_show";
    case engine::AdKind::RewardedDone:
      return "rewarded_done";
  }
  return "unknown";
}

}  // namespace

int TraceWriter::AddListener(Listener listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void TraceWriter::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

bool TraceWriter::Printed(std::string_view event) const {
  return filter_.empty() || std::find(filter_.begin(), filter_.end(), event) != filter_.end();
}

void TraceWriter::Emit(std::string_view event, const Json& fields) {
  Json line = Json::object();
  line["frame"] = clock_ ? clock_->Schedule().FrameCount() : 0;
  line["time"] = clock_ ? StampTime(clock_->Schedule().GameTime()) : 0.0;
  line["event"] = event;
  if (fields.is_object())
    for (const auto& [key, value] : fields.items()) line[key] = value;
  if (out_ && Printed(event)) *out_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
  // A listener may remove itself (an `until` that matched), so walk a copy.
  auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(line);
}

void TraceWriter::Error(std::string_view text) {
  ++errors_;
  Emit("error", Json{{"text", text}});
}

void TraceWriter::OnLog(std::string_view text, engine::LogLevel level) {
  Emit("log", Json{{"text", text}, {"level", level == engine::LogLevel::Error ? "error" : "info"}});
}

void TraceWriter::OnStoreWrite(std::string_view key, int32_t value, bool saved) {
  Json fields{{"key", key}, {"value", value}};
  if (!saved) fields["saved"] = false;
  Emit("store", fields);
}

void TraceWriter::OnTimeScale(float value) { Emit("time_scale", Json{{"value", TidyNumber(value)}}); }

void TraceWriter::OnVolume(float value) { Emit("volume", Json{{"value", TidyNumber(value)}}); }

void TraceWriter::OnSound(std::string_view source, engine::SoundAction action, std::string_view clip) {
  Emit("sound",
       Json{{"source", source}, {"action", action == engine::SoundAction::Play ? "play" : "stop"}, {"clip", clip}});
}

void TraceWriter::OnActive(const engine::Object& object, bool active) {
  Emit("active", Json{{"path", object.Path()}, {"value", active}});
}

void TraceWriter::OnScene(std::string_view name) { Emit("scene", Json{{"name", name}}); }

void TraceWriter::OnAd(const engine::AdEvent& ad) {
  Json fields{{"kind", AdKindName(ad.kind)}};
  if (!ad.network.empty()) fields["network"] = ad.network;
  if (ad.kind == engine::AdKind::RewardedDone) fields["completed"] = ad.completed;
  if (ad.kind == engine::AdKind::Interstitial) fields["shown"] = ad.shown;
  Emit("ad", fields);
}

void TraceWriter::OnUrl(std::string_view address) { Emit("url", Json{{"address", address}}); }

void TraceWriter::OnQuit() { Emit("quit"); }

void TraceWriter::OnError(std::string_view text) { Error(text); }

}  // namespace runner
