// Follow-up input through the real deduktion binary: further premises with and without additional
// concepts evaluated on top of the road of one task, and the end when all 20 numbers are in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/e2e/eval_fixture.h"
#include "tests/support/harness.h"

namespace {

using namespace e2e;
using testing_support::CrLf;
using testing_support::ReadFile;
using testing_support::Readable;
using testing_support::RunProgram;
using testing_support::TempDir;

// The road of one task up to its field queries: A, B, C with 1 2 4 and 1 3 1, complete protocol.
const Lines kRoad = {"j", "h", "N", "3", "A", "B", "C", "N", "N", "N", "1", "2",
                     "4", "J", "1", "3", "1", "N", "J", "J", "N", "N"};

// The first four blanks stand over the row labels; each number with its dot then fills four
// characters, as each cell of a row does.
const std::string kHeader3 = "      1.  2.  3.";
// The matrix once the road is evaluated. Premise 1 2 4 gives row 1, column 2 the 4 and the
// mirrored cell a 2; premise 1 3 1 puts a 1 in both 1/3 and 3/1. The 1 in 2/3 and 3/2 is what the
// program derived from them.
Lines RoadEndTable() { return Table(kHeader3, {"  1.   6   4   1", "  2.   2   6   1", "  3.   1   1   6"}); }

/// Everything after the end matrix section of the first run.
Lines AfterFirstRun(const Lines& protocol) {
  const Lines first = EndMatrixSection(RoadEndTable());
  // The search takes the first match. That matters when the follow-up derives nothing: its own end
  // section is then identical, and a search from the back would cut off the text under test.
  auto at = std::search(protocol.begin(), protocol.end(), first.begin(), first.end());
  EXPECT_NE(at, protocol.end());
  // EXPECT_NE lets the function go on, so this return keeps the iterator from being moved past the
  // end; the caller's comparison then fails against an empty list.
  if (at == protocol.end()) return {};
  return Lines(at + static_cast<long>(first.size()), protocol.end());
}

TEST(FollowUpRoad, WithoutConceptsStartsFromWhatWasDerived) {
  TempDir dir;
  // J, N; no declarations; the premise 2 3 1, already derived; complete protocol.
  const Lines input = Concat({kRoad, {"J", "N", "N", "N", "N", "2", "3", "1", "N", "J", "J", "N", "N", "N", "N"}});
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Typed(input));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.screen;

  const Lines protocol = SplitCrLf(ReadFile(dir.File("D-PROTO.MAT")));
  // The premise 2 3 1 is already in the matrix, so the start table equals the road's end table,
  // and the first pass finds nothing and is also the last. Unlike the heading of a follow-up with
  // concepts, this one follows an empty line and ends in a blank.
  EXPECT_EQ(AfterFirstRun(protocol), Concat({
                                         {"", "ZUS\x8E" "TZLICHE EINGABEN: ", std::string(21, 'X'), ""},
                                         {""},
                                         PremiseHeading(),
                                         {"Alles an 'B' ist nicht an 'C'."},
                                         StartMatrixSection(RoadEndTable()),
                                         EvaluationHeading(),
                                         PassHeading(),
                                         PassEnd(1),
                                         EndMatrixSection(RoadEndTable()),
                                         EndLines(),
                                     }))
      << Readable(ReadFile(dir.File("D-PROTO.MAT")));
  // The file layout is the number of concepts, the cells row by row, then the names: 3, then 6 4
  // 1, 2 6 1, 1 1 6, then A, B, C.
  const std::string roadEnd =
      CrLf({" 3 ", " 6 ", " 4 ", " 1 ", " 2 ", " 6 ", " 1 ", " 1 ", " 1 ", " 6 ", "A", "B", "C"});
  EXPECT_EQ(ReadFile(dir.File("A.MAT")), roadEnd);
  EXPECT_EQ(ReadFile(dir.File("E.MAT")), roadEnd);
  // D.MAT has a value only where the evaluation filled a cell, so a follow-up without a new
  // conclusion leaves nine zeros.
  EXPECT_EQ(ReadFile(dir.File("D.MAT")),
            CrLf({" 3 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "A", "B", "C"}));
  // The declarations follow directly, beginning with the VEL question.
  EXPECT_NE(run.screen.find("Bringen Sie dabei zusätzliche Begriffe ins Spiel ? (J/N)\n? N\n\n"
                            "Sind (noch nicht vermerkte) mit 'ODER' gebildete Begriffe darunter ? (J/N)"),
            std::string::npos)
      << run.screen;
  const Lines journal = SplitCrLf(ReadFile(dir.File("D-INTERN.MAT")));
  // Fifteen answers were typed after the road, but the journal ends with fourteen of them: the
  // last N is not recorded. Numbers stand between blanks, letters do not.
  EXPECT_EQ(Lines(journal.end() - 14, journal.end()),
            (Lines{"J", "N", "N", "N", "N", " 2 ", " 3 ", " 1 ", "N", "J", "J", "N", "N", "N"}));
}

TEST(FollowUpRoad, WithAConceptRenumbersNothingAndCountsFromOneAgain) {
  TempDir dir;
  // J, J, a refused count 0, then 1 at the concept prompt: D; no declarations; the premise 4 1 4.
  const Lines input =
      Concat({kRoad, {"J", "J", "0", "1", "D", "N", "N", "N", "4", "1", "4", "N", "J", "J", "N", "N", "N", "N"}});
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Typed(input));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.screen;

  const std::string header4 = "      1.  2.  3.  4.";
  const Lines protocol = SplitCrLf(ReadFile(dir.File("D-PROTO.MAT")));
  // The start table already has the premise 4 1 4 as 4 in row 4, column 1 and 2 in row 1, column
  // 4. Pass 1 joins it with the road's "Alle 'A' sind 'B'" and fills 4/2 and 2/4; pass 2 finds
  // nothing more and ends the evaluation. Both the syllogism and the passes are numbered from 1
  // again. Empty cells are four blanks, which count at the end of a row too.
  EXPECT_EQ(AfterFirstRun(protocol),
            Concat({
                {"ZUS\x8E" "TZLICHE EINGABEN:", std::string(21, 'X'), ""},
                NamingSection(4, {"D"}),
                {""},
                PremiseHeading(),
                {"Alle 'D' sind 'A'."},
                StartMatrixSection(Table(header4, {"  1.   6   4   1   2", "  2.   2   6   1    ",
                                                   "  3.   1   1   6    ", "  4.   4           6"})),
                EvaluationHeading(),
                PassHeading(),
                {"Syllogismus Nr. 1 nach Regel 1.3", "", "Alle 'D' sind 'B'.", "weil:  Alle 'A' sind 'B'.",
                 "und:   Alle 'D' sind 'A'.", "", "", ""},
                PassEnd(1),
                PassHeading(),
                PassEnd(2),
                EndMatrixSection(Table(header4, {"  1.   6   4   1   2", "  2.   2   6   1   2",
                                                 "  3.   1   1   6    ", "  4.   4   4       6"})),
                EndLines(),
            }))
      << Readable(ReadFile(dir.File("D-PROTO.MAT")));
  // Only the two derived cells are set. After the count 4, the eighth value is the 2 of row 2,
  // column 4, and the fourteenth is the 4 of row 4, column 2; the premise's own cells stay 0.
  EXPECT_EQ(ReadFile(dir.File("D.MAT")), CrLf({" 4 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 2 ", " 0 ",
                                               " 0 ", " 0 ", " 0 ", " 0 ", " 4 ", " 0 ", " 0 ", "A", "B", "C", "D"}));

  const std::string& screen = run.screen;
  // Each later search starts at the position found before it, so the refusal, the repeated
  // question and the prompt for the name must appear in this order.
  size_t refused = screen.find("Wieviele zusätzliche Begriffe bringen Sie ?\n? 0\n");
  ASSERT_NE(refused, std::string::npos) << screen;
  size_t message = screen.find("Falsche Eingabe !", refused);
  ASSERT_NE(message, std::string::npos) << screen;
  EXPECT_NE(screen.find("Wieviele Begriffe also sind es ? - Anzahl der Begriffe = 1\n", message), std::string::npos)
      << screen;
  // The new concept goes on from A, B and C, which keep the numbers 1 to 3.
  EXPECT_NE(screen.find("Begriff Nr. 4 ", message), std::string::npos);

  const Lines journal = SplitCrLf(ReadFile(dir.File("D-INTERN.MAT")));
  // Eighteen answers were typed after the road and sixteen are here: the refused 0 leaves no
  // trace, and the last N is again not recorded.
  EXPECT_EQ(Lines(journal.end() - 16, journal.end()), (Lines{"J", "J", " 1 ", "D", "N", "N", "N", " 4 ", " 1 ", " 4 ",
                                                             "N", "J", "J", "N", "N", "N"}));
}

TEST(FollowUpRoad, NoFreeConceptNumberEndsTheProgramWithoutTheSaveQuestion) {
  TempDir dir;
  // The first run takes up all 20 numbers, so asking for a single further concept in the follow-up
  // already exceeds the limit.
  Lines input = {"j", "h", "N", "20"};
  for (int i = 1; i <= 20; ++i) input.push_back("B" + std::to_string(i));
  input.insert(input.end(), {"N", "N", "N", "1", "2", "4", "N", "J", "J", "N", "N", "J", "J", "1"});
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Typed(input));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0) << run.screen;

  const Lines protocol = SplitCrLf(ReadFile(dir.File("D-PROTO.MAT")));
  // The closing lines come straight after the follow-up heading: no concept is named and no matrix
  // is printed. The line on the CODE belongs to the end of the first run and shows that nothing
  // stands between.
  const Lines tail = Concat({{"Mit unserem CODE kann man die Felder der Matrix auslesen.", ""},
                             {"ZUS\x8E" "TZLICHE EINGABEN:", std::string(21, 'X'), ""},
                             EndLines()});
  // Without this check a short protocol would put the start of the tail before its first line.
  ASSERT_GE(protocol.size(), tail.size());
  EXPECT_EQ(Lines(protocol.end() - static_cast<long>(tail.size()), protocol.end()), tail)
      << Readable(ReadFile(dir.File("D-PROTO.MAT")));
  // Twenty concepts make table lines of 84 characters.
  auto header = std::find_if(protocol.begin(), protocol.end(),
                             [](const std::string& line) { return line.rfind("      1.  2.", 0) == 0; });
  ASSERT_NE(header, protocol.end());
  // Four characters for the row label and four for each of 20 columns make 84; column 19 therefore
  // begins at 4 + 18 * 4 = 76.
  EXPECT_EQ(header->size(), 84u);
  EXPECT_EQ(header->substr(76), " 19. 20.");

  const std::string ending = "\n? 1\n\n\nZu viele Begriffe !\n\n\n - ENDE - \n\n";
  // The sizes are unsigned, so a shorter screen would make the subtraction below wrap around.
  ASSERT_GE(run.screen.size(), ending.size());
  EXPECT_EQ(run.screen.substr(run.screen.size() - ending.size()), ending) << run.screen;
  EXPECT_EQ(run.screen.find("abspeichern"), std::string::npos);
  const Lines journal = SplitCrLf(ReadFile(dir.File("D-INTERN.MAT")));
  // The journal stops at the two J that opened the follow-up; the 1 that went over the limit is
  // not recorded.
  EXPECT_EQ(Lines(journal.end() - 3, journal.end()), (Lines{"N", "J", "J"}));
}

}  // namespace
