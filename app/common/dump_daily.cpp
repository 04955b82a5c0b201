// Dump section of the daily letter challenge: the day, today's word and its letters, the
// reward's claim state and ladder step, and the seconds until the next word.
#include "app/common/dump.h"
#include "engine/runtime/engine.h"
#include "game/core/GameManager.h"
#include "game/core/GameStats.h"
#include "game/gameplay/Tags.h"
#include "game/progression/_DailyChallengeManager.h"

namespace app {

void registerDailyDump() {
  addDumpSection("daily", [](eng::Engine& e) -> nlohmann::json {
    auto* daily = game::_DailyChallengeManager::Instance();
    if (!daily) return nullptr;
    nlohmann::json letters = nlohmann::json::array();
    for (bool b : daily->IsAlphabetPicked) letters.push_back(b);
    nlohmann::json out = {{"day_of_year", daily->currentDay},
                          {"last_day", daily->lastDay},
                          {"word_index", daily->wordIndex()},
                          {"word", daily->word.text()},
                          {"letters", letters},
                          {"collected", daily->collectedCount()},
                          {"complete", daily->isChallengeComplete},
                          {"next_letter", daily->currentIndex},
                          {"seconds_to_next_word", game::secondsToNextWord(e.now())}};
    // The letters standing on the track now, where a player (or the bot) can reach them.
    nlohmann::json onTrack = nlohmann::json::array();
    for (eng::Object* o : e.findWithTag(game::tags::kAlphabet)) {
      if (!o->activeInHierarchy()) continue;
      eng::Vec3 p = o->transform().position();
      onTrack.push_back({{"name", o->name()}, {"x", p.x}, {"y", p.y}, {"z", p.z}});
    }
    out["on_track"] = onTrack;
    game::GameManager* gm = game::GameManager::Instance();
    if (game::GameStats* st = gm ? gm->stats() : nullptr) {
      out["claim_state"] = st->RewardDailyChallenge();
      out["ladder_step"] = st->GetRewardDailyChallenge();
    }
    return out;
  });
}

}  // namespace app
