/*
 * Opens a store link built from a game id, and closes the list by deactivating its own object.
 */
#include "game/ui/screens/MoreGames.h"

#include "engine/core/links.h"
#include "engine/core/registry.h"
#include "engine/runtime/engine.h"
#include "game/core/GameSettings.h"

namespace game {

void MoreGames::GameClicked(const std::string& id) {
  // The id is appended as it is, with no separator added, so the prefix must already end where the
  // id begins.
  eng::Engine::get().links().open(GameSettings::get().links.moreGamesPrefix + id);
}

void MoreGames::OnMoreGamesCross() { object().setActive(false); }

void MoreGames::describe(eng::TypeBuilder<MoreGames>& t) {
  t.method("GameClicked", &MoreGames::GameClicked)
      .method("OnMoreGamesCross", &MoreGames::OnMoreGamesCross);
}

}  // namespace game
