/*
 * Fills in the record and switches the view to the panel's layer each time the panel is opened.
 * start() handles the first opening and onEnable() the later ones, and both go through show().
 */
#include "game/ui/screens/HighScorePanelScript.h"

#include "engine/core/registry.h"
#include "engine/render/camera.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/ui/hud/GamePlayManager.h"
#include "game/ui/widgets_util.h"

namespace game {

void HighScorePanelScript::onEnable() {
  // Before start() has run this does nothing, so the first opening does not call show() twice.
  if (started() && isOpening()) show();
}

void HighScorePanelScript::start() {
  if (isOpening()) show();
}

void HighScorePanelScript::show() {
  if (GameManager* gm = GameManager::Instance())
    if (GameStats* st = gm->stats()) setText(bestScoreShow, std::to_string(st->HighScore()));
  GamePlayManager* gpm = GamePlayManager::instance();
  // The record text is already set by now; without a GamePlayManager only the canvas and camera
  // changes are skipped.
  if (!gpm) return;
  if (eng::Object* c = gpm->mainCanvas.get())
    if (auto* canvas = c->getComponent<eng::Canvas>()) canvas->renderMode = eng::RenderMode::ScreenSpaceCamera;
  // Layer 5 only: the panel's content.
  if (eng::Object* cam = gpm->mainCamera.get())
    if (auto* camera = cam->getComponent<eng::Camera>()) camera->cullingMask = 32;
}

void HighScorePanelScript::describe(eng::TypeBuilder<HighScorePanelScript>& t) {
  t.base<BaseMenu>()
      .field("bestScoreShow", &HighScorePanelScript::bestScoreShow);
}

}  // namespace game
