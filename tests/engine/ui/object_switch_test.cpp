// The object switch a button binds to show, hide or toggle a popup.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/ui/object_switch.h"
#include "tests/support/test_engine.h"

namespace {

// The popup starts active, so the first Toggle switches it off and Show switches it on again.
TEST(ObjectSwitch, TogglesItsTargetAndReportsATargetThatIsGone) {
  testing_support::TestEngine te;
  auto* sw = te->createObject("switch")->addComponent<eng::ObjectSwitch>();
  eng::Object* popup = te->createObject("popup");
  sw->target = popup;
  sw->Toggle();
  EXPECT_FALSE(popup->activeSelf());
  sw->Show();
  EXPECT_TRUE(popup->activeSelf());

  te->destroy(popup);
  te.frames(1);
  // Empties the log, so the one line counted below can only come from Hide.
  eng::Log::take();
  sw->Hide();
  auto lines = eng::Log::take();
  ASSERT_EQ(lines.size(), 1u) << "a dead target is a no-op with a log line";
  // The holder object is named "switch", and the line has to contain that word.
  EXPECT_NE(lines[0].text.find("switch"), std::string::npos) << lines[0].text;
}

}  // namespace
