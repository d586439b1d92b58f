// Started with a standard stream closed, or under a file size limit: no file the programs open
// ever takes the place of the screen, and a limit is a failed write like a full disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/e2e/faults_fixture.h"
#include "tests/e2e/files_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

struct StreamCase {
  const char* name;
  std::vector<int> closed;
};

const StreamCase kStreamCases[] = {
    {"keyboard", {0}}, {"screen", {1}}, {"error output", {2}}, {"screen and error output", {1, 2}}, {"all three", {0, 1, 2}},
};

// The programs in one directory; the files they leave.
std::map<std::string, std::string> RunBoth(const std::string& task, const std::string& keys, const std::vector<int>& closed) {
  TempDir dir;
  files::CopyCodeText(dir);
  RunOptions options{.timeoutSeconds = 30, .closedStreams = closed};
  RunResult typed = RunProgram(DEDUKTION_BIN, dir.Path(), task, options);
  EXPECT_FALSE(typed.timedOut);
  RunResult run = RunProgram(BEWEIS_BIN, dir.Path(), keys, options);
  EXPECT_FALSE(run.timedOut);
#ifdef MODELL_BIN
  RunResult decided = RunProgram(MODELL_BIN, dir.Path(), "", options);
  EXPECT_FALSE(decided.timedOut);
#endif
  return files::DirectoryFiles(dir);
}

// The files hold exactly what they hold with every stream open; a closed keyboard is an empty one.
TEST(ClosedStreams, FilesHoldWhatTheyHoldWithTheStreamsOpen) {
  for (const StreamCase& c : kStreamCases) {
    SCOPED_TRACE(c.name);
    const bool noKeyboard = c.closed.front() == 0;
    const std::string task = noKeyboard ? "" : files::kTask;
    const std::string keys = noKeyboard ? "" : files::kProve;
    const auto expected = RunBoth(task, keys, {});
    const auto got = RunBoth(task, keys, c.closed);
    EXPECT_EQ(got, expected);
    if (!noKeyboard) {
      EXPECT_NE(got.at("D-PROTO.MAT").find(" - ENDE - "), std::string::npos);
      EXPECT_NE(got.at("b-proto.mat").find("BEWEIS F\x9AR:"), std::string::npos);
#ifdef MODELL_BIN
      EXPECT_EQ(got.count("m-proto.mat"), 1u);
#endif
    }
  }
}

// beweis's error message on a broken protocol goes nowhere when the error output is closed, and
// never into b-proto.mat.
TEST(ClosedStreams, AnErrorMessageNeverLandsInTheProofProtocol) {
  auto run = [](const std::vector<int>& closed) {
    TempDir dir;
    testing_support::WriteFile(dir.File("D-PROTO.MAT"), "Datum und Uhrzeit:\r\n\r\nDie PR\x8EMISSEN:\r\nkaputt\r\n");
    RunResult result = RunProgram(BEWEIS_BIN, dir.Path(), "\nx", RunOptions{.closedStreams = closed});
    EXPECT_FALSE(result.timedOut);
    return std::make_pair(result.status, files::DirectoryFiles(dir));
  };
  const auto expected = run({});
  for (const StreamCase& c : kStreamCases) {
    if (c.closed.front() == 0) continue;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(run(c.closed), expected);
  }
}

// A screen on a full device takes nothing: the run ends with 1 and says why on the error output,
// where otherwise nothing would tell the user. The protocol keeps whole lines.
TEST(FullScreen, TheErrorOutputSaysWhyTheRunEnded) {
  TempDir source;
  files::CopyCodeText(source);
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  const struct {
    const char* binary;
    const char* program;
    const std::string& input;
  } cases[] = {{DEDUKTION_BIN, "deduktion", files::kTask}, {BEWEIS_BIN, "beweis", files::kProve}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    files::CopyCodeText(dir);
    testing_support::WriteFile(dir.File("D-PROTO.MAT"), ReadFile(source.File("D-PROTO.MAT")));
    const RunResult run = RunProgram("/bin/sh", dir.Path(), c.input,
                                     RunOptions{.timeoutSeconds = 30,
                                                .arguments = {"-c", "exec \"$0\" > /dev/full", c.binary}});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, std::string(c.program) + ": Standardausgabe nicht beschreibbar (No space left on device)\n");
    const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
    EXPECT_TRUE(protocol.size() >= 2 && protocol.compare(protocol.size() - 2, 2, "\r\n") == 0);
  }
}

// True while the program sleeps with bytes in its screen pipe that nobody reads: it waits for
// room (in poll, where the system names the place it waits).
bool WaitsToWrite(pid_t program, int screen) {
  int queued = 0;
  if (::ioctl(screen, FIONREAD, &queued) != 0 || queued == 0) return false;
  const std::string stat = ReadFile("/proc/" + std::to_string(program) + "/stat");
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || stat.compare(close, 4, ") S ") != 0) return false;
  const std::string where = ReadFile("/proc/" + std::to_string(program) + "/wchan");
  return where.empty() || where == "0" || where.find("poll") != std::string::npos;
}

// What a program shows on an output another program left non-blocking, read only once the
// program waits for room in the full pipe, and its exit status.
std::pair<std::string, int> ShownToALateReader(const TempDir& dir, const char* binary, const std::vector<std::string>& arguments,
                                               const std::string& input) {
  testing_support::WriteFile(dir.File("answers"), input);
  std::vector<std::string> argv = {binary};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  const std::string answersPath = dir.File("answers"), where = dir.Path();
  int screen[2];
  if (::pipe(screen) != 0) return {"", -1};
  EXPECT_GT(::fcntl(screen[1], F_SETPIPE_SZ, 4096), 0);  // less than each run shows
  EXPECT_EQ(::fcntl(screen[1], F_SETFL, ::fcntl(screen[1], F_GETFL) | O_NONBLOCK), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const int answers = ::open(answersPath.c_str(), O_RDONLY);
    const int none = ::open("/dev/null", O_WRONLY);
    if (answers < 0 || none < 0 || ::chdir(where.c_str()) != 0) ::_exit(126);
    ::dup2(answers, 0);
    ::dup2(screen[1], 1);
    ::dup2(none, 2);
    ::close(screen[0]);
    ::execv(binary, args.data());
    ::_exit(127);
  }
  ::close(screen[1]);
  // The reader comes once the program waits for room in the pipe, however long the run takes
  // to fill it.
  for (int waited = 0; waited < 60000 && !WaitsToWrite(child, screen[0]); waited += 5) ::usleep(5 * 1000);
  std::string shown;
  char chunk[512];
  for (ssize_t n; (n = ::read(screen[0], chunk, sizeof chunk)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    shown.append(chunk, static_cast<size_t>(n));
  }
  ::close(screen[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return {shown, -1};
  std::filesystem::remove(dir.File("answers"));
  return {shown, WEXITSTATUS(status)};
}

// A chain of 20 concepts, each in the next: a list of statements longer than a pipe page.
std::string ChainTask() {
  std::string typed = "j\nh\nN\n20\n";
  for (int i = 1; i <= 20; ++i) typed += "Begriff" + std::to_string(i) + "\n";
  typed += "N\nN\nN\n";
  for (int i = 1; i < 20; ++i) typed += std::to_string(i) + "\n" + std::to_string(i + 1) + "\n4\n" + (i < 19 ? "J\n" : "N\n");
  return typed + "J\nJ\nN\nN\nN\nN\nN\n";
}

// An output another program left non-blocking is full for a moment, not gone: with a reader that
// comes late, a program waits and shows all it would show on a blocking one.
TEST(NonBlockingScreen, ALateReaderGetsTheWholeRun) {
  const std::string chain = ChainTask();
  const struct {
    const char* what;
    const char* binary;
    std::vector<std::string> arguments;
    std::string before;  // what deduktion was given in the directory before, if anything
    std::string input;
  } cases[] = {
      {"deduktion's screen", DEDUKTION_BIN, {}, "", files::kTask},
      {"beweis's list", BEWEIS_BIN, {"--liste"}, chain, ""},
#ifdef MODELL_BIN
      {"modell's JSON document", MODELL_BIN, {"--json"}, files::kTask, ""},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir blocking, dir;
    for (const TempDir* d : {&blocking, &dir}) {
      files::CopyCodeText(*d);
      if (!c.before.empty()) {
        ASSERT_EQ(RunProgram(DEDUKTION_BIN, d->Path(), c.before).status, 0);
      }
    }
    const RunResult expected = RunProgram(c.binary, blocking.Path(), c.input, RunOptions{.arguments = c.arguments});
    ASSERT_EQ(expected.status, 0);
    ASSERT_GT(expected.screen.size(), 4096u);
    const auto [shown, status] = ShownToALateReader(dir, c.binary, c.arguments, c.input);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(testing_support::MaskDates(shown), testing_support::MaskDates(expected.screen));
    EXPECT_EQ(files::DirectoryFiles(dir), files::DirectoryFiles(blocking));
  }
}

}  // namespace

namespace {

// Under `ulimit -f` (SIGXFSZ at its default action) a write past the limit is a full disk: the
// general error path, whole lines, no death by the signal.
TEST(FileSizeLimit, DeduktionTakesTheErrorPathWithWholeLines) {
  TempDir lone;
  files::CopyCodeText(lone);
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, lone.Path(), files::kTask).status, 0);
  const long whole = static_cast<long>(ReadFile(lone.File("D-PROTO.MAT")).size());
  for (long limit : {0L, 100L, whole / 2, whole - 1}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    TempDir dir;
    files::CopyCodeText(dir);
    RunResult run = RunProgram(DEDUKTION_BIN, dir.Path(), files::kTask + "\n",
                               RunOptions{.fileSizeLimit = limit, .fileSizeSignal = true});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.killedBy, 0);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.screen.find(faults::kFatalText), std::string::npos);
    for (const char* name : {"D-PROTO.MAT", "D-INTERN.MAT"}) {
      const std::string bytes = ReadFile(dir.File(name));
      EXPECT_LE(bytes.size(), static_cast<size_t>(limit)) << name;
      EXPECT_TRUE(faults::CompleteCrLfLines(bytes)) << name;
    }
  }
}

TEST(FileSizeLimit, BeweisEndsWithItsErrorAndWholeLines) {
  TempDir source;
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  const std::string protocol = ReadFile(source.File("D-PROTO.MAT"));
  for (long limit : {0L, 300L, 700L}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    TempDir dir;
    testing_support::WriteFile(dir.File("D-PROTO.MAT"), protocol);
    RunResult run = RunProgram(BEWEIS_BIN, dir.Path(), files::kProve,
                               RunOptions{.fileSizeLimit = limit, .fileSizeSignal = true});
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.killedBy, 0);
    EXPECT_EQ(run.status, 255);
    EXPECT_FALSE(run.errors.empty());
    const std::string proofs = ReadFile(dir.File("b-proto.mat"));
    EXPECT_LE(proofs.size(), static_cast<size_t>(limit));
    EXPECT_TRUE(faults::CompleteCrLfLines(proofs));
  }
}

}  // namespace
