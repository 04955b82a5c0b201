/*
 * Copies a randomly picked train template into a random lane, under this object and without
 * rotation. The caller's pos gives only height and z; x comes from GameManager's lane. The result
 * is null when there is no template or no GameManager.
 */
#include "game/track/MoveableTrainGenerator.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"

namespace game {

void MoveableTrainGenerator::awake() { claimInstance(); }

eng::Object* MoveableTrainGenerator::GenerateTrain(eng::Vec3 pos) {
  int lane = eng::rng().range(0, 3);
  if (moveAbleTrains.empty()) {
    eng::logWarning("MoveableTrainGenerator on \"", object().path(), "\": moveAbleTrains is empty");
    return nullptr;
  }
  // The upper bound is excluded, so k is a valid index: two templates give 0 or 1.
  int k = eng::rng().range(0, static_cast<int>(moveAbleTrains.size()));
  const eng::Object* original = moveAbleTrains[static_cast<size_t>(k)].get();
  GameManager* gm = GameManager::Instance();
  if (!original || !gm) return nullptr;
  return eng::Engine::get().instantiate(*original, {gm->lanePosition(lane), pos.y, pos.z}, eng::Quat::identity(),
                                        &object());
}

void MoveableTrainGenerator::describe(eng::TypeBuilder<MoveableTrainGenerator>& t) {
  t.field("moveAbleTrains", &MoveableTrainGenerator::moveAbleTrains);
}

}  // namespace game
