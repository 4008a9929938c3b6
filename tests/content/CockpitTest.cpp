// The driver's seat of every bus: its parts, which views see it and which see the body round it,
// and the mirrors' cameras on the bus's sides, looking back.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/assembly/SceneRegistration.h"
#include "level/LevelControlling.h"
#include "platform/anim/PartMotion.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/PictureSurface.h"
#include "platform/render/RenderLayer.h"
#include "platform/vehicle/VehicleController.h"
#include "state/PlayerPrefsHandler.h"

namespace content {
namespace {

using engine::PartMotion;

// Fixture for the tests of the driver's seat. SetUp loads the gameplay scene once per test and
// gathers the buses; the tests then search the object trees below them with Collect (by component)
// and Part (by path). gtest builds a new fixture for each test, so a camera view or active flag
// changed in one test does not reach the next.
class Cockpit : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes gtest skip the test body, so the tests use `controller` and
    // `buses` without checking them again.
    ASSERT_EQ(RegisterScenes(engine, DefaultDataDir()), std::nullopt);
    // The mode has to be stored before the load, because the scene builds the world of the stored
    // mode while loading.
    game::PlayerPrefsHandler(engine.Prefs()).SetSelectedMode(0);
    ASSERT_TRUE(engine.Tree().LoadSceneNow("GamePlay 1"));
    engine.Frame(1.0f / 60);
    controller = game::LevelControlling::Instance(engine);
    ASSERT_NE(controller, nullptr);
    // Empty slots of the container are left out, so the tests can dereference each entry and the
    // count below covers real buses only.
    for (const auto& bus : controller->playerContainer)
      if (bus.Get()) buses.push_back(bus.Get());
    ASSERT_GE(buses.size(), 3u) << "every bus of the showroom";
  }

  /// Every object below `root` carrying a T, with the T.
  template <typename T>
  static void Collect(engine::Object& root, std::vector<std::pair<engine::Object*, T*>>& found) {
    // Depth first, with the parent noted before its children. Activity is not tested here, so
    // components on switched-off objects are collected as well.
    if (T* component = root.GetComponent<T>()) found.push_back({&root, component});
    for (const auto& child : root.Children()) Collect(*child, found);
  }

  // Follows a slash-separated path, one FindChild per segment. For "Speedometer/Needle" the first
  // slash is at 11, so the first step looks up characters 0 to 10 and the second starts at 12;
  // then `begin` becomes 19, past the size of 18, and the loop ends. A segment that is not found
  // gives null and stops the walk.
  static engine::Object* Part(engine::Object& from, const std::string& path) {
    engine::Object* at = &from;
    for (size_t begin = 0; at && begin <= path.size();) {
      size_t end = path.find('/', begin);
      if (end == std::string::npos) end = path.size();
      at = at->FindChild(std::string_view(path).substr(begin, end - begin));
      begin = end + 1;
    }
    return at;
  }

  // The pointers below refer to objects of the scene loaded into this engine. A test that loads
  // another scene has to fetch them again.
  engine::Engine engine;
  game::LevelControlling* controller = nullptr;
  std::vector<engine::Object*> buses;
};

TEST_F(Cockpit, EveryBusHasTheDriversSeatOnItsOwnLayer) {
  // What makes the seat: the part, and the motion that moves it (if it moves).
  struct PartCase {
    const char* path;
    // For a still part `source` and `effect` are just value-initialised fillers; the loop moves on
    // before comparing them.
    bool moves;
    PartMotion::Source source;
    PartMotion::Effect effect;
  } parts[] = {
      {"Dash top", false, {}, {}},
      {"Instrument hood", false, {}, {}},
      {"Steering column/Steering wheel", true, PartMotion::Source::Steer, PartMotion::Effect::Turn},
      {"Speedometer/Needle", true, PartMotion::Source::Speed, PartMotion::Effect::Dial},
      {"Fuel gauge/Needle", true, PartMotion::Source::Fuel, PartMotion::Effect::Dial},
      {"Pillar left", false, {}, {}},
      {"Roof edge", false, {}, {}},
      {"Mirror left/Glass", false, {}, {}},
      {"Mirror right/Glass", false, {}, {}},
  };
  for (engine::Object* bus : buses) {
    SCOPED_TRACE(bus->Name());
    const auto* body = bus->GetComponent<engine::RenderLayer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->layer, engine::layer::kBody);
    engine::Object* cockpit = bus->FindChild("Cockpit");
    ASSERT_NE(cockpit, nullptr);
    ASSERT_NE(cockpit->GetComponent<engine::RenderLayer>(), nullptr);
    EXPECT_EQ(cockpit->GetComponent<engine::RenderLayer>()->layer, engine::layer::kCockpit);
    const auto* vehicle = bus->GetComponent<engine::VehicleController>();
    // Compared as a distance with a small tolerance, since both positions are floats.
    EXPECT_LT(engine::Vec3::Distance(cockpit->GetTransform().LocalPosition(), vehicle->cockpitOffset), 1e-4f)
        << "laid out round the driver's eyes";
    for (const PartCase& part : parts) {
      SCOPED_TRACE(part.path);
      engine::Object* found = Part(*cockpit, part.path);
      ASSERT_NE(found, nullptr);
      const auto* motion = found->GetComponent<PartMotion>();
      // Checks both directions: a moving part must carry a motion, and a still part must not.
      ASSERT_EQ(motion != nullptr, part.moves);
      if (!motion) continue;
      EXPECT_EQ(motion->source, part.source);
      EXPECT_EQ(motion->effect, part.effect);
    }
  }
}

TEST_F(Cockpit, OnlyTheDriversEyesSeeTheSeatAndTheyDoNotSeeTheBody) {
  engine::Object& cameraObject = *controller->vehicleCam;
  auto* driving = cameraObject.GetComponent<engine::DrivingCamera>();
  auto* camera = cameraObject.GetComponent<engine::Camera>();
  ASSERT_TRUE(driving && camera);
  // No boarding is played in this test, so it switches the camera on and gives it a target itself.
  cameraObject.SetActive(true);
  driving->SetTarget(controller->SelectedVehicleController());
  struct ViewCase {
    // Chase is listed twice on purpose: the last row shows that leaving the Cockpit view takes the
    // seat's layer away again and brings the body back.
    engine::DrivingView view;
    bool seesCockpit, seesBody;
  } views[] = {{engine::DrivingView::Chase, false, true},
               {engine::DrivingView::FarChase, false, true},
               {engine::DrivingView::Cockpit, true, false},
               {engine::DrivingView::Chase, false, true}};
  for (const ViewCase& c : views) {
    while (driving->view != c.view) driving->NextView();
    // The layers are read only after a frame has run with the new view, so that per-frame camera
    // work is included.
    engine.Frame(1.0f / 60);
    SCOPED_TRACE(static_cast<int>(c.view));
    // `layers` is a bit mask; a camera sees a layer when the two share a bit.
    EXPECT_EQ((camera->layers & engine::layer::kCockpit) != 0, c.seesCockpit);
    EXPECT_EQ((camera->layers & engine::layer::kBody) != 0, c.seesBody);
    EXPECT_NE(camera->layers & engine::layer::kWorld, 0u) << "the world is always seen";
  }
  // The other views of the level (the boarding cut-scene, the walk, the map) never see the seat.
  std::vector<std::pair<engine::Object*, engine::Camera*>> cameras;
  // This also finds the mirrors' cameras on the buses, so they are held to the same rule.
  for (const auto& root : engine.Tree().SceneRoots()) Collect(*root, cameras);
  for (const auto& [object, other] : cameras) {
    if (other == camera) continue;
    SCOPED_TRACE(object->Name());
    EXPECT_EQ(other->layers & engine::layer::kCockpit, 0u);
  }
}

TEST_F(Cockpit, MirrorCamerasLookBackFromTheBusSides) {
  for (engine::Object* bus : buses) {
    SCOPED_TRACE(bus->Name());
    const engine::Transform& frame = bus->GetTransform();
    const auto* solid = bus->GetComponent<engine::Collider>();
    ASSERT_NE(solid, nullptr);
    std::vector<std::pair<engine::Object*, engine::Camera*>> cameras;
    Collect(*bus, cameras);
    std::set<int> pictures;
    int left = 0, right = 0;
    for (const auto& [object, camera] : cameras) {
      // Picture number 0 marks a camera that does not feed a picture surface, so it is no mirror
      // camera.
      if (camera->picture == 0) continue;
      SCOPED_TRACE(object->Name());
      pictures.insert(camera->picture);
      // Position and direction are taken into the bus's own frame, so the checks hold wherever the
      // bus stands: negative x is left, positive z is the front.
      const engine::Vec3 at = frame.InverseTransformPoint(object->GetTransform().Position());
      const engine::Vec3 looking = frame.InverseTransformDirection(object->GetTransform().Forward());
      // The collider's size is the full width, hence the half: with a width of 2.5 the camera must
      // be more than 1.25 from the middle.
      EXPECT_GT(std::fabs(at.x), engine::Vec3(solid->size).x / 2) << "beside the body, not inside it";
      (at.x < 0 ? left : right) += 1;
      EXPECT_GT(at.z, 0) << "on the front half, where the mirrors are";
      // For a unit vector this allows about 18 degrees away from straight back.
      EXPECT_LT(looking.z, -0.95f) << "looking back along the bus";
      // The product is positive only if both have the same sign: a left camera at x = -1.4 looking
      // towards x = -0.1 gives 0.14.
      EXPECT_GT(looking.x * at.x, 0) << "and a little outwards, away from the body";
      EXPECT_NE(camera->layers & engine::layer::kBody, 0u) << "the bus's own flank shows in its mirror";
      EXPECT_EQ(camera->layers & engine::layer::kCockpit, 0u);
    }
    // The set drops repeats, so together with one camera on each side this proves that the two
    // mirrors do not share a picture number.
    EXPECT_EQ(pictures.size(), 2u) << "one camera for each mirror";
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 1);
    std::vector<std::pair<engine::Object*, engine::PictureSurface*>> glass;
    Collect(*bus, glass);
    std::set<int> shown;
    for (const auto& [object, surface] : glass) shown.insert(surface->picture);
    // Equality works both ways: a picture without a glass fails, and so does a glass showing a
    // number that no camera draws.
    EXPECT_EQ(shown, pictures) << "each camera's picture is on a mirror's glass";
  }
}

}  // namespace
}  // namespace content
