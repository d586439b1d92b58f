// deduktion's answers edited on a real terminal (a tmux pane): the cursor keys, Home, the
// answers given earlier; the journal and the protocol hold exactly the line the pane showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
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
  WriteFile(dir.File("run.sh"), "trap : INT\nstty -a > before.txt\n\"" + std::string(DEDUKTION_BIN) +
                                    "\" 2>errors.txt\necho $? > status.txt\nstty -a > after.txt\nsleep 60\n");
  tmux.Start(dir.Path(), 80, 25, "sh run.sh");
}

std::string Finished(const Tmux& tmux, const TempDir& dir) {
  if (!tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("after.txt")).empty(); })) return "timeout";
  return ReadFile(dir.File("status.txt"));
}

TEST(LineEditor, CursorKeysAndEarlierAnswersOnATerminal) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  Tmux tmux;
  Start(tmux, dir);
  ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "j Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("( H / D ) ?", "h Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("(J/N)", "N Enter", 2)) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("Anzahl der Begriffe =", "2 Enter")) << tmux.History();
  // "Mench", ← ← "s" → Home "Der ": the typo mended, the article put before it.
  ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 1", "M e n c h Left Left s Right Home D e r Space Enter")) << tmux.History();
  // ↑ brings it back; six characters off and a new end.
  ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 2", "Up BSpace BSpace BSpace BSpace BSpace BSpace A f f e Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("mit 'ODER' gebildete", "N Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("mit 'UND' gebildete", "N Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("INDIVIDUALbegriffe", "N Enter")) << tmux.History();
  // The three numbers of the premise on one line.
  ASSERT_TRUE(tmux.KeysAfter("Geben Sie nacheinander I, K, B", "'1 2 4' Enter")) << tmux.History();
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(s, "Alle 'Der Mensch' sind 'Der Affe'."); }, 30,
                           Tmux::Capture::kHistory))
      << tmux.History();
  const std::string pane = tmux.History();
  EXPECT_TRUE(Has(pane, "\n? Der Mensch\n")) << pane;
  EXPECT_TRUE(Has(pane, "\n? Der Affe\n")) << pane;
  EXPECT_TRUE(Has(pane, "\n? 1 2 4\n? 2\n? 4\n")) << pane;
  // No more premises (Ctrl-D on a line that is not empty deletes, Backspace again), right; the
  // evaluation with its whole protocol, then no to every question left.
  ASSERT_TRUE(tmux.KeysAfter("Mehr Pr\u00e4missen ? (J/N)", "x Left C-d J BSpace N Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("Stimmen die Pr\u00e4missen ? (J/N)", "J Enter")) << tmux.History();
  ASSERT_TRUE(tmux.KeysAfter("ein vollst\u00e4ndiges Protokoll", "J Enter")) << tmux.History();
  for (const char* question : {"einzelne Felder", "ganzen Matrix", "weitere Pr\u00e4missen", "abspeichern"})
    ASSERT_TRUE(tmux.KeysAfter(question, "N Enter")) << question << "\n" << tmux.History();
  EXPECT_EQ(Finished(tmux, dir), "0\n") << tmux.History();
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
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  Tmux tmux;
  Start(tmux, dir);
  ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "x BSpace C-d")) << tmux.History();
  EXPECT_EQ(Finished(tmux, dir), "1\n") << tmux.History();
  EXPECT_TRUE(Has(tmux.History(), "INTERNER PROGRAMMFEHLER"));
  EXPECT_EQ(ReadFile(dir.File("errors.txt")), "deduktion: Eingabe beendet\n");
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
