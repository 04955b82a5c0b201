/*
 * Feeds sound recipes to a clip bank as text and checks which clips it keeps and what it logs. A
 * bad recipe costs only its own clip, while a file that is unreadable as a whole yields none;
 * either way there is one error that says where the trouble is. The load calls return the number
 * of clips loaded. Reading the log also empties it, so each log check has to follow its own load
 * before the next one starts.
 */
#include "engine/audio/clip_bank.h"

#include <gtest/gtest.h>

#include "engine/audio/level.h"
#include "tests/engine/audio/audio_test_support.h"

namespace eng {
namespace {

using test::linesAt;

class ClipBankTest : public testing::Test {
 protected:
  // The log is shared by the whole process, so lines left by an earlier test are dropped before
  // they can be counted here.
  void SetUp() override {
    Log::setEcho(false);
    Log::take();
  }
  ClipBank bank;
};

TEST_F(ClipBankTest, AddFindAndNames) {
  AudioClip a;
  a.name = "b_clip";
  a.samples = {0.1f, 0.2f};
  bank.add(a);
  // Renaming the same object after add() must not touch the first entry: the bank holds its own
  // copy, and both names are expected below.
  a.name = "a_clip";
  bank.add(a);
  // One sample where there were two, so the size check below can tell the replacement from the
  // clip it replaced.
  a.samples = {0.5f};
  bank.add(a);  // replaces by name
  // Names come back sorted, not in the order they were added.
  EXPECT_EQ(bank.names(), (std::vector<std::string>{"a_clip", "b_clip"}));
  ASSERT_NE(bank.find("a_clip"), nullptr);
  EXPECT_EQ(bank.find("a_clip")->samples.size(), 1u);
  EXPECT_EQ(bank.find("missing"), nullptr);
}

TEST_F(ClipBankTest, ABadRecipeIsSkippedWithOneErrorNamingTheClipAndTheField) {
  struct Case {
    const char* recipe;
    const char* field;  // must appear in the error
  };
  // Layers and tracks are counted from 0 in the reported path, but notes from 1: in "C4 Q9" the
  // bad one is note 2. The misspelt "duraton" stands beside a valid duration, so it fails for
  // being unknown and not because something is absent.
  const Case cases[] = {
      {R"({"layers": [{"wave": "sinus", "duration": 0.1}]})", "layers[0].wave"},
      {R"({"layers": [{"wave": "sine"}]})", "layers[0].duration"},
      {R"({"layers": [{"duration": 0.1}, {"duration": 0.1, "freq": "H4"}]})", "layers[1].freq"},
      {R"({"layers": [{"duration": 0.1, "freq": [100, -5]}]})", "layers[0].freq[1]"},
      {R"({"layers": [{"duration": 0.1, "envelope": {"sustain": 2}}]})", "layers[0].envelope.sustain"},
      {R"({"layers": [{"duration": 0.1, "duraton": 1}]})", "layers[0].duraton"},
      {R"({"layers": [{"duration": 0.1, "filter": {"type": "notch", "cutoff": 100}}]})", "layers[0].filter.type"},
      {R"({"layers": [{"duration": 0.1, "repeat": {"count": 0, "every": 0.1}}]})", "layers[0].repeat.count"},
      {R"({"layers": []})", "layers"},
      {R"({"gain": "loud", "layers": [{"duration": 0.1}]})", "gain"},
      {R"({"length": 600, "layers": [{"duration": 0.1}]})", "length"},
      {R"({"sequence": {"tracks": [{"notes": "C4"}]}})", "sequence.tempo"},
      {R"({"sequence": {"tempo": 120, "tracks": [{"notes": "C4 Q9"}]}})", "sequence.tracks[0].notes: note 2 \"Q9\""},
      {R"({"sequence": {"tempo": 120, "tracks": [{"notes": "C4:abc"}]}})", "sequence.tracks[0].notes: note 1"},
      {R"({"sequence": {"tempo": 120, "tracks": [{"notes": 60}]}})", "sequence.tracks[0].notes"},
      {R"({"sequence": {"tempo": 120, "tracks": []}})", "sequence.tracks"},
      {R"(5)", "expected an object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recipe);
    // A new bank for each case, so "good" cannot be left over from an earlier one.
    ClipBank fresh;
    std::string text = std::string(R"({"clips": {"good": {"layers": [{"duration": 0.05}]}, "broken": )") +
                       c.recipe + "}}";
    // One of the two clips loads: the broken neighbour must not take the good one down with it.
    EXPECT_EQ(fresh.loadText(text, "test.json"), 1);
    EXPECT_NE(fresh.find("good"), nullptr);
    EXPECT_EQ(fresh.find("broken"), nullptr);
    std::vector<LogLine> errors = linesAt(LogLevel::Error);
    // Stops here on a wrong count, because the lines below index the first error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].text.find("clip \"broken\""), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(c.field), std::string::npos) << errors[0].text;
  }
}

TEST_F(ClipBankTest, AnUnreadableFileIsOneErrorAndNoClips) {
  struct Case {
    const char* text;
    const char* mention;
  };
  // The first text is cut short and fails to parse, so a line is named; the other two are valid
  // JSON without a "clips" entry, so that key is named.
  const Case cases[] = {
      {R"({"clips": {"a": )", "line 1"},
      {R"({"sounds": {}})", "\"clips\""},
      {R"([1, 2])", "\"clips\""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bank.loadText(c.text, "broken.json"), 0);
    std::vector<LogLine> errors = linesAt(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << c.text;
    EXPECT_NE(errors[0].text.find("broken.json"), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find(c.mention), std::string::npos) << errors[0].text;
  }
  EXPECT_EQ(bank.loadFile("/nonexistent/sounds.json"), 0);
  std::vector<LogLine> errors = linesAt(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("/nonexistent/sounds.json"), std::string::npos);
  // The same bank went through every case and the absent file, so this covers them all at once.
  EXPECT_EQ(bank.size(), 0u);
}

TEST_F(ClipBankTest, TheFileSampleRateIsTheDefaultAndAClipMayOverrideIt) {
  ASSERT_EQ(bank.loadText(R"({"sample_rate": 22050, "clips": {
      "plain": {"layers": [{"duration": 0.5}]},
      "fine": {"sample_rate": 48000, "layers": [{"duration": 0.5}]}}})",
                          "rates.json"),
            2);
  EXPECT_EQ(bank.find("plain")->sampleRate, 22050);
  // Half a second at the file's rate: 0.5 * 22050 = 11025 frames.
  EXPECT_EQ(bank.find("plain")->frameCount(), 11025u);
  EXPECT_EQ(bank.find("fine")->sampleRate, 48000);
  // The clip's own rate changes the number of frames, 24000 here, but not the length.
  EXPECT_DOUBLE_EQ(bank.find("fine")->lengthSeconds(), 0.5);
  EXPECT_TRUE(linesAt(LogLevel::Error).empty());
}

TEST_F(ClipBankTest, AClipThatWouldDistortIsScaledDownWithAWarning) {
  // A square wave with a gain of 3 would go well past the full level of 1.
  ASSERT_EQ(bank.loadText(R"({"clips": {"loud": {"gain": 3, "layers": [{"wave": "square", "duration": 0.1}]}}})",
                          "loud.json"),
            1);
  EXPECT_LE(peakLevel(bank.find("loud")->samples), 1.0f);
  // The lower bound shows that the clip was brought down to just about full level and not made
  // needlessly quiet.
  EXPECT_GT(peakLevel(bank.find("loud")->samples), 0.9f);
  std::vector<LogLine> warnings = linesAt(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].text.find("\"loud\""), std::string::npos);
}

}  // namespace
}  // namespace eng
