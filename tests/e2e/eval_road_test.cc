// The real deduktion binary through whole evaluation runs: the road of one task (A, B, C with the
// premises 1 2 4 and 1 3 1), an abort after a contradictory concept, and a matrix file that cannot
// be written.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

#include "tests/e2e/eval_fixture.h"
#include "tests/support/harness.h"

namespace {

using namespace e2e;
using testing_support::CrLf;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::Readable;
using testing_support::RunProgram;
using testing_support::TempDir;

// Up to the confirmation of the premises: code text known, typed task, no task text, three
// concepts, no declarations.
const Lines kRoadInput = {"j", "h", "N", "3", "A", "B", "C", "N", "N", "N",
                          "1", "2", "4", "J", "1", "3", "1", "N", "J"};

const std::string kHeader3 = "      1.  2.  3.";

// Row is the first concept, column the second. Premise 1 2 4 puts 4 into field 1,2 and its
// counterpart 2 into field 2,1; premise 1 3 1 puts 1 into both 1,3 and 3,1. The diagonal holds 6.
// Fields 2,3 and 3,2 are still undecided, which the table shows as blanks and A.MAT as 0.
Lines RoadStartTable() { return Table(kHeader3, {"  1.   6   4   1", "  2.   2   6    ", "  3.   1       6"}); }
// Differs from the start table only in fields 2,3 and 3,2, where the one conclusion of the road,
// about B and C, adds a 1.
Lines RoadEndTable() { return Table(kHeader3, {"  1.   6   4   1", "  2.   2   6   1", "  3.   1   1   6"}); }

TEST(EvaluationRoad, WholeProtocolMatrixFilesAndJournal) {
  TempDir dir;
  // Complete protocol; no single fields, no translation, no follow-up, not saved.
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Typed(Concat({kRoadInput, {"J", "N", "N", "N", "N"}})));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.screen;

  // The run header carries the current date and time. Masking them gives the fixed text that
  // RunHeader expects, so the whole protocol can be compared for equality.
  const Lines protocol = SplitCrLf(MaskDates(ReadFile(dir.File("D-PROTO.MAT"))));
  // Pass 1 contains the only syllogism. Pass 2 consists of heading and end alone, because nothing
  // new follows from the enlarged matrix.
  const Lines expected = Concat({
      RunHeader(protocol),
      NamingSection(1, {"A", "B", "C"}),
      {""},
      PremiseHeading(),
      {"Alle 'A' sind 'B'.", "Alles an 'A' ist nicht an 'C'."},
      StartMatrixSection(RoadStartTable()),
      EvaluationHeading(),
      PassHeading(),
      {"Syllogismus Nr. 1 nach Regel 1.2b",
       "",
       "Alles an 'B' ist nicht an 'C'.",
       "weil:  Alle 'A' sind 'B'.",
       "und:   Alles an 'A' ist nicht an 'C'.",
       "",
       "",
       ""},
      PassEnd(1),
      PassHeading(),
      PassEnd(2),
      EndMatrixSection(RoadEndTable()),
      EndLines(),
  });
  EXPECT_EQ(protocol, expected) << Readable(ReadFile(dir.File("D-PROTO.MAT")));

  // The number of concepts comes first, then the nine fields row by row, then the names. Here 6 4
  // 1, 2 6 0 and 1 0 6 are the rows of the start table.
  EXPECT_EQ(ReadFile(dir.File("A.MAT")),
            CrLf({" 3 ", " 6 ", " 4 ", " 1 ", " 2 ", " 6 ", " 0 ", " 1 ", " 0 ", " 6 ", "A", "B", "C"}));
  EXPECT_EQ(ReadFile(dir.File("E.MAT")),
            CrLf({" 3 ", " 6 ", " 4 ", " 1 ", " 2 ", " 6 ", " 1 ", " 1 ", " 1 ", " 6 ", "A", "B", "C"}));
  // Holds what the evaluation added, field by field: E.MAT minus A.MAT. Only fields 2,3 and 3,2
  // went from 0 to 1, so all others are 0.
  EXPECT_EQ(ReadFile(dir.File("D.MAT")),
            CrLf({" 3 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 1 ", " 0 ", " 1 ", " 0 ", "A", "B", "C"}));
  // Each field is 255 minus the field in E.MAT, for example 255 - 6 = 249 on the diagonal and 255
  // - 4 = 251 in field 1,2.
  EXPECT_EQ(ReadFile(dir.File("I.MAT")), CrLf({" 3 ", " 249 ", " 251 ", " 254 ", " 253 ", " 249 ", " 254 ",
                                               " 254 ", " 254 ", " 249 ", "A", "B", "C"}));
  // The journal repeats the answers in typed order, with numbers between blanks and text
  // unchanged. The last N, which declines saving, does not appear: 24 lines are typed and 23 are
  // recorded.
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")),
            CrLf({"j", "h", "N", " 3 ", "A", "B", "C", "N", "N", "N", " 1 ", " 2 ", " 4 ", "J", " 1 ", " 3 ",
                  " 1 ", "N", "J", "J", "N", "N", "N"}));

  // The screen tells the same conclusion and closes in the fixed order.
  const std::string& screen = run.screen;
  const char* inOrder[] = {
      "die Zusammenarbeit  (J/N)? J\n",
      "AUSWERTUNG   Fassung 27.06.93",
      "Syllogismus Nr. 1 nach Regel 1.2b\n\nAlles an 'B' ist nicht an 'C'.\n"
      "weil:  Alle 'A' sind 'B'.\nund:   Alles an 'A' ist nicht an 'C'.\n",
      "**** DURCHLAUF 2 BEENDET ****",
      "Diese Matrix, die ENDMATRIX, wird als  E.MAT  gespeichert.",
      "Sie wissen, daß zuvor die Ausgangsmatrix als  A.MAT  gespeichert wurde.",
      "Wollen Sie einzelne Felder der Matrix gezeigt und übersetzt haben ? (J/N)\n? N\n",
      "Wollen Sie eine Übersetzung der ganzen Matrix ? (J/N)\n? N\n",
      "Wollen Sie weitere Prämissen einführen ? (J/N)\n? N\n",
      "Wollen Sie den Ablauf dieser Aufgabe abspeichern ? (J/N)",
  };
  size_t at = 0;
  for (const char* text : inOrder) {
    size_t found = screen.find(text, at);
    ASSERT_NE(found, std::string::npos) << "missing after offset " << at << ": " << text << "\n" << screen;
    // The next search starts at this match, not behind it, so a text may overlap its predecessor
    // but may not begin before it.
    at = found;
  }
}

TEST(EvaluationRoad, FieldQueryAndWholeTranslationGoToTheProtocol) {
  TempDir dir;
  // After "n" to the complete protocol, J 2 3 asks for field 2,3 and N ends the field queries. The
  // next J requests the whole translation; the last two N decline further premises and saving.
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(),
                        Typed(Concat({kRoadInput, {"n", "J", "2", "3", "N", "J", "N", "N"}})));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.screen;
  const Lines protocol = SplitCrLf(ReadFile(dir.File("D-PROTO.MAT")));
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the B
  // and E of the word would become part of the \x9A escape.
  Lines translation = {"", "\x9A" "BERSETZUNG DER MATRIX:", std::string(23, 'X'), ""};
  // Expected sentences by row and column. A diagonal field holds 6 and yields two sentences, the
  // others one. Field 2,1 is worded from the side of A, so it repeats the sentence of field 1,2.
  const Lines cells[3][3] = {
      {{"Alle 'A' sind 'A'.", "Alles an 'A' ist an 'A'."}, {"Alle 'A' sind 'B'."}, {"Alles an 'A' ist nicht an 'C'."}},
      {{"Alle 'A' sind 'B'."}, {"Alle 'B' sind 'B'.", "Alles an 'B' ist an 'B'."}, {"Alles an 'B' ist nicht an 'C'."}},
      {{"Alles an 'C' ist nicht an 'A'."}, {"Alles an 'C' ist nicht an 'B'."},
       {"Alle 'C' sind 'C'.", "Alles an 'C' ist an 'C'."}},
  };
  for (int r = 1; r <= 3; ++r) {
    for (int c = 1; c <= 3; ++c) {
      translation.push_back("FELD " + std::to_string(r) + " , " + std::to_string(c) + " ENTH\x8E" "LT:");
      for (const auto& sentence : cells[r - 1][c - 1]) translation.push_back(sentence);
      translation.push_back("");
    }
  }
  // One more empty line closes the translation, besides the one that follows each field.
  translation.push_back("");
  const Lines tail = Concat({
      EndMatrixSection(RoadEndTable()),
      {"FELD 2 , 3 ENTH\x8E" "LT:", "", "Alles an 'B' ist nicht an 'C'.", ""},
      translation,
      EndLines(),
  });
  // Must stop the test when it fails: with a shorter protocol the iterator below would lie before
  // its beginning.
  ASSERT_GE(protocol.size(), tail.size());
  EXPECT_EQ(Lines(protocol.end() - static_cast<long>(tail.size()), protocol.end()), tail)
      << Readable(ReadFile(dir.File("D-PROTO.MAT")));
  const Lines journal = SplitCrLf(ReadFile(dir.File("D-INTERN.MAT")));
  // The seven lines are the answers after the confirmed premises. As in the whole road, the final
  // answer about saving is not recorded.
  EXPECT_EQ(Lines(journal.end() - 7, journal.end()), (Lines{"n", "J", " 2 ", " 3 ", "N", "J", "N"}));
}

// Premises A in B, B apart from C, A in C: the first syllogism makes A apart from C, so A becomes
// contradictory in the middle of pass 1, and the user aborts.
TEST(EvaluationAbort, YesEndsTheRunWithoutPassEndAndWritesAllMatrixFiles) {
  TempDir dir;
  // Behind the premises come J to confirm them and J for the complete protocol. "ja" is not
  // accepted as an answer, so the warning question is put again and J then aborts. The four N
  // answer the closing questions, which are still asked after an abort.
  const Lines input = {"j", "h", "N", "3", "A", "B", "C", "N", "N", "N", "1", "2", "4", "J", "2",
                       "3", "8", "J", "1", "3", "4", "N", "J", "J", "ja", "J", "N", "N", "N", "N"};
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Typed(input));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.screen;

  const Lines protocol = SplitCrLf(MaskDates(ReadFile(dir.File("D-PROTO.MAT"))));
  // The contradiction shows in the end matrix as an added 8: field 1,3 goes from 4 to 12, field
  // 3,1 from 2 to 10, and field 1,1 from 6 to 14, which says that A is not A.
  const Lines expected = Concat({
      RunHeader(protocol),
      NamingSection(1, {"A", "B", "C"}),
      {""},
      PremiseHeading(),
      {"Alle 'A' sind 'B'.", "Alle 'B' sind nicht 'C'.", "Alle 'A' sind 'C'."},
      StartMatrixSection(Table(kHeader3, {"  1.   6   4   4", "  2.   2   6   8", "  3.   2   8   6"})),
      EvaluationHeading(),
      PassHeading(),
      {"Syllogismus Nr. 1 nach Regel 1.2a",
       "",
       "Alle 'A' sind nicht 'C'.",
       "weil:  Alle 'A' sind 'B'.",
       "und:   Alle 'B' sind nicht 'C'.",
       "",
       "Nach Regel 4.1b",
       "",
       "'A' ist widerspr\x81" "chlich     d.h.: Alle 'A' sind nicht 'A'.",
       std::string(76, 'X'),
       "weil:  Alle 'A' sind nicht 'C'.",
       "und:   Alle 'A' sind 'C'.",
       "",
       "",
       "Abbruch der Analyse !",
       "",
       ""},
      EndMatrixSection(Table(kHeader3, {"  1.  14   4  12", "  2.   2   6   8", "  3.  10   8   6"})),
      EndLines(),
  });
  EXPECT_EQ(protocol, expected) << Readable(ReadFile(dir.File("D-PROTO.MAT")));

  EXPECT_EQ(run.screen.find("DURCHLAUF"), std::string::npos);
  EXPECT_NE(run.screen.find("Ein Begriff ist widersprüchlich geworden !\nWollen Sie abbrechen ? (J/N)\n? ja\n"
                            "Wollen Sie abbrechen ? (J/N)\n? J\n"),
            std::string::npos)
      << run.screen;
  EXPECT_EQ(ReadFile(dir.File("A.MAT")),
            CrLf({" 3 ", " 6 ", " 4 ", " 4 ", " 2 ", " 6 ", " 8 ", " 2 ", " 8 ", " 6 ", "A", "B", "C"}));
  EXPECT_EQ(ReadFile(dir.File("E.MAT")),
            CrLf({" 3 ", " 14 ", " 4 ", " 12 ", " 2 ", " 6 ", " 8 ", " 10 ", " 8 ", " 6 ", "A", "B", "C"}));
  // Again E.MAT minus A.MAT: 14 - 6, 12 - 4 and 10 - 2 each give 8, the rest 0.
  EXPECT_EQ(ReadFile(dir.File("D.MAT")),
            CrLf({" 3 ", " 8 ", " 0 ", " 8 ", " 0 ", " 0 ", " 0 ", " 8 ", " 0 ", " 0 ", "A", "B", "C"}));
  EXPECT_EQ(ReadFile(dir.File("I.MAT")), CrLf({" 3 ", " 241 ", " 251 ", " 243 ", " 253 ", " 249 ", " 247 ",
                                               " 245 ", " 247 ", " 249 ", "A", "B", "C"}));
  const Lines journal = SplitCrLf(ReadFile(dir.File("D-INTERN.MAT")));
  // Confirmation, complete protocol and abort are the three J. The rejected "ja" leaves no trace
  // in the journal.
  EXPECT_EQ(Lines(journal.end() - 6, journal.end()), (Lines{"J", "J", "J", "N", "N", "N"}));
}

TEST(EvaluationFailure, AnUnwritableMatrixFileEndsThroughTheGeneralErrorPath) {
  TempDir dir;
  // A directory of that name cannot be opened for writing by any user, root included, so no change
  // of user is needed here.
  ASSERT_EQ(::mkdir(dir.File("A.MAT").c_str(), 0755), 0);
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Typed(Concat({kRoadInput, {"J", ""}})));
  ASSERT_FALSE(run.timedOut);
  EXPECT_NE(run.status, 0);
  EXPECT_NE(run.screen.find("INTERNER PROGRAMMFEHLER"), std::string::npos) << run.screen;
  // The evaluation must not have begun. The protocol nevertheless ends with the complete start
  // matrix section, including the line that announces A.MAT.
  EXPECT_EQ(run.screen.find("AUSWERTUNG"), std::string::npos);
  const Lines protocol = SplitCrLf(ReadFile(dir.File("D-PROTO.MAT")));
  const Lines tail = StartMatrixSection(RoadStartTable());
  ASSERT_GE(protocol.size(), tail.size());
  EXPECT_EQ(Lines(protocol.end() - static_cast<long>(tail.size()), protocol.end()), tail);
}

}  // namespace
