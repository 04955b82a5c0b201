/*
 * Holds the installed link without owning it, and hands it out only while present() is true.
 */
#include "game/gameplay/DailyChallengeLink.h"

namespace game {
namespace {
DailyChallengeLink* gLink = nullptr;
}

void setDailyChallengeLink(DailyChallengeLink* link) { gLink = link; }

DailyChallengeLink* dailyChallenge() { return gLink && gLink->present() ? gLink : nullptr; }

}  // namespace game
