// A clip player per model: clips by name with a length and a loop flag. Playing a clip
// replaces the one playing; a clip that does not loop stops at its end and holds its pose.
// The renderer reads the current clip and time to pose the model.
#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

struct AnimationClipInfo {
  std::string name;
  float length = 1;
  bool loop = false;
  static void describe(RecordFields<AnimationClipInfo>& f);
};

class Animation : public Component {
 public:
  std::vector<AnimationClipInfo> clips;
  std::string playAutomatically;  // clip played when the object wakes, "" for none
  float speed = 1;

  void awake() override;
  void update() override;
  void play(const std::string& clip);
  void stop(const std::string& clip);
  void stop();
  bool isPlaying(const std::string& clip) const;
  bool isPlaying() const { return playing_; }
  const std::string& currentClip() const { return current_; }
  float clipTime() const { return time_; }
  const AnimationClipInfo* find(const std::string& clip) const;

 private:
  std::string current_;
  float time_ = 0;
  bool playing_ = false;
};

}  // namespace eng
