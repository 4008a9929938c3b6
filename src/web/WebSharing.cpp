#include "web/WebSharing.h"

#include <emscripten.h>

#include <string>

namespace web {

namespace {

// clang-format off
/// Packs the bytes into a link and copies it, then tells the game how that went. The bytes are
/// copied out of the game's memory at once: the game may reuse it before the answer.
EM_JS(void, JsShareFile, (const uint8_t* bytes, int size), {
  const data = HEAPU8.slice(bytes, bytes + size);
  const answer = (code) => { if (Module._BusGameShareTold) Module._BusGameShareTold(code); };
  const showBox = (link) => {
    let box = document.getElementById("share-box");
    if (!box) {
      box = document.createElement("div");
      box.id = "share-box";
      box.setAttribute("role", "dialog");
      box.setAttribute("aria-label", "Link to the run");
      const field = document.createElement("input");
      field.id = "share-link";
      field.readOnly = true;
      field.setAttribute("aria-label", "Link to the run");
      const close = document.createElement("button");
      close.id = "share-close";
      close.textContent = "Close";
      close.addEventListener("click", () => { box.hidden = true; });
      box.append(field, close);
      document.body.appendChild(box);
    }
    const field = document.getElementById("share-link");
    field.value = link;
    box.hidden = false;
    field.focus();
    field.select();
  };
  (async () => {
    if (typeof CompressionStream === "undefined") return answer(2);
    const packed = new Blob([data]).stream().pipeThrough(new CompressionStream("deflate-raw"));
    const deflated = new Uint8Array(await new Response(packed).arrayBuffer());
    let text = "";
    for (let i = 0; i < deflated.length; i += 0x8000) text += String.fromCharCode.apply(null, deflated.subarray(i, i + 0x8000));
    const payload = btoa(text).replace(/[+]/g, "-").replace(/[/]/g, "_").replace(/=/g, "");
    const link = location.origin + location.pathname + "#run=" + payload;
    window.busGameSharedLink = link;
    try {
      await navigator.clipboard.writeText(link);
      answer(1);
    } catch (e) {
      showBox(link);
      answer(0);
    }
  })().catch(() => answer(2));
});
// clang-format on

}  // namespace

void WebSharing::Share(std::string_view, std::vector<uint8_t> bytes, Told told) {
  // The link carries the bytes, not the name: the one who opens it sees the level and the time.
  told_ = std::move(told);
  JsShareFile(bytes.data(), static_cast<int>(bytes.size()));
}

void WebSharing::Answered(int answer) {
  Told told = std::move(told_);
  told_ = nullptr;
  if (!told) return;
  switch (answer) {
    case kCopied:
      return told(true, "Link copied: paste it to share this run");
    case kRefused:
      return told(true, "Copy the run's link from the box at the top");
    default:
      return told(false, "This browser can't make a link of the run");
  }
}

}  // namespace web
