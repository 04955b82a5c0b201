// The game's analytics wrapper: design, level, currency and upgrade events sent to the
// analytics service, design and level events echoed to the log with "Analytics: ".
#pragma once

#include <string>

namespace game {

class CustomAnalytics {
 public:
  static void logDesignEvent(const std::string& eventName);
  static void logLevelStarted(const std::string& levelNo);
  static void logLevelFailed(const std::string& levelNo);
  static void logLevelCompleted(const std::string& levelNo);
  static void spent_virtual_currency(const std::string& currency, int amount);
  static void earn_virtual_currency(const std::string& currency, int amount);
  // The one call that survives a failing service: the error is logged, not thrown.
  static void upgrade_item(const std::string& name, const std::string& details);
};

}  // namespace game
