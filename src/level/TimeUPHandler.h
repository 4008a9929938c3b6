#pragma once
// The level countdown: the selected level's allowance from a fixed table, counted down in
// game time and shown as "0M : SS".

#include <string_view>

#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace game {

class TimeUPHandler : public engine::Declared<TimeUPHandler> {
 public:
  engine::Handle<engine::Text> timetext;

  /// Loads the allowance of `level`; a level outside 0..9 leaves the counters as they are.
  void Gametime();

  /// The whole allowance of `level` in seconds; 0 outside 0..9.
  static float AllowanceSeconds(int level);

  int Level() const { return level; }
  int Mins() const { return mins; }
  float Secs() const { return secs; }

  std::string_view ClassName() const override { return "TimeUPHandler"; }
  bool IsGameComponent() const override { return true; }

  void Start() override;
  void Update() override;

 private:
  void WriteLabel() const;

  int level = 0;
  int mins = 0;
  float secs = 0;

 public:
  static constexpr engine::Operation<TimeUPHandler> kOperations[] = {
      engine::Bind<&TimeUPHandler::Gametime>("Gametime"),
  };
  static constexpr engine::DumpField<TimeUPHandler> kFields[] = {
      engine::Field<&TimeUPHandler::level>("level"),
      engine::Field<&TimeUPHandler::mins>("mins"),
      engine::Field<&TimeUPHandler::secs>("secs"),
      engine::Field<&TimeUPHandler::timetext>("timetext"),
  };
};

}  // namespace game
