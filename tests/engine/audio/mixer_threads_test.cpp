// Run under -fsanitize=thread to check the locking; in a plain build it still checks that
// mixing alongside a busy game thread gives sound and never leaves the unit range.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/audio/mixer.h"
#include "tests/engine/audio/audio_test_support.h"

namespace eng {
namespace {

TEST(MixerThreadsTest, MixingOnTheAudioThreadWhileTheGameThreadPlays) {
  Log::setEcho(false);
  Mixer mixer;
  auto music = test::makeClip("music", 4000, [](int i) { return 0.5 * std::sin(i * 0.03); });
  auto coin = test::levelClip("coin", 300, 0.4f);
  const int musicChannel = mixer.createChannel();
  mixer.play(musicChannel, music, true);

  std::atomic<bool> done{false};
  std::atomic<int> buffers{0};
  bool inRange = true;
  float loudest = 0.0f;
  std::thread audio([&] {
    std::vector<float> buffer(2 * 256);
    while (!done.load()) {
      mixer.mix(buffer.data(), 256, 48000);
      for (float s : buffer) {
        inRange = inRange && std::isfinite(s) && std::fabs(s) <= 1.0f;
        loudest = std::fmax(loudest, std::fabs(s));
      }
      buffers.fetch_add(1);
    }
  });

  for (int i = 0; i < 3000; ++i) {
    const int effects = mixer.createChannel();
    mixer.playOnce(effects, coin);
    mixer.playOnce(musicChannel, coin);
    mixer.setVolume(musicChannel, (i % 10) / 10.0f + 0.1f);
    mixer.setMuted(musicChannel, i % 7 == 0);
    if (i % 50 == 0) mixer.play(musicChannel, music, true);
    if (i % 13 == 0) mixer.stop(effects);
    (void)mixer.isPlaying(effects);
    (void)mixer.channels();
    mixer.removeChannel(effects);
    if (i % 100 == 0) (void)mixer.takeEvents();
  }
  // Buffers mixed after the loop hear its last, audible state, however the threads were
  // scheduled during it (the loop can run while the audio thread waits, and the other way).
  const int mixedDuringLoop = buffers.load();
  while (buffers.load() < mixedDuringLoop + 20) std::this_thread::yield();
  done = true;
  audio.join();

  EXPECT_TRUE(inRange);
  EXPECT_GT(loudest, 0.05f);
}

}  // namespace
}  // namespace eng
