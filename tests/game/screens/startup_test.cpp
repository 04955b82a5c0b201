// The start-up scene: consent asked once, the loading bar and its steps, the tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/analytics.h"
#include "engine/runtime/engine.h"
#include "engine/store/settings_store.h"
#include "engine/ui/widgets.h"
#include "game/ui/screens/AutoLoadNextScene.h"
#include "game/ui/screens/loading_tips_manager.h"
#include "tests/support/test_engine.h"

namespace {

// Runs the start-up scene and follows its loader from the consent question through the filling bar
// to the game scene. Tests about loading store consent first or press Ok, because the bar stands
// still while the question is open. Several set the loading speed so that one frame moves the bar
// by a known amount, which lets them pin an event to a single frame. The tips are checked
// separately, by the time at which each text is shown.
struct StartUp : ::testing::Test {
  testing_support::TestEngine te{{.dataRoot = testing_support::gameDataRoot()}};

  void open() { ASSERT_TRUE(te->loadSceneNow("Start Up")); }
  game::AutoLoadNextScene* loader() { return te->findObjectOfType<game::AutoLoadNextScene>(); }
  eng::Slider* bar() { return loader()->loaderSlider.get(); }
  std::string label() { return loader()->ProgressText.get()->text; }
  // An unset reference counts as not shown.
  bool shown(const eng::ObjRef& r) { return r.get() && r.get()->activeInHierarchy(); }
  // Taking the recent events removes them, so each is counted by one call only. Adding the
  // comparison adds 1 for a match and 0 otherwise.
  int loadingEvents() {
    int n = 0;
    for (auto& e : eng::Analytics::get().takeRecent()) n += e.name == "Loading";
    return n;
  }
};

TEST_F(StartUp, WithoutConsentThePopupHoldsTheBarStillUntilOk) {
  open();
  // Twice the time a full load takes, so a bar that ignored the question would have moved.
  te.seconds(2);
  EXPECT_TRUE(shown(loader()->GDPR_PopUp));
  EXPECT_EQ(bar()->value, 0);
  loader()->OnOkButtonClicked();
  te.seconds(0.5);
  EXPECT_FALSE(shown(loader()->GDPR_PopUp));
  EXPECT_GT(bar()->value, 0);
}

class StartUpConsent : public StartUp, public ::testing::WithParamInterface<bool> {};

TEST_P(StartUpConsent, OkStoresConsentWhetherOrNotAcceptCameFirst) {
  open();
  te.frames(1);
  if (GetParam()) {
    loader()->AcceptedButtonClicked();
    EXPECT_FALSE(shown(loader()->AcceptButton));
    EXPECT_TRUE(shown(loader()->AfterOk));
  }
  loader()->OnOkButtonClicked();
  EXPECT_EQ(te->store().getInt(game::AutoLoadNextScene::kConsentKey, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(AcceptFirst, StartUpConsent, ::testing::Bool());

TEST_F(StartUp, ASecondLaunchGoesStraightToLoadingAndFillsTheBarInAboutASecond) {
  open();
  te.frames(1);
  loader()->OnOkButtonClicked();
  // Consent is not stored again after the restart, so the second launch depends on what Ok saved
  // in the first.
  te.restart();
  open();
  te.frames(1);
  EXPECT_FALSE(shown(loader()->GDPR_PopUp));
  te.seconds(1.1);
  EXPECT_EQ(bar()->value, 100);
  EXPECT_TRUE(shown(loader()->everything));
}

TEST_F(StartUp, TheLoadingEventIsLoggedOnceAtTheFirstFramePastHalfway) {
  te->store().setInt(game::AutoLoadNextScene::kConsentKey, 1);
  open();
  loader()->speedToLoad = 60;  // one bar unit a frame
  std::vector<float> barAtFrameEnd;
  int eventFrame = -1, events = 0;
  // At one unit a frame the bar needs about 100 frames, so 130 leaves room to finish but still
  // ends the loop if loading gets stuck.
  for (int f = 0; f < 130 && !shown(loader()->everything); ++f) {
    te.frames(1);
    barAtFrameEnd.push_back(bar()->value);
    int n = loadingEvents();
    if (n && eventFrame < 0) eventFrame = f;
    events += n;
  }
  EXPECT_EQ(events, 1);
  // The lines below look two frames back, so an earlier event would index before the start of the
  // list.
  ASSERT_GE(eventFrame, 2);
  // The loader reacts a frame after the bar passes halfway: if the bar ends one frame at 50 and
  // the next at 51, the event comes in the frame after that.
  EXPECT_GT(barAtFrameEnd[static_cast<size_t>(eventFrame - 1)], 50) << "the frame before had passed 50";
  EXPECT_LE(barAtFrameEnd[static_cast<size_t>(eventFrame - 2)], 50) << "and the one before that had not";
  EXPECT_TRUE(loader()->isBannerShowed);
}

TEST_F(StartUp, JustUnderAHundredReadsAHundredButOnlyExactlyAHundredIsFull) {
  te->store().setInt(game::AutoLoadNextScene::kConsentKey, 1);
  open();
  te.frames(1);
  bar()->setValue(99.0f);
  // At 60 frames a second this is 12 / 60 = 0.2, taking the bar from 99 to 99.2.
  loader()->speedToLoad = 12;  // 0.2 a frame
  te.frames(1);
  EXPECT_FLOAT_EQ(bar()->value, 99.2f);
  EXPECT_EQ(label(), "100 %");
  EXPECT_FALSE(shown(loader()->everything));
  // From 99.2 it takes four more steps of 0.2 to reach 100; the limit of 10 guards against a bar
  // that never arrives.
  for (int f = 0; f < 10 && bar()->value < 100; ++f) {
    EXPECT_FALSE(shown(loader()->everything)) << "at " << bar()->value;
    te.frames(1);
  }
  ASSERT_EQ(bar()->value, 100);
  // Reaching 100 and acting on it may fall in different frames, so one more is run before the full
  // state is required.
  te.frames(1);
  EXPECT_TRUE(shown(loader()->everything));
}

TEST_F(StartUp, GoingOnLoadsTheGameScene) {
  te->store().setInt(game::AutoLoadNextScene::kConsentKey, 1);
  open();
  te.seconds(1.2);
  loader()->GotoNext();
  te.seconds(0.5);
  EXPECT_EQ(te->sceneName(), "Game Play");
}

TEST_F(StartUp, TheTipsAlternateEveryPointTwoSecondsAfterTheWidgetsOwnText) {
  open();
  auto* tips = te->findObjectOfType<game::loading_tips_manager>();
  ASSERT_GE(tips->texts.size(), 2u);
  const std::string own = tips->main_text.get()->text;
  const std::vector<std::string> expected = {own, tips->texts[0], tips->texts[1], tips->texts[0], tips->texts[1]};
  // Starting 0.6 s in puts each look in the middle of a 1.2 s turn: 0.6 s sees the widget's own
  // text, 1.8 s the first tip, 3.0 s the second, so small timing differences do not matter.
  te.seconds(0.6);
  for (const std::string& tip : expected) {
    EXPECT_EQ(tips->main_text.get()->text, tip);
    te.seconds(1.2);
  }
}

}  // namespace
