#pragma once
// SIGTERM, SIGINT, SIGHUP, SIGQUIT and SIGPIPE (the trace piped into a reader that stopped)
// end a run the way quitting does: every mode's frame loop sees the request at its next frame
// and returns, the store is synced on the way out, and the process exits with 128 + the
// signal, as shells expect. Reading a script waits on input the same way.

namespace runner {

/// Installs the handlers; a second signal while the first is being handled ends the process.
void CatchStopSignals();
/// The signal that asked the run to stop, or 0.
int StopSignal();
/// 128 + the signal when one came, else `code`.
int ExitCodeAfterSignals(int code);

}  // namespace runner
