// The game's real sound recipes: every clip the game names exists and sounds like itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/clip_bank.h"
#include "engine/audio/level.h"
#include "tests/engine/audio/audio_test_support.h"

namespace eng {
namespace {

// Any leaves a clip out of the pitch test; the other two ask for a clear move up or down.
enum class Pitch { Any, Rising, Falling };

// What one clip must satisfy. Both length limits are inclusive, and loops chooses which rule the
// clip's two ends are held to.
struct Expected {
  const char* name;
  double minSeconds, maxSeconds;
  bool loops;
  Pitch pitch;
};

// The tests below walk this table and assert each lookup, so a name missing from the bank ends the
// test at that entry.
constexpr Expected kClips[] = {
    {"bgm", 8.0, 16.0, true, Pitch::Any},
    {"menu_music", 4.0, 16.0, true, Pitch::Any},
    {"coin", 0.1, 1.0, false, Pitch::Rising},
    {"jump", 0.1, 0.8, false, Pitch::Any},
    {"slide", 0.1, 1.0, false, Pitch::Any},
    {"hit", 0.05, 0.8, false, Pitch::Any},
    {"death", 0.3, 2.5, false, Pitch::Any},
    {"high_score", 0.5, 3.0, false, Pitch::Any},
    {"button_click", 0.01, 0.2, false, Pitch::Any},
    {"power_up", 0.3, 2.0, false, Pitch::Rising},
    {"magnet", 0.2, 2.0, false, Pitch::Rising},
    {"alphabet", 0.2, 1.5, false, Pitch::Any},
    {"tick", 0.01, 0.2, false, Pitch::Any},
    {"water_fall", 0.5, 4.0, true, Pitch::Any},
    {"fall_scream", 0.5, 2.5, false, Pitch::Falling},
    {"running", 0.2, 2.0, true, Pitch::Any},
    {"flying", 0.5, 4.0, true, Pitch::Any},
};

// The sounds are made once for the whole suite and kept in static members, as the tests only read
// them.
class SoundsDataTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    Log::setEcho(false);
    Log::take();
    bank = new ClipBank;
    made = bank->loadFile(std::string(LR_DATA_DIR) + "/sounds.json");
    // Taken right after loading, so that the load test sees these lines whatever order the tests
    // run in.
    problems = Log::take();
  }
  static void TearDownTestSuite() {
    delete bank;
    bank = nullptr;
  }
  static inline ClipBank* bank = nullptr;
  static inline int made = 0;
  static inline std::vector<LogLine> problems;
};

TEST_F(SoundsDataTest, LoadsWithoutErrorsOrWarnings) {
  for (const LogLine& line : problems) EXPECT_EQ(line.level, LogLevel::Info) << line.text;
  EXPECT_EQ(made, static_cast<int>(bank->size()));
}

TEST_F(SoundsDataTest, EveryClipSoundsWithoutClippingAndLastsSensibly) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    auto clip = bank->find(e.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->lengthSeconds(), e.minSeconds);
    EXPECT_LE(clip->lengthSeconds(), e.maxSeconds);
    // Windows of 10 ms, 441 samples at 44100 Hz. The loudest window's RMS is judged, so a single
    // stray peak does not make a clip count as audible.
    std::vector<float> rms = rmsPerWindow(clip->samples, clip->sampleRate / 100);
    EXPECT_GT(*std::max_element(rms.begin(), rms.end()), 0.05f) << "too quiet to hear";
    EXPECT_LT(peakLevel(clip->samples), 0.95f) << "leaves no headroom";
    // Sound over most of its length, not a blip in a long silence.
    long first = firstAudibleFrame(clip->samples, 0.01f), last = lastAudibleFrame(clip->samples, 0.01f);
    EXPECT_GT(static_cast<double>(last - first), 0.5 * static_cast<double>(clip->frameCount()));
  }
}

TEST_F(SoundsDataTest, LoopsMeetThemselvesAndOneShotsFadeOut) {
  for (const Expected& e : kClips) {
    SCOPED_TRACE(e.name);
    auto clip = bank->find(e.name);
    ASSERT_NE(clip, nullptr);
    const std::vector<float>& s = clip->samples;
    float biggestStep = 0.0f;
    // The largest step inside the clip is the measure for the loop point: going from the last
    // sample to the first is one more step, and it stands out only if it is larger than those. A
    // clip from 0.01 to -0.02 needs an inner step of at least 0.03.
    for (size_t i = 1; i < s.size(); ++i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
    if (e.loops) {
      EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep) << "the loop point clicks";
    } else {
      EXPECT_LT(std::fabs(s.back()), 0.01f) << "ends with a click";
      EXPECT_LT(std::fabs(s.front()), 0.05f) << "starts with a click";
    }
  }
}

TEST_F(SoundsDataTest, TonesMoveTheWayTheirNamesSay) {
  for (const Expected& e : kClips) {
    if (e.pitch == Pitch::Any) continue;
    SCOPED_TRACE(e.name);
    auto clip = bank->find(e.name);
    ASSERT_NE(clip, nullptr);
    // A short stretch just after the start against one at 70% of the sounding span.
    const long first = firstAudibleFrame(clip->samples, 0.01f), last = lastAudibleFrame(clip->samples, 0.01f);
    const size_t window = static_cast<size_t>(clip->sampleRate * 0.06);
    // The late window ends at the 70% point instead of starting there, which keeps it away from
    // the fade-out. At 44100 Hz it is 2646 samples long.
    const size_t lateStart = static_cast<size_t>(first + 0.7 * static_cast<double>(last - first)) - window;
    const std::span<const float> all(clip->samples);
    // Skips a tenth of a window, about 6 ms, to get past the attack.
    const double early = test::pitchHz(all.subspan(static_cast<size_t>(first) + window / 10, window), clip->sampleRate);
    const double late = test::pitchHz(all.subspan(lateStart, window), clip->sampleRate);
    // Without a measured pitch the ratios below would mean nothing.
    ASSERT_GT(early, 0.0);
    ASSERT_GT(late, 0.0);
    if (e.pitch == Pitch::Rising) {
      // A factor of 1.2 is a little over three semitones: from 500 Hz the late stretch must be
      // above 600 Hz.
      EXPECT_GT(late, early * 1.2);
    } else {
      EXPECT_LT(late, early / 1.2);
    }
  }
}

}  // namespace
}  // namespace eng
