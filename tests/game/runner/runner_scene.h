// The runner on a long ground box with the follow camera, in a run (HUD screen, Playing),
// driven frame by frame with pointer, touch and key input.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/Game.h"
#include "game/gameplay/PlayerPowerManager.h"
#include "game/runner/PlayerScript.h"
#include "tests/game/services_root.h"
#include "tests/support/test_engine.h"

namespace runner_test {

// Stands in for the power-up manager: the flags the runner reads, no bars or timed ends.
struct PowerFlags final : game::PlayerPowerManager {
  void update() override {}
};

class RunnerScene : public ::testing::Test {
 protected:
  testing_support::ServicesRoot root;
  testing_support::TestEngine te{{.dataRoot = root.path()}};
  double dt = 1.0 / 60.0;
  game::PlayerScript* player = nullptr;
  const eng::Vec2 centre{270, 480};

  void SetUp() override { startRun(); }

  void startRun() {
    ASSERT_TRUE(te->loadSceneNow("Runner"));
    game::Game::gameState = game::Game::GameState::Playing;
    frames(3);
    player = game::PlayerScript::instance();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->isGrounded) << "the runner stands on the ground box";
    eng::Log::take();
  }

  void frames(int n) { te.frames(n, dt); }
  void seconds(double s) { te.seconds(s, dt); }

  // The primary pointer goes down at `from`, is held for holdSeconds of frames and lifted
  // `travel` pixels further on (the release frame is as long as what remains of the hold).
  void pointerGesture(eng::Vec2 travel, double holdSeconds = 0.1, eng::Vec2 from = {270, 480}) {
    auto& in = te->input();
    in.pointerDown(from);
    te.frames(1, dt);
    double remaining = holdSeconds;
    while (remaining > dt + 1e-9) {
      te.frames(1, dt);
      remaining -= dt;
    }
    in.pointerMove(from + travel);
    in.pointerUp(from + travel);
    te.frames(1, remaining);
  }
  void tap() { pointerGesture({0, 0}); }

  PowerFlags* addPowerFlags() { return te->createObject("PowerFlags")->addComponent<PowerFlags>(); }

  void setUnicornStock(int n) { te->store().setInt("unicornpurchase", n); }
  int unicornStock() { return te->store().getInt("unicornpurchase"); }

  std::vector<std::string> errorLines() {
    std::vector<std::string> out;
    for (const eng::LogLine& l : eng::Log::take())
      if (l.level == eng::LogLevel::Error) out.push_back(l.text);
    return out;
  }
};

}  // namespace runner_test
