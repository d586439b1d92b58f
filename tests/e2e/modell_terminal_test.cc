// modell on a terminal (a tmux pane): after the report it asks for questions until an empty line,
// refuses what is no question with a hint, and appends every answer to m-proto.mat.
#include <gtest/gtest.h>

#ifdef MODELL_BIN

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

class Tmux {
 public:
  Tmux() : socket_("kalvorik-modell-" + std::to_string(::getpid())) {}
  ~Tmux() { Run("kill-server"); }
  std::string Run(const std::string& args) const {
    const std::string command = "env -u TMUX tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
      ::pclose(pipe);
    }
    return out;
  }
  std::string Screen() const { return Run("capture-pane -p -t modell"); }
  void Type(const std::string& line) const { Run("send-keys -t modell -l '" + line + "'"), Run("send-keys -t modell Enter"); }
  bool WaitFor(const std::function<bool(const std::string&)>& shown, int seconds = 30) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (shown(Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  std::string socket_;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(ModellTerminal, QuestionsAtThePromptUntilAnEmptyLine) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  WriteFile(dir.File("D-INTERN.MAT"), CrLf({"j", "h", "N", " 3 ", "A", "B", "C", "N", "N", "N", " 1 ", " 2 ", " 4 ",
                                            "J", " 1 ", " 3 ", " 1 ", "N", "J", "N", "N", "N", "N"}));
  WriteFile(dir.File("run.sh"), "\"" + std::string(MODELL_BIN) + "\"\necho $? > status.txt\nsleep 60\n");
  Tmux tmux;
  tmux.Run("new-session -d -s modell -x 100 -y 30 -c " + dir.Path() + " 'sh run.sh'");
  const auto prompts = [](size_t n) {
    return [n](const std::string& s) { return Count(s, "Frage (I K B), leer = Ende:") >= n; };
  };
  ASSERT_TRUE(tmux.WaitFor(prompts(1))) << tmux.Screen();
  tmux.Type("2 3 1");
  ASSERT_TRUE(tmux.WaitFor(prompts(2))) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Frage:  2  3  1  Alles an 'B' ist nicht an 'C'.\n  folgt.\n"), std::string::npos)
      << tmux.Screen();
  tmux.Type("2 3");
  ASSERT_TRUE(tmux.WaitFor(prompts(3))) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Bitte I, K und B als ganze Zahlen (I, K von 1 bis 3, B von 1 bis 255)."),
            std::string::npos)
      << tmux.Screen();
  tmux.Type("1,3,4");
  ASSERT_TRUE(tmux.WaitFor(prompts(4))) << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("Frage:  1  3  4  Alle 'A' sind 'C'.\n  folgt nicht."), std::string::npos)
      << tmux.Screen();
  tmux.Type("");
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
