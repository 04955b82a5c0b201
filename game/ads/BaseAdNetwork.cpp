#include "game/ads/BaseAdNetwork.h"

#include "engine/scene/registry.h"

namespace game {

void BaseAdNetwork::describe(eng::TypeBuilder<BaseAdNetwork>& t) {
  t.field("configuration", &BaseAdNetwork::configuration);
}

}  // namespace game
