/*
 * Rejects an empty link with a warning; otherwise records it (first 256 only), logs it and calls
 * any handler.
 */
#include "engine/core/links.h"

#include "engine/core/log.h"

namespace eng {

void LinkOpener::open(const std::string& url) {
  if (url.empty()) {
    logWarning("no link to open (empty setting)");
    return;
  }
  if (opened_.size() < 256) opened_.push_back(url);
  logInfo("open link: ", url);
  if (handler) handler(url);
}

}  // namespace eng
