/*
 * Checks the sound managers by rendering the mixer to samples and comparing them, rather than by
 * watching calls. The fixture loads the "Services" scene, steps one frame, stops the music and
 * empties the log, so a render holds the effects channel alone. A test first starts effects
 * through SoundManager or _SoundManager and renders them, then builds its reference with alone(),
 * which stops and reuses the same channel; the order matters, since alone() ends whatever was
 * playing there. Channel state and log lines cover music, muting and clip names.
 */
#include "game/audio/SoundManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/audio/_SoundManager.h"
#include "tests/game/services_root.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

constexpr int kRate = 22050;
// Half a second: 22050 / 2 = 11025 frames in a render.
constexpr int kFrames = kRate / 2;

// The fixture scene holds the real SoundManager template and its clips from sounds.json.
class SoundManagerTest : public testing::Test {
 protected:
  SoundManagerTest() : engine({.dataRoot = root.path()}) {
    EXPECT_TRUE(engine->loadSceneNow("Services"));
    engine.frames(1);
    sound = SoundManager::Instance();
    // Only the effects channel is heard in these tests.
    sound->BGM.get()->stop();
    // Drops what loading the scene logged, so the warning check in the last test sees lines from
    // its own calls.
    eng::Log::take();
  }
  eng::Mixer& mixer() { return engine->audio().mixer(); }
  eng::AudioSource& effects() { return *sound->oneshot.get(); }
  // What the effects channel sounds like with just these one-shots started together.
  std::vector<float> alone(std::initializer_list<const char*> clips) {
    effects().stop();
    for (const char* clip : clips) effects().playOneShot(clip);
    return mixer().render(kFrames, kRate);
  }

  testing_support::ServicesRoot root;
  testing_support::TestEngine engine;
  SoundManager* sound = nullptr;
};

float maxDifference(const std::vector<float>& a, const std::vector<float>& b) {
  float d = 0;
  // Walks the length of a, so b must hold at least as many samples; the renders compared here ask
  // for the same frame count.
  for (size_t i = 0; i < a.size(); ++i) d = std::max(d, std::fabs(a[i] - b[i]));
  return d;
}

TEST_F(SoundManagerTest, ANewOneShotCutsOffThePreviousEffect) {
  sound->Play_OneShot("fall_scream");
  sound->Play_OneShot("coin");
  const std::vector<float> heard = mixer().render(kFrames, kRate);

  EXPECT_LT(maxDifference(heard, alone({"coin"})), 1e-6f);
  // Layered, the first effect would still be heard.
  EXPECT_GT(maxDifference(alone({"fall_scream", "coin"}), alone({"coin"})), 0.05f);
}

TEST_F(SoundManagerTest, WaterFallPlaysBothClipsTogetherOnTheEffectsChannel) {
  // Goes through _SoundManager, while the result is heard on the effects source that SoundManager
  // holds.
  _SoundManager::Instance()->WaterFall();
  const std::vector<float> heard = mixer().render(kFrames, kRate);
  const std::vector<float> scream = alone({"fall_scream"});
  const std::vector<float> water = alone({"water_fall"});

  // Below the mixer's soft-clip knee the channel is the plain sum of both clips.
  int compared = 0;
  for (size_t i = 0; i < heard.size(); ++i) {
    const float sum = scream[i] + water[i];
    // Skips loud samples: scream 0.5 plus water 0.4 gives 0.9, past 0.85, where the mix need not
    // equal the sum.
    if (std::fabs(sum) > 0.85f) continue;
    ++compared;
    ASSERT_NEAR(heard[i], sum, 1e-5f) << "sample " << i;
  }
  // Guards against a loop that skipped nearly everything. More than 11025 compared samples also
  // means the render returns more floats than frames.
  EXPECT_GT(compared, kFrames);
  EXPECT_GT(maxDifference(heard, scream), 0.05f);
  EXPECT_GT(maxDifference(heard, water), 0.05f);
}

TEST_F(SoundManagerTest, MenuMusicStartsWithTheSceneAndPauseMutesMusicAndEffects) {
  // The fixture stopped the music, so the scene is loaded again to see it start by itself, and the
  // instance is fetched again after the load.
  ASSERT_TRUE(engine->loadSceneNow("Services"));
  sound = SoundManager::Instance();
  const eng::ChannelState music = mixer().state(sound->BGM.get()->channel());
  EXPECT_EQ(music.clip, "menu_music");
  EXPECT_TRUE(music.playing);

  _SoundManager::Instance()->Pause_Resume_GameplaySounds(true);
  EXPECT_TRUE(mixer().state(sound->BGM.get()->channel()).muted);
  EXPECT_TRUE(mixer().state(sound->oneshot.get()->channel()).muted);
  EXPECT_FALSE(mixer().state(sound->otherLoop.get()->channel()).muted);
  _SoundManager::Instance()->Pause_Resume_GameplaySounds(false);
  EXPECT_FALSE(mixer().state(sound->BGM.get()->channel()).muted);

  sound->Play_BGM(sound->bgm);
  EXPECT_EQ(mixer().state(sound->BGM.get()->channel()).clip, "bgm");
  EXPECT_TRUE(mixer().state(sound->BGM.get()->channel()).looping);
}

TEST_F(SoundManagerTest, EveryClipTheSceneNamesExistsInTheSoundBank) {
  for (const char* field : {"bgm", "_buttonClickSound", "_deathSound", "_objectPickUp", "_coinsPickUp", "_SlideSound",
                            "_jumpSound", "_highScoreSound", "_hitCar", "_Running", "_Slide", "unicornPowerUpSound",
                            "alphabetSound", "hitGirl"}) {
    // Reads the field by name through the type registry, as it would be saved, so the list above
    // must match registered field names.
    const std::string clip = sound->typeInfo()->findField(field)->save(*sound).get<std::string>();
    EXPECT_FALSE(clip.empty()) << field;
    sound->Play_OneShot(clip);
  }
  // Runs the registered methods that take no argument, so clips named inside them are looked up
  // too. A problem shows as a Warning line in the loop below.
  for (const auto& [name, method] : _SoundManager::Instance()->typeInfo()->methods)
    if (method.arg == eng::ArgKind::None) eng::callMethod(*_SoundManager::Instance(), name);
  for (const eng::LogLine& line : eng::Log::take()) EXPECT_NE(line.level, eng::LogLevel::Warning) << line.text;
}

}  // namespace
}  // namespace game
