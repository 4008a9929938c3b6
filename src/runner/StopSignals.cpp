#include "runner/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace runner {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
  if (stopSignal != 0) {
    // Asked twice: the player means it. The default action ends the process at once.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  stopSignal = signal;
}

}  // namespace

void CatchStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT}) sigaction(signal, &action, nullptr);
}

int StopSignal() { return stopSignal; }

int ExitCodeAfterSignals(int code) { return stopSignal != 0 ? 128 + stopSignal : code; }

}  // namespace runner
