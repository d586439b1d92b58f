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
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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
    if (::pipe(in) != 0) throw std::runtime_error("pipe");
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
// are those of a lone run.
TEST(TwoDeduktion, TheSecondEndsAtOnceAndTheFirstIsUndisturbed) {
  TempDir lone;
  files::CopyCodeText(lone);
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, lone.Path(), files::kTask).status, 0);
  TempDir screens;
  TempDir dir;
  files::CopyCodeText(dir);
  Background first(DEDUKTION_BIN, dir.Path(), screens.File("first"));
  first.Type("j\n");
  ASSERT_TRUE(WaitUntil([&] { return ReadFile(screens.File("first")).find("( H / D ) ?") != std::string::npos; }));
  const auto before = files::DirectoryFiles(dir);
  const auto start = std::chrono::steady_clock::now();
  RunResult second = RunProgram(DEDUKTION_BIN, dir.Path(), files::kTask, RunOptions{.timeoutSeconds = 10});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.screen, kAnotherRun + "\n");
  EXPECT_EQ(second.errors, kAnotherRun + "\n");
  EXPECT_EQ(files::DirectoryFiles(dir), before);
  first.Type(files::kTask.substr(2));
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(files::DirectoryFiles(dir), files::DirectoryFiles(lone));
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

}  // namespace
