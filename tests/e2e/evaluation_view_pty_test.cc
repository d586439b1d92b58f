// deduktion on a real terminal (a tmux pane) at 80 by 24 and smaller: the evaluation that ran past
// the window comes back in the scrolling view, from its conclusions on; any other key goes on to
// the next question with the terminal as it was. What the view's keys do is tested in-process
// (tests/dialogue/evaluation_view_test.cc).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Has;
using testing_support::PaneLine;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::Tmux;
using testing_support::WriteFile;

// The bottom line of the scrolling view. It is compared as a whole line, so it must fit uncut into
// the narrower window too.
const std::string kScrollKeys = "\u2191 \u2193 PgUp PgDn Home End  bl\u00e4ttern    andere Taste  weiter";

TEST(EvaluationViewTerminal, TheConclusionsCanBeReadBeforeTheNextQuestion) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  struct Window {
    int columns, lines;
  };
  for (const Window window : {Window{80, 24}, Window{60, 15}}) {
    SCOPED_TRACE(std::to_string(window.columns) + "x" + std::to_string(window.lines));
    TempDir dir;
    std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
    // The terminal settings are recorded before and after the program to be compared at the end.
    // The sleep keeps the pane alive, so that its screen and history can still be read once the
    // program has finished.
    WriteFile(dir.File("run.sh"), "stty -a > before.txt\n" + testing_support::ShellQuoted(DEDUKTION_BIN) +
                                      "\necho $? > status.txt\nstty -a > after.txt\nsleep 60\n");
    Tmux tmux;
    tmux.Start(dir.Path(), window.columns, window.lines, "sh run.sh");
    ASSERT_TRUE(tmux.KeysAfter("Lexikon ? (J/N)", "j Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("( H / D ) ?", "h Enter")) << tmux.History();
    // The count 2 waits for the second "(J/N)", because the lexicon question has already left one
    // in the history. Later prompts that come back use it likewise; without it the keys could be
    // sent before the question is there.
    ASSERT_TRUE(tmux.KeysAfter("(J/N)", "N Enter", 2)) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("Anzahl der Begriffe =", "3 Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 1", "A Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 2", "B Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("Begriff Nr. 3", "C Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("mit 'ODER' gebildete", "N Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("mit 'UND' gebildete", "N Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("INDIVIDUAL", "N Enter")) << tmux.History();
    // The inner quotes keep the three numbers together as one text with its blanks, typed on a
    // single line.
    ASSERT_TRUE(tmux.KeysAfter("Geben Sie nacheinander I, K, B", "'1 2 4' Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("Mehr Pr\u00e4missen ? (J/N)", "J Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("Geben Sie nacheinander I, K, B", "'1 3 1' Enter", 2)) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("Mehr Pr\u00e4missen ? (J/N)", "N Enter", 2)) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("Stimmen die Pr\u00e4missen ? (J/N)", "J Enter")) << tmux.History();
    ASSERT_TRUE(tmux.KeysAfter("ein vollst\u00e4ndiges Protokoll", "J Enter")) << tmux.History();

    // Both conditions are needed: the alternate screen is active, and the last row of the window
    // shows the key line.
    auto inView = [&](const std::string& s) { return tmux.Alternate() && PaneLine(s, window.lines) == kScrollKeys; };
    ASSERT_TRUE(tmux.WaitFor(inView)) << tmux.Screen();
    EXPECT_EQ(PaneLine(tmux.Screen(), 1), "ANWENDUNG DER SYLLOGISMENREGELN:") << tmux.Screen();
    // The next question must still be held back while the view is open.
    EXPECT_FALSE(Has(tmux.History(), "einzelne Felder")) << tmux.History();
    // The conclusion, whole, somewhere between the view's start and its end.
    tmux.Keys("Down");
    // One line down, the underline of the heading has moved to the top row. Waiting for it ensures
    // that the screen read next is the scrolled one.
    ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return inView(s) && PaneLine(s, 1) == "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"; }))
        << tmux.Screen();
    EXPECT_TRUE(Has(tmux.Screen(), "Syllogismus Nr. 1 nach Regel 1.2b\n\nAlles an 'B' ist nicht an 'C'.\n"
                                   "weil:  Alle 'A' sind 'B'.\nund:   Alles an 'A' ist nicht an 'C'.\n"))
        << tmux.Screen();

    // Not one of the scrolling keys, so it leaves the view.
    tmux.Keys("x");
    ASSERT_TRUE(tmux.WaitFor([&](const std::string& s) { return !tmux.Alternate() && Has(s, "einzelne Felder"); }))
        << tmux.Screen();
    for (const char* question : {"einzelne Felder", "ganzen Matrix", "weitere Pr\u00e4missen", "abspeichern"})
      ASSERT_TRUE(tmux.KeysAfter(question, "N Enter")) << question << "\n" << tmux.History();
    // The shell creates after.txt empty before stty fills it, so the wait is for content. As it is
    // written after status.txt, the exit status is there by then too.
    ASSERT_TRUE(tmux.WaitFor([&](const std::string&) { return !ReadFile(dir.File("after.txt")).empty(); }))
        << tmux.History();
    EXPECT_EQ(ReadFile(dir.File("status.txt")), "0\n");
    // Equal settings show that the program has undone its changes to the terminal mode.
    EXPECT_EQ(ReadFile(dir.File("after.txt")), ReadFile(dir.File("before.txt")));
    // Scrolled past on the main page as before: the whole evaluation is in the terminal's history.
    EXPECT_TRUE(Has(tmux.History(), "und:   Alles an 'A' ist nicht an 'C'.\n")) << tmux.History();
  }
}

}  // namespace
