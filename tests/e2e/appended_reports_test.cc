// Reports and proofs appended to files of their own: behind a last line without line end they
// start on a new line, two modell appending to m-proto.mat at once never mix their reports, and
// a termination signal while a report is shown ends modell by that signal.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <string>
#include <vector>

#include "tests/e2e/files_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

#ifdef MODELL_BIN
// Twenty concepts in a chain of inclusions; every question of a pair with all eight bits makes
// a report of several hundred kilobytes.
std::string ChainJournal() {
  std::vector<std::string> lines = {"j", "h", "N", "20"};
  for (int c = 1; c <= 20; ++c) lines.push_back("K" + std::to_string(c));
  lines.insert(lines.end(), {"N", "N", "N"});
  for (int c = 1; c < 20; ++c) lines.insert(lines.end(), {std::to_string(c), std::to_string(c + 1), "4", c < 19 ? "J" : "N"});
  return CrLf(lines);
}

std::vector<std::string> AllQuestions() {
  std::vector<std::string> arguments;
  for (int s = 1; s <= 20; ++s)
    for (int p = 1; p <= 20; ++p)
      if (s != p) arguments.insert(arguments.end(), {"-f", std::to_string(s) + "," + std::to_string(p) + ",255"});
  return arguments;
}
#endif

TEST(AppendedReports, StartOnANewLineBehindALastLineWithoutEnd) {
  struct Program {
    const char* name;
    const char* binary;
    const char* file;
    std::vector<std::string> arguments;
  };
  std::vector<Program> programs = {{"beweis", BEWEIS_BIN, "b-proto.mat", {"--beweis", "1"}}};
#ifdef MODELL_BIN
  programs.push_back({"modell", MODELL_BIN, "m-proto.mat", {}});
#endif
  const struct {
    const char* earlier;
    const char* kept;  // the earlier text as it stands in front of the new one
  } endings[] = {
      {"alt", "alt\r\n"},
      {"alt\r", "alt\r\n"},
      {"alt\r\n", "alt\r\n"},
      {"alt\r\nneu", "alt\r\nneu\r\n"},
  };
  TempDir source;
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  for (const Program& program : programs) {
    SCOPED_TRACE(program.name);
    // What the program writes into a directory without the file.
    TempDir fresh;
    files::CopyRunFiles(source, fresh);
    ASSERT_EQ(RunProgram(program.binary, fresh.Path(), "", RunOptions{.arguments = program.arguments}).status, 0);
    const std::string alone = ReadFile(fresh.File(program.file));
    ASSERT_FALSE(alone.empty());
    for (const auto& ending : endings) {
      SCOPED_TRACE(testing_support::Readable(ending.earlier));
      TempDir dir;
      files::CopyRunFiles(source, dir);
      WriteFile(dir.File(program.file), ending.earlier);
      ASSERT_EQ(RunProgram(program.binary, dir.Path(), "", RunOptions{.arguments = program.arguments}).status, 0);
      EXPECT_EQ(MaskDates(ReadFile(dir.File(program.file))), MaskDates(ending.kept + alone));
    }
  }
}

#ifdef MODELL_BIN
// A report is one block under the lock of m-proto.mat: while another holds it, two modell wait
// with all of theirs, and then each appends its report whole.
TEST(AppendedReports, TwoModellAtOnceAppendWholeReportsUnderTheLock) {
  const std::vector<std::string> questions = AllQuestions();
  TempDir single;
  WriteFile(single.File("D-INTERN.MAT"), ChainJournal());
  ASSERT_EQ(RunProgram(MODELL_BIN, single.Path(), "", RunOptions{.timeoutSeconds = 120, .arguments = questions}).status, 0);
  const std::string report = MaskDates(ReadFile(single.File("m-proto.mat")));
  ASSERT_GT(report.size(), 4u * 65536) << "the report is to outgrow the writer's buffer";

  TempDir dir;
  WriteFile(dir.File("D-INTERN.MAT"), ChainJournal());
  WriteFile(dir.File("m-proto.mat"), "");
  const int held = ::open(dir.File("m-proto.mat").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const auto run = [&] {
    return RunProgram(MODELL_BIN, dir.Path(), "", RunOptions{.timeoutSeconds = 120, .arguments = questions}).status;
  };
  auto first = std::async(std::launch::async, run);
  auto second = std::async(std::launch::async, run);
  // Both wait with their reports at the lock; neither may write while it is held.
  EXPECT_TRUE(testing_support::WaitForLockWaiters(dir.File("m-proto.mat"), 2)) << "not both asked for the lock";
  EXPECT_EQ(ReadFile(dir.File("m-proto.mat")), "");
  ::flock(held, LOCK_UN);
  ::close(held);
  EXPECT_EQ(first.get(), 0);
  EXPECT_EQ(second.get(), 0);
  EXPECT_TRUE(MaskDates(ReadFile(dir.File("m-proto.mat"))) == report + report) << "the reports are mixed";
}
// The report stands whole in m-proto.mat before the screen gets it; a signal that comes while
// the screen shows it ends the run at once, by that signal.
TEST(AppendedReports, ASignalWhileTheReportIsShownEndsModell) {
  const std::vector<std::string> questions = AllQuestions();
  TempDir single;
  WriteFile(single.File("D-INTERN.MAT"), ChainJournal());
  const auto whole = RunProgram(MODELL_BIN, single.Path(), "", RunOptions{.timeoutSeconds = 120, .arguments = questions});
  ASSERT_EQ(whole.status, 0);
  const std::string report = MaskDates(ReadFile(single.File("m-proto.mat")));
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    WriteFile(dir.File("D-INTERN.MAT"), ChainJournal());
    const auto run = RunProgram(MODELL_BIN, dir.Path(), "",
                                RunOptions{.timeoutSeconds = 120,
                                           .signal = signal,
                                           .signalAfterScreenBytes = 65536,
                                           .arguments = questions});
    EXPECT_EQ(run.killedBy, signal) << run.status;
    EXPECT_LT(run.screen.size(), whole.screen.size() / 2);
    EXPECT_TRUE(MaskDates(ReadFile(dir.File("m-proto.mat"))) == report);
  }
}
#endif

}  // namespace
