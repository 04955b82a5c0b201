/*
 * Checks the mixer by rendering short buffers from clips whose samples are known and comparing the
 * output with what those samples predict. Rendering is what moves the clips on, so the number of
 * frames asked for acts as the clock, and each render continues where the last one stopped. Tests
 * start clips between renders to place them at an exact frame, and read channel state, events and
 * warnings alongside the sound. Taking events or log lines is expected to empty them, so the order
 * of those reads matters.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/level.h"
#include "tests/engine/audio/audio_test_support.h"

namespace eng {
namespace {

using test::left;
using test::levelClip;
using test::rampClip;

// Clips made without a rate are expected to move one sample per output frame at this rate, which
// lets tests compare output with clip samples by index.
constexpr int kRate = 44100;

class MixerTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    // The log is shared by the whole process while the mixer is new for each test, so lines left
    // by an earlier test would spoil the warning counts.
    Log::take();
    channel = mixer.createChannel();
  }
  // Keeps one side of the interleaved stereo output. The render still moves every playing clip on
  // by the given number of frames.
  std::vector<float> mono(int frames, int rate = kRate) { return left(mixer.render(frames, rate)); }

  Mixer mixer;
  int channel = 0;
};

TEST_F(MixerTest, PlayStartsFromTheBeginningAndReplacesTheMainVoice) {
  auto a = rampClip("a", 1000, 0.3f);
  auto b = rampClip("b", 1000, -0.3f);
  mixer.play(channel, a);
  // Moves a to frame 100, so a mix that kept it, or handed its position on to b, would differ from
  // the first 50 samples of b.
  mono(100);
  mixer.play(channel, b);
  std::vector<float> out = mono(50);
  for (int i = 0; i < 50; ++i) ASSERT_FLOAT_EQ(out[i], b->samples[i]) << "frame " << i;

  mixer.play(channel, a);  // the same clip again restarts it
  out = mono(1);
  EXPECT_FLOAT_EQ(out[0], a->samples[0]);
  EXPECT_EQ(mixer.state(channel).clip, "a");
}

TEST_F(MixerTest, PlayOnceLayersOnTopAndTheMixIsTheSumOfEachAlone) {
  auto music = test::makeClip("music", 3000, [](int i) { return 0.2 * std::sin(i * 0.05); });
  auto coin = rampClip("coin", 500, 0.2f);
  auto jump = test::makeClip("jump", 800, [](int i) { return 0.15 * std::cos(i * 0.3); });
  const int startCoinAt = 100;
  const int frames = 2000;

  // Renders one clip in a mixer of its own behind delay frames of silence, so index i means the
  // same moment as in the combined mix. For coin that is 100 zeros and then 1900 rendered frames.
  auto alone = [&](std::shared_ptr<const AudioClip> clip, int delay) {
    Mixer solo;
    int ch = solo.createChannel();
    std::vector<float> out(static_cast<size_t>(delay), 0.0f);
    solo.playOnce(ch, clip);
    std::vector<float> rest = left(solo.render(frames - delay, kRate));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  };
  std::vector<float> expectMusic = alone(music, 0), expectCoin = alone(coin, startCoinAt),
                     expectJump = alone(jump, startCoinAt);

  // Looping makes no difference to the expected sum: the music has 3000 frames and only 2000 are
  // rendered, so it never wraps.
  mixer.play(channel, music, true);
  // Rendering exactly 100 frames first is what places coin and jump at frame 100. They end at
  // frames 600 and 900, so the frames after that check the music alone again.
  std::vector<float> out = mono(startCoinAt);
  mixer.playOnce(channel, coin);
  mixer.playOnce(channel, jump);
  EXPECT_TRUE(mixer.isPlaying(channel));
  std::vector<float> rest = mono(frames - startCoinAt);
  out.insert(out.end(), rest.begin(), rest.end());
  for (int i = 0; i < frames; ++i) {
    ASSERT_NEAR(out[i], expectMusic[i] + expectCoin[i] + expectJump[i], 1e-6f) << "frame " << i;
  }
}

TEST_F(MixerTest, StopCutsTheMainVoiceAndEveryOneShotAtOnce) {
  mixer.play(channel, levelClip("music", 10000, 0.2f), true);
  mixer.playOnce(channel, levelClip("coin", 10000, 0.1f));
  mixer.playOnce(channel, levelClip("hit", 10000, 0.1f));
  // 0.2 + 0.1 + 0.1 gives 0.4, which shows that all three voices sound before the stop.
  std::vector<float> before = mono(300);
  EXPECT_FLOAT_EQ(before.back(), 0.4f);

  mixer.stop(channel);
  EXPECT_FALSE(mixer.isPlaying(channel));
  std::vector<float> after = mono(300);
  // A threshold of zero with an answer of -1 asks for exact silence from the first frame after the
  // stop, so even a short fade-out would fail.
  EXPECT_EQ(lastAudibleFrame(after, 0.0f), -1);

  mixer.playOnce(channel, levelClip("coin", 100, 0.1f));  // the channel still works
  EXPECT_FLOAT_EQ(mono(1)[0], 0.1f);
}

TEST_F(MixerTest, VolumeScalesTheChannelClampedToUnitRange) {
  struct Case {
    float set, expect;
  };
  // Values outside 0 to 1 go to the nearer end: 2.0 leaves the 0.5 tone at 0.5, and -1.0 gives
  // silence rather than an inverted tone.
  const Case cases[] = {{0.5f, 0.5f}, {1.0f, 1.0f}, {2.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    mixer.setVolume(channel, c.set);
    // Played after the volume is set, so the check also shows that starting a clip leaves the
    // channel's volume alone.
    mixer.play(channel, levelClip("tone", 100, 0.5f));
    EXPECT_FLOAT_EQ(mono(1)[0], 0.5f * c.expect) << "volume " << c.set;
    EXPECT_FLOAT_EQ(mixer.state(channel).volume, c.expect);
  }
}

TEST_F(MixerTest, MuteSilencesWhileTheClipKeepsMovingAndUnmuteResumesLater) {
  auto clip = rampClip("music", 2000, 0.5f);
  mixer.play(channel, clip);
  mono(100);
  mixer.setMuted(channel, true);
  EXPECT_EQ(lastAudibleFrame(mono(200), 0.0f), -1);
  // Takes seconds, not frames: 100 / 44100 s is 100 frames. No sound is rendered here, yet the
  // muted clip has to move on all the same.
  mixer.advance(100.0 / kRate);
  EXPECT_TRUE(mixer.isPlaying(channel));
  EXPECT_TRUE(mixer.state(channel).muted);

  mixer.setMuted(channel, false);
  std::vector<float> out = mono(10);
  EXPECT_NEAR(out[0], clip->samples[400], 1e-6f);  // 100 heard + 200 muted + 100 advanced
  EXPECT_NEAR(out[9], clip->samples[409], 1e-6f);
}

TEST_F(MixerTest, ANonLoopingClipEndsAfterItsLengthAndALoopingOneGoesOn) {
  auto clip = rampClip("step", 1000, 0.4f);
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    mixer.play(channel, clip, loop);
    // Stops one frame short of the end: sample 999 is still due, so the clip must count as
    // playing.
    mono(999);
    EXPECT_TRUE(mixer.isPlaying(channel));
    std::vector<float> out = mono(2001);  // the last frame of the clip, then two more lengths
    EXPECT_FLOAT_EQ(out[0], clip->samples[999]);
    EXPECT_EQ(mixer.isPlaying(channel), loop);
    if (loop) {
      // out[0] was sample 999, so the clip begins again at out[1]. The second wrap is at
      // out[1001], where (1001 - 1) % 1000 is 0 again.
      for (int i = 1; i < 2001; ++i) ASSERT_FLOAT_EQ(out[i], clip->samples[(i - 1) % 1000]) << "frame " << i;
    } else {
      EXPECT_EQ(lastAudibleFrame(out, 0.0f), 0);
    }
  }
}

TEST_F(MixerTest, AdvanceEndsClipsOnTimeInFrameSizedSteps) {
  mixer.play(channel, levelClip("half_second", kRate / 2, 0.3f));
  // Ends at step 15, so it cannot be what keeps the channel playing at step 29.
  mixer.playOnce(channel, levelClip("quarter", kRate / 4, 0.3f));
  mixer.play(mixer.createChannel(), levelClip("loop", 1000, 0.3f), true);
  // Each step is 735 frames at 44100 Hz, so 29 steps reach frame 21315 of 22050. Steps of 1.0 /
  // 60.0 are rounded, and the end must still fall on step 30, not one later.
  for (int frame = 0; frame < 29; ++frame) mixer.advance(1.0 / 60.0);
  EXPECT_TRUE(mixer.isPlaying(channel));
  mixer.advance(1.0 / 60.0);  // 30 frames of 1/60 s: exactly half a second
  EXPECT_FALSE(mixer.isPlaying(channel));
  // Relies on channels() listing the newest channel last.
  EXPECT_TRUE(mixer.channels().back().playing);
}

TEST_F(MixerTest, ResamplingKeepsTheDurationAndInterpolates) {
  struct Case {
    int clipRate, outputRate;
  };
  for (Case c : {Case{22050, 44100}, Case{48000, 44100}, Case{16000, 48000}, Case{44100, 44100}}) {
    SCOPED_TRACE(testing::Message() << c.clipRate << " Hz clip at " << c.outputRate << " Hz");
    // Whole frames only: 22050 / 4 gives 5512, so the expected length below is worked out from
    // this count and not from a quarter second. At 44100 Hz that makes 11024 output frames.
    const int clipFrames = c.clipRate / 4;
    mixer.play(channel, levelClip("quarter_second", clipFrames, 0.5f, c.clipRate));
    // Half a second is twice the clip's length, so its end falls inside the buffer.
    std::vector<float> out = mono(c.outputRate / 2, c.outputRate);
    const double expectFrames = static_cast<double>(clipFrames) * c.outputRate / c.clipRate;
    EXPECT_NEAR(lastAudibleFrame(out, 0.1f), expectFrames - 1, 1.0);
    EXPECT_FALSE(mixer.isPlaying(channel));
  }
  // At twice its own rate the clip moves half a sample per frame. Even frames land on a sample and
  // odd ones halfway between two: out[6] is sample 3, out[7] the mean of samples 3 and 4.
  auto ramp = rampClip("ramp", 100, 0.5f, 22050);
  mixer.play(channel, ramp);
  std::vector<float> out = mono(20, 44100);
  for (int k = 0; k < 10; ++k) {
    EXPECT_FLOAT_EQ(out[2 * k], ramp->samples[k]);
    EXPECT_FLOAT_EQ(out[2 * k + 1], 0.5f * (ramp->samples[k] + ramp->samples[k + 1]));
  }
}

TEST_F(MixerTest, TheSumIsKeptWithinUnitRangeAndBothSidesMatch) {
  // Sixteen clips at 1.0 and 0.9 in turn add up to 15.2, far over the limit. The result must stay
  // just under 1, so scaling each voice down by the number of voices would fail too.
  for (int i = 0; i < Mixer::kMaxOneShots; ++i) mixer.playOnce(channel, levelClip("loud", 100, i % 2 ? 0.9f : 1.0f));
  std::vector<float> out = mixer.render(10, kRate);
  for (size_t i = 0; i < out.size(); i += 2) {
    EXPECT_LE(out[i], 1.0f);
    EXPECT_GT(out[i], 0.99f);
    EXPECT_EQ(out[i], out[i + 1]);
  }
  // Clears the loud voices, so that the next render holds the quiet clip alone.
  mixer.stop(channel);
  mixer.playOnce(channel, levelClip("quiet", 100, -0.85f));
  EXPECT_FLOAT_EQ(mono(1)[0], -0.85f);  // below the knee the sum passes untouched
}

TEST_F(MixerTest, OneShotsAreCappedByDroppingTheOldest) {
  // Levels 1..17 thousandths: the sum tells which ones still play.
  for (int i = 1; i <= Mixer::kMaxOneShots + 1; ++i) mixer.playOnce(channel, levelClip("blip", 100, i / 1000.0f));
  // With a cap of 16, the 17 levels add up to 17 * 18 / 2 = 153 thousandths. Losing the oldest
  // leaves 0.152, while refusing the newest would leave 0.136.
  const int all = (Mixer::kMaxOneShots + 1) * (Mixer::kMaxOneShots + 2) / 2;
  EXPECT_NEAR(mono(1)[0], (all - 1) / 1000.0f, 1e-6f);
}

TEST_F(MixerTest, EventsRecordEachClipStartInOrderAndAreBounded) {
  auto music = levelClip("bgm", 100, 0.1f);
  auto coin = levelClip("coin", 100, 0.1f);
  const int other = mixer.createChannel();
  mixer.play(channel, music, true);
  mixer.playOnce(other, coin);
  // Placed between two starts to show that a stop records nothing: three events are expected, not
  // four.
  mixer.stop(channel);
  mixer.playOnce(channel, coin);
  std::vector<SoundEvent> events = mixer.takeEvents();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].channel, channel);
  EXPECT_EQ(events[0].clip, "bgm");
  EXPECT_STREQ(events[0].kind(), "from start");
  EXPECT_EQ(events[1].channel, other);
  EXPECT_EQ(events[1].clip, "coin");
  EXPECT_STREQ(events[1].kind(), "once");
  EXPECT_EQ(events[2].channel, channel);
  EXPECT_TRUE(mixer.takeEvents().empty());

  // The last index is kMaxEvents + 9, so the newest clip is coin only while kMaxEvents is even.
  for (size_t i = 0; i < Mixer::kMaxEvents + 10; ++i) mixer.playOnce(channel, i % 2 ? coin : music);
  events = mixer.takeEvents();
  ASSERT_EQ(events.size(), Mixer::kMaxEvents);
  EXPECT_EQ(events.back().clip, "coin");  // the newest are kept
}

TEST_F(MixerTest, CallsOnAMissingChannelWarnAndChangeNothing) {
  auto clip = levelClip("coin", 100, 0.1f);
  const int missing = 999;
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"play", [&] { mixer.play(missing, clip); }},
      {"playOnce", [&] { mixer.playOnce(missing, clip); }},
      {"stop", [&] { mixer.stop(missing); }},
      {"setVolume", [&] { mixer.setVolume(missing, 0.5f); }},
      {"setMuted", [&] { mixer.setMuted(missing, true); }},
      {"setLoop", [&] { mixer.setLoop(missing, true); }},
      {"removeChannel", [&] { mixer.removeChannel(missing); }},
  };
  for (const auto& [name, call] : calls) {
    call();
    // Exactly one warning is expected in each round, so this read has to clear the log for the
    // next call.
    std::vector<LogLine> warnings = test::linesAt(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << name;
    EXPECT_NE(warnings[0].text.find("channel 999"), std::string::npos) << warnings[0].text;
  }
  EXPECT_FALSE(mixer.isPlaying(missing));
  // Neither play nor playOnce may leave an event when the channel does not exist.
  EXPECT_TRUE(mixer.takeEvents().empty());

  mixer.play(channel, nullptr);
  EXPECT_EQ(test::linesAt(LogLevel::Warning).size(), 1u);
  EXPECT_FALSE(mixer.isPlaying(channel));
}

TEST_F(MixerTest, ChannelStateKeepsTheClipAfterItEnds) {
  mixer.setVolume(channel, 0.25f);
  mixer.play(channel, levelClip("jingle", 10, 0.1f), true);
  ChannelState s = mixer.state(channel);
  EXPECT_EQ(s.clip, "jingle");
  EXPECT_TRUE(s.playing);
  EXPECT_TRUE(s.looping);
  // Changes the clip that is already running: it has 10 frames, so the 20 rendered next pass its
  // end, and it would still be playing had the loop stayed on.
  mixer.setLoop(channel, false);
  mono(20);
  s = mixer.state(channel);
  EXPECT_EQ(s.clip, "jingle");
  EXPECT_FALSE(s.playing);
  EXPECT_FLOAT_EQ(s.volume, 0.25f);

  const int second = mixer.createChannel();
  // The second channel must keep its id when the one before it goes, as ids are not positions in
  // the list.
  mixer.removeChannel(channel);
  ASSERT_EQ(mixer.channels().size(), 1u);
  EXPECT_EQ(mixer.channels()[0].id, second);
  EXPECT_FALSE(mixer.hasChannel(channel));
}

}  // namespace
}  // namespace eng
