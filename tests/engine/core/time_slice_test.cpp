/*
 * Checks that a thread can ask for a scheduling turn length, that threads it starts inherit it,
 * and that unacceptable lengths are refused without changing the current one.
 */
#include "engine/core/time_slice.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <thread>

namespace {

// Leaves the test thread on the kernel's default turn whatever a case did.
class TimeSliceTest : public ::testing::Test {
 protected:
  void TearDown() override { eng::requestTimeSlice(0); }
};

TEST_F(TimeSliceTest, ATakenTurnIsKeptByTheThreadAndTheThreadsItStartsAndLeavesNiceAlone) {
  const int niceBefore = getpriority(PRIO_PROCESS, 0);
  const eng::TimeSliceResult r = eng::requestTimeSlice(1000);
  if (!r.taken) {
    // A kernel or platform without per-thread turns must say why, and change nothing.
    EXPECT_FALSE(r.detail.empty());
    GTEST_SKIP() << "no per-thread turns here: " << r.detail;
  }
  EXPECT_EQ(eng::currentTimeSliceMicros(), 1000);
  int inChild = -1;
  // The child writes inChild and is joined at once, so the read below can't race with it.
  std::thread([&] { inChild = eng::currentTimeSliceMicros(); }).join();
  EXPECT_EQ(inChild, 1000);
  EXPECT_EQ(getpriority(PRIO_PROCESS, 0), niceBefore);

  const eng::TimeSliceResult back = eng::requestTimeSlice(0);
  EXPECT_TRUE(back.taken) << back.detail;
  // The default length differs between systems, so the test only asks that 1000 is gone.
  EXPECT_NE(eng::currentTimeSliceMicros(), 1000);
}

TEST_F(TimeSliceTest, TurnsOutsideTheKernelsRangeAreRefusedAndChangeNothing) {
  const int before = eng::currentTimeSliceMicros();
  // 99 and 100001 lie just outside the accepted range. Zero is left out because it asks for the
  // default.
  for (int micros : {-1, 1, 99, 100001}) {
    const eng::TimeSliceResult r = eng::requestTimeSlice(micros);
    EXPECT_FALSE(r.taken) << micros;
    EXPECT_NE(r.detail.find("between 100 and 100000"), std::string::npos) << r.detail;
    EXPECT_EQ(eng::currentTimeSliceMicros(), before) << micros;
  }
}

}  // namespace
