// The journal D-INTERN.MAT, saving it as a task file and replaying task files, through the real
// deduktion binary.
#include <gtest/gtest.h>

#include "tests/e2e/task_file_fixture.h"
#include "tests/support/harness.h"

namespace {

using namespace task_file_testing;
using testing_support::CrLf;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::Readable;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;
using testing_support::WriteFile;

// Answers the save question with "J" and then gives `name`, so the directory afterwards holds the
// journal, the protocol and the task file. A name without a dot is saved with ".DED" added, which
// is why callers pass "TEST" and read TEST.DED. The status is left for the caller to check.
RunResult TypeExampleAndSave(const TempDir& dir, const std::string& name) {
  return RunProgram(DEDUKTION_BIN, dir.Path(), Keys(Join(JournalExample(), {"J", name})));
}

TEST(TaskFile, TypedExampleIsJournalledAndSavedWithALastLineN) {
  TempDir dir;
  // If saving wrote over the old content without cutting the file to its new length, a tail of x
  // characters would stay and the exact comparison below would fail.
  WriteFile(dir.File("TEST.DED"), "an older task file that is longer than the new one\r\n" + std::string(5000, 'x'));
  auto run = TypeExampleAndSave(dir, "TEST");
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  // The answers "J" and "TEST" to the save dialogue are missing from the journal. The saved file
  // differs from it only by the closing "n".
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), CrLf(JournalExample()));
  EXPECT_EQ(ReadFile(dir.File("TEST.DED")), CrLf(TaskFileExample()));
  EXPECT_TRUE(Contains(run.screen, "Geben Sie den Dateinamen ein: ? TEST\n"));
}

TEST(TaskFile, ReplayWritesTheSameProtocolAndJournalAsTheTypedStart) {
  TempDir typed, replayed;
  ASSERT_EQ(TypeExampleAndSave(typed, "TEST").status, 0);
  // The replay gets a directory of its own, because it writes D-INTERN.MAT and D-PROTO.MAT under
  // the same names and would replace the files it is compared with.
  WriteFile(replayed.File("TEST.DED"), ReadFile(typed.File("TEST.DED")));
  auto run = RunProgram(DEDUKTION_BIN, replayed.Path(), ReplayKeys("TEST", "J", {"N"}));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(MaskDates(ReadFile(replayed.File("D-PROTO.MAT"))), MaskDates(ReadFile(typed.File("D-PROTO.MAT"))));
  // The replay was started with "d" and a file name, yet its journal must show "h" as its second
  // line and no name, just like the typed one.
  EXPECT_EQ(ReadFile(replayed.File("D-INTERN.MAT")), ReadFile(typed.File("D-INTERN.MAT")));
  // Replayed answers stand where the typed ones would, without the mark.
  for (const char* echo : {
           "den Anfang des Protokolls stellen ? (J/N)\nN\n",
           "Wieviele Begriffe also sind es ? - Anzahl der Begriffe =  2 \n",
           "Begriff Nr. 1 \nTier\n",
           "Begriff Nr. 2 \nLebewesen\n",
           "Geben Sie nacheinander I, K, B .\n\n 1 \n 2 \n 4 \n\nAlle 'Tier' sind 'Lebewesen'.\n",
           "Mehr Pr\xC3\xA4missen ? (J/N)\nN\n",
           "Stimmen die Pr\xC3\xA4missen ? (J/N)\nJ\n\nStimmen die Pr\xC3\xA4missen wirklich ? (J/N)\n? J\n",
       }) {
    EXPECT_TRUE(Contains(run.screen, echo)) << echo;
  }
}

TEST(TaskFile, ReplayedJournalDiffersOnlyInTheKeyboardAnswers) {
  // Saved from a start that showed the code text: "N" and its empty line lead the file.
  Lines file = Join({"N", "", "h"}, Lines(kInputAnswers.begin() + 2, kInputAnswers.end()));
  // The file now reads N, empty line, h, N, " 2 ", Tier and so on. It differs from
  // TaskFileExample() only in its head.
  file = Join(Join(file, kEvaluationAnswers), {"n"});
  TempDir dir;
  WriteFile(dir.File("AUFGABE.DED"), CrLf(file));
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(Join(Join({"J", "D", "AUFGABE", "j"}, kEvaluationAnswers), {"n"})));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  // Index 1 stays "h" although "D" was typed, and the leading "N" with its empty line must not
  // show up. Only the two entries changed below come from the keyboard.
  Lines expected = JournalExample();
  expected[0] = "J";   // the code-text answer, typed
  expected[13] = "j";  // the answer to "Stimmen die Prämissen wirklich ?"
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), CrLf(expected));
}

TEST(TaskFile, NameRuleWhenLoading) {
  struct Case {
    const char* typed;
    const char* opened;
  };
  // Blanks around the name are dropped, and ".DED" is added only when the name has no dot. A
  // trailing dot counts as one, so "AUFGABE." is opened as it stands.
  const Case cases[] = {
      {"AUFGABE", "AUFGABE.DED"},
      {"AUFGABE.", "AUFGABE."},
      {"aufgabe.txt", "aufgabe.txt"},
      {"  AUFGABE  ", "AUFGABE.DED"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir dir;
    // Every candidate holds the example with its own first concept name.
    for (const char* name : {"AUFGABE", "AUFGABE.DED", "AUFGABE.", "aufgabe.txt"}) {
      Lines file = TaskFileExample();
      // Index 4 is the answer "Tier", so the protocol tells which of the four files was read.
      file[4] = std::string("Aus ") + name;
      WriteFile(dir.File(name), CrLf(file));
    }
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), ReplayKeys(c.typed, "J", {"N"}));
    EXPECT_EQ(run.status, 0);
    // The line end belongs to the searched text: without it, "Aus AUFGABE." would also be found in
    // "Aus AUFGABE.DED".
    EXPECT_TRUE(Contains(ReadFile(dir.File("D-PROTO.MAT")), std::string("HEISST: Aus ") + c.opened + "\r\n"));
  }
}

TEST(TaskFile, MissingFileShowsTheDirectoryAndAnEmptyNameTypesAfterAll) {
  TempDir dir;
  WriteFile(dir.File("ANDERE.DED"), "j\r\n");
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(),
                        Keys(Join(Join({"j", "d", "FEHLT", "FEHLT.DED", ""}, Lines(kInputAnswers.begin() + 2, kInputAnswers.end())),
                                  Join(kEvaluationAnswers, {"N"}))));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  const std::string listing =
      "? FEHLT\nDatei nicht gefunden. Es gibt die folgenden:\n\nANDERE.DED    D-INTERN.MAT  D-PROTO.MAT\n\n"
      "Geben Sie den Namen der einzulesenden Datei an:\n";
  EXPECT_TRUE(Contains(run.screen, listing)) << run.screen;
  // FEHLT and FEHLT.DED each bring the message once; the empty name ends the search without a
  // third.
  EXPECT_EQ(CountOf(run.screen, "Datei nicht gefunden. Es gibt die folgenden:"), 2);
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), CrLf(JournalExample()));
}

TEST(TaskFile, ATaskFileThatEndsTooSoonEndsThroughTheErrorPath) {
  struct Case {
    Lines file;
    size_t accepted;  // journal lines that stay: "j", "h" and the replayed answers taken
  };
  // The leading "N" and empty line are not journalled, so the second case keeps only "j" and "h",
  // like the empty file. The third stops among the premise answers, and all eight of its lines
  // stay.
  const Case cases[] = {
      {{}, 2},
      {{"N", ""}, 2},
      {First(TaskFileExample(), 8), 8},
  };
  for (const auto& [file, accepted] : cases) {
    SCOPED_TRACE(file.size());
    TempDir dir;
    WriteFile(dir.File("KURZ.DED"), CrLf(file));
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys({"j", "d", "KURZ", ""}));
    ASSERT_FALSE(run.timedOut);
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(Contains(run.screen, "INTERNER PROGRAMMFEHLER"));
    EXPECT_FALSE(Contains(ReadFile(dir.File("D-PROTO.MAT")), " - ENDE - "));
    EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), CrLf(First(JournalExample(), accepted)));
  }
}

TEST(TaskFile, RefusedValuesInATaskFileAreAnsweredAndSkipped) {
  Lines file = TaskFileExample();
  file.insert(file.begin() + 3, {"0", "zwei", " 21 "});  // refused concept counts
  // The three lines inserted before moved the first premise's " 1 " from index 9 to 12, so this
  // refused premise comes directly ahead of the good one. Swapping the two inserts would need
  // other offsets.
  file.insert(file.begin() + 12, {" 3 ", " 1 ", " 4 "});  // a premise naming concept 3 of 2
  TempDir dir;
  WriteFile(dir.File("TEST.DED"), CrLf(file));
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), ReplayKeys("TEST", "J", {"N"}));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), CrLf(JournalExample()));
  EXPECT_EQ(CountOf(run.screen, "Falsche Eingabe !"), 2);
  EXPECT_EQ(CountOf(run.screen, "Zu viele Begriffe !"), 1);
  EXPECT_TRUE(Contains(run.screen, "\nWieviele Begriffe also sind es ? - Anzahl der Begriffe = zwei\nBitte eine ganze Zahl"));
}

TEST(TaskFile, SaveQuestionAndNameRuleWhenSaving) {
  struct Case {
    Lines save;             // answers from the save question on
    const char* savedName;  // "" when nothing is saved
  };
  // Every answer except the file name meets the question once. "ja", "", "j", "AUFGABE" thus shows
  // it three times, while "x", "n" shows it twice because no name follows.
  const Case cases[] = {
      {{"ja", "", "j", "AUFGABE"}, "AUFGABE.DED"},
      {{"J", "Test.txt"}, "Test.txt"},
      {{"J", "ENDE."}, "ENDE."},
      {{"x", "n"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save.back());
    TempDir dir;
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(Join(JournalExample(), c.save)));
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.status, 0);
    // A refused answer brings the empty line and the question again; nothing is journalled.
    EXPECT_EQ(CountOf(run.screen, "\nWollen Sie den Ablauf dieser Aufgabe abspeichern ? (J/N)\n"),
              c.savedName[0] ? static_cast<int>(c.save.size()) - 1 : static_cast<int>(c.save.size()));
    EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), CrLf(JournalExample()));
    if (c.savedName[0]) {
      EXPECT_EQ(ReadFile(dir.File(c.savedName)), CrLf(TaskFileExample()));
    }
    // With "AUFGABE" typed, only the name with the suffix may exist, not a second file under the
    // bare name.
    EXPECT_EQ(testing_support::Exists(dir.File("AUFGABE")), false);
  }
}

TEST(TaskFile, AnUnwritableSaveNameEndsThroughTheErrorPath) {
  TempDir dir;
  // The new directory has no subdirectory FEHLT, so the file cannot be created.
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(Join(JournalExample(), {"J", "FEHLT/TEST", ""})));
  ASSERT_FALSE(run.timedOut);
  EXPECT_NE(run.status, 0);
  EXPECT_TRUE(Contains(run.screen, "INTERNER PROGRAMMFEHLER"));
  // All answers were journalled before the save was tried, so its failure costs none of them.
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), CrLf(JournalExample()));
  EXPECT_FALSE(Contains(ReadFile(dir.File("D-PROTO.MAT")), " - ENDE - "));
}

}  // namespace
