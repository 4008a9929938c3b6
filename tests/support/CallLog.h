#pragma once
// A component that records the operations its buttons call, with the first argument if any.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Operation.h"

namespace engine::testing {

class CallLog : public Behaviour {
 public:
  std::string_view ClassName() const override { return "CallLog"; }
  CallResult Call(std::string_view operation, const Args& args) override {
    log.push_back(std::string(operation) + (args.Values().empty() ? "" : " " + args.Values()[0]));
    return CallResult::Done;
  }
  std::vector<std::string> log;
};

}  // namespace engine::testing
