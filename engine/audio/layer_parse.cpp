/*
 * Turns the JSON of one layer into ToneLayer values, checking each number against a range as it is
 * read. parseLayer reads the sound fields through readSoundFields, adds the timing, then expands a
 * repeat into separate layers. Nested objects such as the envelope and filter have their own small
 * parsers. Paths are passed down so that an error can name the exact field.
 */
#include "engine/audio/layer_parse.h"

#include "engine/core/text.h"

namespace eng {

namespace {

// Bounds start times, durations, envelope stages and repeat spacing alike. The message about
// repeats in parseLayer spells out 60, so change both together.
constexpr double kMaxSeconds = 60.0;
constexpr double kMaxGain = 8.0;
constexpr int kMaxRepeats = 1000;

Waveform parseWave(const RecipeFields& fields) {
  std::string name = fields.text("wave", "sine");
  if (name == "sine") return Waveform::Sine;
  if (name == "square") return Waveform::Square;
  if (name == "triangle") return Waveform::Triangle;
  if (name == "saw") return Waveform::Saw;
  if (name == "noise") return Waveform::Noise;
  // fail must not return, since no value is returned after it; parseSweep and parseFilter rely on
  // the same.
  fields.fail("wave", cat("\"", name, "\" is not a waveform; use sine, square, triangle, saw or noise"));
}

Sweep parseSweep(const RecipeFields& fields) {
  std::string name = fields.text("sweep", "exp");
  if (name == "exp") return Sweep::Exponential;
  if (name == "linear") return Sweep::Linear;
  fields.fail("sweep", cat("\"", name, "\" is not a sweep; use exp or linear"));
}

// A single value or a [start, end] pair.
void readRange(const nlohmann::json& value, const std::string& path, double& start, double& end,
               double (*read)(const nlohmann::json&, const std::string&)) {
  // A pair such as [880, 440] gives start 880 and end 440, and a plain 440 sets both, which means
  // no sweep. The reader is passed in so that frequency and cutoff can share this code with
  // different checks.
  if (value.is_array()) {
    if (value.size() != 2) failAt(path, cat("expected [start, end], found ", value.size(), " values"));
    start = read(value[0], cat(path, "[0]"));
    end = read(value[1], cat(path, "[1]"));
  } else {
    start = end = read(value, path);
  }
}

double readCutoff(const nlohmann::json& value, const std::string& path) {
  return recipeNumber(value, path, 10.0, 20000.0);
}

Envelope parseEnvelope(const nlohmann::json& value, const std::string& path) {
  RecipeFields f(value, path, {"attack", "decay", "sustain", "release"});
  Envelope e;
  // The struct's own defaults serve as fallbacks, so a missing field keeps the value Envelope
  // starts with.
  e.attackSeconds = f.number("attack", e.attackSeconds, 0.0, kMaxSeconds);
  e.decaySeconds = f.number("decay", e.decaySeconds, 0.0, kMaxSeconds);
  e.sustainLevel = f.number("sustain", e.sustainLevel, 0.0, 1.0);
  e.releaseSeconds = f.number("release", e.releaseSeconds, 0.0, kMaxSeconds);
  return e;
}

Filter parseFilter(const nlohmann::json& value, const std::string& path) {
  RecipeFields f(value, path, {"type", "cutoff", "q"});
  Filter filter;
  std::string type = f.text("type", "lowpass");
  if (type == "lowpass") filter.kind = FilterKind::Lowpass;
  else if (type == "highpass") filter.kind = FilterKind::Highpass;
  else if (type == "bandpass") filter.kind = FilterKind::Bandpass;
  else f.fail("type", cat("\"", type, "\" is not a filter; use lowpass, highpass or bandpass"));
  const nlohmann::json* cutoff = f.find("cutoff");
  // The cutoff has no default, and this check must come before the pointer is used below.
  if (!cutoff) f.fail("cutoff", "missing; add the cutoff in Hz, or [start, end] to sweep it");
  readRange(*cutoff, f.pathOf("cutoff"), filter.startHz, filter.endHz, readCutoff);
  filter.q = f.number("q", filter.q, 0.1, 30.0);
  return filter;
}

// Vibrato and tremolo share this parser and differ only in the depth limit the caller passes. Once
// the object is present, both of its fields are required.
Modulation parseModulation(const nlohmann::json& value, const std::string& path, double maxDepth) {
  RecipeFields f(value, path, {"rate", "depth"});
  Modulation m;
  m.rateHz = f.requiredNumber("rate", 0.0, 100.0);
  m.depth = f.requiredNumber("depth", 0.0, maxDepth);
  return m;
}

}  // namespace

void readSoundFields(const RecipeFields& f, ToneLayer& layer) {
  // Unlike the optional fields below, wave and sweep are always overwritten: when missing they
  // become sine and exp, whatever the layer held before.
  layer.wave = parseWave(f);
  if (const auto* freq = f.find("freq")) {
    readRange(*freq, f.pathOf("freq"), layer.startHz, layer.endHz, recipeFrequency);
  }
  layer.sweep = parseSweep(f);
  if (const auto* env = f.find("envelope")) layer.envelope = parseEnvelope(*env, f.pathOf("envelope"));
  layer.gain = f.number("gain", layer.gain, 0.0, kMaxGain);
  layer.duty = f.number("duty", layer.duty, 0.01, 0.99);
  if (const auto* filter = f.find("filter")) layer.filter = parseFilter(*filter, f.pathOf("filter"));
  if (const auto* v = f.find("vibrato")) layer.vibrato = parseModulation(*v, f.pathOf("vibrato"), 12.0);
  if (const auto* t = f.find("tremolo")) layer.tremolo = parseModulation(*t, f.pathOf("tremolo"), 1.0);
  // The default is masked to 31 bits so that it fits a non-negative int: an incoming seed of
  // 0x80000005 becomes 5 when the field is missing.
  layer.seed = static_cast<uint32_t>(f.integer("seed", static_cast<int>(layer.seed & 0x7fffffff), 0, 0x7fffffff));
}

std::vector<ToneLayer> parseLayer(const nlohmann::json& value, const std::string& path, uint32_t seed) {
  RecipeFields f(value, path,
                 {"wave", "freq", "sweep", "at", "duration", "envelope", "gain", "duty", "filter",
                  "vibrato", "tremolo", "repeat", "seed"});
  ToneLayer layer;
  // Set before readSoundFields, which uses it as the default when the recipe gives no seed.
  layer.seed = seed;
  readSoundFields(f, layer);
  // Negative starts down to -60 are accepted.
  layer.startSeconds = f.number("at", 0.0, -kMaxSeconds, kMaxSeconds);
  layer.durationSeconds = f.requiredNumber("duration", 0.001, kMaxSeconds);

  // Without a repeat the loop below runs once with offset 0, so a single layer takes the same
  // path.
  int count = 1;
  double everySeconds = 0.0;
  if (const auto* repeat = f.find("repeat")) {
    RecipeFields r(*repeat, f.pathOf("repeat"), {"count", "every"});
    count = r.integer("count", 1, 1, kMaxRepeats);
    everySeconds = r.requiredNumber("every", 0.001, kMaxSeconds);
  }
  std::vector<ToneLayer> out;
  out.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    ToneLayer copy = layer;
    // Computed from the index, not added up, so rounding does not build up. With at = 0.5, every =
    // 0.25 and count = 3 the starts are 0.5, 0.75 and 1.0.
    copy.startSeconds += i * everySeconds;
    // Gives each copy its own seed: 10 leads to 10, 7929 and 15848. Unsigned arithmetic makes
    // overflow wrap harmlessly.
    copy.seed = layer.seed + static_cast<uint32_t>(i) * 7919u;
    // Only the start is limited, so a copy starting at 60 may ring on past it. With at = 0, every
    // = 1 and count = 62, the last copy would start at 61 and the layer is refused.
    if (copy.startSeconds > kMaxSeconds) failAt(f.pathOf("repeat"), "repeats past 60 seconds; lower count or every");
    out.push_back(copy);
  }
  return out;
}

}  // namespace eng
