// The window's --render-scale: a fixed scale from 0.6 to 1, or auto; anything else is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/common/options.h"

namespace {

// An empty result means the options were accepted; otherwise it holds the exit code.
std::optional<int> parse(std::vector<std::string> args, app::Options& o) {
  args.insert(args.begin(), "lanerush");
  std::vector<char*> argv;
  // Taken after the insert, which can move the strings and leave earlier pointers dangling.
  for (auto& a : args) argv.push_back(a.data());
  return app::parseOptions(static_cast<int>(argv.size()), argv.data(), o, "lanerush", true);
}

TEST(RenderScaleOption, TakesAFixedScaleOrAutoAndRefusesTheRest) {
  // Both no option and auto leave scale empty; given is what tells them apart.
  struct Case {
    std::vector<std::string> args;
    bool accepted, given;
    std::optional<float> scale;
  };
  const std::vector<Case> cases = {
      {{}, true, false, std::nullopt},
      {{"--render-scale", "auto"}, true, true, std::nullopt},
      {{"--render-scale", "0.75"}, true, true, 0.75f},
      {{"--render-scale", "1"}, true, true, 1.0f},
      {{"--render-scale", "0.5"}, false, false, std::nullopt},
      {{"--render-scale", "1.2"}, false, false, std::nullopt},
      {{"--render-scale", "fast"}, false, false, std::nullopt},
      {{"--render-scale", "0.8x"}, false, false, std::nullopt},
  };
  for (const Case& c : cases) {
    // Calling back() on an empty vector is undefined, so the case without arguments gets its own
    // label.
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
    app::Options o;
    // Keeps the messages of refused values out of the test's own output.
    testing::internal::CaptureStderr();
    const auto rc = parse(c.args, o);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(!rc.has_value(), c.accepted);
    if (!c.accepted) {
      // If a refused value were accepted, value_or would give 0 and fail here without reading an
      // empty optional.
      EXPECT_EQ(rc.value_or(0), 2);
      continue;
    }
    EXPECT_EQ(o.renderScaleGiven, c.given);
    EXPECT_EQ(o.renderScale, c.scale);
  }
}

}  // namespace
