// modell on a real terminal (a tmux pane): the prompt's line edited in raw mode, the questions of
// the run back with Up, and Ctrl-D leaving the shell a line of its own. The questions and answers
// at the prompt are tested in-process (tests/modell/prompt_test.cc).
#include <gtest/gtest.h>

#ifdef MODELL_BIN

#include <chrono>
#include <string>
#include <thread>

#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Count;
using testing_support::CrLf;
using testing_support::Has;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::Tmux;
using testing_support::WriteFile;

TEST(ModellTerminal, ThePromptIsEditedAndEndsOnANewLine) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  WriteFile(dir.File("D-INTERN.MAT"), CrLf({"j", "h", "N", " 3 ", "A", "B", "C", "N", "N", "N", " 1 ", " 2 ", " 4 ",
                                            "J", " 1 ", " 3 ", " 1 ", "N", "J", "N", "N", "N", "N"}));
  WriteFile(dir.File("run.sh"), testing_support::ShellQuoted(MODELL_BIN) + "\necho $? > status.txt\necho FERTIG\nsleep 60\n");
  Tmux tmux;
  tmux.Start(dir.Path(), 100, 30, "sh run.sh");
  // Keys typed before the editor takes the terminal would meet its line discipline.
  const auto atPrompt = [&](size_t n) {
    return tmux.WaitFor([n](const std::string& s) { return Count(s, "Frage (I K B), leer = Ende:") >= n; }) &&
           tmux.WaitForKeyByKey();
  };
  ASSERT_TRUE(atPrompt(1)) << tmux.Screen();
  // "1,2,4", the 2 taken back from the middle: "1,3,4".
  tmux.Type("1,2,4");
  tmux.Keys("Left Left BSpace");
  tmux.Type("3");
  tmux.Keys("Enter");
  ASSERT_TRUE(atPrompt(2)) << tmux.Screen();
  // The question again, its code changed: "1,3,2".
  tmux.Keys("Up BSpace");
  tmux.Type("2");
  tmux.Keys("Enter");
  ASSERT_TRUE(atPrompt(3)) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Ende: 1,3,4\nFrage:  1  3  4  Alle 'A' sind 'C'.\n"), std::string::npos)
      << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Ende: 1,3,2\nFrage:  1  3  2 "), std::string::npos) << tmux.Screen();
  EXPECT_EQ(tmux.Screen().find("^["), std::string::npos) << tmux.Screen();
  tmux.Keys("C-d");
  ASSERT_TRUE(tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("status.txt")).empty(); }))
      << tmux.Screen();
  EXPECT_EQ(ReadFile(dir.File("status.txt")), "0\n");
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "FERTIG"); })) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Frage (I K B), leer = Ende:\nFERTIG\n"), std::string::npos) << tmux.Screen();
  const std::string report = ReadFile(dir.File("m-proto.mat"));
  const size_t first = report.find("Frage:  1  3  4  Alle 'A' sind 'C'.\r\n  folgt nicht.");
  const size_t second = report.find("Frage:  1  3  2 ");
  EXPECT_NE(first, std::string::npos) << report;
  EXPECT_NE(second, std::string::npos) << report;
  EXPECT_LT(first, second);
}

}  // namespace

#endif  // MODELL_BIN
