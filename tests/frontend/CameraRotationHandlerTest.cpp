/*
 * Checks how the showroom turntable turns, both by itself and under a dragging pointer. Each test
 * opens the stage through the menu's start button, feeds input and whole frames to the engine,
 * then reads the target's yaw or the pivot's angle behind it.
 */
#include <gtest/gtest.h>

#include "MenuFixture.h"
#include "frontend/CameraRotationHandler.h"

namespace game::testing {
namespace {

class CameraRotationHandlerTest : public MenuFixture {
 protected:
  void OpenStage() {
    Boot();
    scene_.menu->StartBtnMMP();
  }
  float Yaw() { return scene_.turntable->targetObject->LocalEulerAngles().y; }
  float PivotLag() {
    return engine::Quat::Angle(scene_.turntable->cameraParentPivot->Rotation(),
                               scene_.turntable->targetObject->Rotation());
  }
};

TEST_F(CameraRotationHandlerTest, IdleStageSpinsAtCameraSpeedAndThePivotEasesAfterIt) {
  cameraSpeed = 10;
  OpenStage();
  const float before = Yaw();
  Frames(100);  // one second at 100 frames per second
  EXPECT_NEAR(Yaw() - before, 10.0f, 0.05f);
  const float lag = PivotLag();
  EXPECT_GT(lag, 0.0f);
  EXPECT_LT(lag, 10.0f);
}

// 5 pixels of horizontal drag turn the stage by 1 degree; the press itself turns nothing.
TEST_F(CameraRotationHandlerTest, DragTurnsTheStageByHand) {
  // At speed 0 the idle spin adds nothing, so all yaw below comes from the drag. It must be set
  // before OpenStage, which builds the scene with it.
  cameraSpeed = 0;
  OpenStage();
  engine::Input& input = E().GetInput();
  struct Step {
    float x;
    float expectedYaw;
  };
  input.PointerDown({100, 300});
  Frames(1);
  EXPECT_NEAR(Yaw(), 0.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scene_.turntable->prevPos.x, 100.0f);
  // The moves add up: +50 pixels give 10, -25 bring it back to 5, no movement keeps 5, and +75 add
  // 15 to reach 20.
  for (const Step& step : {Step{150, 10}, Step{125, 5}, Step{125, 5}, Step{200, 20}}) {
    input.PointerMove({step.x, 300});
    Frames(1);
    EXPECT_NEAR(Yaw(), step.expectedYaw, 1e-3f) << step.x;
  }
  input.PointerUp();
  Frames(5);
  EXPECT_NEAR(Yaw(), 20.0f, 1e-3f);
  EXPECT_FLOAT_EQ(scene_.turntable->prevPos.x, 200.0f);
}

TEST_F(CameraRotationHandlerTest, MissingTransformsDoNothing) {
  OpenStage();
  scene_.turntable->targetObject.Reset();
  scene_.turntable->cameraParentPivot.Reset();
  E().GetInput().PointerDown({10, 10});
  Frames(3);
  EXPECT_TRUE(observer_.errors.empty());
}

}  // namespace
}  // namespace game::testing
