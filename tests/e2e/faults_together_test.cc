// Two programs at work in one directory at once: a second deduktion stays away from the files,
// beweis reads a run that is being appended as one snapshot, and two beweis keep each proof
// in one piece.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/beweis/fixtures.h"
#include "tests/e2e/faults_fixture.h"
#include "tests/e2e/files_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

/// A program started in the background: its keyboard a pipe the test writes to, its screen a file.
class Background {
 public:
  Background(const std::string& binary, const std::string& dir, const std::string& screenFile) {
    int in[2];
    if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      const int out = ::open(screenFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(out, 1);
      ::dup2(out, 2);
      ::close(in[0]);
      ::close(in[1]);
      ::close(out);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(in[0]);
    input_ = in[1];
  }
  ~Background() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      Wait();
    }
  }
  void Type(const std::string& text) {
    ::signal(SIGPIPE, SIG_IGN);
    (void)!::write(input_, text.data(), text.size());
  }
  /// Closes the keyboard and waits for the end; the exit status or 128 + signal.
  int Finish() {
    ::close(input_);
    input_ = -1;
    return Wait();
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    Wait();
  }

 private:
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  pid_t pid_ = -1;
  int input_ = -1;
};

bool WaitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 1000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

const std::string kAnotherRun = "In diesem Verzeichnis arbeitet schon ein anderes DEDUKTION-Programm !";

// The second deduktion says so and ends at once without touching a file; the first one's files
// are those of a lone run. A journal that leads to a device keeps the second run away all the same.
TEST(TwoDeduktion, TheSecondEndsAtOnceAndTheFirstIsUndisturbed) {
  for (const bool journalToDevice : {false, true}) {
    SCOPED_TRACE(journalToDevice ? "D-INTERN.MAT -> /dev/null" : "D-INTERN.MAT");
    const auto prepare = [&](const TempDir& dir) {
      files::CopyCodeText(dir);
      if (journalToDevice) {
        ASSERT_EQ(::symlink("/dev/null", dir.File("D-INTERN.MAT").c_str()), 0);
      }
    };
    TempDir lone;
    prepare(lone);
    ASSERT_EQ(RunProgram(DEDUKTION_BIN, lone.Path(), files::kTask).status, 0);
    TempDir screens;
    TempDir dir;
    prepare(dir);
    Background first(DEDUKTION_BIN, dir.Path(), screens.File("first"));
    first.Type("j\n");
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(screens.File("first")).find("( H / D ) ?") != std::string::npos; }));
    const auto before = files::DirectoryFiles(dir);
    const auto start = std::chrono::steady_clock::now();
    RunResult second = RunProgram(DEDUKTION_BIN, dir.Path(), files::kTask, RunOptions{.timeoutSeconds = 10});
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(second.status, 1);
    EXPECT_EQ(second.screen, kAnotherRun + "\n");
    EXPECT_EQ(second.errors, "deduktion: " + kAnotherRun + "\n");
    EXPECT_EQ(files::DirectoryFiles(dir), before);
    first.Type(files::kTask.substr(2));
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(files::DirectoryFiles(dir), files::DirectoryFiles(lone));
  }
}

// A holder killed by SIGKILL leaves no lock behind.
TEST(TwoDeduktion, AKilledHolderLeavesNoLock) {
  TempDir screens;
  TempDir dir;
  files::CopyCodeText(dir);
  {
    Background first(DEDUKTION_BIN, dir.Path(), screens.File("first"));
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(screens.File("first")).find("Lexikon") != std::string::npos; }));
    first.Kill();
  }
  RunResult next = RunProgram(DEDUKTION_BIN, dir.Path(), files::kTask);
  EXPECT_EQ(next.status, 0);
  EXPECT_EQ(next.screen.find(kAnotherRun), std::string::npos);
  EXPECT_NE(ReadFile(dir.File("D-INTERN.MAT")), "");
}

// A file that links to a device takes no lock: the system shares a device's lock among all its
// users, so a lock on /dev/null held anywhere (here by the test) would refuse a deduktion as a
// second run, or keep a program waiting for ever to append.
TEST(DeviceLinks, NoProgramWaitsForALockOnTheDeviceItsFileLeadsTo) {
  // The null device under a name of its own where the system allows it: a lock on /dev/null would
  // reach every process on the machine, another run of these tests among them. Else /dev/null,
  // under a shared lock, which two runs of this test can hold at once and which still stands in
  // the way of any program's lock.
  TempDir nodes;
  std::string null = nodes.File("null");
  int device = ::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 ? ::open(null.c_str(), O_RDONLY | O_CLOEXEC) : -1;
  if (device < 0) {
    null = "/dev/null";
    device = ::open(null.c_str(), O_RDONLY | O_CLOEXEC);
  }
  ASSERT_GE(device, 0);
  ASSERT_EQ(::flock(device, (null == "/dev/null" ? LOCK_SH : LOCK_EX) | LOCK_NB), 0);
  TempDir source;
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  const struct {
    const char* binary;
    const char* link;
    std::vector<std::string> arguments;
  } cases[] = {
      {DEDUKTION_BIN, "D-INTERN.MAT", {}},
      {DEDUKTION_BIN, "D-PROTO.MAT", {}},
      {BEWEIS_BIN, "b-proto.mat", {"--beweis", "1"}},
#ifdef MODELL_BIN
      {MODELL_BIN, "m-proto.mat", {}},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.binary) + ": " + c.link);
    TempDir dir;
    files::CopyCodeText(dir);
    files::CopyRunFiles(source, dir);
    std::remove(dir.File(c.link).c_str());
    ASSERT_EQ(::symlink(null.c_str(), dir.File(c.link).c_str()), 0);
    const RunResult run = RunProgram(c.binary, dir.Path(), files::kTask, RunOptions{.timeoutSeconds = 10, .arguments = c.arguments});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.screen.find(kAnotherRun), std::string::npos);
  }
  ::close(device);
}

// True once the process sleeps in its open of a FIFO, waiting for the other end.
bool WaitsAtFifo(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = stat.rfind(')');
  if (close == std::string::npos || stat.compare(close, 4, ") S ") != 0) return false;
  const std::string where = ReadFile("/proc/" + std::to_string(pid) + "/wchan");
  return where.empty() || where == "0" || where.find("partner") != std::string::npos || where.find("fifo") != std::string::npos;
}

// A file that links to a FIFO where a process elsewhere waits for its other end is refused
// without being opened: an open, even one only to learn the file's kind, would be that other end
// for a moment, and the waiting process would meet an end of file or a broken pipe.
TEST(FifoLinks, NoProgramOpensTheFifoAnotherProcessWaitsAt) {
  TempDir source;
  files::CopyCodeText(source);
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  const struct {
    const char* binary;
    const char* link;
    std::vector<std::string> arguments;
    int waiter;  // how the process elsewhere opens the FIFO
  } cases[] = {
      {DEDUKTION_BIN, "D-INTERN.MAT", {}, O_RDONLY},
      {DEDUKTION_BIN, "D-PROTO.MAT", {}, O_RDONLY},
      {DEDUKTION_BIN, "CODE.TXT", {}, O_WRONLY},
      {BEWEIS_BIN, "D-PROTO.MAT", {"--liste"}, O_WRONLY},
      {BEWEIS_BIN, "b-proto.mat", {"--beweis", "1"}, O_RDONLY},
#ifdef MODELL_BIN
      {MODELL_BIN, "D-INTERN.MAT", {}, O_WRONLY},
      {MODELL_BIN, "m-proto.mat", {}, O_RDONLY},
#endif
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.binary) + ": " + c.link + (c.waiter == O_RDONLY ? ", a reader waits" : ", a writer waits"));
    TempDir elsewhere, dir;
    const std::string fifo = elsewhere.File("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    files::CopyCodeText(dir);
    files::CopyRunFiles(source, dir);
    std::remove(dir.File(c.link).c_str());
    ASSERT_EQ(::symlink(fifo.c_str(), dir.File(c.link).c_str()), 0);
    // The waiting process: it passes one byte through the FIFO once its other end comes.
    const pid_t waiter = ::fork();
    if (waiter == 0) {
      ::signal(SIGPIPE, SIG_DFL);
      const int fd = ::open(fifo.c_str(), c.waiter | O_CLOEXEC);
      char byte = 'x';
      const bool passed = fd >= 0 && (c.waiter == O_RDONLY ? ::read(fd, &byte, 1) : ::write(fd, &byte, 1)) == 1;
      ::_exit(passed ? 0 : 1);
    }
    ASSERT_GT(waiter, 0);
    // A waiter left behind by a failed assertion would hold the test's output open for ever.
    struct Reaped {
      pid_t pid;
      ~Reaped() {
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
      }
    } reaped{waiter};
    ASSERT_TRUE(WaitUntil([&] { return WaitsAtFifo(waiter); }));
    const RunResult run = RunProgram(c.binary, dir.Path(), files::kTask, RunOptions{.timeoutSeconds = 10, .arguments = c.arguments});
    EXPECT_FALSE(run.timedOut);
    // A program that opened the FIFO woke the waiter: it runs, or has ended, no longer sleeping there.
    int status = 0;
    if (!WaitsAtFifo(waiter)) {
      ADD_FAILURE() << "the waiting process was let through";
      continue;
    }
    // The test's own other end: the waiter passes its byte and ends well.
    const int end = ::open(fifo.c_str(), (c.waiter == O_RDONLY ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    ASSERT_GE(end, 0);
    char byte = 'y';
    EXPECT_EQ(c.waiter == O_RDONLY ? ::write(end, &byte, 1) : ::read(end, &byte, 1), 1);
    ::close(end);
    ASSERT_EQ(::waitpid(waiter, &status, 0), waiter);
    reaped.pid = -1;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

}  // namespace

namespace {

// A shared lock on a file, as beweis takes it while it loads the protocol.
class SharedLock {
 public:
  explicit SharedLock(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0);
    EXPECT_EQ(::flock(fd_, LOCK_SH), 0);
  }
  ~SharedLock() { ::close(fd_); }

 private:
  int fd_;
};

// The task of files::kTask up to the question for the complete protocol, then the rest.
const std::string kBeforeProtocolAnswer = files::kTask.substr(0, files::kTask.find("J\nJ\n") + 2);
const std::string kFromProtocolAnswer = files::kTask.substr(kBeforeProtocolAnswer.size());

// What deduktion writes between two readings reaches the protocol only while no reader holds it.
TEST(ProtocolSnapshot, DeduktionWritesBetweenReadingsUnderItsLock) {
  TempDir screens;
  TempDir dir;
  files::CopyCodeText(dir);
  Background writer(DEDUKTION_BIN, dir.Path(), screens.File("writer"));
  writer.Type(kBeforeProtocolAnswer);
  auto shown = [&](const char* text) { return ReadFile(screens.File("writer")).find(text) != std::string::npos; };
  ASSERT_TRUE(WaitUntil([&] { return shown("vollst\xC3\xA4ndiges Protokoll"); }));
  const std::string atQuestion = ReadFile(dir.File("D-PROTO.MAT"));
  {
    SharedLock reader(dir.File("D-PROTO.MAT"));
    writer.Type("J\n");
    ASSERT_TRUE(testing_support::WaitForLockWaiters(dir.File("D-PROTO.MAT"), 1)) << "deduktion never asked for the lock";
    EXPECT_EQ(ReadFile(dir.File("D-PROTO.MAT")), atQuestion) << "written while a reader held the protocol";
  }
  ASSERT_TRUE(WaitUntil([&] { return shown("einzelne Felder"); }));
  EXPECT_NE(ReadFile(dir.File("D-PROTO.MAT")).find("DURCHLAUF 1 BEENDET"), std::string::npos);
  writer.Type(kFromProtocolAnswer.substr(2));
  EXPECT_EQ(writer.Finish(), 0);
}

// beweis waits while the writer holds the protocol and then reads it as it stands: the new run
// whole, never the half of it that stood there when beweis started.
TEST(ProtocolSnapshot, BeweisWaitsForTheWriterAndReadsTheWholeRun) {
  TempDir source;
  files::CopyCodeText(source);
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, source.Path(), files::kTask).status, 0);
  const std::string run = ReadFile(source.File("D-PROTO.MAT"));
  TempDir alone;
  testing_support::WriteFile(alone.File("D-PROTO.MAT"), run + run);
  const RunResult expected = RunProgram(BEWEIS_BIN, alone.Path(), files::kProve);
  ASSERT_EQ(expected.status, 0);

  TempDir dir;
  TempDir screens;
  testing_support::WriteFile(dir.File("D-PROTO.MAT"), run + run.substr(0, run.size() / 2));
  const int fd = ::open(dir.File("D-PROTO.MAT").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  Background reader(BEWEIS_BIN, dir.Path(), screens.File("reader"));
  reader.Type(files::kProve);
  ASSERT_TRUE(testing_support::WaitForLockWaiters(dir.File("D-PROTO.MAT"), 1)) << "beweis never asked for the lock";
  EXPECT_EQ(ReadFile(screens.File("reader")).find("LISTE DER KONKLUSIONEN"), std::string::npos) << "did not wait";
  const std::string rest = run.substr(run.size() / 2);
  ASSERT_EQ(::write(fd, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
  ::close(fd);
  EXPECT_EQ(reader.Finish(), 0);
  EXPECT_EQ(files::MaskedDates(ReadFile(screens.File("reader"))), files::MaskedDates(expected.screen));
  EXPECT_EQ(files::MaskedDates(ReadFile(dir.File("b-proto.mat"))), files::MaskedDates(ReadFile(alone.File("b-proto.mat"))));
}

}  // namespace

namespace {

// A run whose newest statement rests on a chain of `steps` syllogisms: its proof is long.
std::string ChainProtocol(int steps) {
  auto name = [](int k) { return "'N" + std::to_string(k) + "'"; };
  std::vector<std::string> premises;
  for (int k = 1; k <= steps + 1; ++k) premises.push_back("Alle " + name(k - 1) + " sind " + name(k) + ".");
  testing_support::ProtocolText p;
  p.Header().Premises(premises);
  for (int k = 2; k <= steps + 1; ++k)
    p.Rule("Syllogismus Nr. " + std::to_string(k - 1) + " nach Regel 1.3", "Alle 'N0' sind " + name(k) + ".",
           {"Alle 'N0' sind " + name(k - 1) + ".", premises[static_cast<size_t>(k - 1)]});
  return p.Bytes();
}

// Two beweis append long proofs at once: each header and each proof stays one block.
TEST(TwoBeweis, EachProofLandsAsOneBlock) {
  const std::string protocol = ChainProtocol(2000);
  TempDir lone;
  testing_support::WriteFile(lone.File("D-PROTO.MAT"), protocol);
  ASSERT_EQ(RunProgram(BEWEIS_BIN, lone.Path(), files::kProve, RunOptions{.timeoutSeconds = 120}).status, 0);
  const std::string one = files::MaskedDates(ReadFile(lone.File("b-proto.mat")));
  const size_t proofStart = one.find("\r\n\r\nBEWEIS F\x9AR:") + 2;
  ASSERT_NE(proofStart, std::string::npos + 2);
  const std::string header = one.substr(0, proofStart);
  const std::string proof = one.substr(proofStart);
  ASSERT_GT(testing_support::SplitCrLf(proof).size(), 20000u);
  for (int attempt = 0; attempt < 3; ++attempt) {
    TempDir dir;
    TempDir screens;
    testing_support::WriteFile(dir.File("D-PROTO.MAT"), protocol);
    {
      Background a(BEWEIS_BIN, dir.Path(), screens.File("a"));
      Background b(BEWEIS_BIN, dir.Path(), screens.File("b"));
      a.Type(files::kProve);
      b.Type(files::kProve);
      EXPECT_EQ(a.Finish(), 0);
      EXPECT_EQ(b.Finish(), 0);
    }
    const std::string both = files::MaskedDates(ReadFile(dir.File("b-proto.mat")));
    EXPECT_TRUE(both == header + proof + header + proof || both == header + header + proof + proof)
        << "proofs mixed: " << both.size() << " bytes";
  }
}

}  // namespace
