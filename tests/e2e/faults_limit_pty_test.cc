// beweis in a real terminal (a tmux pane) under a file size limit: the failed write ends it
// through its error path with the terminal's modes as they were, b-proto.mat in whole lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/beweis/fixtures.h"
#include "tests/e2e/faults_fixture.h"
#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Has;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::Tmux;
using testing_support::WriteFile;

// A shell script in the pane records the terminal modes around one beweis run, and the test
// follows its progress through the files the script leaves and the text on the screen.
TEST(FileSizeLimitInATerminal, BeweisRestoresTheTerminalAndKeepsWholeLines) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  std::vector<std::string> premises;
  testing_support::ProtocolText p;
  for (int k = 1; k <= 40; ++k) premises.push_back("Alle 'N" + std::to_string(k - 1) + "' sind 'N" + std::to_string(k) + "'.");
  p.Header().Premises(premises);
  // Each step joins the previous conclusion to the next premise: k = 2 takes 'N0'-'N1' and
  // premises[1], 'N1'-'N2', to give 'N0'-'N2'. The conclusion about 'N40' thus rests on all 39
  // steps, which makes its proof long.
  for (int k = 2; k <= 40; ++k)
    p.Rule("Syllogismus Nr. " + std::to_string(k - 1) + " nach Regel 1.3", "Alle 'N0' sind 'N" + std::to_string(k) + "'.",
           {"Alle 'N0' sind 'N" + std::to_string(k - 1) + "'.", premises[static_cast<size_t>(k - 1)]});
  // In blocks of 512 bytes: the header does not fit into one, the proof not into two.
  for (int blocks : {1, 2}) {
    SCOPED_TRACE("ulimit -f " + std::to_string(blocks));
    TempDir dir;
    WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
    // The parentheses confine the limit to a subshell that beweis replaces through exec, so $? is
    // its own exit status. The closing sleep keeps the pane open while its screen is read.
    WriteFile(dir.File("run.sh"), "stty -a > before.txt\n(ulimit -f " + std::to_string(blocks) + " && exec " +
                                      testing_support::ShellQuoted(BEWEIS_BIN) +
                                      " 2>errors.txt)\necho $? > status.txt\nstty -a > after.txt\nsleep 60\n");
    Tmux pane;
    pane.Start(dir.Path(), 80, 25, "sh run.sh");
    // beweis may end before it asks for a name, so a filled status.txt also ends the wait, and
    // then no keys are sent.
    ASSERT_TRUE(pane.WaitFor([&](const std::string& screen) {
      return Has(screen, "Name der Protokolldatei:") || !ReadFile(dir.File("status.txt")).empty();
    })) << pane.Screen();
    if (ReadFile(dir.File("status.txt")).empty()) {
      pane.Keys("Enter");
      ASSERT_TRUE(pane.WaitFor([](const std::string& screen) { return Has(screen, "-> Alle 'N0' sind 'N40'."); }))
          << pane.Screen();
      pane.Keys("Enter");
    }
    // The script writes after.txt last, so status.txt is already there once this wait succeeds.
    ASSERT_TRUE(pane.WaitFor([&](const std::string&) { return !ReadFile(dir.File("after.txt")).empty(); }))
        << pane.Screen();
    EXPECT_EQ(ReadFile(dir.File("status.txt")), "255\n");
    EXPECT_NE(ReadFile(dir.File("errors.txt")).find("b-proto.mat"), std::string::npos) << ReadFile(dir.File("errors.txt"));
    EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
    EXPECT_EQ(pane.Screen().find("LISTE DER KONKLUSIONEN"), std::string::npos) << "still on the alternate screen";
    const std::string proofs = ReadFile(dir.File("b-proto.mat"));
    EXPECT_LE(proofs.size(), 512u * static_cast<size_t>(blocks));
    EXPECT_TRUE(faults::CompleteCrLfLines(proofs));
    // With 512 bytes not even the header's date line may remain; with 1024 it must.
    EXPECT_EQ(proofs.find("DATUM UND UHRZEIT") != std::string::npos, blocks == 2) << "the header kept only where it fits";
  }
}

}  // namespace
