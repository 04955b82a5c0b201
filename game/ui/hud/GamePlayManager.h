// Scene references the gameplay shares (canvas, camera, runner, chaser, effects); starts a
// run straight after a restart reload and ends a run on a fatal hit.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"

namespace game {

class GamePlayManager : public eng::Component, public eng::Singleton<GamePlayManager> {
 public:
  static void describe(eng::TypeBuilder<GamePlayManager>& t);

  eng::ObjRef mainCanvas;
  eng::ObjRef mainCamera;
  eng::ObjRef player;
  eng::ObjRef aiPlayer;
  eng::ObjRef playerSaveParticle;
  eng::ObjRef player3;
  std::vector<eng::ObjRef> unicornGirls;

  void awake() override;
  void start() override;

  void GameIsOver();
  void StartGame();
  void PlayerColider();
  void Collider();

 private:
};

}  // namespace game
