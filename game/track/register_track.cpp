/*
 * Adds the track's component types to the engine's registry, each under a text name equal to its
 * class name. A new component needs two things here: its header among the includes, because add is
 * a template on the class itself, and its own add line.
 */
#include "engine/core/registry.h"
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
#include "game/track/PickupPool.h"
#include "game/track/PlatformManager.h"
#include "game/track/PowerUpGenerator.h"
#include "game/track/RotationScript.h"
#include "game/track/SetShaderOffsets.h"
#include "game/track/SimpleTranslation.h"
#include "game/track/TranslationScript.h"
#include "game/track/UpperCoinsScript.h"

namespace game {

// The names are plain strings that the compiler cannot compare with the classes. Renaming a class
// therefore leaves its registered name as it was until the string is edited too, and a misspelt
// string still compiles. The function keeps no state of its own; its effect lies in the registry
// that Registry::get() returns by reference.
void registerTrackTypes() {
  auto& r = eng::Registry::get();
  r.add<PlatformManager>("PlatformManager");
  r.add<DestroyPointOnPlatform>("DestroyPointOnPlatform");
  r.add<BlockManager>("BlockManager");
  r.add<BlockScript>("BlockScript");
  r.add<GenerateCoinsInBlock>("GenerateCoinsInBlock");
  r.add<ObjectPooling>("ObjectPooling");
  r.add<ObjectPoolingManager>("ObjectPoolingManager");
  r.add<MoveableTrainGenerator>("MoveableTrainGenerator");
  r.add<UpperCoinsScript>("UpperCoinsScript");
  r.add<PowerUpGenerator>("PowerUpGenerator");
  r.add<PickupPool>("PickupPool");
  r.add<TranslationScript>("TranslationScript");
  r.add<CowTranslate>("CowTranslate");
  r.add<RotationScript>("RotationScript");
  r.add<SimpleTranslation>("SimpleTranslation");
  r.add<SetShaderOffsets>("SetShaderOffsets");
  r.add<DestroyObstacle>("DestroyObstacle");
  r.add<DestroyPowerUp>("DestroyPowerUp");
  r.add<ItemControl>("ItemControl");
  r.add<AnimParticleScript>("AnimParticleScript");
}

}  // namespace game
