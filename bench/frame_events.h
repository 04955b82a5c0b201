// What each frame of a long run held, as seen from outside the game: a platform recycle,
// the start of the block it laid, volumes switched on or off (pickups coming, coins and
// obstacles handed back to their pools), timed calls added or gone, objects made. The
// report says which of these the slowest 1% of frames had, beside how common each is, so
// a slow frame's cause can be looked for where it is. With LR_FRAME_LOG=FILE every frame is
// also written there as CSV, to study with the frame numbers (valgrind's callgrind on chosen
// frames, say).
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bench {

enum FrameEvent : uint32_t {
  kRecycle = 1u << 0,        // a platform went ahead and a block was laid
  kBlockStart = 1u << 1,     // the frame after a recycle: the new block starts
  kVolumesOn = 1u << 2,      // more trigger volumes than the frame before
  kVolumesOff = 1u << 3,     // fewer
  kCallsAdded = 1u << 4,     // more timed calls pending
  kCallsGone = 1u << 5,      // fewer (fired singly or cancelled)
  kObjectsMade = 1u << 6,
};

struct FrameRecord {
  double micros = 0;
  uint32_t events = 0;
  int volumes = 0;
  int timedCalls = 0;
};

class FrameEvents {
 public:
  explicit FrameEvents(size_t frames) { records_.reserve(frames); }
  void add(const FrameRecord& r) { records_.push_back(r); }
  const std::vector<FrameRecord>& records() const { return records_; }

  // One line: for each event, how many of the slowest 1% of frames (after the first) had it,
  // and how many of all frames did.
  void report(int seed) const {
    if (records_.size() < 2) return;
    std::vector<size_t> order;
    for (size_t i = 1; i < records_.size(); ++i) order.push_back(i);
    const size_t top = std::max<size_t>(1, order.size() / 100);
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(top), order.end(),
                      [&](size_t a, size_t b) { return records_[a].micros > records_[b].micros; });
    std::string line;
    char part[96];
    std::snprintf(part, sizeof part, "slowest 1%%, seed %d: %zu frames of %.1f us or more; with", seed, top,
                  records_[order[top - 1]].micros);
    line += part;
    for (size_t bit = 0; bit < kNames.size(); ++bit) {
      size_t inTop = 0, inAll = 0;
      for (size_t k = 0; k < top; ++k) inTop += (records_[order[k]].events >> bit) & 1u;
      for (size_t i = 1; i < records_.size(); ++i) inAll += (records_[i].events >> bit) & 1u;
      std::snprintf(part, sizeof part, "%s %s %zu (of all: %.1f%%)", bit ? "," : "", kNames[bit], inTop,
                    100.0 * static_cast<double>(inAll) / static_cast<double>(records_.size() - 1));
      line += part;
    }
    std::printf("%s\n", line.c_str());
  }

  // Writes every frame to the file LR_FRAME_LOG names, if it is set.
  void writeIfAsked(int seed) const {
    const char* path = std::getenv("LR_FRAME_LOG");
    if (!path || !*path) return;
    const std::string file = std::string(path) + "." + std::to_string(seed) + ".csv";
    FILE* out = std::fopen(file.c_str(), "w");
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", file.c_str());
      return;
    }
    std::fprintf(out, "frame,us,volumes,timed_calls");
    for (const char* n : kNames) std::fprintf(out, ",%s", n);
    std::fprintf(out, "\n");
    for (size_t i = 0; i < records_.size(); ++i) {
      const FrameRecord& r = records_[i];
      std::fprintf(out, "%zu,%.2f,%d,%d", i, r.micros, r.volumes, r.timedCalls);
      for (size_t bit = 0; bit < kNames.size(); ++bit) std::fprintf(out, ",%u", (r.events >> bit) & 1u);
      std::fprintf(out, "\n");
    }
    std::fclose(out);
  }

 private:
  static constexpr std::array<const char*, 7> kNames = {"recycle",     "block start", "volumes on",  "volumes off",
                                                        "calls added", "calls gone",  "objects made"};
  std::vector<FrameRecord> records_;
};

}  // namespace bench
