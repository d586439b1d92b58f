// deduktion's whole dialogue in-process on a terminal made of a pipe and a screen model: the
// keys of the line editor, the answers given earlier, Ctrl-D; the journal and the protocol hold
// exactly the line the screen showed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "tests/support/fake_terminal.h"
#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::FakeTerminal;
using testing_support::ReadFile;
using testing_support::TempDir;

const std::string kLeft = "\x1b[D", kRight = "\x1b[C", kUp = "\x1b[A", kHome = "\x1b[1~", kBackspace = "\x7f",
                  kCtrlD = "\x04", kEnter = "\r";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Outcome {
  int status;
  std::string errors;
};

// deduktion in `dir` on the terminal, its keys typed ahead.
Outcome RunDeduktion(const TempDir& dir, FakeTerminal& terminal) {
  testing_support::InDirectory inDir(dir.Path());
  EXPECT_TRUE(inDir.Entered());
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  testing::internal::CaptureStderr();
  int status;
  {
    ded::ConsoleKeyboard keyboard(terminal.Terminal());
    ded::ConsoleScreen screen(terminal.Terminal());
    status = ded::RunDeduktion(keyboard, screen, {}, &screen);
  }
  return {status, testing::internal::GetCapturedStderr()};
}

TEST(TerminalKeys, CursorKeysAndEarlierAnswersMendTheLineShown) {
  std::string keys = "j" + kEnter + "h" + kEnter + "N" + kEnter + "2" + kEnter;
  // "Mench", ← ← "s" → Home "Der ": the typo mended, the article put before it.
  keys += "Mench" + kLeft + kLeft + "s" + kRight + kHome + "Der " + kEnter;
  // ↑ brings it back; six characters off and a new end.
  keys += kUp;
  for (int i = 0; i < 6; ++i) keys += kBackspace;
  keys += "Affe" + kEnter;
  keys += "N" + kEnter + "N" + kEnter + "N" + kEnter;
  keys += "1 2 4" + kEnter;  // the three numbers of the premise on one line
  // No more premises (Ctrl-D on a line that is not empty deletes, Backspace again), right; the
  // evaluation with its whole protocol, then no to every question left.
  keys += "x" + kLeft + kCtrlD + "J" + kBackspace + "N" + kEnter;
  keys += "J" + kEnter + "J" + kEnter;
  keys += "x";  // the evaluation ran past the window: a key ends its view
  for (int i = 0; i < 4; ++i) keys += "N" + kEnter;
  TempDir dir;
  FakeTerminal terminal(keys);
  const Outcome run = RunDeduktion(dir, terminal);
  EXPECT_EQ(run.status, 0) << run.errors;
  const std::string shown = terminal.Screen().History();
  EXPECT_TRUE(Has(shown, "Alle 'Der Mensch' sind 'Der Affe'.")) << shown;
  EXPECT_TRUE(Has(shown, "\n? Der Mensch\n")) << shown;
  EXPECT_TRUE(Has(shown, "\n? Der Affe\n")) << shown;
  EXPECT_TRUE(Has(shown, "\n? 1 2 4\n? 2\n? 4\n")) << shown;
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")),
            CrLf({"j", "h", "N", " 2 ", "Der Mensch", "Der Affe", "N", "N", "N", " 1 ", " 2 ", " 4 ", "N", "J", "J", "N",
                  "N", "N"}));
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_TRUE(Has(protocol, "HEISST: Der Mensch\r\n")) << protocol;
  EXPECT_TRUE(Has(protocol, "HEISST: Der Affe\r\n")) << protocol;
  EXPECT_FALSE(Has(protocol, "\x1b"));
}

TEST(TerminalKeys, CtrlDOnAnEmptyLineEndsTheInput) {
  TempDir dir;
  FakeTerminal terminal("x" + kBackspace + kCtrlD + "j" + kEnter);
  const Outcome run = RunDeduktion(dir, terminal);
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(Has(terminal.Screen().History(), "\nEingabe beendet.\n")) << terminal.Screen().History();
  EXPECT_FALSE(Has(terminal.Screen().History(), "INTERNER PROGRAMMFEHLER")) << terminal.Screen().History();
  EXPECT_EQ(run.errors, "deduktion: Eingabe beendet\n");
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), "");
}

}  // namespace
