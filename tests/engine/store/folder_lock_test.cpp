/*
 * Constructing a FolderLock tries for the folder, waiting up to the given time, and state() tells
 * the outcome; destroying it lets go, which the tests use to hand the lock over.
 */
#include "engine/store/folder_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "tests/engine/store/store_test_support.h"

namespace eng {
namespace {

TEST(FolderLock, ASecondHolderIsToldWhoHasItAndGetsItOnceLetGo) {
  test::TempFolder folder;
  auto first = std::make_unique<FolderLock>(folder.str(), 0);
  ASSERT_EQ(first->state(), FolderLock::State::Held);
  FolderLock second(folder.str(), 50);
  EXPECT_EQ(second.state(), FolderLock::State::Busy);
  EXPECT_EQ(second.holderPid(), static_cast<long>(getpid()));

  // One that waits gets it as soon as the holder lets go, as a copy closing down does.
  std::thread release([&] {
    // The delay lets the main thread start waiting first; its far longer limit means release, not
    // timeout, ends the wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    first.reset();
  });
  FolderLock waiting(folder.str(), 10000);
  release.join();
  EXPECT_EQ(waiting.state(), FolderLock::State::Held);
}

TEST(FolderLock, AFolderThatCannotHoldALockFileIsNoObstacle) {
  test::TempFolder folder;
  test::writeFile(folder.file("plain"), "x");
  // Nothing can be created below a plain file, so this is Unavailable, not Busy.
  FolderLock lock(folder.file("plain"), 0);
  EXPECT_EQ(lock.state(), FolderLock::State::Unavailable);
  EXPECT_FALSE(lock.error().empty());
}

}  // namespace
}  // namespace eng
