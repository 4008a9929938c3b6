#pragma once
// Runs a parsed script against the running game. The host advances frames (headless: a fixed
// clock; desktop: its window loop) and may take screenshots. The first failing command ends
// the run with an `error` event naming its line.

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/PointerControls.h"
#include "platform/vehicle/VehicleController.h"
#include "runner/Script.h"
#include "runner/TouchHands.h"
#include "runner/TraceWriter.h"

namespace runner {

class Autopilot;

struct ScriptHost {
  virtual ~ScriptHost() = default;
  /// Runs one frame of the game (and draws it, where there is a screen).
  virtual void AdvanceFrame() = 0;
  /// Real seconds of one frame; `seconds S` runs S / FrameSeconds() frames.
  virtual float FrameSeconds() const = 0;
  /// Writes a PNG of the next frame; false where there is no screen.
  virtual bool Screenshot(const std::string& /*file*/) { return false; }
};

/// The headless host: a fixed frame clock, no screen.
class FixedClockHost : public ScriptHost {
 public:
  FixedClockHost(engine::Engine& engine, int fps) : engine_(engine), frameSeconds_(1.0f / (fps > 0 ? fps : 60)) {}
  void AdvanceFrame() override { engine_.Frame(frameSeconds_); }
  float FrameSeconds() const override { return frameSeconds_; }

 private:
  engine::Engine& engine_;
  float frameSeconds_;
};

/// Whether a trace event is `event` with every condition holding (numbers compare by value).
bool EventMatches(const Json& line, std::string_view event, const std::vector<FieldMatch>& matches);

class ScriptRunner {
 public:
  ScriptRunner(engine::Engine& engine, TraceWriter& trace, ScriptHost& host);
  ~ScriptRunner();

  /// Runs the commands in order; false after the first failure (traced as an error event).
  /// A script with parse errors runs nothing: each error is traced.
  bool Run(const Script& script);
  /// One command; false (and an error event) when it fails.
  bool Execute(const Command& command);
  /// Advances one frame, letting the built-in player act first when it is on.
  void Step();

 private:
  bool Fail(const Command& command, const std::string& message);
  bool RunUntil(const Command& command);
  bool PressButton(const Command& command);
  /// The running vehicle tagged "Player": the bus of this level run.
  engine::VehicleController* ChosenVehicle() const;
  bool SetFuel(const Command& command);
  bool Navigate(const Command& command);
  void MovePointer(const Command& command);
  /// One finger through the pointer controls, as `pointer` commands and the touch player move them.
  void MoveFinger(FingerAction action, int finger, engine::Vec2 at);
  /// `autopilot on` (inputs written in directly) or `autopilot touch` (fingers on the screen).
  /// `hands`: "touch", "human", or empty for the hands that write straight into the inputs.
  void StartAutopilot(const std::string& hands);
  bool CallOperation(const Command& command);
  bool Boot(const Command& command);

  engine::Engine& engine_;
  TraceWriter& trace_;
  ScriptHost& host_;
  std::unique_ptr<Autopilot> autopilot_;
  engine::PointerControls pointers_;
};

}  // namespace runner
