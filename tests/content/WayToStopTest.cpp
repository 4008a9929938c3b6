// What the player is shown of the trip, in a two-stop city level: the route line runs from the
// bus to the next stop and shortens as the bus drives it, only the current leg's road arrows
// are out, reached stops lose their map mark, the trip read-outs show speed, stop and seats,
// and the camera button goes through the chase, far chase and cockpit views.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bus/PlayerHandler.h"
#include "content/assembly/RouteGuide.h"
#include "content/assembly/SceneRegistration.h"
#include "level/LevelControlling.h"
#include "level/LevelWiseControllingCity.h"
#include "level/TripHud.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/render/Environment.h"
#include "platform/render/RouteLine.h"
#include "platform/vehicle/VehicleController.h"
#include "state/PlayerPrefsHandler.h"

namespace content {
namespace {

class WayToStop : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegisterScenes(engine, DefaultDataDir()), std::nullopt);
    game::PlayerPrefsHandler prefs(engine.Prefs());
    prefs.SetSelectedMode(0);
    prefs.SetSelectedLevel(1);  // two pick-ups and a drop-off
    ASSERT_TRUE(engine.Tree().LoadSceneNow("GamePlay 1"));
    Seconds(1.5f);
    controller = game::LevelControlling::Instance(engine);
    layout = game::LevelWiseControllingCity::Instance(engine);
    ASSERT_TRUE(controller && layout);
    level = &layout->GetObject();
    engine.Tree().VisitRunning([&](engine::Object& object) {
      if (!line) line = object.GetComponent<engine::RouteLine>();
      if (!trip) trip = object.GetComponent<game::TripHud>();
      return true;
    });
    ASSERT_TRUE(line && trip);
    controller->driver->GetTransform().SetPosition(level->GetComponent<RouteGuide>()->DoorApproach());
    Seconds(5);
    bus = game::PlayerHandler::Instance(engine);
    ASSERT_TRUE(bus && bus->parkingState) << "the driver boarded";
  }
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) engine.Frame(1.0f / 60);
  }
  engine::Vec3 StopAt(size_t k) const { return layout->vehicleParkPos[k]->Position(); }
  bool LegShown(int k) const {
    return level->FindChild("RoadArrows")->FindChild("Leg " + std::to_string(k))->ActiveSelf();
  }
  bool Marked(size_t k) const {
    return layout->vehicleParkPos[k]->GetObject().GetComponent<engine::MapMarker>()->Running();
  }
  /// Sets the bus down on the current bay and waits for the stop to complete and hand back.
  void ServeStop() {
    engine::Transform& bay = *controller->parkingPointObject;
    bus->GetTransform().SetPosition(bay.Position());
    bus->GetTransform().SetRotation(bay.Rotation());
    Seconds(14);
  }

  engine::Engine engine;
  game::LevelControlling* controller = nullptr;
  game::LevelWiseControllingCity* layout = nullptr;
  game::PlayerHandler* bus = nullptr;
  engine::Object* level = nullptr;
  engine::RouteLine* line = nullptr;
  game::TripHud* trip = nullptr;
};

TEST_F(WayToStop, RouteArrowsAndMarksFollowTheStops) {
  ASSERT_GE(line->points.size(), 2u);
  EXPECT_LT(engine::Vec3::Distance(line->points.back(), StopAt(0)), 1) << "the line ends in the first bay";
  EXPECT_TRUE(LegShown(0));
  EXPECT_FALSE(LegShown(1));
  EXPECT_TRUE(Marked(0) && Marked(1) && Marked(2));

  // Driving on along the avenue leaves guide points behind: the line keeps only what is ahead.
  const size_t before = line->points.size();
  const int revision = line->revision;
  for (int i = 0; i < 5 * 60; ++i) {
    controller->SelectedVehicleController()->SetInputs(1, 0, 0);
    engine.Frame(1.0f / 60);
  }
  EXPECT_LT(line->points.size(), before);
  EXPECT_GT(line->revision, revision);

  ServeStop();
  ASSERT_EQ(bus->parkingNumber, 1);
  EXPECT_LT(engine::Vec3::Distance(line->points.back(), StopAt(1)), 1) << "the line now ends in the second bay";
  EXPECT_LT(engine::Vec3::Distance(line->points.front(), StopAt(0)), 1) << "and begins where the bus stands";
  EXPECT_FALSE(LegShown(0));
  EXPECT_TRUE(LegShown(1));
  EXPECT_FALSE(Marked(0));
  EXPECT_TRUE(Marked(1));
  EXPECT_EQ(layout->vehicleParkPos[1]->GetObject().GetComponent<engine::MapMarker>()->order, 0) << "the next one";

  ServeStop();
  ServeStop();
  EXPECT_TRUE(line->points.empty()) << "nothing left to drive";
  EXPECT_FALSE(Marked(2));
}

TEST_F(WayToStop, TripReadOutsShowSpeedStopAndSeats) {
  EXPECT_EQ(trip->speedText->Value(), "0 km/h");
  EXPECT_EQ(trip->stopText->Value(), "Stop 1/3");
  EXPECT_EQ(trip->aboardText->Value(), "0/3 aboard");
  engine::VehicleController* vehicle = controller->SelectedVehicleController();
  for (int i = 0; i < 2 * 60; ++i) {
    vehicle->SetInputs(1, 0, 0);
    engine.Frame(1.0f / 60);
  }
  const long kmh = std::lround(vehicle->ForwardSpeed() * 3.6f);
  EXPECT_GT(kmh, 20);
  EXPECT_EQ(trip->speedText->Value(), std::to_string(kmh) + " km/h");
  ServeStop();
  EXPECT_EQ(trip->stopText->Value(), "Stop 2/3");
  EXPECT_EQ(trip->aboardText->Value(), "2/3 aboard");
  ServeStop();
  EXPECT_EQ(trip->stopText->Value(), "Stop 3/3");
  EXPECT_EQ(trip->aboardText->Value(), "3/3 aboard");
}

TEST_F(WayToStop, CameraButtonGoesThroughTheViews) {
  engine::Object& camera = *controller->vehicleCam;
  auto* driving = camera.GetComponent<engine::DrivingCamera>();
  ASSERT_NE(driving, nullptr);
  const engine::Transform& body = controller->SelectedVehicle()->GetTransform();
  auto behind = [&] {
    const engine::Vec3 d = camera.GetTransform().Position() - body.Position();
    return std::hypot(d.x, d.z);
  };
  Seconds(0.2f);
  EXPECT_EQ(driving->view, engine::DrivingView::Chase);
  const float chase = behind();

  ASSERT_EQ(trip->Call("NextCameraView", {}), engine::CallResult::Done);
  Seconds(0.2f);
  EXPECT_EQ(driving->view, engine::DrivingView::FarChase);
  // Further back, unless something stands there: then in front of it, the bus still in sight.
  const engine::Vec3 sight = engine::DrivingCamera::SightPoint(body);
  const engine::Vec3 back = engine::Vec3{body.Forward().x, 0, body.Forward().z}.Normalized();
  const engine::Vec3 farSpot = body.Position() - back * driving->farDistance + engine::Vec3::Up() * driving->farHeight;
  engine::Physics& physics = controller->GetEngine().GetPhysics();
  if (physics.SegmentHitsStatic(sight, farSpot, 0.3f))
    EXPECT_FALSE(physics.SegmentHitsStatic(sight, camera.GetTransform().Position()));
  else
    EXPECT_GT(behind(), chase + 10);

  trip->Call("NextCameraView", {});
  Seconds(0.2f);
  EXPECT_EQ(driving->view, engine::DrivingView::Cockpit);
  const engine::Vec3 eye = body.TransformPoint(controller->SelectedVehicleController()->cockpitOffset);
  EXPECT_LT(engine::Vec3::Distance(camera.GetTransform().Position(), eye), 0.01f);
  const engine::Vec3 ahead =
      body.Rotation() *
      (engine::Quat::Euler(controller->SelectedVehicleController()->cockpitPitch, 0, 0) * engine::Vec3::Forward());
  EXPECT_GT(engine::Vec3::Dot(camera.GetTransform().Forward(), ahead), 0.999f) << "looking ahead, a little down";
  EXPECT_GT(engine::Vec3::Dot(camera.GetTransform().Forward(), body.Forward()), 0.97f);

  trip->Call("NextCameraView", {});
  Seconds(0.2f);
  EXPECT_EQ(driving->view, engine::DrivingView::Chase);
  EXPECT_NEAR(behind(), chase, 0.5f);
}

TEST_F(WayToStop, LevelCarriesItsLightAndWeather) {
  const auto* environment = level->FindChild("Environment")->GetComponent<engine::Environment>();
  ASSERT_NE(environment, nullptr);
  EXPECT_TRUE(environment->Running());
  EXPECT_NEAR(environment->sunDirection.Length(), 1, 1e-4f);
  EXPECT_LT(environment->sunDirection.y, 0) << "light comes from above";
}

}  // namespace
}  // namespace content
