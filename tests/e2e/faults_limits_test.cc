// Limits of the machine: very little memory for beweis, and files of 4 GB without a line end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
                               .arguments = {"-c", "ulimit -v " + std::to_string(kib) + " && exec " + binary}});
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

}  // namespace
