/*
 * Checks that opening a log file already at its size limit moves it aside as the single earlier
 * generation, and that a smaller file is appended to when opened again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace {

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogFile, AFullLogMovesToOneEarlierGenerationAndASmallOneIsAppendedTo) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/game.log";
  // Exactly the limit, so a file of just this size must already count as full.
  const std::string big(eng::Log::kMaxLogFileBytes, 'x');
  std::ofstream(path + ".1") << "oldest";
  std::ofstream(path, std::ios::binary) << big;

  eng::Log::setEcho(false);
  eng::Log::openFile(path);
  eng::logInfo("first line");
  eng::Log::closeFile();
  EXPECT_EQ(readAll(path), "first line\n");
  EXPECT_EQ(readAll(path + ".1"), big);  // the one before it is gone

  eng::Log::openFile(path);
  eng::logInfo("second line");
  eng::Log::closeFile();
  EXPECT_EQ(readAll(path), "first line\nsecond line\n");
  // Empties the lines also kept in memory, so they don't reach a later test.
  eng::Log::take();
}

}  // namespace
