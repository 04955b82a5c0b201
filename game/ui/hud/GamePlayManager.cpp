/*
 * Holds the scene objects that other gameplay code reaches through instance(), and moves the game
 * state at the start and end of a run. After a reload, start() either leaves the scene to the main
 * menu or, when the restart flag is set, begins a run at once. GameIsOver closes the run and hands
 * over to GamePlayGUI, which opens the game-over menu.
 */
#include "game/ui/hud/GamePlayManager.h"

#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/Game.h"
#include "game/core/ScriptDontDestory.h"
#include "game/gameplay/RunAccess.h"
#include "game/track/PlatformManager.h"
#include "game/ui/hud/GamePlayGUI.h"
#include "game/ui/navigation/MenuManager.h"

namespace game {

namespace {
constexpr double kGameOverMenuDelaySeconds = 1.3;
constexpr double kContactsBackAfterContinueSeconds = 1.1;
}  // namespace

void GamePlayManager::awake() { claimInstance(); }

void GamePlayManager::start() {
  Game::gameState = Game::GameState::Start;
  run::setChannelVolume(run::Channel::BGM, 1);
  run::stopChannel(run::Channel::OtherLoop);
  if (SoundManager* s = run::sound()) s->Play_BGM(s->bgm);
  ScriptDontDestory* keep = ScriptDontDestory::Instance();
  if (!keep || !keep->checkFromGameOver) return;  // the main menu starts runs
  if (PlatformManager* platforms = PlatformManager::instance()) platforms->gameStartFunction();
  player.setActive(true);
  if (MenuManager* mm = MenuManager::Instance()) mm->PushMenu(GameState::HUDController);
  // Cleared once used, so that a later reload for home stops at the main menu.
  keep->checkFromGameOver = false;
}

void GamePlayManager::GameIsOver() {
  // The first hit wins: further hits during the 1.3-second delay would play the sound again and
  // schedule a second popup.
  if (Game::gameState == Game::GameState::GameOver) return;
  run::playOneShot(&SoundManager::hitGirl);
  Game::gameState = Game::GameState::GameOver;
  if (GamePlayGUI* gui = GamePlayGUI::instance()) gui->invoke("ShowGameOverPopup", kGameOverMenuDelaySeconds);
}

void GamePlayManager::StartGame() {
  if (Game::gameState != Game::GameState::Playing) Game::gameState = Game::GameState::Playing;
}

// Called when a continue resumes; the runner gets 1.1 seconds without contacts to get clear of the
// obstacle, then Collider restores them.
void GamePlayManager::PlayerColider() { invoke("Collider", kContactsBackAfterContinueSeconds); }

void GamePlayManager::Collider() { run::setRunnerContacts(true); }

// "Collider" must stay registered under this name, because PlayerColider invokes it by string.
void GamePlayManager::describe(eng::TypeBuilder<GamePlayManager>& t) {
  t.field("mainCanvas", &GamePlayManager::mainCanvas)
      .field("mainCamera", &GamePlayManager::mainCamera)
      .field("player", &GamePlayManager::player)
      .field("aiPlayer", &GamePlayManager::aiPlayer)
      .field("playerSaveParticle", &GamePlayManager::playerSaveParticle)
      .field("player3", &GamePlayManager::player3)
      .field("unicornGirls", &GamePlayManager::unicornGirls)
      .method("GameIsOver", &GamePlayManager::GameIsOver)
      .method("StartGame", &GamePlayManager::StartGame)
      .method("PlayerColider", &GamePlayManager::PlayerColider)
      .method("Collider", &GamePlayManager::Collider);
}

}  // namespace game
