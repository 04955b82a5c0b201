#include "game/track/PowerUpGenerator.h"

#include "engine/core/engine.h"
#include "engine/core/statics.h"

namespace game {

eng::Ref<PowerUpGenerator> PowerUpGenerator::instance_;

namespace {
const bool kReset = [] {
  eng::registerStaticReset([] { PowerUpGenerator::resetStatics(); });
  return true;
}();
}  // namespace

void PowerUpGenerator::resetStatics() { instance_ = {}; }

PowerUpGenerator* PowerUpGenerator::instance() {
  return eng::cachedInstance(instance_);
}

void PowerUpGenerator::awake() { instance_ = this; }

}  // namespace game
