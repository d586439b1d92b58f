// The protocol reader on hand-written protocols: what each entry kind yields, which run is read,
// refusals and the fatal error.
#include <gtest/gtest.h>

#include "beweis/reader.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/beweis/fixtures.h"

namespace {

using namespace platform::literals;
using bew::ConclusionList;
using bew::ReadOutcome;
using testing_support::BeweisTest;
using testing_support::DescribeAll;
using testing_support::PositionOf;
using testing_support::ProtocolText;
using testing_support::Texts;

using ReaderTest = BeweisTest;

// Sentences shared by the tests below. Where a rule entry concludes kBC or kAB, the reader takes
// that sentence as written and does not check that it follows from the reasons given.
const std::string kAB = "Alle 'A' sind 'B'.";
const std::string kAC = "Alles an 'A' ist nicht an 'C'.";
const std::string kBC = "Alles an 'B' ist nicht an 'C'.";

// Entries are written oldest first, but the list is walked newest first, so the expected lines run
// backwards through the protocol. Each naming yields the sentence that its term is itself, and
// each premise of the block becomes a statement of its own.
TEST_F(ReaderTest, NamingPremisesAndRuleEntryNewestFirst) {
  ProtocolText p;
  p.Header().Naming(1, "A").Naming(2, "B").Premises({kAB, kAC});
  p.Rule("Syllogismus Nr. 1 nach Regel 1.2b", kBC, {kAB, kAC});
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), ReadOutcome::kRead);
  // A described statement reads rule, text, reasons, parted by bars. A premise shows [-] in the
  // last field, while a sentence from a naming shows nothing there, so the two kinds stay
  // distinguishable.
  EXPECT_EQ(DescribeAll(list), (std::vector<std::string>{
                                   "Syllogismus Nr. 1 nach Regel 1.2b | " + kBC + " | [" + kAB + "] [" + kAC + "]",
                                   " | " + kAC + " | [-]",
                                   " | " + kAB + " | [-]",
                                   " | Alle 'B' sind 'B'. |",
                                   " | Alle 'A' sind 'A'. |",
                               }));
  // Five dots: one for the date line, two for the namings, one for the whole premise block
  // although it holds two premises, and one for the rule entry.
  EXPECT_EQ(console.Transcript(), "\nBei der Arbeit.....\n");
}

// A key is told wherever it stands in its line: its marks among the first bytes, in the middle
// or among the last of a line of any length.
TEST_F(ReaderTest, AKeyIsToldAtAnyPlaceOfItsLine) {
  // The heading has 14 characters, one byte each in the code page, so the shifts 0 to 40 give
  // lines of 14 to 54 bytes.
  for (size_t before = 0; before <= 40; ++before) {
    ProtocolText p;
    // The premise block is spelled out line by line, because here the heading itself has to be
    // shifted. The underline keeps its place, so only the heading's position varies.
    p.Header().Line(std::string(before, ' ') + std::string("Die PRÄMISSEN:"_cp)).Line(std::string(14, 'X'));
    p.Line("").Line(kAB).Line("").Line("");
    ConclusionList list;
    ASSERT_EQ(Read(p.Bytes(), list), ReadOutcome::kRead) << before;
    EXPECT_EQ(DescribeAll(list), std::vector<std::string>{" | " + kAB + " | [-]"}) << before;
  }
}

// One entry may yield several statements. The link entry gives the statement about its term first
// and then a sentence for each part resting on it; the individual entry gives the premise and then
// the sentence by rule 6.1a resting on that premise.
TEST_F(ReaderTest, LinkIndividualAndWithdrawnPremise) {
  ProtocolText p;
  p.Header().Naming(12, "Mensch").Vel(1, "Hund", "Katze", "Haustier").Individual("Sokrates");
  // The second premise is marked as withdrawn and must leave no statement behind, while the two
  // after it are still read. Four premises written therefore give three in the list.
  p.Premises({kAB, std::string("Diese Prämisse wurde zurückgenommen: "_cp) + "Einige 'A' sind 'C'.",
              "Einige 'A' sind nicht 'C'.", "Alle 'A' sind 'C'."});
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), ReadOutcome::kRead);
  EXPECT_EQ(DescribeAll(list), (std::vector<std::string>{
                                   " | Alle 'A' sind 'C'. | [-]",
                                   " | Einige 'A' sind nicht 'C'. | [-]",
                                   " | " + kAB + " | [-]",
                                   "Nach Regel 6.1a | Einige 'Sokrates' sind 'Sokrates'. | ['Sokrates' ist ein Individuum.]",
                                   " | 'Sokrates' ist ein Individuum. | [-]",
                                   " | Alle 'Katze' sind 'Haustier'. | [Haustier ist ein VEL-Begriff]",
                                   " | Alle 'Hund' sind 'Haustier'. | [Haustier ist ein VEL-Begriff]",
                                   " | Haustier ist ein VEL-Begriff | [-]",
                                   " | Alle 'Mensch' sind 'Mensch'. |",
                               }));
}

// A reason is tied to the newest earlier statement with the same sentence or its converse wording.
// Positions count from 0 at the newest: rule 2 is 0, rule 1 is 1, and the three premises are 2, 3
// and 4 from last to first.
TEST_F(ReaderTest, ReasonsFindTheNewestEquivalentStatement) {
  ProtocolText p;
  p.Header().Premises({"Alles an 'Hund' ist an 'Tier'.", kAB, "Alle 'B' sind 'C'."});
  // Repeats the sentence of the premise at position 3. A search that began at the oldest statement
  // would stop at that premise, and the check for position 1 below would fail.
  p.Rule("Syllogismus Nr. 1 nach Regel 1.1", kAB, {"Alle 'B' sind 'C'."});  // the same sentence again
  p.Rule("Syllogismus Nr. 2 nach Regel 1.1", "Alle 'X' sind 'Y'.", {"Alle 'Tier' sind 'Hund'.", kAB});
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), ReadOutcome::kRead);
  const bew::Conclusion* last = list.First();
  ASSERT_EQ(last->reasons().Count(), 2u);
  EXPECT_EQ(PositionOf(list, last->reasons().First()->target), 4);  // the premise, in its converse wording
  EXPECT_EQ(PositionOf(list, last->reasons().Last()->target), 1);   // the later of the two "A sind B"
}

// The statement of a rule 4.1a entry is split at "d.h.:". The part before it becomes the finding
// with the entry's reasons, and the part after it becomes a newer statement under rule 4.2 whose
// only reason is the finding.
TEST_F(ReaderTest, EmptinessFindingYieldsTheFindingAndItsRelation) {
  ProtocolText p;
  p.Header().Premises({kAB, "Alle 'Hund' sind nicht 'Hund'."});
  p.Rule("Nach Regel 4.1a", "'Hund' ist inhaltsleer     d.h.: Alles an 'Hund' ist nicht an 'Hund'.",
         {kAB, "Alle 'Hund' sind nicht 'Hund'."}, true);
  // Cites the short finding as its reason, which can only be found if the finding was stored
  // without the "d.h.:" part.
  p.Rule("Nach Regel 4.0a", "Alle 'Hund' sind 'A'.", {"'Hund' ist inhaltsleer"});
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), ReadOutcome::kRead);
  EXPECT_EQ(DescribeAll(list), (std::vector<std::string>{
                                   "Nach Regel 4.0a | Alle 'Hund' sind 'A'. | ['Hund' ist inhaltsleer]",
                                   "Nach Regel 4.2 | Alles an 'Hund' ist nicht an 'Hund'. | ['Hund' ist inhaltsleer]",
                                   "Nach Regel 4.1a | 'Hund' ist inhaltsleer | [" + kAB + "] [Alle 'Hund' sind nicht 'Hund'.]",
                                   " | Alle 'Hund' sind nicht 'Hund'. | [-]",
                                   " | " + kAB + " | [-]",
                               }));
  // Position 2 is the finding itself; position 1 is the relation drawn from it by rule 4.2.
  EXPECT_EQ(PositionOf(list, list.First()->reasons().First()->target), 2);
}

// A finding tolerates a reason that matches no earlier statement: that reason is left out and the
// others stay. A rule entry in the same position ends the reading as broken, as
// ReasonFromAnEarlierRunIsFatal shows.
TEST_F(ReaderTest, FindingDropsReasonsWithoutEarlierStatement) {
  ProtocolText p;
  p.Header().Premises({kAB});
  p.Finding("'A' und 'B' sind totalidentisch.", 55, {kAB, "Alle 'Q' sind 'R'."});
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), ReadOutcome::kRead);
  EXPECT_EQ(DescribeAll(list)[0], " | 'A' und 'B' sind totalidentisch. | [" + kAB + "]");
}

TEST_F(ReaderTest, OnlyTheLastRunIsRead) {
  ProtocolText p;
  p.Header().Premises({"Alle 'X' sind 'Y'."}).Line(" - ENDE - ");
  p.Header().Naming(1, "A").Premises({kAB});
  ConclusionList list;
  ASSERT_EQ(Read(p.Bytes(), list), ReadOutcome::kRead);
  EXPECT_EQ(Texts(list), (std::vector<std::string>{kAB, "Alle 'A' sind 'A'."}));
  // Both date lines count, but only the naming and the premise block of the last run do, which
  // makes four dots. The first run's premise block adds none.
  EXPECT_EQ(console.Transcript(), "\nBei der Arbeit....\n");  // one dot per date line, one per entry
}

// The second header alone starts a new run, without an end line before it. The cited sentence
// stands in the file but not in the run being read, so it counts as not found.
TEST_F(ReaderTest, ReasonFromAnEarlierRunIsFatal) {
  ProtocolText p;
  p.Header().Premises({"Alle 'X' sind 'Y'."});
  p.Header().Premises({kAB});
  p.Rule("Syllogismus Nr. 1 nach Regel 1.1", kBC, {kAB, "Alle 'X' sind 'Y'."});
  ConclusionList list;
  Keys({'x', 'y'});
  EXPECT_EQ(Read(p.Bytes(), list), ReadOutcome::kBroken);
  const std::string report =
      "\r\nFehler bei: Alle 'X' sind 'Y'.\r\n\r\n"
      "Wenn Sie das untersuchte Protokoll nicht manipuliert haben, dann ist ein\r\n"
      "ernster Fehler aufgetreten. Melden Sie sich bitte beim Programmautor !\r\n"
      "Programmende <ENTER>\r\n";
  // The report names the reason that was not found, not the statement resting on it, and goes to
  // the proof protocol with CR LF line ends.
  EXPECT_EQ(ProofProtocol(), report);
  EXPECT_TRUE(console.KeysLeft());  // exactly one key waited for
}

// A run is refused when there is no date line, or when the note on unprotocolled steps stands in
// or after the last date line. The same note before that line belongs to an earlier run and does
// no harm.
TEST_F(ReaderTest, RefusesMissingOrIncompleteRuns) {
  const std::string date = "Datum und Uhrzeit:" + std::string(40, ' ') + "07-01-1994  09:05:00";
  const std::string note = "Nach Regel 4.0a folgt nun ( unprotokolliert ), dass A";
  struct Case {
    const char* what;
    std::string bytes;
    bool refused;
  } cases[] = {
      {"empty file", "", true},
      {"no date line", "Alle 'A' sind 'B'.\r\n", true},
      {"note after the last date line", date + "\r\n" + note + "\r\n", true},
      {"note in the date line itself", date + note + "\r\n", true},
      {"note only in an earlier run", note + "\r\n" + date + "\r\n", false},
      {"date line is the last line", date + "\r\n", false},
  };
  for (const Case& c : cases) {
    // One key is supplied in every case: a refusal must use it up for its wait, and an accepted
    // run must leave it.
    Keys({'x'});
    ConclusionList list;
    EXPECT_EQ(Read(c.bytes, list) == ReadOutcome::kRefused, c.refused) << c.what;
    // Holds for the accepted cases too, since nothing follows their date line.
    EXPECT_EQ(list.Count(), 0u) << c.what;
    // The accepted cases come after four refused ones, so this search relies on the transcript
    // holding the current case's output alone.
    bool shown = console.Transcript().find("Kein Protokoll vorhanden oder aber Protokoll nicht vollst\x84ndig!\n\n"
                                           "Weiter mit beliebiger Taste\n\n") != std::string::npos;
    EXPECT_EQ(shown, c.refused) << c.what;
    EXPECT_EQ(console.KeysLeft(), !c.refused) << c.what;
  }
}

// Damaged entries still yield their statements, with empty text where a part is absent: a link
// entry without its term gives " ist ein VEL-Begriff", and a rule entry cut short gives an empty
// sentence without reasons.
TEST_F(ReaderTest, OddLinesOfOutsideFiles) {
  // The label without any date or time is enough to begin a run.
  const std::string date = "Datum und Uhrzeit:\r\n";
  struct Case {
    const char* what;
    std::string body;
    std::vector<std::string> described;
  } cases[] = {
      {"LF alone ends lines too", "Die PR\x8eMISSEN:\nX\n\nAlle 'A' sind 'B'.\n\n",
       {" | Alle 'A' sind 'B'. | [-]"}},
      {"a CR without LF is a character", "Die PR\x8eMISSEN:\r\nX\r\n\r\nAlle 'A'\r sind 'B'.\r\n\r\n",
       {" | Alle 'A'\r sind 'B'. | [-]"}},
      {"link entry without heisst", "VEL-Eingabe Nr. 1 : A VEL B\r\nAlle 'A' sind 'C'.\r\nAlle 'B' sind 'C'.\r\n",
       {" | Alle 'B' sind 'C'. | [ ist ein VEL-Begriff]", " | Alle 'A' sind 'C'. | [ ist ein VEL-Begriff]",
        " |  ist ein VEL-Begriff | [-]"}},
      {"individual without colon", "Begriff 'S' ist ein Individuum\r\nkein Doppelpunkt\r\n",
       {"Nach Regel 6.1a |  | ['S' ist ein Individuum.]", " | 'S' ist ein Individuum. | [-]"}},
      {"rule entry cut after its rule line", "Nach Regel 0.3 oder 3.2", {"Nach Regel 0.3 oder 3.2 |  |"}},
      {"binary bytes pass", std::string("\0\xff\x1b[2J\r\n", 7), {}},
  };
  for (const Case& c : cases) {
    ConclusionList list;
    ASSERT_EQ(Read(date + c.body, list), ReadOutcome::kRead) << c.what;
    EXPECT_EQ(DescribeAll(list), c.described) << c.what;
  }
}

// A line break right after a full piece ends that piece and adds no empty one, so 398 characters
// give exactly two pieces. A CR without LF is kept as text and may open the next piece. Empty
// lines are kept, and a last line without a break still counts.
TEST(ProtocolLines, CutsLongLinesIntoPiecesOf199) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {std::string(199, 'a') + "\r\nb\r\n", {std::string(199, 'a'), "b"}},
      {std::string(199, 'a') + "\nb", {std::string(199, 'a'), "b"}},
      {std::string(200, 'a') + "\r\n", {std::string(199, 'a'), "a"}},
      {std::string(398, 'a') + "\r\n", {std::string(199, 'a'), std::string(199, 'a')}},
      {std::string(199, 'a') + "\rb\r\n", {std::string(199, 'a'), "\rb"}},
      {"x\r\n\r\n\r\ny", {"x", "", "", "y"}},
  };
  for (const Case& c : cases) {
    bew::ProtocolLines lines;
    lines.OpenBytes(c.bytes);
    std::vector<std::string> got;
    std::string line;
    while (lines.Next(line)) got.push_back(line);
    EXPECT_EQ(got, c.lines);
    // A further call after the end must fail again and also clear the string, which still held the
    // last piece handed in.
    EXPECT_FALSE(lines.Next(line));
    EXPECT_EQ(line, "");  // beyond the end: empty lines
  }
}

}  // namespace
