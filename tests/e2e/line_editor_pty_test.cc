// deduktion's answers edited on a real terminal (a tmux pane): the cursor keys, Home, the
// answers given earlier; the journal and the protocol hold exactly the line the pane showed.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// The helper of the beweis terminal tests, for a deduktion pane.
class Tmux {
 public:
  Tmux() : socket_("kalvorik-editor-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions)) {}
  ~Tmux() { Run("kill-server"); }

  std::string Run(const std::string& args) const {
    std::string command = "env -u TMUX tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
      ::pclose(pipe);
    }
    return out;
  }
  // The pane with all it scrolled away.
  std::string Screen() const { return Run("capture-pane -p -S - -t ded"); }
  void Keys(const std::string& keys) const { Run("send-keys -t ded " + keys); }

  bool WaitFor(const std::function<bool(const std::string&)>& shown, int seconds = 30) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (shown(Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  /// Sends the keys once the pane shows `text` `times` times (the pane with its scrollback).
  bool KeysAfter(const std::string& text, const std::string& keys, int times = 1) const {
    auto count = [&](const std::string& s) {
      int n = 0;
      for (size_t at = s.find(text); at != std::string::npos; at = s.find(text, at + 1)) ++n;
      return n;
    };
    if (!WaitFor([&](const std::string& s) { return count(s) >= times; })) return false;
    // The prompt stands a moment before the editor takes the terminal: keys typed in between
    // meet the terminal's own line discipline (its erase and end-of-file keys act there).
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Keys(keys);
    return true;
  }

 private:
  static inline int sessions = 0;
  std::string socket_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// deduktion started in a pane of its own, the terminal's modes noted before and after.
// The shell keeps running after a Ctrl-C that ended the program (a trap, not an ignored signal,
// so the program gets the signal's default).
void Start(const Tmux& tmux, const TempDir& dir) {
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  WriteFile(dir.File("run.sh"), "trap : INT\nstty -a > before.txt\n\"" + std::string(DEDUKTION_BIN) +
                                    "\" 2>errors.txt\necho $? > status.txt\nstty -a > after.txt\nsleep 60\n");
  tmux.Run("new-session -d -s ded -x 80 -y 25 -c " + dir.Path() + " 'sh run.sh'");
}

std::string Finished(const Tmux& tmux, const TempDir& dir) {
  if (!tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("after.txt")).empty(); })) return "timeout";
  return ReadFile(dir.File("status.txt"));
}

TEST(LineEditor, CursorKeysAndEarlierAnswersOnATerminal) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  Tmux tmux;
  Start(tmux, dir);
  ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "j Enter")) << tmux.Screen();
  ASSERT_TRUE(tmux.KeysAfter("( H / D ) ?", "h Enter")) << tmux.Screen();
  ASSERT_TRUE(tmux.KeysAfter("(J/N)", "N Enter", 2)) << tmux.Screen();
  ASSERT_TRUE(tmux.KeysAfter("Anzahl der Begriffe =", "2 Enter")) << tmux.Screen();
  // "Mench", ← ← "s" → Home "Der ": the typo mended, the article put before it.
  ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 1", "M e n c h Left Left s Right Home D e r Space Enter")) << tmux.Screen();
  // ↑ brings it back; six characters off and a new end.
  ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 2", "Up BSpace BSpace BSpace BSpace BSpace BSpace A f f e Enter")) << tmux.Screen();
  ASSERT_TRUE(tmux.KeysAfter("mit 'ODER' gebildete", "N Enter")) << tmux.Screen();
  ASSERT_TRUE(tmux.KeysAfter("mit 'UND' gebildete", "N Enter")) << tmux.Screen();
  ASSERT_TRUE(tmux.KeysAfter("INDIVIDUALbegriffe", "N Enter")) << tmux.Screen();
  // The three numbers of the premise on one line.
  ASSERT_TRUE(tmux.KeysAfter("Geben Sie nacheinander I, K, B", "'1 2 4' Enter")) << tmux.Screen();
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "Alle 'Der Mensch' sind 'Der Affe'."); }))
      << tmux.Screen();
  const std::string pane = tmux.Screen();
  EXPECT_TRUE(Has(pane, "\n? Der Mensch\n")) << pane;
  EXPECT_TRUE(Has(pane, "\n? Der Affe\n")) << pane;
  EXPECT_TRUE(Has(pane, "\n? 1 2 4\n? 2\n? 4\n")) << pane;
  // No more premises (Ctrl-D on a line that is not empty deletes, Backspace again), right; the
  // evaluation with its whole protocol, then no to every question left.
  ASSERT_TRUE(tmux.KeysAfter("Mehr Pr\u00e4missen ? (J/N)", "x Left C-d J BSpace N Enter")) << tmux.Screen();
  ASSERT_TRUE(tmux.KeysAfter("Stimmen die Pr\u00e4missen ? (J/N)", "J Enter")) << tmux.Screen();
  ASSERT_TRUE(tmux.KeysAfter("ein vollst\u00e4ndiges Protokoll", "J Enter")) << tmux.Screen();
  for (const char* question : {"einzelne Felder", "ganzen Matrix", "weitere Pr\u00e4missen", "abspeichern"})
    ASSERT_TRUE(tmux.KeysAfter(question, "N Enter")) << question << "\n" << tmux.Screen();
  EXPECT_EQ(Finished(tmux, dir), "0\n") << tmux.Screen();
  EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")),
            CrLf({"j", "h", "N", " 2 ", "Der Mensch", "Der Affe", "N", "N", "N", " 1 ", " 2 ", " 4 ", "N", "J", "J", "N",
                  "N", "N"}));
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_TRUE(Has(protocol, "HEISST: Der Mensch\r\n")) << protocol;
  EXPECT_TRUE(Has(protocol, "HEISST: Der Affe\r\n")) << protocol;
  EXPECT_FALSE(Has(protocol, "\x1b"));
}

TEST(LineEditor, CtrlDOnAnEmptyLineEndsTheInput) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  Tmux tmux;
  Start(tmux, dir);
  ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "x BSpace C-d")) << tmux.Screen();
  EXPECT_EQ(Finished(tmux, dir), "1\n") << tmux.Screen();
  EXPECT_TRUE(Has(tmux.Screen(), "INTERNER PROGRAMMFEHLER"));
  EXPECT_EQ(ReadFile(dir.File("errors.txt")), "deduktion: Eingabe beendet\n");
  EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
}

}  // namespace

namespace {

TEST(LineEditor, CtrlCWhileEditingStopsTheProgramAndTheModesComeBack) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  Tmux tmux;
  Start(tmux, dir);
  ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "a b Left C-c")) << tmux.Screen();
  EXPECT_EQ(Finished(tmux, dir), "130\n") << tmux.Screen();  // the shell's word for death by SIGINT
  EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), "");
}

}  // namespace
