/*
 * Turns small JSON recipes into clips and measures the samples against values worked out by hand:
 * length, peak, silence and pitch. Pitch is mostly read from zero crossings, which come twice per
 * cycle, so a count is either compared with double the frequency or halved first. Measuring
 * windows are kept inside the stretch where one note sounds, because silence or a neighbouring
 * note would shift the count. Note names and the envelope curve are checked directly, without
 * making a clip.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/level.h"
#include "engine/audio/note_names.h"
#include "engine/audio/recipe_parse.h"
#include "tests/engine/audio/audio_test_support.h"

namespace eng {
namespace {

using test::crossingsPerSecond;

constexpr int kRate = 44100;

// Parses and renders in one go at kRate. The name is more than a label: noise made under different
// names differs, so tests that compare noise must choose it with care.
AudioClip make(const std::string& name, const char* recipe) {
  ParsedRecipe parsed = parseClipRecipe(name, nlohmann::json::parse(recipe), kRate);
  EXPECT_TRUE(parsed.ok()) << parsed.error;
  return synthesize(parsed.recipe);
}

// A view into the clip's own samples, so the clip must outlive it. Times are cut down to whole
// samples, and toSeconds must not lie past the clip's end.
std::span<const float> span(const AudioClip& clip, double fromSeconds, double toSeconds) {
  const auto from = static_cast<size_t>(fromSeconds * clip.sampleRate);
  const auto to = static_cast<size_t>(toSeconds * clip.sampleRate);
  return std::span<const float>(clip.samples).subspan(from, to - from);
}

TEST(NoteNamesTest, PitchNamesAndMidiNumbers) {
  // Octaves start at C and C-1 is 0, so Bb3 is 4 * 12 + 10 = 58. The top is 127 (G9), which is why
  // G#9, C10 and a plain 128 are refused.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"C4", 60}, {"A4", 69}, {"C#5", 73}, {"Bb3", 58}, {"e2", 40}, {"C-1", 0}, {"G9", 127},
      {"60", 60}, {"H4", std::nullopt}, {"C10", std::nullopt}, {"", std::nullopt},
      {"128", std::nullopt}, {"A#", std::nullopt}, {"G#9", std::nullopt},
  };
  for (const auto& [text, midi] : cases) EXPECT_EQ(parseMidiNote(text), midi) << text;
  EXPECT_DOUBLE_EQ(midiToHz(69), 440.0);
  EXPECT_NEAR(midiToHz(60), 261.626, 1e-3);
}

TEST(SynthEnvelopeTest, LevelsOverALayer) {
  // Attack 0.1, decay 0.2, sustain 0.5, release 0.1. The decay is curved: halfway through it the
  // level is 0.5 + 0.5 * 0.5 * 0.5 = 0.625, where a straight line would give 0.75. Attack and
  // release are straight, with 0.5 and 0.25 at their midpoints.
  const Envelope e{0.1, 0.2, 0.5, 0.1};
  const std::pair<double, double> cases[] = {
      {0.0, 0.0}, {0.05, 0.5}, {0.1, 1.0}, {0.2, 0.625}, {0.3, 0.5}, {0.6, 0.5}, {0.95, 0.25}, {1.0, 0.0},
  };
  for (const auto& [t, level] : cases) EXPECT_NEAR(envelopeLevel(e, t, 1.0), level, 1e-9) << "t " << t;
  // A note shorter than its release still sounds, fading from its first moment.
  EXPECT_NEAR(envelopeLevel(e, 0.01, 0.05), 0.1 * 0.4, 1e-9);
}

TEST(SynthTest, ALayerSoundsAtItsTimeAndPitch) {
  AudioClip clip = make("tone", R"({"length": 0.4, "layers": [
      {"wave": "sine", "freq": 441, "at": 0.1, "duration": 0.2, "envelope": {"attack": 0.001, "release": 0.001}}]})");
  EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 0.4);
  EXPECT_NEAR(firstAudibleFrame(clip.samples, 0.01f), 0.1 * kRate, 60);
  EXPECT_NEAR(lastAudibleFrame(clip.samples, 0.01f), 0.3 * kRate, 60);
  // The window lies within the 0.1 to 0.3 s in which the layer sounds; 441 Hz crosses zero 882
  // times a second.
  EXPECT_NEAR(crossingsPerSecond(span(clip, 0.12, 0.28), kRate), 882, 10);
  EXPECT_NEAR(peakLevel(clip.samples), 1.0f, 1e-3f);
}

TEST(SynthTest, EveryWaveformSoundsAtItsPitch) {
  for (const char* wave : {"sine", "square", "triangle", "saw"}) {
    // The joined string is a temporary that lives until the end of this statement, which is long
    // enough because make returns a finished clip.
    AudioClip clip = make("wave", (std::string(R"({"layers": [{"wave": ")") + wave +
                                   R"(", "freq": 220, "duration": 0.5}]})").c_str());
    EXPECT_NEAR(crossingsPerSecond(span(clip, 0.05, 0.45), kRate), 440, 12) << wave;
    EXPECT_GT(peakLevel(clip.samples), 0.8f) << wave;
  }
  AudioClip noise = make("noise", R"({"layers": [{"wave": "noise", "duration": 0.5}]})");
  // Independent random samples change sign at about every second step, some 22050 times a second,
  // far above the tones here.
  EXPECT_GT(crossingsPerSecond(noise.samples, kRate), 10000);
}

TEST(SynthTest, SweepsGlideFromTheStartPitchToTheEnd) {
  struct Case {
    const char* sweep;
    double firstHz, lastHz;  // mean pitch over the first and last tenth
  };
  // The linear sweep averages 200 + 600 * 0.05 = 230 Hz over its first tenth and 770 Hz over its
  // last. The exponential one multiplies its pitch by equal factors in equal times, so it stays
  // low for longer.
  for (Case c : {Case{"exp", 214.6, 746.7}, Case{"linear", 230.0, 770.0}}) {
    AudioClip clip = make("sweep", (std::string(R"({"layers": [{"freq": [200, 800], "sweep": ")") + c.sweep +
                                    R"(", "duration": 1.0, "envelope": {"attack": 0, "release": 0}}]})").c_str());
    EXPECT_NEAR(crossingsPerSecond(span(clip, 0.0, 0.1), kRate) / 2, c.firstHz, c.firstHz * 0.05) << c.sweep;
    EXPECT_NEAR(crossingsPerSecond(span(clip, 0.9, 1.0), kRate) / 2, c.lastHz, c.lastHz * 0.05) << c.sweep;
  }
}

TEST(SynthTest, ASequencePlacesNotesOnTheBeat) {
  // A beat lasts 0.5 s. A4 fills 0 to 1 s, the rest 1 to 2 s, the chord 2 to 2.25 s, a short rest
  // runs to 2.5 s and x to 3 s. The windows below stay just inside these edges.
  AudioClip clip = make("tune", R"({"sequence": {"tempo": 120, "tracks": [{
      "wave": "sine", "freq": 100, "gate": 1, "envelope": {"attack": 0.002, "release": 0.002},
      "notes": "A4:2 | r:2 | A5+E6:1/2 r:1/2 x"}]}})");
  EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 3.0);  // 6 beats at 120 a minute
  EXPECT_NEAR(crossingsPerSecond(span(clip, 0.05, 0.95), kRate), 880, 10);
  EXPECT_EQ(lastAudibleFrame(span(clip, 1.01, 1.99), 1e-4f), -1);
  EXPECT_GT(peakLevel(span(clip, 2.05, 2.2)), 1.2f);  // two notes of a chord
  EXPECT_EQ(lastAudibleFrame(span(clip, 2.26, 2.49), 1e-4f), -1);
  EXPECT_NEAR(crossingsPerSecond(span(clip, 2.55, 2.95), kRate), 200, 8);  // x: the track's freq
}

TEST(SynthTest, TracksTransposeBendAndRepeat) {
  // Transposing lifts A3 from 220 to 440 Hz and the bend carries it up to 880 Hz within the note.
  // Every repeat starts again from 440 Hz, and the tenths measured below average slightly inside
  // those ends.
  AudioClip clip = make("riff", R"({"sequence": {"tempo": 60, "tracks": [{
      "gate": 1, "transpose": 12, "bend": 12, "repeat": 3, "envelope": {"attack": 0, "release": 0},
      "notes": "A3"}]}})");
  EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 3.0);
  for (double start : {0.0, 1.0, 2.0}) {
    EXPECT_NEAR(crossingsPerSecond(span(clip, start, start + 0.1), kRate) / 2, 453, 15) << start;
    EXPECT_NEAR(crossingsPerSecond(span(clip, start + 0.9, start + 1.0), kRate) / 2, 855, 25) << start;
  }
}

TEST(SynthTest, ALoopingClipWrapsItsTailOntoItsStartSeamlessly) {
  // The layer is 0.2 s longer than the loop, so its release lands on its own attack. At 0.05 s
  // these give 0.75 and 0.25, which add up to 1. The waves line up because 100 Hz makes whole
  // cycles in one second, so the result is an unbroken sine.
  const char* layer = R"("layers": [{"freq": 100, "duration": 1.2,
      "envelope": {"attack": 0.2, "decay": 0, "sustain": 1, "release": 0.2}}])";
  AudioClip loop = make("hum", (std::string(R"({"loop": true, "length": 1.0, )") + layer + "}").c_str());
  ASSERT_EQ(loop.frameCount(), static_cast<size_t>(kRate));
  double worst = 0.0;
  for (size_t i = 0; i < loop.frameCount(); ++i) {
    worst = std::fmax(worst, std::fabs(loop.samples[i] - std::sin(2 * std::numbers::pi * 100 * static_cast<double>(i) / kRate)));
  }
  EXPECT_LT(worst, 2e-3);  // the fade-out past the end and the fade-in at the start add up

  AudioClip once = make("hum", (std::string("{") + layer + "}").c_str());
  EXPECT_DOUBLE_EQ(once.lengthSeconds(), 1.2);
  // At 0.02 s a 0.2 s attack has reached 0.1, as nothing is wrapped onto the start here.
  EXPECT_NEAR(peakLevel(span(once, 0.0, 0.02)), 0.1f, 0.02f);  // only its own fade-in

  // The loop is two beats long. A4 starts at 1 s and lasts two beats, so its second half falls on
  // 0 to 1 s, where the track itself has a rest.
  AudioClip ringing = make("bell", R"({"loop": true, "sequence": {"tempo": 60, "beats": 2,
      "tracks": [{"gate": 2, "notes": "r A4"}]}})");
  EXPECT_DOUBLE_EQ(ringing.lengthSeconds(), 2.0);
  EXPECT_GT(peakLevel(span(ringing, 0.1, 0.9)), 0.5f);  // the note rings on across the loop point
}

TEST(SynthTest, RepeatsNormalizeAndNoiseSeeds) {
  AudioClip clip = make("steps", R"({"normalize": 0.5, "layers": [
      {"wave": "noise", "duration": 0.05, "gain": 3, "repeat": {"count": 3, "every": 0.25}}]})");
  // The third burst starts at 2 * 0.25 s and lasts 0.05 s.
  EXPECT_NEAR(clip.lengthSeconds(), 0.55, 1e-4);
  // Normalizing sets the peak of the finished clip, so the gain of 3 does not show in it.
  EXPECT_FLOAT_EQ(peakLevel(clip.samples), 0.5f);
  std::vector<float> rms = rmsPerWindow(clip.samples, kRate / 20);  // 50 ms windows
  // Bursts come every 0.25 s, which is five windows, so only windows 0, 5 and 10 may hold sound.
  for (size_t w = 0; w < rms.size(); ++w) {
    EXPECT_EQ(rms[w] > 0.01f, w % 5 == 0) << "window " << w;
  }
  const char* noise = R"({"layers": [{"wave": "noise", "duration": 0.1}]})";
  EXPECT_EQ(make("a", noise).samples, make("a", noise).samples);
  EXPECT_NE(make("a", noise).samples, make("b", noise).samples);
}

}  // namespace
}  // namespace eng
