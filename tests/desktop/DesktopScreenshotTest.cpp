// Scripted screenshots of the game's main screens, each checked for what must be on it.

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "desktop/DesktopFixture.h"
#include "platform/render/Material.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace desktop::testing {
namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  engine::Color At(float x, float y) const {
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f, 1};
  }
  /// How many distinct colours a rectangle holds: 1 means blank.
  int Distinct(float x, float y, float w, float h) const {
    std::vector<unsigned> seen;
    for (float py = y; py < y + h; ++py)
      for (float px = x; px < x + w; ++px) {
        engine::Color c = At(px, py);
        unsigned key = static_cast<unsigned>(c.r * 255) << 16 | static_cast<unsigned>(c.g * 255) << 8 |
                       static_cast<unsigned>(c.b * 255);
        if (std::find(seen.begin(), seen.end(), key) == seen.end()) seen.push_back(key);
      }
    return static_cast<int>(seen.size());
  }
  engine::Color Mean(float x, float y, float w, float h) const {
    engine::Color sum{0, 0, 0, 1};
    for (float py = y; py < y + h; ++py)
      for (float px = x; px < x + w; ++px) {
        engine::Color c = At(px, py);
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
      }
    const float n = w * h;
    return {sum.r / n, sum.g / n, sum.b / n, 1};
  }
  /// How many pixels of a rectangle pass `test`.
  template <typename Test>
  int Count(float x, float y, float w, float h, Test test) const {
    int count = 0;
    for (float py = y; py < y + h; ++py)
      for (float px = x; px < x + w; ++px) count += test(At(px, py)) ? 1 : 0;
    return count;
  }
};

bool Yellowish(engine::Color c) { return c.r > c.b + 0.3f && c.g > c.b + 0.2f; }
/// The route's colour on the minimap (a strong sky blue).
bool RouteBlue(engine::Color c) { return c.b > 0.8f && c.r < 0.35f && c.g > 0.35f && c.g < 0.75f; }
/// A lamp that is lit: strong red, little else.
bool LitRed(engine::Color c) { return c.r > 0.8f && c.g < 0.35f && c.b < 0.35f; }

Picture Load(const std::string& file) {
  Picture picture;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 3);
  if (data) picture.rgb.assign(data, data + picture.width * picture.height * 3);
  stbi_image_free(data);
  return picture;
}

class DesktopScreenshotTest : public DesktopFixture {
 protected:
  Picture Shoot(const std::string& script) {
    // ctest runs each test in its own process, side by side: one file each, or they read each
    // other's pictures.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string file = ::testing::TempDir() + "desktop-shot-" + test->name() + "-" + std::to_string(getpid()) + ".png";
    EXPECT_EQ(game_->RunScript(script + "screenshot " + file + "\n"), 0) << script;
    Picture picture = Load(file);
    std::remove(file.c_str());
    return picture;
  }
  bool Runs(const char* name) {
    engine::Object* object = game_->Session().GetEngine().Tree().Find(name);
    return object && object->ActiveInHierarchy();
  }
};

TEST_F(DesktopScreenshotTest, MainMenuShowsTheChosenBusAtTheDepotBesideThePlayButton) {
  // The bus stands left of the buttons in the light of the last level played: a red coach at
  // night, a yellow city bus by day.
  struct Case {
    const char* store;
    bool (*busColour)(engine::Color);
    bool night;
  } cases[] = {
      {"", [](engine::Color c) { return Yellowish(c); }, false},
      {"store SelectedVehicle 2\nstore SelectedLevelSelectedMode 5\n",
       [](engine::Color c) { return c.r > c.g + 0.08f && c.r > c.b + 0.05f; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.store);
    Picture shot = Shoot(std::string(c.store) + "boot MainMenu\nseconds 2\n");
    ASSERT_EQ(shot.width, 1280);
    engine::Color sky = shot.At(640, 150);
    EXPECT_GT(sky.b, sky.r) << "sky above the depot";
    EXPECT_EQ(sky.r + sky.g + sky.b < 0.6f, c.night) << "the sky of the last level's time of day";
    EXPECT_GT(shot.Count(240, 260, 600, 200, c.busColour), 1000) << "the chosen bus, uncovered";
    engine::Color play = shot.At(960, 220);
    EXPECT_GT(play.g, play.r + 0.2f) << "the green Play button";
    EXPECT_GT(shot.Distinct(880, 150, 360, 100), 8) << "the Play caption is drawn";
  }
}

TEST_F(DesktopScreenshotTest, AScreenFadesInRatherThanCutsIn) {
  // The settings' title is gold on the dark screen once it is in; a frame after the click the
  // screen is still coming in over the menu behind it.
  const std::string open = "boot MainMenu\nseconds 2\nclick SettingBtnClick\n";
  Picture coming = Shoot(open + "frames 1\n");
  Picture settled = Shoot(open + "seconds 0.5\n");
  auto gold = [](engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; };
  const int settledGold = settled.Count(540, 40, 200, 60, gold);
  EXPECT_GT(settledGold, 300) << "the title, settled";
  EXPECT_LT(coming.Count(540, 40, 200, 60, gold), settledGold / 4) << "the title, a frame after the click";
}

TEST_F(DesktopScreenshotTest, LevelGridCardsShowTheirWorldAndTheBalanceItsCoin) {
  Picture shot = Shoot(
      "store UnlockedLevel1 2\nboot MainMenu\nseconds 2\nclick StartBtnMMP\nclick PlayBtnVSP\n"
      "click ModeSelectionHandler.SelectedMode 1\nclick ModeSelectionHandler.PlayBtn\nseconds 0.5\n");
  auto gold = [](engine::Color c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; };
  EXPECT_GT(shot.Count(30, 28, 44, 44, gold), 400) << "the coin beside the balance";
  // The first card's picture is a sky over hills: many colours, not a flat panel; a locked
  // card's picture is greyed.
  EXPECT_GT(shot.Distinct(38, 120, 220, 96), 8) << "level 1's picture";
  auto coloured = [](engine::Color c) { return std::fabs(c.r - c.b) > 0.15f || std::fabs(c.g - c.b) > 0.15f; };
  // The sky of each picture between its badges and icons: level 1 in colour, level 3 greyed.
  EXPECT_GT(shot.Count(108, 120, 100, 58, coloured), 2000) << "level 1 is open";
  EXPECT_LT(shot.Count(600, 120, 100, 58, coloured), 300) << "level 3 is locked";
}

TEST_F(DesktopScreenshotTest, ShowroomIsOnAfterPlay) {
  Picture shot = Shoot("boot MainMenu\nseconds 2\nclick StartBtnMMP\nseconds 1\n");
  EXPECT_FALSE(Runs("mainMenuPanel"));
  EXPECT_GT(shot.Distinct(990, 560, 260, 80), 8) << "the showroom's buy or select button";
}

TEST_F(DesktopScreenshotTest, LevelOnFootHasTheCoinLabelAndTheModeSky) {
  struct Case {
    int mode;
  } cases[] = {{0}, {1}};
  for (const Case& c : cases) {
    Picture shot = Shoot("store SelectedMode " + std::to_string(c.mode) +
                         "\nboot GamePlay 1\nseconds 2\nclick OKBtnOPPressed\nseconds 1\n");
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    EXPECT_GT(shot.Distinct(80, 24, 160, 44), 4) << "the HUD coin label";
    engine::Color top = shot.At(640, 2), lower = shot.At(640, 120);
    EXPECT_LT(top.r + top.g + top.b, lower.r + lower.g + lower.b) << "the sky pales towards the horizon";
  }
}

TEST_F(DesktopScreenshotTest, DrivingShowsTheBusFromTheDrivingCamera) {
  // The built-in player boards and drives; the script's input must reach it untouched.
  Picture shot =
      Shoot("store SelectedMode 0\nboot GamePlay 1\nseconds 1\nclick OKBtnOPPressed\nautopilot on\nseconds 20\n");
  EXPECT_FALSE(Runs("leftJoyStickPanel")) << "the driver is on board";
  EXPECT_GT(shot.Count(560, 280, 160, 200, Yellowish), 2000) << "the yellow bus ahead of the driving camera";
  EXPECT_GT(shot.Distinct(80, 24, 160, 44), 4) << "the HUD coin label";
}

TEST_F(DesktopScreenshotTest, CockpitMirrorsShowWhatIsBehind) {
  // The player goes to the driver's seat with the camera key (C, twice: the far view comes
  // between). From there the left mirror hangs beside the windscreen's left pillar and the right
  // one ahead of the windscreen's right half, each showing the street behind, drawn only while
  // the seat is the view.
  game_->SetScriptDrawInterval(30);
  const std::string drive =
      "store SelectedMode 0\nboot GamePlay 1\nseconds 1\nclick OKBtnOPPressed\nautopilot on\n"
      "until active path=Canvas/leftJoyStickPanel value=false timeout 60\nseconds 6\n";
  Picture chase = Shoot(drive);
  ASSERT_EQ(chase.width, 1280);
  EXPECT_EQ(game_->World().PicturesDrawn(), 0) << "no mirror drawn for the view from behind";
  for (int press = 0; press < 2; ++press)
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.scancode = SDL_SCANCODE_C;
      event.key.keysym.sym = SDLK_c;
      SDL_PushEvent(&event);
      game_->AdvanceFrame();
    }
  Picture seat = Shoot("seconds 0.5\n");
  ASSERT_EQ(seat.width, 1280);
  EXPECT_GT(game_->World().PicturesDrawn(), 0);
  struct Glass {
    float x, y, w, h;
    const char* which;
  } mirrors[] = {{80, 300, 130, 160, "left"}, {965, 330, 70, 100, "right"}};
  for (const Glass& glass : mirrors) {
    SCOPED_TRACE(glass.which);
    // An empty glass would show the housing behind it, in one or two shades.
    EXPECT_GT(seat.Distinct(glass.x, glass.y, glass.w, glass.h), 60) << "a picture in the mirror";
  }
  // The gauges' lit marks and needles on the dash before the driver.
  EXPECT_GT(seat.Count(500, 480, 280, 130, [](engine::Color c) { return c.r + c.g + c.b > 2.2f; }), 30);
}

TEST_F(DesktopScreenshotTest, WorldDrawnSmallerIsStretchedOverTheWholeWindow) {
  // The same moment of the same drive at full and at reduced world resolution: the smaller
  // picture must cover the window the right way up, with the bus where it was.
  const std::string drive =
      "store SelectedMode 0\nboot GamePlay 1\nseconds 1\nclick OKBtnOPPressed\nautopilot on\nseconds 12\n";
  game_->SetScriptDrawInterval(30);
  Picture full = Shoot("store DesktopWorldScalePercent 100\n" + drive);
  ASSERT_EQ(full.width, 1280);
  struct Patch {
    float x, y, w, h;
    const char* where;
  } patches[] = {{260, 90, 760, 40, "above the road"},
                 {300, 300, 200, 150, "left of the bus"},
                 {720, 250, 300, 150, "right of the bus"},
                 {400, 490, 450, 60, "the road below the bus"}};
  for (int percent : {75, 50}) {
    Picture reduced = Shoot("store DesktopWorldScalePercent " + std::to_string(percent) + "\n" + drive);
    SCOPED_TRACE(std::to_string(percent) + " %");
    ASSERT_EQ(reduced.width, 1280);
    EXPECT_GT(reduced.Count(560, 280, 160, 200, Yellowish), 2000) << "the yellow bus ahead of the camera";
    for (const Patch& patch : patches) {
      engine::Color want = full.Mean(patch.x, patch.y, patch.w, patch.h);
      engine::Color got = reduced.Mean(patch.x, patch.y, patch.w, patch.h);
      EXPECT_NEAR(got.r + got.g + got.b, want.r + want.g + want.b, 0.15f) << patch.where;
    }
  }
}

TEST_F(DesktopScreenshotTest, BrakeLampsLightOnlyWhileBraking) {
  // The built-in player boards; then the script drives on and brakes. The bus fills the middle
  // of the picture from behind, its lamps low on either side of its back.
  const std::string boarded =
      "store SelectedMode 0\nboot GamePlay 1\nseconds 1\nclick OKBtnOPPressed\nautopilot on\n"
      "until active path=Canvas/leftJoyStickPanel value=false timeout 60\nseconds 4\nautopilot off\n"
      "drive 1 0 0\nseconds 2\n";
  game_->SetScriptDrawInterval(30);
  Picture driving = Shoot(boarded);
  Picture braking = Shoot("drive 0 1 0\nseconds 0.2\n");
  ASSERT_EQ(driving.width, 1280);
  ASSERT_EQ(braking.width, 1280);
  EXPECT_LT(driving.Count(500, 300, 280, 260, LitRed), 10) << "dark lamps while driving on";
  EXPECT_GT(braking.Count(500, 300, 280, 260, LitRed), 40) << "lit brake lamps while braking";
}

TEST_F(DesktopScreenshotTest, MinimapShowsTheRouteToTheNextStop) {
  // The map sits at the HUD's right (1080, 160, 180 x 180); the route runs from the bus's arrow
  // in its middle towards the next stop.
  game_->SetScriptDrawInterval(30);
  Picture shot = Shoot(
      "store SelectedMode 0\nstore SelectedLevelSelectedMode 1\nstore UnlockedLevel0 10\nboot GamePlay 1\nseconds 1\n"
      "click OKBtnOPPressed\nautopilot on\nuntil active path=Canvas/leftJoyStickPanel value=false timeout 60\n"
      "seconds 8\n");
  ASSERT_EQ(shot.width, 1280);
  EXPECT_GT(shot.Count(1082, 162, 176, 176, RouteBlue), 150) << "the route drawn on the map";
  EXPECT_LT(shot.Count(0, 0, 1000, 720, RouteBlue), 200) << "the route's colour is the map's own";
}

TEST_F(DesktopScreenshotTest, CompletedScreenReachedByPlayingTheLevel) {
  // The built-in player drives the whole level; the interstitial that follows closes itself.
  game_->SetScriptDrawInterval(30);
  Picture shot = Shoot(
      "store SelectedMode 0\nstore SelectedLevelSelectedMode 1\nstore UnlockedLevel0 2\nboot GamePlay 1\n"
      "click OKBtnOPPressed\nautopilot on\n"
      "until active path=Canvas/levelCompletePanel value=true timeout 300\nseconds 5\n");
  EXPECT_TRUE(Runs("levelCompletePanel"));
  EXPECT_FALSE(Runs("levelFailPanel"));
  EXPECT_GT(shot.Distinct(640, 250, 220, 50), 4) << "the coins earned on the end screen";
  engine::Color card = shot.At(400, 520);
  EXPECT_LT(card.r + card.g + card.b, 1.5f) << "the end screen's card, not the advert's white card over it";
}

}  // namespace
}  // namespace desktop::testing
