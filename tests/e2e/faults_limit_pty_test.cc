// beweis in a real terminal (a tmux pane) under a file size limit: the failed write ends it
// through its error path with the terminal's modes as they were, b-proto.mat in whole lines.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "tests/beweis/fixtures.h"
#include "tests/e2e/faults_fixture.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

class Pane {
 public:
  explicit Pane(const std::string& dir)
      : socket_("kalvorik-limit-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions)) {
    Run("new-session -d -s limit -x 80 -y 25 -c " + dir + " 'sh run.sh'");
  }
  ~Pane() { Run("kill-server"); }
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
  std::string Screen() const { return Run("capture-pane -p -t limit"); }
  void Keys(const std::string& keys) const { Run("send-keys -t limit " + keys); }
  bool WaitFor(const std::function<bool()>& done) const {
    for (int i = 0; i < 600; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static inline int sessions = 0;
  std::string socket_;
};

TEST(FileSizeLimitInATerminal, BeweisRestoresTheTerminalAndKeepsWholeLines) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  std::vector<std::string> premises;
  testing_support::ProtocolText p;
  for (int k = 1; k <= 40; ++k) premises.push_back("Alle 'N" + std::to_string(k - 1) + "' sind 'N" + std::to_string(k) + "'.");
  p.Header().Premises(premises);
  for (int k = 2; k <= 40; ++k)
    p.Rule("Syllogismus Nr. " + std::to_string(k - 1) + " nach Regel 1.3", "Alle 'N0' sind 'N" + std::to_string(k) + "'.",
           {"Alle 'N0' sind 'N" + std::to_string(k - 1) + "'.", premises[static_cast<size_t>(k - 1)]});
  // In blocks of 512 bytes: the header does not fit into one, the proof not into two.
  for (int blocks : {1, 2}) {
    SCOPED_TRACE("ulimit -f " + std::to_string(blocks));
    TempDir dir;
    WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
    WriteFile(dir.File("run.sh"), "stty -a > before.txt\n(ulimit -f " + std::to_string(blocks) + " && exec \"" +
                                      BEWEIS_BIN + "\" 2>errors.txt)\necho $? > status.txt\nstty -a > after.txt\nsleep 60\n");
    Pane pane(dir.Path());
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Screen().find("Name der Protokolldatei:") != std::string::npos ||
                                          !ReadFile(dir.File("status.txt")).empty(); }))
        << pane.Screen();
    if (ReadFile(dir.File("status.txt")).empty()) {
      pane.Keys("Enter");
      ASSERT_TRUE(pane.WaitFor([&] { return pane.Screen().find("-> Alle 'N0' sind 'N40'.") != std::string::npos; }))
          << pane.Screen();
      pane.Keys("Enter");
    }
    ASSERT_TRUE(pane.WaitFor([&] { return !ReadFile(dir.File("after.txt")).empty(); })) << pane.Screen();
    EXPECT_EQ(ReadFile(dir.File("status.txt")), "255\n");
    EXPECT_NE(ReadFile(dir.File("errors.txt")).find("b-proto.mat"), std::string::npos) << ReadFile(dir.File("errors.txt"));
    EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
    EXPECT_EQ(pane.Screen().find("LISTE DER KONKLUSIONEN"), std::string::npos) << "still on the alternate screen";
    const std::string proofs = ReadFile(dir.File("b-proto.mat"));
    EXPECT_LE(proofs.size(), 512u * static_cast<size_t>(blocks));
    EXPECT_TRUE(faults::CompleteCrLfLines(proofs));
    EXPECT_EQ(proofs.find("DATUM UND UHRZEIT") != std::string::npos, blocks == 2) << "the header kept only where it fits";
  }
}

}  // namespace
