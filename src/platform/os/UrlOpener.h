#pragma once
// Opens web addresses with the desktop's default handler. Only http and https addresses are
// handed on, as one argument of the handler's argument vector (never through a shell), so
// nothing in an address can become a command. Headless runs install no opener: the engine
// only traces the address.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class UrlOpener {
 public:
  /// `program` is looked up on PATH; tests pass a harmless one.
  explicit UrlOpener(Engine& engine, std::string program = "xdg-open");

  /// http:// or https:// followed by a host, with no spaces or control characters.
  static bool Accepts(std::string_view address);
  /// The handler's argument vector for an address.
  std::vector<std::string> Arguments(std::string_view address) const;

  /// Starts the handler and does not wait for it; refused addresses and failed starts are
  /// reported through the engine and return false.
  bool OpenAddress(std::string_view address);
  /// Makes this the engine's way of opening addresses.
  void Install();

 private:
  Engine& engine_;
  std::string program_;
};

}  // namespace engine
