#pragma once
// A walker: a passenger or the dummy driver. It walks its path into the bus, sits, rides as a
// child of the bus and, at the final stop, walks the same path back out.

#include <string_view>

#include "platform/anim/Animator.h"
#include "platform/core/Declared.h"
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Transform.h"
#include "platform/path/PathMover.h"

namespace game {

class PassengerController : public engine::Declared<PassengerController> {
 public:
  int levelNo = 0;
  bool idle = false;
  bool walk = false;
  bool sitdown = false;
  bool standup = false;
  bool salute = false;
  engine::Handle<engine::Object> Bus;
  engine::Handle<engine::Animator> animator;
  bool ActiveNow = false;
  bool isInBus = false;
  bool exitedPerson = false;
  int lastindex = 0;
  bool sitAlready = false;
  engine::Handle<engine::Transform> civilianParent;
  static engine::Handle<PassengerController>& instance(engine::Engine& engine);
  engine::Handle<engine::Object> Allpaths;
  engine::Handle<engine::Object> thisInstance;

  /// Starts or resumes the walk; false also clears "sitt".
  void MoveNow(bool temp);
  /// Leaves the bus: the boarding path backwards from the waypoint before the seat.
  void walkNow();
  /// A passenger has reached its seat.
  void SitNow();
  /// The dummy driver has reached the driver's seat.
  void SitNowDriver();
  /// The end of the exit walk.
  void StopAndTurnArround();

  std::string_view ClassName() const override { return "PassengerController"; }
  bool IsGameComponent() const override { return true; }
  /// Walks by timed sequences, not by frame hooks.
  unsigned FrameHooks() const override { return 0; }

  void OnEnable() override;
  void Start() override;

 private:
  engine::PathMover* Mover() const;
  /// The part shared by both kinds of sit; false when this walker has sat already.
  bool TakeSeat();
  void FollowStopPlan(int seated);
  void FinishStop(int finishedStop, int nextStop);
  void ActivatingControls();
  engine::Task HandBackSequence();

 public:
  static constexpr engine::Operation<PassengerController> kOperations[] = {
      engine::Bind<&PassengerController::MoveNow>("MoveNow"),
      engine::Bind<&PassengerController::walkNow>("walkNow"),
      engine::Bind<&PassengerController::SitNow>("SitNow"),
      engine::Bind<&PassengerController::SitNowDriver>("SitNowDriver"),
      engine::Bind<&PassengerController::StopAndTurnArround>("StopAndTurnArround"),
  };
  static constexpr engine::DumpField<PassengerController> kFields[] = {
      engine::Field<&PassengerController::levelNo>("levelNo"),
      engine::Field<&PassengerController::idle>("idle"),
      engine::Field<&PassengerController::walk>("walk"),
      engine::Field<&PassengerController::sitdown>("sitdown"),
      engine::Field<&PassengerController::standup>("standup"),
      engine::Field<&PassengerController::salute>("salute"),
      engine::Field<&PassengerController::Bus>("Bus"),
      engine::Field<&PassengerController::animator>("animator"),
      engine::Field<&PassengerController::ActiveNow>("ActiveNow"),
      engine::Field<&PassengerController::isInBus>("isInBus"),
      engine::Field<&PassengerController::exitedPerson>("exitedPerson"),
      engine::Field<&PassengerController::lastindex>("lastindex"),
      engine::Field<&PassengerController::sitAlready>("sitAlready"),
      engine::Field<&PassengerController::civilianParent>("civilianParent"),
      engine::Field<&PassengerController::Allpaths>("Allpaths"),
      engine::Field<&PassengerController::thisInstance>("thisInstance"),
  };
};

}  // namespace game
