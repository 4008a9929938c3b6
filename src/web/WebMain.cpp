// The browser game's entry: index.html?script=<URL-encoded script> runs a script of the
// headless runner's language in the page and writes its trace; without it the page is the game.
// With `&hold` as well the page plays no frames of its own after the script: its checks step it.

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <string>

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

EM_JS(bool, JsRunsParameter, (), {
  return new URLSearchParams(window.location.search).has("runs") || new URLSearchParams(window.location.hash.slice(1)).has("runs");
});

EM_JS(void, JsShowError, (const char* text), {
  const message = UTF8ToString(text);
  console.error("bus-game: " + message);
  const box = document.getElementById("failure");
  if (box) { box.textContent = message; box.hidden = false; }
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

/// For the figures: the median of `frames` drawn frames, milliseconds.
extern "C" EMSCRIPTEN_KEEPALIVE double BusGameTimeFrames(int frames) { return game ? game->TimeFrames(frames) : 0; }

int main() {
  runner::Options options;
  options.dataDir = "/data";
  int scriptLength = 0;
  std::unique_ptr<char, decltype(&std::free)> script(JsScriptParameter(&scriptLength), &std::free);
  // The runs of a visit are kept in the page's memory: the best of a level drives as a ghost when
  // it is played again. A page script keeps none unless asked (`&runs`), so its trace stays the
  // native program's with progress in memory.
  if (!script || JsRunsParameter()) options.runsDir = "/runs";
  storage = std::make_unique<web::LocalStorage>();
  game = std::make_unique<web::WebGame>(options, *storage, script != nullptr);
  std::string error;
  if (!game->Create(error)) {
    JsShowError(error.c_str());
    return 1;
  }
  if (script) game->RunScript(std::string(script.get(), static_cast<size_t>(scriptLength)));
  if (script && JsHoldParameter()) return 0;
  game->RunInteractive();
  return 0;
}
