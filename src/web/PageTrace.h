#pragma once
// The page's trace: the lines the trace writer prints, each appended to <pre id="trace"> and
// logged to the console as it completes. Written through the same stream as the headless
// runner's standard output, so the two compare byte for byte.

#include <ostream>
#include <streambuf>
#include <string>

namespace web {

class PageTrace : private std::streambuf, public std::ostream {
 public:
  PageTrace() : std::ostream(static_cast<std::streambuf*>(this)) {}
  /// While off, lines are dropped (the page plays on after its script without a trace).
  void SetOn(bool on) { on_ = on; }
  bool On() const { return on_; }

 private:
  int overflow(int c) override;
  std::string line_;
  bool on_ = false;
};

}  // namespace web
