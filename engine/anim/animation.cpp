/*
 * Keeps the name of the current clip and a clock for it. play sets both, update moves the clock on
 * by frame time times speed, and the stop calls only clear the playing flag.
 */
#include "engine/anim/animation.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng {

void Animation::awake() {
  if (!playAutomatically.empty()) play(playAutomatically);
}

const AnimationClipInfo* Animation::find(const std::string& clip) const {
  for (auto& c : clips)
    if (c.name == clip) return &c;
  return nullptr;
}

void Animation::play(const std::string& clip) {
  // An unknown name leaves whatever is already playing untouched.
  if (!find(clip)) {
    logWarning("clip \"", clip, "\" not found on \"", object().path(), "\"");
    return;
  }
  current_ = clip;
  time_ = 0;
  playing_ = true;
}

void Animation::stop(const std::string& clip) {
  if (current_ == clip) playing_ = false;
}

void Animation::stop() { playing_ = false; }

bool Animation::isPlaying(const std::string& clip) const { return playing_ && current_ == clip; }

void Animation::update() {
  if (!playing_) return;
  const AnimationClipInfo* c = find(current_);
  time_ += deltaTime() * speed;
  // Only a non-looping clip is clamped; a looping clip's time_ keeps growing past its length.
  if (c && !c->loop && time_ >= c->length) {
    time_ = c->length;
    playing_ = false;
  }
}

}  // namespace eng
