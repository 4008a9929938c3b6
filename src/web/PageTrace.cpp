#include "web/PageTrace.h"

#include <emscripten.h>

namespace web {

namespace {

// clang-format off
EM_JS(void, JsTraceLine, (const char* line), {
  const text = UTF8ToString(line);
  console.log(text);
  const pre = document.getElementById("trace");
  if (pre) pre.textContent += text + "\n";
});
// clang-format on

}  // namespace

int PageTrace::overflow(int c) {
  if (c == traits_type::eof()) return traits_type::not_eof(c);
  if (c != '\n') {
    if (on_) line_ += static_cast<char>(c);
    return c;
  }
  if (on_) JsTraceLine(line_.c_str());
  line_.clear();
  return c;
}

}  // namespace web
