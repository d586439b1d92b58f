// Limits of the machine: very little memory for beweis and modell, and files of 4 GB without a line end.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <vector>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/textfile.h"
#include "tests/e2e/files_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// `ulimit -v` (in KiB) for one run of the program.
RunResult RunWithMemory(const char* binary, const std::string& dir, const std::string& input, int kib) {
  return RunProgram("/bin/sh", dir, input,
                    RunOptions{.timeoutSeconds = 30,
                               .arguments = {"-c", "ulimit -v " + std::to_string(kib) + " && exec \"$0\"", binary}});
}

// Under a low memory limit beweis ends with the memory message and 255 (or as usual when the
// memory suffices), never by an abort.
TEST(SmallMemory, BeweisNeverAborts) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's own memory needs more than the limit";
  TempDir source;
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  const std::string protocol = ReadFile(source.File("D-PROTO.MAT"));
  bool hitTheReserve = false;
  for (int kib = 3000; kib <= 12000; kib += 500) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kib));
    TempDir dir;
    testing_support::WriteFile(dir.File("D-PROTO.MAT"), protocol);
    RunResult run = RunWithMemory(BEWEIS_BIN, dir.Path(), files::kProve, kib);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.killedBy, 0) << run.errors;
    EXPECT_TRUE(run.status == 0 || run.status == 255 || run.status == 127) << run.status << " " << run.errors;
    if (run.status == 255) {
      EXPECT_NE(run.errors.find("Hauptspeicher voll"), std::string::npos) << run.errors;
      hitTheReserve = hitTheReserve || run.screen.empty();
    }
  }
  EXPECT_TRUE(hitTheReserve) << "no limit reached the reserve";
}

#ifdef MODELL_BIN
// Under a low memory limit modell ends with the memory reason and status 1 (or as usual when the
// memory suffices, or 127 when not even the loader gets its memory), never by an abort.
TEST(SmallMemory, ModellNeverAborts) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's own memory needs more than the limit";
  TempDir source;
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  const std::string journal = ReadFile(source.File("D-INTERN.MAT"));
  bool toldTheReason = false;
  // Finely where the program starts to fit, coarsely above.
  std::vector<int> limits;
  for (int kib = 4000; kib < 9000; kib += 40) limits.push_back(kib);
  for (int kib = 9000; kib <= 24000; kib += 1500) limits.push_back(kib);
  for (int kib : limits) {
    SCOPED_TRACE("ulimit -v " + std::to_string(kib));
    TempDir dir;
    testing_support::WriteFile(dir.File("D-INTERN.MAT"), journal);
    RunResult run = RunWithMemory(MODELL_BIN, dir.Path(), "", kib);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.killedBy, 0) << run.errors;
    EXPECT_TRUE(run.status == 0 || run.status == 1 || run.status == 127) << run.status << " " << run.errors;
    if (run.status == 1) {
      EXPECT_NE(run.errors.find("modell: Nicht gen\xc3\xbcgend Hauptspeicher"), std::string::npos) << run.errors;
      toldTheReason = true;
    }
  }
  EXPECT_TRUE(toldTheReason) << "no limit was too low for modell";
}
#endif

// A sparse file of 4 GiB without a line end.
void MakeHuge(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t(4) << 30), 0);
  ::close(fd);
}

// CODE.TXT or a task file of 4 GiB as one line: read as a line cut at 65,535 bytes, in memory
// and time that do not grow with the file.
TEST(HugeLines, A4GiBFileWithoutLineEndIsReadInBoundedMemoryAndTime) {
  struct Case {
    const char* file;
    std::string input;
    int status;
  };
  const Case cases[] = {
      {"CODE.TXT", "N\n\n" + files::kTask.substr(2), 0},
      {"BIG.DED", "j\nd\nBIG\n", 1},  // the replay ends: the file holds one line only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    TempDir dir;
    MakeHuge(dir.File(c.file));
    const auto start = std::chrono::steady_clock::now();
    RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), c.input, RunOptions{.timeoutSeconds = 120});
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, c.status);
    EXPECT_LT(usage.ru_maxrss, 300 * 1024) << "KiB";
    EXPECT_LT(seconds, 60.0);
    if (std::string(c.file) == "CODE.TXT") {
      // 65,535 NUL bytes, each shown as its glyph (one to three bytes of UTF-8), on one line.
      size_t longest = 0;
      for (size_t at = 0, end; at < run.screen.size(); at = end + 1) {
        end = run.screen.find('\n', at);
        if (end == std::string::npos) end = run.screen.size();
        longest = std::max(longest, end - at);
      }
      EXPECT_GE(longest, platform::kMaxFileLine);
      EXPECT_LE(longest, 3 * platform::kMaxFileLine);
      EXPECT_NE(run.screen.find(" - ENDE - "), std::string::npos);
    }
    std::printf("[ FIGURES  ] 4 GiB %s: %.2f s, largest resident set of the programs so far %ld KiB\n", c.file,
                seconds, usage.ru_maxrss);
  }
}

}  // namespace
