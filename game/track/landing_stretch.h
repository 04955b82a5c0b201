// A jetpack flight ends wherever the runner is, and she falls from flying height into
// whatever lies below, too fast to read it. So the track keeps that stretch clear: shortly
// before the flight ends, every obstacle from where it will end to the first block that
// begins after she has landed and run on the ground for a moment leaves the track (a pool
// member goes back to its pool). That stretch starts beyond what the camera shows. She then meets obstacles again
// only at a block's start, settled in a lane, where every block leaves a way through.
#pragma once

namespace game {
class GameManager;
class PlayerScript;
}  // namespace game

namespace game::landing {

// How long before the flight's end the stretch is cleared: at the slowest flight (twice
// speed 35) its end then lies 175 ahead, past the 160 the camera sees while flying.
inline constexpr double kLeadSeconds = 2.5;
// Time on the ground before the next block: enough to settle into a lane.
inline constexpr float kSettleSeconds = 1;

// The furthest z at which the runner touches the ground after a flight that ends in
// `flightSecondsLeft`: flying at the jetpack's full speed and climb up to its ceiling, then
// falling with no fast fall.
float latestLandingZ(const PlayerScript& runner, const GameManager& gm, float flightSecondsLeft, float frameSeconds);
// The z of the first block root at or after z, or infinity when no block lies there yet.
float nextBlockStart(float z);
// Takes every obstacle overlapping [fromZ, toZ) off the track; returns how many.
int clearObstacles(float fromZ, float toZ);
// All of the above for the live runner whose flight ends in `flightSecondsLeft`.
void keepLandingClear(float flightSecondsLeft);

}  // namespace game::landing
