/*
 * Builds event names and passes them straight to the engine's analytics service, holding no state
 * of its own. The design and level calls send first and log second, so when the service throws
 * there is no echo and the exception reaches the caller.
 */
#include "game/ads/CustomAnalytics.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/runtime/analytics.h"

namespace game {

namespace {
eng::Analytics& service() { return eng::Analytics::get(); }
}  // namespace

void CustomAnalytics::logDesignEvent(const std::string& eventName) {
  service().logEvent(eventName);
  eng::logInfo("Analytics: ", eventName);
}

// The echoes of started and failed carry a doubled underscore; the events do not.
void CustomAnalytics::logLevelStarted(const std::string& levelNo) {
  // The level is part of the event name, not a parameter: levelNo "7" sends level_started_7.
  service().logEvent("level_started_" + levelNo);
  eng::logInfo("Analytics: level_started__", levelNo);
}

void CustomAnalytics::logLevelFailed(const std::string& levelNo) {
  service().logEvent("level_failed_" + levelNo);
  eng::logInfo("Analytics: level_failed__", levelNo);
}

void CustomAnalytics::logLevelCompleted(const std::string& levelNo) {
  service().logEvent("level_completed_" + levelNo);
  eng::logInfo("Analytics: level_completed_", levelNo);
}

// Spending and earning differ only in the event name; amount goes through unchanged, sign
// included.
void CustomAnalytics::spent_virtual_currency(const std::string& currency, int amount) {
  service().logEvent("spend_virtual_currency", currency, amount);
}

void CustomAnalytics::earn_virtual_currency(const std::string& currency, int amount) {
  service().logEvent("earn_virtual_currency", currency, amount);
}

void CustomAnalytics::upgrade_item(const std::string& name, const std::string& details) {
  try {
    service().logEvent("item_updrade", name, std::string_view(details));
  } catch (const std::exception& e) {
    eng::logError("Analytics: Error in Analytics: ", e.what());
  }
}

}  // namespace game
