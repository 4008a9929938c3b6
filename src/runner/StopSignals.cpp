#include "runner/StopSignals.h"

#include <csignal>
#include <initializer_list>

namespace runner {

namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
  if (stopSignal != 0) {
    // Every write to a closed output pipe raises SIGPIPE again: no one asked twice.
    if (signal == SIGPIPE) return;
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
  // A hang-up, a quit and a closed output pipe end the run as a stop request does: at the next
  // frame, the save closed and synced. No SA_RESTART: a read waiting on input returns, so a
  // stop is honoured there too.
  for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(signal, &action, nullptr);
}

int StopSignal() { return stopSignal; }

int ExitCodeAfterSignals(int code) { return stopSignal != 0 ? 128 + stopSignal : code; }

}  // namespace runner
