/*
 * Checks that an audio source holds a mixer channel for as long as it exists, and that playing,
 * one-shots, stopping and disabling show up on that channel. The fixture writes a small sound
 * file, starts an engine on its folder and puts the sources under one parent object. Tests act on
 * a source and then read the mixer's state, its queued events or the log. The last two tests build
 * their own engines, since they vary the sound file or the device setting.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/audio/audio_system.h"
#include "engine/audio/clip_bank.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace eng {
namespace {

// The lengths matter: after the 0.2 seconds the tests step, the blip of 0.1 has ended while the
// tone of 0.5 still sounds.
constexpr const char* kSounds = R"({"sample_rate": 8000, "clips": {
  "tone": {"layers": [{"wave": "square", "freq": 200, "duration": 0.5, "gain": 0.3}]},
  "blip": {"layers": [{"wave": "sine", "freq": 400, "duration": 0.1, "gain": 0.3}]}}})";

class AudioSourceTest : public testing::Test {
 protected:
  AudioSourceTest() {
    std::ofstream(root.path() + "/sounds.json") << kSounds;
    engine = std::make_unique<testing_support::TestEngine>(testing_support::TestEngineOptions{.dataRoot = root.path()});
    speakers = (*engine)->createObject("Speakers");
    // Drops what the start logged, so that warnings() reports only what the test causes.
    Log::take();
  }
  // A source whose fields are set before it wakes, as a scene file sets them.
  AudioSource* makeSource(const std::string& name, std::function<void(AudioSource&)> setup = {}) {
    Object* o = (*engine)->createObject(name, speakers);
    // The object is inactive while the component is added and set up; otherwise the source would
    // wake with default fields and miss settings such as playOnAwake.
    o->setActive(false);
    auto* s = o->addComponent<AudioSource>();
    if (setup) setup(*s);
    o->setActive(true);
    return s;
  }
  Mixer& mixer() { return (*engine)->audio().mixer(); }
  // Taking the log empties it, lines of other levels included, so a second call sees only newer
  // warnings.
  std::vector<std::string> warnings() {
    std::vector<std::string> out;
    for (auto& line : Log::take())
      if (line.level == LogLevel::Warning) out.push_back(line.text);
    return out;
  }

  // Declared before the engine and so destroyed after it: the folder exists for the engine's whole
  // life.
  testing_support::TempDir root;
  std::unique_ptr<testing_support::TestEngine> engine;
  Object* speakers = nullptr;
};

TEST_F(AudioSourceTest, TheChannelComesWithTheSourceAndGoesWithIt) {
  AudioSource* s = makeSource("Music", [](AudioSource& a) {
    a.volume = 0.4f;
    a.mute = true;
    a.loop = true;
  });
  // Copied out because the source is gone by the time the channel is looked up again.
  const int channel = s->channel();
  ASSERT_NE(channel, 0);
  const ChannelState state = mixer().state(channel);
  EXPECT_FLOAT_EQ(state.volume, 0.4f);
  EXPECT_TRUE(state.muted);
  EXPECT_TRUE(state.looping);
  EXPECT_EQ((*engine)->audio().channelName(channel), "Speakers/Music");

  (*engine)->destroy(&s->object());
  engine->frames(1);
  EXPECT_FALSE(mixer().hasChannel(channel));
  // Clip starts of a removed channel can still be named.
  EXPECT_EQ((*engine)->audio().channelName(channel), "Speakers/Music");
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainClipAndStopSilencesBoth) {
  AudioSource* s = makeSource("Effects", [](AudioSource& a) { a.clip = "tone"; });
  s->play();
  s->playOneShot("blip");
  // A one-shot does not replace the main clip in the channel's state.
  EXPECT_EQ(mixer().state(s->channel()).clip, "tone");
  const auto events = mixer().takeEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_STREQ(events[0].kind(), "from start");
  EXPECT_EQ(events[1].clip, "blip");
  EXPECT_STREQ(events[1].kind(), "once");

  // The one-shot has ended; the main clip plays on.
  engine->seconds(0.2);
  EXPECT_TRUE(s->isPlaying());
  // The first blip is over, so a new one gives stop() both a main clip and a one-shot to silence.
  s->playOneShot("blip");
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  // 400 frames at 8000 a second are 0.05 seconds, less than either sound had left, so a voice that
  // survived stop() would be heard here.
  const auto silence = mixer().render(400, 8000);
  EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float x) { return x == 0.0f; }));
}

TEST_F(AudioSourceTest, AnUnknownClipIsOneWarningPerNameAndSilence) {
  AudioSource* s = makeSource("Effects", [](AudioSource& a) { a.clip = "nope"; });
  s->play();
  s->play();
  s->playOneShot("missing");
  s->playOneShot("missing");
  const auto w = warnings();
  // Four calls but two names: repeating a name adds no warning.
  ASSERT_EQ(w.size(), 2u);
  EXPECT_NE(w[0].find("\"nope\""), std::string::npos) << w[0];
  EXPECT_NE(w[1].find("\"missing\""), std::string::npos) << w[1];
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(mixer().takeEvents().empty());
}

TEST_F(AudioSourceTest, OnlyAnActiveEnabledSourcePlaysAndDisablingStopsIt) {
  AudioSource* auto_ = makeSource("Auto", [](AudioSource& a) {
    a.clip = "tone";
    a.playOnAwake = true;
  });
  EXPECT_TRUE(auto_->isPlaying());
  auto_->setEnabled(false);
  EXPECT_FALSE(auto_->isPlaying());
  auto_->play();
  EXPECT_FALSE(auto_->isPlaying());
  // The warning belongs to the play() refused while disabled; disabling itself logs none.
  EXPECT_EQ(warnings().size(), 1u);
  auto_->setEnabled(true);  // plays on being enabled again
  EXPECT_TRUE(auto_->isPlaying());
}

TEST(AudioSystemTest, ClipsLoadOnFirstUseAndABadFileIsOneErrorAndAnEmptyBank) {
  struct Case {
    const char* name;
    const char* fileText;  // null: no file
  };
  // No file, JSON cut short, and valid JSON that is an array where an object is needed.
  for (const Case c : {Case{"missing", nullptr}, Case{"broken", "{\"clips\": "}, Case{"wrong shape", "[1, 2]"}}) {
    testing_support::TempDir root;
    if (c.fileText) std::ofstream(root.path() + "/sounds.json") << c.fileText;
    testing_support::TestEngine engine({.dataRoot = root.path()});
    Log::take();
    engine.frames(2);
    EXPECT_EQ(Log::errorCount(), 0) << c.name << ": nothing is read before the clips are needed";
    EXPECT_EQ(engine->audio().clips().size(), 0u) << c.name;
    // Asked again on purpose: a failed load is not retried, so the error count below stays at 1.
    EXPECT_EQ(engine->audio().clips().size(), 0u) << c.name;
    EXPECT_EQ(Log::errorCount(), 1) << c.name;
  }
}

TEST(AudioSystemTest, HeadlessFramesMoveVoicesOnUnlessADevicePulls) {
  testing_support::TempDir root;
  std::ofstream(root.path() + "/sounds.json") << kSounds;
  testing_support::TestEngine engine({.dataRoot = root.path()});
  Mixer& mixer = engine->audio().mixer();
  const int channel = mixer.createChannel();
  mixer.playOnce(channel, engine->audio().clips().find("blip"));
  engine->audio().setDeviceAttached(true);
  // Twice the blip's length passes, yet it still plays: with a device attached, the engine's
  // frames leave the voices alone.
  engine.seconds(0.2);
  EXPECT_TRUE(mixer.isPlaying(channel));
  engine->audio().setDeviceAttached(false);
  // With the device detached the same frames move the voice on, and the blip runs out.
  engine.seconds(0.2);
  EXPECT_FALSE(mixer.isPlaying(channel));
}

}  // namespace
}  // namespace eng
