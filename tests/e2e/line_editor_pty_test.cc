// deduktion's answers edited on a real terminal (a tmux pane): the terminal's modes after a whole
// session, after Ctrl-D and after Ctrl-C while a line is edited.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Has;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::Tmux;
using testing_support::WriteFile;

// deduktion started in a pane of its own, the terminal's modes noted before and after.
// The shell keeps running after a Ctrl-C that ended the program (a trap, not an ignored signal,
// so the program gets the signal's default).
void Start(const Tmux& tmux, const TempDir& dir) {
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  WriteFile(dir.File("run.sh"), "trap : INT\nstty -a > before.txt\n" + testing_support::ShellQuoted(DEDUKTION_BIN) +
                                    " 2>errors.txt\necho $? > status.txt\nstty -a > after.txt\nsleep 60\n");
  tmux.Start(dir.Path(), 80, 25, "sh run.sh");
}

std::string Finished(const Tmux& tmux, const TempDir& dir) {
  if (!tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("after.txt")).empty(); })) return "timeout";
  return ReadFile(dir.File("status.txt"));
}

// What the keys do to the line is tested in-process (tests/dialogue/terminal_keys_test.cc); here
// only what needs the real terminal: its modes after a whole session edited in raw mode.
TEST(LineEditor, AWholeSessionAtATerminalGivesTheModesBack) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  Tmux tmux;
  Start(tmux, dir);
  ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "j Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("( H / D ) ?", "h Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("(J/N)", "N Enter", 2)) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("Anzahl der Begriffe =", "2 Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 1", "M e n c h Left Left s Right Home D e r Space Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 2", "Up BSpace BSpace BSpace BSpace BSpace BSpace A f f e Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("mit 'ODER' gebildete", "N Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("mit 'UND' gebildete", "N Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("INDIVIDUALbegriffe", "N Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("Geben Sie nacheinander I, K, B", "'1 2 4' Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("Mehr Pr\u00e4missen ? (J/N)", "N Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("Stimmen die Pr\u00e4missen ? (J/N)", "J Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("ein vollst\u00e4ndiges Protokoll", "J Enter")) << tmux.History();
  // The evaluation ran past the window: a key ends its view.
  ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return tmux.Alternate() && Has(s, "andere Taste  weiter"); }))
      << tmux.Screen();
  tmux.Keys("x");
  for (const char* question : {"einzelne Felder", "ganzen Matrix", "weitere Pr\u00e4missen", "abspeichern"})
    ASSERT_TRUE(tmux.KeysAfter(question, "N Enter")) << question << "\n" << tmux.History();
  EXPECT_EQ(Finished(tmux, dir), "0\n") << tmux.History();
  EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
  // The keys went through the real terminal's raw mode as the in-process test types them.
  EXPECT_TRUE(Has(ReadFile(dir.File("D-INTERN.MAT")), "\r\nDer Mensch\r\nDer Affe\r\n"));
}

// The screen and the reason line of Ctrl-D are tested in-process; here the modes it leaves.
TEST(LineEditor, CtrlDOnAnEmptyLineEndsTheInput) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  Tmux tmux;
  Start(tmux, dir);
  ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "x BSpace C-d")) << tmux.History();
  EXPECT_EQ(Finished(tmux, dir), "1\n") << tmux.History();
  EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
}

}  // namespace

namespace {

TEST(LineEditor, CtrlCWhileEditingStopsTheProgramAndTheModesComeBack) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  Tmux tmux;
  Start(tmux, dir);
  ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "a b Left C-c")) << tmux.History();
  EXPECT_EQ(Finished(tmux, dir), "130\n") << tmux.History();  // the shell's word for death by SIGINT
  EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), "");
}

}  // namespace
