#include "engine/scene/registry.h"
#include "game/core/GameManager.h"
#include "game/game_types.h"
#include "game/track/AnimParticleScript.h"
#include "game/track/BlockManager.h"
#include "game/track/BlockScript.h"
#include "game/track/CowTranslate.h"
#include "game/track/DestroyObstacle.h"
#include "game/track/DestroyPointOnPlatform.h"
#include "game/track/DestroyPowerUp.h"
#include "game/track/GenerateCoinsInBlock.h"
#include "game/track/ItemControl.h"
#include "game/track/MoveableTrainGenerator.h"
#include "game/track/ObjectPooling.h"
#include "game/track/ObjectPoolingManager.h"
#include "game/track/PlatformManager.h"
#include "game/track/PowerUpGenerator.h"
#include "game/track/RotationScript.h"
#include "game/track/SetShaderOffsets.h"
#include "game/track/SimpleTranslation.h"
#include "game/track/TranslationScript.h"
#include "game/track/UpperCoinsScript.h"

namespace game {

void registerTrackTypes() {
  auto& r = eng::Registry::get();
  r.add<PlatformManager>("PlatformManager")
      .field("startPos", &PlatformManager::startPos)
      .field("platform", &PlatformManager::platform)
      .field("spawnPoint", &PlatformManager::spawnPoint)
      .field("minNoOfPlatform", &PlatformManager::minNoOfPlatform)
      .method("gameStartFunction", &PlatformManager::gameStartFunction)
      .routine("GenerateInitialPlatforms", &PlatformManager::GenerateInitialPlatforms);
  r.add<DestroyPointOnPlatform>("DestroyPointOnPlatform")
      .method("CheckForCameraPosition", &DestroyPointOnPlatform::CheckForCameraPosition);
  r.add<BlockManager>("BlockManager")
      .field("firstBlock", &BlockManager::firstBlock)
      .field("blockTemplates", &BlockManager::blockTemplates)
      .field("testBlocks", &BlockManager::testBlocks)
      .field("isFirstBlock", &BlockManager::isFirstBlock);
  r.add<BlockScript>("BlockScript")
      .field("leftLaneItem", &BlockScript::leftLaneItem)
      .field("centerLaneItem", &BlockScript::centerLaneItem)
      .field("rightLaneItem", &BlockScript::rightLaneItem)
      .field("initialTrainGap", &BlockScript::initialTrainGap)
      .field("trainLength", &BlockScript::trainLength);
  r.add<GenerateCoinsInBlock>("GenerateCoinsInBlock")
      .field("myBlockScript", &GenerateCoinsInBlock::myBlockScript)
      .method("ResetCoins", &GenerateCoinsInBlock::ResetCoins)
      .method("Reset", &GenerateCoinsInBlock::Reset)
      .method("coinsActive", &GenerateCoinsInBlock::coinsActive);
  r.add<ObjectPooling>("ObjectPooling")
      .field("objectToPool", &ObjectPooling::objectToPool)
      .field("prewarmCount", &ObjectPooling::prewarmCount);
  r.add<ObjectPoolingManager>("ObjectPoolingManager")
      .field("coinPool", &ObjectPoolingManager::coinPool)
      .field("redTrainPool", &ObjectPoolingManager::redTrainPool)
      .field("greenTrainPool", &ObjectPoolingManager::greenTrainPool)
      .field("slantTrainPool", &ObjectPoolingManager::slantTrainPool)
      .field("smallBarigadePool", &ObjectPoolingManager::smallBarigadePool)
      .field("largeBarigadePool", &ObjectPoolingManager::largeBarigadePool);
  r.add<MoveableTrainGenerator>("MoveableTrainGenerator")
      .field("moveAbleTrains", &MoveableTrainGenerator::moveAbleTrains);
  r.add<UpperCoinsScript>("UpperCoinsScript")
      .method("ResetCoins", &UpperCoinsScript::ResetCoins)
      .method("Reset", &UpperCoinsScript::Reset)
      .routine("CreateJetpackCoins", &UpperCoinsScript::CreateJetpackCoins);
  r.add<PowerUpGenerator>("PowerUpGenerator").field("powerUps", &PowerUpGenerator::powerUps);
  r.add<TranslationScript>("TranslationScript")
      .field("speed", &TranslationScript::speed)
      .field("translate", &TranslationScript::translate)
      .field("angle", &TranslationScript::angle)
      .field("distance", &TranslationScript::distance)
      .field("radius", &TranslationScript::radius)
      .field("direction", &TranslationScript::direction)
      .field("startFromBeginning", &TranslationScript::startFromBeginning)
      .field("randomDirection", &TranslationScript::randomDirection);
  r.add<CowTranslate>("CowTranslate").field("speed", &CowTranslate::speed);
  r.add<RotationScript>("RotationScript")
      .field("rotate", &RotationScript::rotate)
      .field("speed", &RotationScript::speed);
  r.add<SimpleTranslation>("SimpleTranslation")
      .field("direction", &SimpleTranslation::direction)
      .field("speed", &SimpleTranslation::speed);
  r.add<SetShaderOffsets>("SetShaderOffsets");
  r.add<DestroyObstacle>("DestroyObstacle").method("CheckForCameraPosition", &DestroyObstacle::CheckForCameraPosition);
  r.add<DestroyPowerUp>("DestroyPowerUp").method("CheckForCameraPosition", &DestroyPowerUp::CheckForCameraPosition);
  r.add<ItemControl>("ItemControl")
      .field("mat", &ItemControl::mat)
      .field("tex", &ItemControl::tex)
      .field("coll", &ItemControl::coll)
      .field("waitTime", &ItemControl::waitTime)
      .method("InitBullet", &ItemControl::InitBullet)
      .method("DestroyItem", &ItemControl::DestroyItem)
      .method("ChangeTexture", &ItemControl::ChangeTexture)
      .method("ChangeTextureRandom", &ItemControl::ChangeTextureRandom)
      .routine("SelfDestruction", &ItemControl::SelfDestruction);
  r.add<AnimParticleScript>("AnimParticleScript")
      .field("particleObj", &AnimParticleScript::particleObj)
      .method("animParticleFunc", &AnimParticleScript::animParticleFunc);
  r.extend<GameManager>().method("PowerUpCreate", &GameManager::PowerUpCreate);
}

}  // namespace game
