/*
 * Orders the passes of one frame: collect the world, draw it, gather the HUD, draw the minimap,
 * then draw the HUD over both. World and HUD are each gathered first and drawn later, which lets
 * Draw overlap the HUD's gathering with the world's filling, and lets DrawIfChanged compare
 * fingerprints before it draws. Create must succeed before a frame is drawn. The layout takes the
 * window's size first in each path, because the HUD and the map's rectangle are placed through it.
 */
#include "render/GameView.h"

#include "platform/ui/FocusNavigator.h"
#include "render/Fingerprint.h"
#include "render/Gl.h"
#include "render/UiIcons.h"

namespace render {

bool GameView::Create(const ViewSetup& setup, std::string& error) {
  warnings_.clear();
  if (!font_.Load(FontAtlas::kDefaultFont))
    warnings_.push_back("cannot read the font " + std::string(FontAtlas::kDefaultFont) + "; texts stay blank");
  if (!world_.Create(error) || !ui_.Create(font_, error)) return false;
  world_.SetFlushEachDraw(setup.flushEachDraw);
  world_.SetPictureSettings(setup.sideViews);
  if (std::string reason; setup.reducedWorld && !reducedWorld_.Create(setup.smoothStretch, reason))
    warnings_.push_back("the world is drawn at full resolution only: " + reason);
  return true;
}

void GameView::Draw(engine::Engine& engine, int width, int height, ButtonLooks looks, int worldPercent,
                    GhostBuses ghosts) {
  layout_.SetWindowSize(width, height);
  if (passTimer_) passTimer_->Begin();
  world_.Collect(engine, ghosts);
  Passed(DrawPass::Collect);
  int sceneWidth = width * worldPercent / 100, sceneHeight = height * worldPercent / 100;
  // A Begin that fails leaves reduced false, and the world goes straight into the frame at full
  // size. At 50 percent of 1280 x 720 the smaller picture is 640 x 360.
  const bool reduced = worldPercent < 100 && reducedWorld_.Begin(sceneWidth, sceneHeight);
  world_.DrawMain({0, 0, reduced ? sceneWidth : width, reduced ? sceneHeight : height});
  // The world is being filled in by the drawing threads: the HUD's shapes are gathered now, before
  // the smaller world's stretch and the minimap, which must wait for it.
  GatherHud(engine, looks);
  Passed(DrawPass::HudQueue);
  if (reduced) reducedWorld_.End(width, height);
  Passed(DrawPass::Stretch);
  DrawMap(height);
  Passed(DrawPass::Map);
  ui_.End();
  Passed(DrawPass::Hud);
}

bool GameView::DrawIfChanged(engine::Engine& engine, int width, int height, ButtonLooks looks, GhostBuses ghosts) {
  layout_.SetWindowSize(width, height);
  world_.Collect(engine, ghosts);
  GatherHud(engine, looks);
  Fingerprint print;
  print.Add(world_.Fingerprint());
  print.Add(ui_.Fingerprint());
  print.Add(static_cast<uint64_t>(width) << 32 | static_cast<uint32_t>(height));
  // 0 stands for no picture to compare with, so a first call or one after ForgetPicture draws. A
  // scene with a map draws too and stores 0, so the menu after it is drawn afresh.
  if (!world_.HasMap() && lastPicture_ != 0 && print.Value() == lastPicture_) return false;
  lastPicture_ = world_.HasMap() ? 0 : print.Value();
  world_.DrawMain({0, 0, width, height});
  DrawMap(height);
  ui_.End();
  return true;
}

void GameView::GatherHud(engine::Engine& engine, ButtonLooks looks) {
  ui_.Begin(layout_);
  if (world_.HasMap())
    AddIcon(ui_, engine::IconKind::Outline, {kMapX - 2, kMapY - 2, kMapSize + 4, kMapSize + 4}, {1, 1, 1, 0.9f});
  if (engine.Focus().Shown()) looks.focused = engine.Focus().Focused();
  ui_.AddScene(engine, looks);
  if (playback_) PlaybackBar::Add(ui_, *playback_);
  adverts_.Add(engine, ui_);
}

void GameView::DrawPlaybackOnly(int width, int height) {
  layout_.SetWindowSize(width, height);
  glViewport(0, 0, width, height);
  glClearColor(0.03f, 0.04f, 0.07f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  ui_.Begin(layout_);
  if (playback_) PlaybackBar::Add(ui_, *playback_);
  ui_.End();
}

void GameView::DrawMap(int height) {
  if (!world_.HasMap()) return;
  // The map's bottom left corner is taken because OpenGL counts y upwards from the bottom: a
  // corner at y 340 in a window 720 high gives 720 - 340 = 380.
  engine::Vec2 corner = layout_.ToWindow({kMapX, kMapY + kMapSize});
  int size = static_cast<int>(kMapSize * layout_.Scale());
  world_.DrawMap({static_cast<int>(corner.x), height - static_cast<int>(corner.y), size, size});
}

}  // namespace render
