// Finding CODE.TXT: the working directory's copy first, else the one installed beside the program.
#include "platform/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "tests/support/harness.h"

namespace {

using platform::FindDataFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// An installed tree: <prefix>/bin/deduktion, <prefix>/share/kalvorik/CODE.TXT; and a working
// directory the test runs in.
class DataFiles : public ::testing::Test {
 protected:
  // The program is an empty file that the tests never run; they only pass its path. The working
  // directory belongs to the whole process, so it is changed here and put back in TearDown.
  void SetUp() override {
    std::filesystem::create_directories(prefix_.File("bin"));
    std::filesystem::create_directories(prefix_.File("share/kalvorik"));
    WriteFile(prefix_.File("bin/deduktion"), "");
    // Read before the switch: afterwards current_path would give work_, and the way back would be
    // lost.
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(work_.Path());
  }
  // Runs before the members are destroyed, so the process has left work_ by the time that
  // directory object goes.
  void TearDown() override { std::filesystem::current_path(previous_); }
  std::string Program() const { return prefix_.File("bin/deduktion"); }
  std::string Installed() const { return prefix_.File("share/kalvorik/CODE.TXT"); }

  TempDir prefix_, work_;
  std::filesystem::path previous_;
};

TEST_F(DataFiles, WorkingDirectoryCopyWins) {
  WriteFile(Installed(), "installiert\r\n");
  WriteFile(work_.File("CODE.TXT"), "eigene\r\n");
  // The bare name comes back, not a full path; it opens the local copy because it is relative to
  // the working directory.
  EXPECT_EQ(FindDataFile("CODE.TXT", Program(), "kalvorik"), "CODE.TXT");
}

TEST_F(DataFiles, InstalledCopyWhenTheWorkingDirectoryHasNone) {
  WriteFile(Installed(), "installiert\r\n");
  EXPECT_EQ(FindDataFile("CODE.TXT", Program(), "kalvorik"), Installed());
  // A directory of that name is no copy.
  std::filesystem::create_directory(work_.File("CODE.TXT"));
  EXPECT_EQ(FindDataFile("CODE.TXT", Program(), "kalvorik"), Installed());
}

TEST_F(DataFiles, NeitherGivesTheNameItselfSoTheOpenFailsAsBefore) {
  EXPECT_EQ(FindDataFile("CODE.TXT", Program(), "kalvorik"), "CODE.TXT");
  WriteFile(Installed(), "installiert\r\n");
  // The installed file now exists, but under share/kalvorik, so another directory name must not
  // find it.
  EXPECT_EQ(FindDataFile("CODE.TXT", Program(), "anderes"), "CODE.TXT");
  // With an empty program path the installed copy is not found either, and the name comes back
  // unchanged.
  EXPECT_EQ(FindDataFile("CODE.TXT", "", "kalvorik"), "CODE.TXT");
}

TEST(ExecutablePath, IsTheRunningTestBinary) {
  const std::string self = platform::ExecutablePath();
  ASSERT_FALSE(self.empty());
  EXPECT_TRUE(std::filesystem::path(self).is_absolute());
  // Compares the file reached, not the spelling of the path; on Linux /proc/self/exe leads to the
  // running binary.
  EXPECT_TRUE(std::filesystem::equivalent(self, "/proc/self/exe"));
}

}  // namespace
