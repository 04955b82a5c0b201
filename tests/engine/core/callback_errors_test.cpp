// Whatever a component's callback throws is one error line naming the component; the frame
// loop goes on and nothing reaches the host.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/physics/colliders.h"
#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// The routes by which the engine gets into a component's code; each test case throws from one of
// them.
enum class Where { Update, LateUpdate, FixedUpdate, TimedCall, MethodByName, TriggerContact };

class Thrower : public eng::Component {
 public:
  // Static, so a case can choose the throwing callback before the component exists.
  static inline Where where = Where::Update;
  void update() override { throwIf(Where::Update); }
  void lateUpdate() override { throwIf(Where::LateUpdate); }
  void fixedUpdate() override { throwIf(Where::FixedUpdate); }
  void onTriggerEnter(eng::Collider&) override { throwIf(Where::TriggerContact); }
  // Throws whatever the chosen route, because it runs only when the test asks for it by name.
  void Boom() { throw 42; }

 private:
  static void throwIf(Where w) {
    if (where == w) throw 42;  // not a std::exception
  }
};

struct Case {
  const char* name;
  Where where;
};

class CallbackErrors : public ::testing::TestWithParam<Case> {};

TEST_P(CallbackErrors, AnythingThrownIsOneErrorNamingTheComponent) {
  // The body runs once per case but the registry lasts for the whole process, so a local static
  // keeps the registration to a single time.
  static bool reg = [] {
    eng::Registry::get().add<Thrower>("Thrower").method("Boom", &Thrower::Boom);
    return true;
  }();
  (void)reg;
  Thrower::where = GetParam().where;
  testing_support::TestEngine te;
  eng::Object* o = te->createObject("thrower");
  auto* thrower = o->addComponent<Thrower>();
  // Neither object is moved after it is created, so the two boxes overlap and the first physics
  // step reports the contact.
  if (GetParam().where == Where::TriggerContact) {
    o->addComponent<eng::BoxCollider>()->isTrigger = true;
    o->addComponent<eng::Rigidbody>();
    te->createObject("wall")->addComponent<eng::BoxCollider>();
  }
  te.frames(1);  // starts, with no physics step yet
  // Callbacks that already ran in the starting frame may have thrown there. Dropping those lines
  // leaves only the errors of the step below to be counted.
  eng::Log::take();

  // With no delay the call falls due in the step below, the same one the other routes use.
  if (GetParam().where == Where::TimedCall) thrower->invoke("Boom", 0);
  if (GetParam().where == Where::MethodByName) eng::callMethod(*thrower, "Boom");
  te->step(0.02);  // completes the first physics step

  int errors = 0;
  for (const auto& line : eng::Log::take())
    if (line.level == eng::LogLevel::Error) {
      ++errors;
      EXPECT_NE(line.text.find("Thrower"), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("unknown exception"), std::string::npos) << line.text;
    }
  // Exactly one: none would mean the error was swallowed or the callback never ran, more that it
  // was reported twice.
  EXPECT_EQ(errors, 1);
}

// The last argument names each test after its case. GoogleTest needs these names to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CallbackErrors,
                         ::testing::Values(Case{"update", Where::Update}, Case{"lateUpdate", Where::LateUpdate},
                                           Case{"fixedUpdate", Where::FixedUpdate},
                                           Case{"timedCall", Where::TimedCall},
                                           Case{"methodByName", Where::MethodByName},
                                           Case{"triggerContact", Where::TriggerContact}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
