// The browser game's entry: index.html?script=<URL-encoded script> runs a script of the
// headless runner's language in the page and writes its trace; without it the page is the game.
// With `&hold` as well the page plays no frames of its own after the script: its checks step it.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "web/LocalStorage.h"
#include "web/WebGame.h"

namespace {

// clang-format off
/// The page's `script` parameter, decoded, with its length (a NUL in it is the script's to
/// report, not the end of it); malloc'd, null when there is none. In the address's fragment
/// (`#script=...`) it never reaches a server, so it may be as long as the browser allows.
EM_JS(char*, JsScriptParameter, (int* length), {
  const fragment = new URLSearchParams(window.location.hash.slice(1));
  const script = fragment.has("script") ? fragment.get("script") : new URLSearchParams(window.location.search).get("script");
  if (script === null) return 0;
  const size = lengthBytesUTF8(script) + 1;
  const out = _malloc(size);
  HEAP32[length >> 2] = stringToUTF8(script, out, size);
  return out;
});

EM_JS(bool, JsHoldParameter, (), {
  return new URLSearchParams(window.location.search).has("hold") || new URLSearchParams(window.location.hash.slice(1)).has("hold");
});

/// The run of an `index.html#run=...` link, unpacked by the page: its bytes malloc'd (`*length`
/// of them), or null with the reason there are none malloc'd in `*error`; both null without a run.
EM_JS(unsigned char*, JsRunBytes, (int* length, char** error), {
  const run = Module.busGameRun;
  HEAP32[error >> 2] = 0;
  if (!run) return 0;
  if (run.error) {
    const size = lengthBytesUTF8(run.error) + 1;
    const text = _malloc(size);
    stringToUTF8(run.error, text, size);
    HEAP32[error >> 2] = text;
    return 0;
  }
  const out = _malloc(Math.max(run.bytes.length, 1));
  HEAPU8.set(run.bytes, out);
  HEAP32[length >> 2] = run.bytes.length;
  return out;
});

// clang-format on

std::unique_ptr<web::LocalStorage> storage;
std::unique_ptr<web::WebGame> game;

}  // namespace

/// For the page's checks: one `state` event into the trace.
extern "C" EMSCRIPTEN_KEEPALIVE void BusGameDumpState() {
  if (game) game->DumpState();
}

/// For the page's checks: one `layout` line into the trace.
extern "C" EMSCRIPTEN_KEEPALIVE void BusGameDumpLayout() {
  if (game) game->DumpLayout();
}

/// For the page's checks: one `driving` line into the trace.
extern "C" EMSCRIPTEN_KEEPALIVE void BusGameDumpDriving() {
  if (game) game->DumpDriving();
}

/// For the page's checks under `hold`: `frames` frames played and drawn.
extern "C" EMSCRIPTEN_KEEPALIVE void BusGameStep(int frames) {
  if (game) game->StepFrames(frames);
}

/// For the page's checks: the next frame is drawn even on a menu at rest.
extern "C" EMSCRIPTEN_KEEPALIVE void BusGameRedraw() {
  if (game) game->Redraw();
}

/// From the page: whether its portrait cover hides the game.
extern "C" EMSCRIPTEN_KEEPALIVE void BusGameCovered(int covered) {
  if (game) game->SetCovered(covered != 0);
}

/// From the page: what became of the latest shared run (WebSharing::Answer).
extern "C" EMSCRIPTEN_KEEPALIVE void BusGameShareTold(int answer) {
  if (game) game->Sharing().Answered(answer);
}

/// For the figures: the median of `frames` drawn frames, milliseconds.
extern "C" EMSCRIPTEN_KEEPALIVE double BusGameTimeFrames(int frames) { return game ? game->TimeFrames(frames) : 0; }

/// For the page's checks: one `watch` line into the trace (the run being watched and where).
extern "C" EMSCRIPTEN_KEEPALIVE void BusGameDumpWatch() {
  if (game) game->DumpWatch();
}

namespace {

/// An `index.html#run=...` link opens the run viewer on its run instead of the menu.
void WatchLinkedRun(const runner::Options& options) {
  int length = 0;
  char* error = nullptr;
  std::unique_ptr<unsigned char, decltype(&std::free)> bytes(JsRunBytes(&length, &error), &std::free);
  std::unique_ptr<char, decltype(&std::free)> reason(error, &std::free);
  if (reason) {
    game->Watch(std::make_unique<viewer::RunWatch>(std::string(reason.get()), options));
  } else if (bytes) {
    std::vector<uint8_t> run(bytes.get(), bytes.get() + length);
    game->Watch(std::make_unique<viewer::RunWatch>(run, options));
  }
}

}  // namespace

int main() {
  runner::Options options;
  options.dataDir = "/data";
  int scriptLength = 0;
  std::unique_ptr<char, decltype(&std::free)> script(JsScriptParameter(&scriptLength), &std::free);
  storage = std::make_unique<web::LocalStorage>();
  game = std::make_unique<web::WebGame>(options, *storage, script != nullptr);
  std::string error;
  if (!script) {
    WatchLinkedRun(options);
    if (!game->Start(error)) web::WebGame::ShowError(error);
    return 0;
  }
  if (!game->Create(error)) {
    web::WebGame::ShowError(error);
    return 1;
  }
  game->RunScript(std::string(script.get(), static_cast<size_t>(scriptLength)));
  if (JsHoldParameter()) return 0;
  game->RunInteractive();
  return 0;
}
