// Lookups by type remember their answers; a change to the components or the parents they
// depend on must be seen by the next lookup.
#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "tests/support/test_engine.h"

namespace {

// Wheel derives from Part so that a lookup by base type has a derived component to find, while
// Pose is unrelated to both.
class Part : public eng::Component {};
class Wheel : public Part {};
class Pose : public eng::Component {};
// Each N is a component type of its own, so one template gives as many distinct lookup keys as a
// test needs.
template <int N>
class Tag : public eng::Component {};

TEST(ComponentLinks, OwnLookupsFollowAddsAndEndOfFrameRemovals) {
  testing_support::TestEngine te;
  eng::Object* o = te->createObject("o");
  EXPECT_EQ(o->getComponent<Part>(), nullptr);
  Wheel* first = o->addComponent<Wheel>();
  EXPECT_EQ(o->getComponent<Part>(), first) << "a base type finds the derived component";
  EXPECT_EQ(o->getComponent<Wheel>(), first);
  Part* second = o->addComponent<Part>();
  EXPECT_EQ(o->getComponent<Part>(), first) << "the first one stays the answer";

  // The lookups above have already remembered first, so this checks both that the answer survives
  // the request and that it is dropped once the component is really removed.
  te->destroy(first);
  EXPECT_EQ(o->getComponent<Part>(), first) << "a destroyed component stays until the frame ends";
  te.frames(1);
  // Part moves on to second, but only first was a Wheel, so that lookup has to turn from a pointer
  // to null.
  EXPECT_EQ(o->getComponent<Part>(), second);
  EXPECT_EQ(o->getComponent<Wheel>(), nullptr);
  te->destroy(second);
  te.frames(1);
  EXPECT_EQ(o->getComponent<Part>(), nullptr);
}

TEST(ComponentLinks, ParentLookupsFollowReparentingAndAncestorsComponents) {
  testing_support::TestEngine te;
  eng::Object* a = te->createObject("a");
  eng::Object* b = te->createObject("b");
  eng::Object* mid = te->createObject("mid", a);
  eng::Object* leaf = te->createObject("leaf", mid);
  Pose* onA = a->addComponent<Pose>();
  // Neither leaf nor mid has a Pose, so the answer comes from two levels up and depends on links
  // that leaf itself does not hold.
  EXPECT_EQ(leaf->getComponentInParent<Pose>(), onA);

  // Leaf's own parent is still mid. A remembered answer that watched only leaf and its direct
  // parent link would go on returning onA.
  mid->setParent(b);
  EXPECT_EQ(leaf->getComponentInParent<Pose>(), nullptr) << "a grandparent's move is seen";
  // The null just returned may be remembered too, so adding a component must undo a negative
  // answer as well as a positive one.
  Pose* onB = b->addComponent<Pose>();
  EXPECT_EQ(leaf->getComponentInParent<Pose>(), onB) << "a component added to an ancestor is seen";
  Pose* own = leaf->addComponent<Pose>();
  EXPECT_EQ(leaf->getComponentInParent<Pose>(), own) << "the object's own comes first";
  te->destroy(own);
  te.frames(1);
  EXPECT_EQ(leaf->getComponentInParent<Pose>(), onB);
  te->destroy(onB);
  te.frames(1);
  EXPECT_EQ(leaf->getComponentInParent<Pose>(), nullptr);
  mid->setParent(a);
  EXPECT_EQ(leaf->getComponentInParent<Pose>(), onA);
  // Mid hangs under a again, so only b, which stands outside that tree, is asked afterwards.
  te->destroy(a);
  te.frames(1);
  EXPECT_EQ(b->getComponentInParent<Pose>(), nullptr) << "nothing stale is kept for the survivors";
}

TEST(ComponentLinks, MoreTypesThanLinksStillAnswerRight) {
  testing_support::TestEngine te;
  eng::Object* o = te->createObject("o");
  auto* t0 = o->addComponent<Tag<0>>();
  auto* t3 = o->addComponent<Tag<3>>();
  auto* t6 = o->addComponent<Tag<6>>();
  auto* t9 = o->addComponent<Tag<9>>();
  // Present and absent types are mixed, and the rounds repeat so that later lookups meet whatever
  // earlier ones remembered or pushed out.
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(o->getComponent<Tag<0>>(), t0);
    EXPECT_EQ(o->getComponent<Tag<1>>(), nullptr);
    EXPECT_EQ(o->getComponent<Tag<2>>(), nullptr);
    EXPECT_EQ(o->getComponent<Tag<3>>(), t3);
    EXPECT_EQ(o->getComponent<Tag<4>>(), nullptr);
    EXPECT_EQ(o->getComponent<Tag<5>>(), nullptr);
    EXPECT_EQ(o->getComponent<Tag<6>>(), t6);
    EXPECT_EQ(o->getComponent<Tag<7>>(), nullptr);
    EXPECT_EQ(o->getComponent<Tag<8>>(), nullptr);
    EXPECT_EQ(o->getComponent<Tag<9>>(), t9);
    // The object's own component comes first here, so the parent lookup must agree with the plain
    // one for the same type.
    EXPECT_EQ(o->getComponentInParent<Tag<9>>(), t9);
  }
}

}  // namespace
