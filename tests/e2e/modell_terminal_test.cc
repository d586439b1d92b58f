// modell on a terminal (a tmux pane): after the report it asks for questions until an empty line,
// refuses what is no question with a hint, and appends every answer to m-proto.mat.
#include <gtest/gtest.h>

#ifdef MODELL_BIN

#include <string>

#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Count;
using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::Tmux;
using testing_support::WriteFile;

TEST(ModellTerminal, QuestionsAtThePromptUntilAnEmptyLine) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  WriteFile(dir.File("D-INTERN.MAT"), CrLf({"j", "h", "N", " 3 ", "A", "B", "C", "N", "N", "N", " 1 ", " 2 ", " 4 ",
                                            "J", " 1 ", " 3 ", " 1 ", "N", "J", "N", "N", "N", "N"}));
  WriteFile(dir.File("run.sh"), "\"" + std::string(MODELL_BIN) + "\"\necho $? > status.txt\nsleep 60\n");
  Tmux tmux;
  tmux.Start(dir.Path(), 100, 30, "sh run.sh");
  const auto prompts = [](size_t n) {
    return [n](const std::string& s) { return Count(s, "Frage (I K B), leer = Ende:") >= n; };
  };
  ASSERT_TRUE(tmux.WaitFor(prompts(1))) << tmux.Screen();
  tmux.TypeLine("2 3 1");
  ASSERT_TRUE(tmux.WaitFor(prompts(2))) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Frage:  2  3  1  Alles an 'B' ist nicht an 'C'.\n  folgt.\n"), std::string::npos)
      << tmux.Screen();
  tmux.TypeLine("2 3");
  ASSERT_TRUE(tmux.WaitFor(prompts(3))) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Bitte I, K und B als ganze Zahlen (I, K von 1 bis 3, B von 1 bis 255)."),
            std::string::npos)
      << tmux.Screen();
  tmux.TypeLine("1,3,4");
  ASSERT_TRUE(tmux.WaitFor(prompts(4))) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Frage:  1  3  4  Alle 'A' sind 'C'.\n  folgt nicht."), std::string::npos)
      << tmux.Screen();
  tmux.TypeLine("");
  ASSERT_TRUE(tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("status.txt")).empty(); }))
      << tmux.Screen();
  EXPECT_EQ(ReadFile(dir.File("status.txt")), "0\n");
  // The report, then both answers; the refused line left no trace.
  const std::string report = ReadFile(dir.File("m-proto.mat"));
  const size_t audit = report.find("Alles, was folgt, ist abgeleitet.\r\n\r\n");
  const size_t first = report.find("Frage:  2  3  1  Alles an 'B' ist nicht an 'C'.\r\n  folgt.\r\n");
  const size_t second = report.find("Frage:  1  3  4  Alle 'A' sind 'C'.\r\n  folgt nicht.");
  ASSERT_NE(audit, std::string::npos) << report;
  EXPECT_LT(audit, first);
  EXPECT_NE(first, std::string::npos) << report;
  EXPECT_LT(first, second);
  EXPECT_NE(second, std::string::npos) << report;
  EXPECT_EQ(report.find("Bitte"), std::string::npos);
}

}  // namespace

#endif  // MODELL_BIN
