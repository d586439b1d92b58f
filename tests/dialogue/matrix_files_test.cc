// The matrix table, the four matrix files and the two dialogues after the run.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "deduktion/dialogue/matrix_files.h"
#include "tests/dialogue/eval_fixture.h"

namespace {

using testing_support::CrLf;
using testing_support::DialogueTest;
using Lines = std::vector<std::string>;

// These rows frame the matrix table above and below; the crosses introduce the start matrix on
// screen and in the protocol.
const std::string kStars(77, '*');
const std::string kCrosses(77, 'X');

using MatrixTable = DialogueTest;

// A new concept starts with 6 = 2 + 4 on its diagonal, though no relation was added.
TEST_F(MatrixTable, OneConceptWithItsStartDiagonal) {
  Concepts({"A"});
  ded::ShowMatrix(*session);
  // Label and cells are each four columns wide and right-aligned, so "  1.   6" is the label "
  // 1." followed by the cell "   6".
  const Lines expected = {kStars, "", "      1.", "", "  1.   6", "", kStars, ""};
  EXPECT_EQ(screen_.Lines(), expected);
  EXPECT_EQ(protocol_.Lines(), expected);
}

TEST_F(MatrixTable, TwoDigitLabelsBlankZerosAndWideValues) {
  Concepts({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
  // 45 = 32 + 8 + 4 + 1 goes into (12, 1), and the same call fills the mirrored cell (1, 12) with
  // 75 = 64 + 8 + 2 + 1.
  session->engine.AddRelation(12, 1, 45);
  session->engine.AddRelation(12, 12, 255);
  session->engine.RemoveRelation(12, 2, 255);
  ded::ShowMatrix(*session);
  const auto& lines = screen_.Lines();
  // Three lines come before the rows, two belong to each of the 12 concepts (an empty one and the
  // row), and three close the table: 30 in all. ASSERT guards the fixed indices below.
  ASSERT_EQ(lines.size(), 3u + 2 * 12 + 3);
  EXPECT_EQ(lines[2], "      1.  2.  3.  4.  5.  6.  7.  8.  9. 10. 11. 12.");
  // M(1, 12) holds the converse of M(12, 1).
  EXPECT_EQ(lines[4], "  1.   6" + std::string(40, ' ') + "  75");
  // Row s stands at index 2 + 2s, so row 1 is at 4 and row 12 at 26. The 40 blanks are ten zero
  // cells of four columns.
  EXPECT_EQ(lines[26], " 12.  45" + std::string(40, ' ') + " 255");
  EXPECT_EQ(lines[2].size(), 4u + 4 * 12);
  EXPECT_EQ(lines[26].size(), 4u + 4 * 12);
  EXPECT_EQ(protocol_.Lines(), lines);
}

using MatrixFile = DialogueTest;

TEST_F(MatrixFile, NumberItemsRowByRowThenTheNamesAndNothingElse) {
  Concepts({"Tier", "Gr\x94\xE1" "e"});
  // Indexed from 1 like the concepts; row 0 and column 0 stay unused and do not reach the file.
  ded::MatrixValues values = {};
  values[1][1] = 6;
  values[1][2] = 0;
  values[2][1] = 128;
  values[2][2] = -3;
  // The old content is longer than the new, so a write that did not truncate would leave a tail
  // behind and fail the comparison.
  testing_support::WriteFile(dir_.File("A.MAT"), "an older and much longer file\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
  ded::WriteMatrixFile(*session, "A.MAT", values);
  // The order is the count, then (1, 1), (1, 2), (2, 1), (2, 2), then the names as CP437 bytes.
  // The literal is split before "e" because e is a hex digit and would be drawn into the escape
  // \xE1.
  EXPECT_EQ(FileBytes("A.MAT"), " 2 \r\n 6 \r\n 0 \r\n 128 \r\n-3 \r\nTier\r\nGr\x94\xE1" "e\r\n");
}

TEST_F(MatrixFile, AFileThatCannotBeWrittenThrows) {
  Concepts({"A"});
  // A directory of that name makes opening the file for writing fail for any user, whereas missing
  // write permission would not stop root.
  ASSERT_EQ(::mkdir(dir_.File("E.MAT").c_str(), 0755), 0);
  ded::MatrixValues values = {};
  EXPECT_THROW(ded::WriteMatrixFile(*session, "E.MAT", values), platform::FileError);
}

using StartAndEndMatrices = DialogueTest;

TEST_F(StartAndEndMatrices, StartMatrixTextsTableAndFile) {
  Concepts({"A", "B"});
  session->engine.AddRelation(1, 2, 4);
  ded::SaveStartMatrix(*session);
  // The 4 added to (1, 2) appears in row 2 as its converse 2. Screen and protocol share this table
  // and differ in the text before it.
  const Lines table = {kStars, "", "      1.  2.", "", "  1.   6   4", "", "  2.   2   6", "", kStars, ""};
  Lines screen = {"", kCrosses, "",
                  "Die MATRIX, mit der wir beginnen, die 'ANFANGSMATRIX', wird als 'A.MAT'",
                  "gespeichert werden. Sie sieht jetzt so aus:", ""};
  screen.insert(screen.end(), table.begin(), table.end());
  Lines protocol = {"", "", kCrosses, "", "Diese Matrix wird als 'A.MAT' gespeichert:", ""};
  protocol.insert(protocol.end(), table.begin(), table.end());
  EXPECT_EQ(screen_.Lines(), screen);
  EXPECT_EQ(protocol_.Lines(), protocol);
  EXPECT_EQ(FileBytes("A.MAT"), CrLf({" 2 ", " 6 ", " 4 ", " 2 ", " 6 ", "A", "B"}));
}

TEST_F(StartAndEndMatrices, EndDifferenceAndInverseOfWhatTheRunAdded) {
  Concepts({"A", "B"});
  session->engine.AddRelation(1, 2, 4);
  ded::SaveStartMatrix(*session);
  // Drops the start matrix output so that the comparisons below see the end texts alone.
  screen_.Clear();
  protocol_.Clear();
  session->engine.AddRelation(1, 2, 16);
  session->engine.AddRelation(1, 1, 255);
  ded::SaveEndMatrices(*session);
  EXPECT_EQ(screen_.Lines(), (Lines{
                                 "",
                                 "Diese Matrix, die ENDMATRIX, wird als  E.MAT  gespeichert.",
                                 "",
                                 "Die DIFFERENZMATRIX von E zu A  wird als  D.MAT  gespeichert.",
                                 "",
                                 "Die 'INVERSE' Matrix, die der noch nicht aufgetretenen Beziehungen, wird",
                                 "als  I.MAT  gespeichert.",
                                 "",
                                 "Sie wissen, da\xE1 zuvor die Ausgangsmatrix als  A.MAT  gespeichert wurde.",
                             }));
  EXPECT_EQ(protocol_.Lines(), (Lines{"", "Mit unserem CODE kann man die Felder der Matrix auslesen.", ""}));
  // The end of the run must leave the start file alone; it still shows the matrix before 16 and
  // 255 were added.
  EXPECT_EQ(FileBytes("A.MAT"), CrLf({" 2 ", " 6 ", " 4 ", " 2 ", " 6 ", "A", "B"}));
  // Added bits join those already there: (1, 2) holds 4 + 16 = 20 and its mirror 2 + 16 = 18, as
  // 16 is its own converse.
  EXPECT_EQ(FileBytes("E.MAT"), CrLf({" 2 ", " 255 ", " 20 ", " 18 ", " 6 ", "A", "B"}));
  // End minus start, cell by cell: 255 - 6 = 249, 20 - 4 = 16, 18 - 2 = 16, 6 - 6 = 0.
  EXPECT_EQ(FileBytes("D.MAT"), CrLf({" 2 ", " 249 ", " 16 ", " 16 ", " 0 ", "A", "B"}));
  // What is missing from 255 in the end matrix: 255 - 255 = 0, 255 - 20 = 235, 255 - 18 = 237, 255
  // - 6 = 249.
  EXPECT_EQ(FileBytes("I.MAT"), CrLf({" 2 ", " 0 ", " 235 ", " 237 ", " 249 ", "A", "B"}));
}

TEST_F(StartAndEndMatrices, ARunThatDerivesNothingHasAZeroDifference) {
  Concepts({"A", "B", "C"});
  // Bit 1 is its own converse, so (1, 2) and (2, 1) both hold 1, and both show 254 in I.MAT.
  session->engine.AddRelation(1, 2, 1);
  ded::SaveStartMatrix(*session);
  ded::SaveEndMatrices(*session);
  EXPECT_EQ(FileBytes("E.MAT"), FileBytes("A.MAT"));
  // The zeros are written out, 3 x 3 of them, unlike in the table on the screen, where a zero cell
  // is blank.
  EXPECT_EQ(FileBytes("D.MAT"),
            CrLf({" 3 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", " 0 ", "A", "B", "C"}));
  // An empty cell has every relation still open.
  EXPECT_EQ(FileBytes("I.MAT"), CrLf({" 3 ", " 249 ", " 254 ", " 255 ", " 254 ", " 249 ", " 255 ", " 255 ",
                                      " 255 ", " 249 ", "A", "B", "C"}));
}

TEST_F(StartAndEndMatrices, EachRunIsMeasuredFromItsOwnStart) {
  Concepts({"A", "B"});
  ded::SaveStartMatrix(*session);
  session->engine.AddRelation(1, 2, 4);
  ded::SaveEndMatrices(*session);
  // The second start takes over the matrix with the 4 from the first run. The difference at (1, 2)
  // is then 20 - 4 = 16; measured from the first start it would be 20.
  ded::SaveStartMatrix(*session);
  session->engine.AddRelation(1, 2, 16);
  ded::SaveEndMatrices(*session);
  EXPECT_EQ(FileBytes("A.MAT"), CrLf({" 2 ", " 6 ", " 4 ", " 2 ", " 6 ", "A", "B"}));
  EXPECT_EQ(FileBytes("D.MAT"), CrLf({" 2 ", " 0 ", " 16 ", " 16 ", " 0 ", "A", "B"}));
}

using FieldQueries = DialogueTest;

TEST_F(FieldQueries, RefusedNumbersAreAskedAgainAndEachFieldIsTranslated) {
  Concepts({"A", "B", "C"});
  // Field (2, 1), asked for below, is filled through its mirror: it holds 2, which gives the same
  // sentence as the 4 in (1, 2).
  session->engine.AddRelation(1, 2, 4);
  session->engine.AddRelation(1, 3, 1);
  // Rows 0, 4 and -1 lie outside 1 to 3 and are refused one after the other. Row 2 then stays
  // valid while column 0 is refused, so just the column is read again. "ja" and "x" are refused as
  // answers.
  Type({"ja", "J", "0", "4", "-1", "2", "0", "1", "j", "3", "3", "x", "n"});
  ded::QueryFields(*session);
  EXPECT_TRUE(AllTyped());
  // Shown once per field; a refused number brings its message and a new "? " line, but not this
  // request again.
  const std::string ask = "Geben Sie nacheinander ZEILEN- und KOLONNENNUMMER des Feldes !";
  EXPECT_EQ(screen_.Lines(), (Lines{
                                 "",
                                 "Wollen Sie einzelne Felder der Matrix gezeigt und \x81" "bersetzt haben ? (J/N)",
                                 "? ja",
                                 "? J",
                                 "",
                                 ask,
                                 "? 0", "", "Zeile existiert nicht !", "",
                                 "? 4", "", "Zeile existiert nicht !", "",
                                 "? -1", "", "Zeile existiert nicht !", "",
                                 "? 2",
                                 "? 0", "", "Kolonne existiert nicht !", "",
                                 "? 1",
                                 "",
                                 "FELD 2 , 1 ENTH\x8E" "LT:",
                                 "",
                                 "Alle 'A' sind 'B'.",
                                 "",
                                 "Noch ein Feld ? (J/N)",
                                 "? j",
                                 "",
                                 ask,
                                 "? 3",
                                 "? 3",
                                 "",
                                 "FELD 3 , 3 ENTH\x8E" "LT:",
                                 "",
                                 "Alle 'C' sind 'C'.",
                                 "Alles an 'C' ist an 'C'.",
                                 "",
                                 "Noch ein Feld ? (J/N)",
                                 "? x",
                                 "? n",
                             }));
  // The questions, the typed numbers and the refusals stay on the screen; the protocol gets the
  // translated fields.
  EXPECT_EQ(protocol_.Lines(), (Lines{
                                   "FELD 2 , 1 ENTH\x8E" "LT:",
                                   "",
                                   "Alle 'A' sind 'B'.",
                                   "",
                                   "FELD 3 , 3 ENTH\x8E" "LT:",
                                   "",
                                   "Alle 'C' sind 'C'.",
                                   "Alles an 'C' ist an 'C'.",
                                   "",
                               }));
  // Just the accepted lines are recorded, numbers in item form and letters as typed, so "j" stays
  // small.
  EXPECT_EQ(Journal(), (Lines{"J", " 2 ", " 1 ", "j", " 3 ", " 3 ", "n"}));
}

TEST_F(FieldQueries, NoRecordsTheAnswerAndWritesNothingToTheProtocol) {
  Concepts({"A"});
  // The empty line counts as a refused answer; it leaves no trace in the journal checked below.
  Type({"", "N"});
  ded::QueryFields(*session);
  EXPECT_TRUE(protocol_.Lines().empty());
  EXPECT_EQ(screen_.Lines().back(), "? N");
  EXPECT_EQ(Journal(), (Lines{"N"}));
}

using WholeMatrix = DialogueTest;

TEST_F(WholeMatrix, EveryFieldInRowOrderWithTheHeadingInTheProtocolOnly) {
  Concepts({"A", "B"});
  session->engine.AddRelation(1, 2, 4);
  // Empties the diagonal cell, which would otherwise hold its starting 6, to get a field without
  // relations: such a field shows its heading and an empty line.
  session->engine.RemoveRelation(2, 2, 255);
  Type({"J"});
  ded::TranslateMatrix(*session);
  // Shared by screen and protocol. Fields (1, 2) and (2, 1) give the same sentence, one from bit 4
  // and the other from its converse 2.
  const Lines fields = {
      "FELD 1 , 1 ENTH\x8E" "LT:", "Alle 'A' sind 'A'.", "Alles an 'A' ist an 'A'.", "",
      "FELD 1 , 2 ENTH\x8E" "LT:", "Alle 'A' sind 'B'.", "",
      "FELD 2 , 1 ENTH\x8E" "LT:", "Alle 'A' sind 'B'.", "",
      "FELD 2 , 2 ENTH\x8E" "LT:", "",
      "",
  };
  Lines screen = {"", "Wollen Sie eine \x9A" "bersetzung der ganzen Matrix ? (J/N)", "? J", ""};
  screen.insert(screen.end(), fields.begin(), fields.end());
  screen.push_back("");
  // The 23 crosses match the length of the heading. Its literal is split after \x9A because B is a
  // hex digit and would be drawn into the escape.
  Lines protocol = {"", "\x9A" "BERSETZUNG DER MATRIX:", std::string(23, 'X'), ""};
  protocol.insert(protocol.end(), fields.begin(), fields.end());
  EXPECT_EQ(screen_.Lines(), screen);
  EXPECT_EQ(protocol_.Lines(), protocol);
  EXPECT_EQ(Journal(), (Lines{"J"}));
}

TEST_F(WholeMatrix, NoShowsNothingMore) {
  Concepts({"A"});
  Type({"nein", "n"});
  ded::TranslateMatrix(*session);
  // Even after a refusal to translate, an empty line closes the question on the screen.
  EXPECT_EQ(screen_.Lines(), (Lines{"", "Wollen Sie eine \x9A" "bersetzung der ganzen Matrix ? (J/N)", "? nein",
                                    "? n", ""}));
  EXPECT_TRUE(protocol_.Lines().empty());
  EXPECT_EQ(Journal(), (Lines{"n"}));
}

}  // namespace
