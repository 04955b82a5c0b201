/*
 * Registers the configuration field that ad adapters inherit from this base.
 */
#include "game/ads/BaseAdNetwork.h"

#include "engine/core/registry.h"

namespace game {

void BaseAdNetwork::describe(eng::TypeBuilder<BaseAdNetwork>& t) {
  t.field("configuration", &BaseAdNetwork::configuration);
}

}  // namespace game
