// The script runner's table of commands: each runner owns its own, and a command's failure
// stops the run at its line.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "app/common/script.h"
#include "app/common/setup.h"
#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace {

// Steps the engine by a fixed 1/60 s and counts the steps, so a test can turn a wait into an exact
// number of frames. It holds only a reference, so the engine must outlive it.
class CountingHost : public app::Host {
 public:
  explicit CountingHost(eng::Engine& e) : engine_(e) {}
  void runFrame() override {
    engine_.step(1.0 / 60.0);
    ++frames;
  }
  int frames = 0;

 private:
  eng::Engine& engine_;
};

// The member order matters: members are built from top to bottom, and the host needs the engine
// while the runner needs everything above it. Each instance has its own engine, output and command
// table.
struct Runner {
  testing_support::TestEngine te;
  CountingHost host{te.get()};
  app::Options options;
  std::ostringstream out;
  app::ScriptRunner runner{te.get(), host, options, out};
};

TEST(ScriptTable, ACommandAddedToOneRunnerIsUnknownToAnother) {
  Runner a, b;
  int calls = 0;
  a.runner.commands().add("ping", [&calls](app::ScriptRunner& r, const app::ScriptLine& l) {
    ++calls;
    // rest(1) is the text after the command's name, with the trailing comment and the spaces
    // before it already gone.
    r.emit({{"ping", l.rest(1)}});
    return true;
  });
  std::istringstream script("ping two words  # a comment\n");
  EXPECT_EQ(a.runner.run(script), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a.out.str(), "{\"ping\":\"two words\"}\n");

  // The 3 is only the line number to report; no script is read here.
  EXPECT_FALSE(b.runner.runLine("ping", 3));
  EXPECT_EQ(b.runner.error(), "script line 3: unknown command \"ping\"");
}

// The second "wait" would fail if it were called, so success together with six frames (0.1 s at 60
// a second) proves that the first one ran.
TEST(ScriptTable, ANameGivenTwiceKeepsTheFirstCommand) {
  Runner a;
  // Empties the log, so that the check at the end sees only what was logged from here on.
  eng::Log::take();
  a.runner.commands().add("wait", [](app::ScriptRunner& r, const app::ScriptLine&) { return r.fail("replaced"); });
  EXPECT_TRUE(a.runner.runLine("wait 0.1", 1));
  EXPECT_EQ(a.host.frames, 6);
  EXPECT_FALSE(eng::Log::take().empty()) << "the second add is reported";
}

TEST(ScriptTable, FailuresAndThrowsStopTheRunWithTheLineNumber) {
  Runner a;
  a.runner.commands().add("refuse", [](app::ScriptRunner& r, const app::ScriptLine&) { return r.fail("no"); });
  a.runner.commands().add("throw", [](app::ScriptRunner&, const app::ScriptLine&) -> bool {
    throw std::runtime_error("broken");
  });
  std::istringstream refused("frames 2\nrefuse\nframes 5\n");
  EXPECT_EQ(a.runner.run(refused), 2);
  EXPECT_EQ(a.runner.error(), "script line 2: no");
  EXPECT_EQ(a.host.frames, 2) << "nothing after the bad line runs";
  EXPECT_FALSE(a.runner.runLine("throw", 7));
  EXPECT_EQ(a.runner.error(), "script line 7: throw failed: broken");
}

}  // namespace
