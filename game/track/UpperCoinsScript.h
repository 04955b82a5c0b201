// The line of air coins laid at jetpack height while the jetpack runs.
#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/singleton.h"
#include "engine/core/routine.h"

namespace game {

class UpperCoinsScript : public eng::Component, public eng::Singleton<UpperCoinsScript> {
 public:
  static void describe(eng::TypeBuilder<UpperCoinsScript>& t);
  static constexpr float kLineAheadOfRunner = 100;
  static constexpr int kCoinsPerLaneSegment = 10;
  static constexpr float kSecondsPerCoin = 0.01f;  // one frame in practice
  static constexpr double kResetDelaySeconds = 0.5;

  // Coins in the air line of a jetpack of `seconds` (power duration plus the store bonus).
  static int lineLength(float seconds);

  std::vector<eng::ObjRef> UpperCoinList;

  void awake() override;
  eng::Routine CreateJetpackCoins();
  void ResetCoins();
  void Reset();
  // The next lane segment's x: the centre from a side lane, a random side from the centre.
  float getCoinXPos(float x) const;

 private:
  std::vector<eng::Vec3> laidAt_;  // where each coin of UpperCoinList was put
};

}  // namespace game
