// Presses on 3D objects land on what the player sees, after the world bend.
#include <gtest/gtest.h>

#include "engine/render/pick.h"
#include "tests/support/pick_scene.h"
#include "tests/support/test_engine.h"

namespace {

using testing_support::seenAt;

// A row aims at the pixel where an object is seen, projected with or without the bend according to
// bent, and then shifts that pixel by offsetPixels.
struct Press {
  const char* what;
  eng::Vec2 offsetPixels;
  bool bent;
  const char* hit;  // the object's name, or nullptr for a miss
};

class PickUnderTheBend : public ::testing::TestWithParam<Press> {};

TEST_P(PickUnderTheBend, APressHitsWhatIsDrawnThere) {
  testing_support::TestEngine te;
  testing_support::addPickCamera(*te);
  testing_support::addPickBox(*te, "Far", {0, 0, 60});
  testing_support::addPickBox(*te, "Near", {-6, 0, 20});
  te.frames(1);
  const Press& p = GetParam();
  // Rows that expect a miss aim at the far box. The null check has to come first, because building
  // a std::string from a null pointer is undefined behaviour.
  const eng::Vec3 target = p.hit && std::string(p.hit) == "Near" ? eng::Vec3{-6, 0, 20} : eng::Vec3{0, 0, 60};
  eng::PickHit hit = eng::pickCollider(*te, seenAt(*te, target, p.bent) + p.offsetPixels);
  if (!p.hit) {
    // The streamed message is evaluated only when the check fails, and then the collider is not
    // null, so reading its name is valid.
    EXPECT_EQ(hit.collider, nullptr) << p.what << " hit " << hit.collider->object().name();
    return;
  }
  ASSERT_NE(hit.collider, nullptr) << p.what;
  EXPECT_EQ(hit.collider->object().name(), p.hit) << p.what;
}

INSTANTIATE_TEST_SUITE_P(
    Presses, PickUnderTheBend,
    ::testing::Values(Press{"on the far box as drawn", {0, 0}, true, "Far"},
                      Press{"on the near box as drawn", {0, 0}, true, "Near"},
                      Press{"where the far box would be without the bend", {0, 0}, false, nullptr},
                      Press{"beside the far box as drawn", {40, 0}, true, nullptr}),
    [](const auto& p) { return "case" + std::to_string(p.index); });

TEST(Pick, ABoxInFrontHidesTheOneBehindIt) {
  testing_support::TestEngine te;
  testing_support::addPickCamera(*te);
  // A wall behind, wide enough that the press ray meets it too.
  testing_support::addPickBox(*te, "Behind", {0, 0, 40})->getComponent<eng::BoxCollider>()->size = {12, 12, 2};
  testing_support::addPickBox(*te, "Front", {0, 0, 20});
  te.frames(1);
  eng::PickHit hit = eng::pickCollider(*te, seenAt(*te, {0, 0, 20}));
  ASSERT_NE(hit.collider, nullptr);
  EXPECT_EQ(hit.collider->object().name(), "Front");
  // The depth falls just short of the front box's centre at z 20. The wall's centre is 20 units
  // farther on, well outside the tolerance.
  EXPECT_NEAR(hit.depth, 19, 0.05);
}

}  // namespace
