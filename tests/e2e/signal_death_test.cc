// A termination signal ends either program by that very signal, seen by the parent as such
// (a shell loop stops at Ctrl-C), once the files hold complete lines and the terminal is put right.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::RunOptions;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

bool EndsWithLineEnd(const std::string& bytes) { return bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n"; }

TEST(SignalDeath, DeduktionWaitingForAnAnswerDiesByTheSignal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), "",
                          RunOptions{.timeoutSeconds = 10, .keepInputOpen = true, .signal = sig,
                                     .signalAfterScreenBytes = 100});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.killedBy, sig);
    EXPECT_TRUE(EndsWithLineEnd(ReadFile(dir.File("D-PROTO.MAT"))));
    EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), "");
  }
}

TEST(SignalDeath, BeweisWaitingForAKeyDiesByTheSignal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    TempDir dir;
    WriteFile(dir.File("b-proto.mat"), "Beweise\r\n");
    auto run = RunProgram(BEWEIS_BIN, dir.Path(), "",
                          RunOptions{.timeoutSeconds = 10, .keepInputOpen = true, .signal = sig,
                                     .signalAfterScreenBytes = 100});
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.killedBy, sig);
    const std::string proofs = ReadFile(dir.File("b-proto.mat"));
    EXPECT_EQ(proofs.rfind("Beweise\r\n", 0), 0u);
    EXPECT_TRUE(EndsWithLineEnd(proofs));
  }
}

// Started with the termination signals blocked (a parent that blocks them for itself passes its
// mask on), a program waiting for input still dies by the signal that comes.
TEST(SignalDeath, SignalsBlockedByTheParentStillEndTheRun) {
  for (const char* binary : {DEDUKTION_BIN, BEWEIS_BIN}) {
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE(std::string(binary) + " " + std::to_string(sig));
      TempDir dir;
      auto run = RunProgram(binary, dir.Path(), "",
                            RunOptions{.timeoutSeconds = 10, .keepInputOpen = true, .signal = sig,
                                       .signalAfterScreenBytes = 100, .blockedSignals = {SIGINT, SIGTERM, SIGHUP}});
      EXPECT_FALSE(run.timedOut);
      EXPECT_EQ(run.killedBy, sig) << run.screen.substr(0, 2000);
    }
  }
}

// The ordinary ends keep their statuses: only a signal ends by a signal.
TEST(SignalDeath, OrdinaryEndsAreExits) {
  TempDir dir;
  auto beweis = RunProgram(BEWEIS_BIN, dir.Path(), "ENDE\n");
  EXPECT_EQ(beweis.killedBy, 0);
  EXPECT_EQ(beweis.status, 0);
  auto deduktion = RunProgram(DEDUKTION_BIN, dir.Path(), "j\n");
  EXPECT_EQ(deduktion.killedBy, 0);
  EXPECT_EQ(deduktion.status, 1);
}

}  // namespace
