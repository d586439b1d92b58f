// beweis in a real terminal (a tmux pane): keys in raw mode, a proof, ESC, and the terminal's
// modes and screen as they were; the modes after a termination signal.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <csignal>
#include <unistd.h>

#include "tests/beweis/fixtures.h"
#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ProtocolText;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;
using testing_support::Has;
using testing_support::PaneLine;
using testing_support::Tmux;

TEST(BeweisTerminal, BrowseProveLeaveAndModesRestored) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  // 30 premises: "Alle 'P1' sind 'Q'." is the oldest, so the list shows P30 first.
  std::vector<std::string> premises;
  for (int i = 1; i <= 30; ++i) premises.push_back("Alle 'P" + std::to_string(i) + "' sind 'Q'.");
  ProtocolText p;
  p.Header().Premises(premises);
  WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
  WriteFile(dir.File("run.sh"), "stty -a > before.txt\n" + testing_support::ShellQuoted(BEWEIS_BIN) +
                                    "\necho $? > status.txt\nstty -a > after.txt\nsleep 60\n");

  Tmux tmux;
  tmux.Start(dir.Path(), 80, 25, "sh run.sh");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "Name der Protokolldatei:"); })) << tmux.Screen();
  tmux.Keys("Enter");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return PaneLine(s, 3) == "-> Alle 'P30' sind 'Q'."; }))
      << tmux.Screen();
  // Keys in raw mode through the real terminal; what each does is tested in-process
  // (tests/beweis/terminal_screen_test.cc).
  tmux.Keys("Down Down Up NPage Down Enter");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "Weiter mit beliebiger Taste"); })) << tmux.Screen();
  EXPECT_TRUE(Has(tmux.Screen(), "BEWEIS F\u00dcR:   Alle 'P9' sind 'Q'.")) << tmux.Screen();
  tmux.Keys("Down");  // only ends the wait: the arrow stays where it was
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return PaneLine(s, 4) == "-> Alle 'P9' sind 'Q'."; }))
      << tmux.Screen();
  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("after.txt")).empty(); }))
      << tmux.Screen();
  EXPECT_EQ(ReadFile(dir.File("status.txt")), "0\n");
  EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
  EXPECT_FALSE(Has(tmux.Screen(), "LISTE DER KONKLUSIONEN"));  // the screen as it was before
  EXPECT_NE(ReadFile(dir.File("b-proto.mat")).find("BEWEIS F\x9aR:   Alle 'P9' sind 'Q'.\r\n"), std::string::npos);
}

}  // namespace

namespace {

TEST(BeweisTerminal, TerminationSignalsRestoreTheModes) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  for (int signal : {2, 15, 1}) {
    TempDir dir;
    ProtocolText p;
    p.Header().Premises({"Alle 'A' sind 'B'."});
    WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
    WriteFile(dir.File("run.sh"), "stty -a > before.txt\n" + testing_support::ShellQuoted(BEWEIS_BIN) +
                                      " </dev/tty &\necho $! > pid.txt\nwait $!\necho $? > status.txt\n"
                                      "stty -a > after.txt\nsleep 60\n");
    Tmux tmux;
    tmux.Start(dir.Path(), 80, 25, "sh run.sh");
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "Name der Protokolldatei:"); })) << signal;
    tmux.Keys("Enter");
    ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "-> Alle 'A' sind 'B'."); })) << signal;
    const std::string pid = ReadFile(dir.File("pid.txt"));
    ASSERT_FALSE(pid.empty());
    ASSERT_EQ(::kill(std::stoi(pid), signal), 0);
    ASSERT_TRUE(tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("after.txt")).empty(); })) << signal;
    EXPECT_EQ(ReadFile(dir.File("status.txt")), std::to_string(128 + signal) + "\n");
    EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt"))) << signal;
    EXPECT_FALSE(Has(tmux.Screen(), "LISTE DER KONKLUSIONEN")) << signal;
  }
}

}  // namespace
