// Task input through the real deduktion binary: the protocol sections byte for byte, names with
// umlauts, and bad input of every kind.
#include <gtest/gtest.h>

#include "tests/e2e/task_file_fixture.h"
#include "tests/support/harness.h"

namespace {

using namespace task_file_testing;
using testing_support::CrLf;
using testing_support::Exists;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::Readable;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

// One abandoned session fills the text, concept, VEL, ET, individual and premise sections, then
// compares protocol and journal in full. A change in wording, spacing or blank lines in those
// sections therefore fails here, even where the meaning is unchanged.
TEST(TaskInput, ProtocolSectionsOfTextConceptsLinksIndividualAndPremise) {
  TempDir dir;
  // In the VEL and ET groups, J opens the entry, the next 1 says how many follow, and the last
  // three numbers are concept numbers. The closing 2, 1, 1 is a premise and gives the sentence
  // "Alles an 'Pflanze' ist nicht an 'Tier'."
  const Lines typed = {"j", "h", "J", "A", "", "B", "ENDE", "3", "Tier", "Pflanze", "Lebewesen",
                       "J", "1", "1", "2", "3",        // VEL: Tier VEL Pflanze heißt Lebewesen
                       "J", "1", "1", "3", "1",        // ET: Tier ET Lebewesen heißt Tier
                       "J", "1", "1",                  // Tier is an individual
                       "2", "1", "1", "N", "N", "A"};  // abandoned: the protocol ends with the block
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(typed));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  // Each row of X is as long as its heading in CP437 bytes: "Text der AUFGABE:" has 17 and "Die
  // PRÄMISSEN:" has 14, because Ä is the single byte 8E. Counting UTF-8 bytes would give 15. ENDE
  // closes the text without being printed, while the empty line between A and B is kept.
  const std::string expected = CrLf({
      "Text der AUFGABE:", std::string(17, 'X'), "", "A", "", "B", "", "",
      "DIE AUFGABE:", std::string(12, 'X'), "",
      "Die NAMEN der darin auftretenden BEGRIFFE:", std::string(42, 'X'), "",
      "Begriff Nr. 1 ", "HEISST: Tier", "",
      "Begriff Nr. 2 ", "HEISST: Pflanze", "",
      "Begriff Nr. 3 ", "HEISST: Lebewesen", "",
      "",
      "VEL-Eingabe Nr. 1 : Tier VEL Pflanze hei\xE1t: Lebewesen",
      "Alle 'Tier' sind 'Lebewesen'.",
      "Alle 'Pflanze' sind 'Lebewesen'.", "", "",
      "ET-Eingabe Nr. 1 : Tier ET Lebewesen hei\xE1t: Tier",
      "Alles an 'Tier' ist an 'Tier'.",
      "Alle 'Tier' sind 'Lebewesen'.", "", "",
      "Begriff 'Tier' ist ein Individuum",
      "Also gilt nach Regel 6.1a: Einige 'Tier' sind 'Tier'.", "", "",
      "Die PR\x8EMISSEN:", std::string(14, 'X'), "",
      "Alles an 'Pflanze' ist nicht an 'Tier'.",
      "", " - ENDE - ", "",
  });
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_EQ(AfterHeader(protocol), expected) << Readable(protocol);
  // The journal keeps ENDE and the empty text line, and writes numbers with a blank on both sides,
  // so a typed 3 becomes " 3 ".
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")),
            CrLf({"j", "h", "J", "A", "", "B", "ENDE", " 3 ", "Tier", "Pflanze", "Lebewesen", "J", " 1 ", " 1 ", " 2 ",
                  " 3 ", "J", " 1 ", " 1 ", " 3 ", " 1 ", "J", " 1 ", " 1 ", " 2 ", " 1 ", " 1 ", "N", "N", "A"}));
  EXPECT_FALSE(Contains(run.screen, "Wollen Sie den Ablauf"));  // no save question after A
}

TEST(TaskInput, UmlautsTypedInUtf8AreStoredAsCp437AndShownAsTyped) {
  TempDir dir;
  const Lines typed = {"j", "h", "J", "Aufgabe über Bären", "ENDE", "2", "Bär", "Größe", "N", "N", "N",
                       "1", "2", "4", "N", "J"};
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(Join(Join(typed, kEvaluationAnswers), {"J", "Übung"})));
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.status, 0);
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  // The literals are split after some hex escapes because C++ takes as many hex digits as follow:
  // without the break, "\x81" would swallow the b and e of "ber". "B\x84r" needs no break, since r
  // is not a hex digit.
  for (const char* line : {"\r\nAufgabe \x81""ber B\x84ren\r\n", "\r\nHEISST: B\x84r\r\n", "\r\nHEISST: Gr\x94\xE1""e\r\n",
                           "\r\nAlle 'B\x84r' sind 'Gr\x94\xE1""e'.\r\n"}) {
    EXPECT_TRUE(Contains(protocol, line)) << Readable(line);
  }
  // The J and the name given to the save question are missing here, because the journal stops
  // after the evaluation answers.
  const std::string journal = CrLf(Join({"j", "h", "J", "Aufgabe \x81""ber B\x84ren", "ENDE", " 2 ", "B\x84r",
                                         "Gr\x94\xE1""e", "N", "N", "N", " 1 ", " 2 ", " 4 ", "N", "J"},
                                        kEvaluationAnswers));
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), journal);
  // The screen gets the same sentence in UTF-8 that the protocol holds in CP437.
  EXPECT_TRUE(Contains(run.screen, "\nAlle 'Bär' sind 'Größe'.\n"));
  // The task file takes the typed name on disk and CP437 inside, and replays by that name.
  ASSERT_TRUE(Exists(dir.File("Übung.DED")));
  EXPECT_EQ(ReadFile(dir.File("Übung.DED")), journal + "n\r\n");
  auto replay = RunProgram(DEDUKTION_BIN, dir.Path(), ReplayKeys("Übung", "J", {"N"}));
  EXPECT_EQ(replay.status, 0);
  EXPECT_TRUE(Contains(replay.screen, "Begriff Nr. 2 \nGröße\n"));
  // The replay must leave the same journal as the typed session, byte for byte.
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), journal);
}

// Bad answers are mixed in between the good ones of JournalExample. A refused answer must only
// repeat a question, so the journal has to equal that of a session without mistakes.
TEST(BadInput, RefusedAnswersAreNeitherJournalledNorProtocolled) {
  const std::string hugeNumber(10000, '7');
  // The word consists of 8000 J, so a check of the first letter alone would take it for a yes.
  // "ja", "hand", "nein" and "JN" probe the same shortcut.
  const std::string hugeWord(8000, 'J');
  const Lines typed = {
      "ja", "", "y", "j",                                          // code text
      "x", "hand", "h",                                            // source
      "nein", "N",                                                 // task text
      "zwei", "", "1.5", hugeNumber, "-1", "0", "21", " 2 ",       // concept count
      "Tier", "Lebewesen",
      "\xff\xfe", hugeWord, "N",                                   // VEL question
      "N", "N",
      "3", "1", "4", "1", "2", "256", "1", "0", "4", "1", "x", "2", "4",  // premises
      "JN", "N",
      "ok", "J",
  };
  TempDir dir;
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(Join(Join(typed, kEvaluationAnswers), {"N"})));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")), CrLf(JournalExample()));
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_TRUE(Contains(protocol, "\r\n\r\nAlle 'Tier' sind 'Lebewesen'.\r\n\r\n"));
  // Three triples are refused before 1, 2, 4 is accepted: 3 is past the two concepts, 256 is too
  // large a code and 0 is no concept. One sentence in total shows that none of them was printed.
  EXPECT_EQ(CountOf(protocol, "' sind '"), 1);
  EXPECT_EQ(CountOf(run.screen, "Falsche Eingabe !"), 5);
  EXPECT_EQ(CountOf(run.screen, "Zu viele Begriffe !"), 1);
  // The five are "zwei", the empty line, "1.5", the 10000 sevens and the "x" among the premises.
  // After "x" only that number is asked again, so 1, x, 2, 4 is read as 1, 2, 4. The -1, 0 and 21
  // are whole numbers in range and fail other checks.
  EXPECT_EQ(CountOf(run.screen, "Bitte eine ganze Zahl von -32768 bis 32767 eingeben !"), 5);
}

TEST(BadInput, HugeAndInvalidNamesAreTakenAsTyped) {
  const std::string huge = std::string(6000, 'x') + "ä";
  TempDir dir;
  const Lines typed = {"j", "h", "N", "2", huge, "\xff\xc3(\xe2\x82", "N", "N", "N", "1", "2", "4", "N", "J"};
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(Join(Join(typed, kEvaluationAnswers), {"N"})));
  ASSERT_FALSE(run.timedOut);
  EXPECT_EQ(run.status, 0);
  // The ä typed as two UTF-8 bytes is stored as one, so the name shrinks from 6002 bytes to 6001
  // and nothing is cut off.
  const std::string stored = std::string(6000, 'x') + "\x84";
  const std::string journal = ReadFile(dir.File("D-INTERN.MAT"));
  EXPECT_TRUE(Contains(journal, "\r\n" + stored + "\r\n"));
  // The invalid bytes become one placeholder each; journal and protocol hold the same name.
  const size_t at = journal.find(stored) + stored.size() + 2;
  // The second name is read back from the journal, not spelled out, so the test does not depend on
  // which placeholder is used.
  const std::string second = journal.substr(at, journal.find("\r\n", at) - at);
  EXPECT_FALSE(second.empty());
  EXPECT_EQ(second.find_first_of("\xff\xc3\xe2"), std::string::npos);
  const std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_TRUE(Contains(protocol, "\r\nHEISST: " + stored + "\r\n"));
  EXPECT_TRUE(Contains(protocol, "\r\nHEISST: " + second + "\r\n"));
  EXPECT_TRUE(Contains(protocol, "\r\nAlle '" + stored + "' sind '" + second + "'.\r\n"));
}

// Input is cut after each possible number of answers, from none up to all but the last. Each
// shortened run must fail, yet leave behind exactly what was accepted so far.
TEST(BadInput, EndOfInputAtAnyQuestionEndsAtOnceWithTheFilesIntact) {
  const Lines all = Join(JournalExample(), {"J", "TEST"});
  TempDir whole;
  ASSERT_EQ(RunProgram(DEDUKTION_BIN, whole.Path(), Keys(all)).status, 0);
  // The protocol of one complete run is the yardstick. Dates are masked because the runs happen at
  // different times.
  const std::string fullProtocol = MaskDates(ReadFile(whole.File("D-PROTO.MAT")));
  for (size_t k = 0; k < all.size(); ++k) {
    SCOPED_TRACE(k);
    TempDir dir;
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(First(all, k)), 10);
    ASSERT_FALSE(run.timedOut);
    EXPECT_NE(run.status, 0);
    // A premise is journalled only when all three of its numbers have been read (lines 10 to 12).
    const size_t journalled = (k == 10 || k == 11) ? 9 : std::min(k, JournalExample().size());
    // With 11 answers the premise still lacks its third number, so 9 lines are expected; with 12
    // answers all 12 are there. Past the evaluation the count stays at the journal's full length,
    // since save answers are not journalled.
    EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")),
              CrLf(First(JournalExample(), journalled)));
    const std::string protocol = MaskDates(ReadFile(dir.File("D-PROTO.MAT")));
    EXPECT_FALSE(Contains(protocol, " - ENDE - "));
    // A cut protocol must be a prefix of the full one. If it were longer, substr would return
    // fewer bytes and the comparison would fail.
    EXPECT_EQ(fullProtocol.substr(0, protocol.size()), protocol);
    EXPECT_FALSE(Exists(dir.File("TEST.DED")));
  }
}

// The same cut is made while the answers come from a task file, which must stay unchanged.
TEST(BadInput, EndOfInputDuringAReplayedStart) {
  const Lines cases[] = {
      {"j", "d"},          // at the file name
      {"j", "d", "TEST"},  // at "Stimmen die Prämissen wirklich ?"
  };
  for (const auto& keys : cases) {
    SCOPED_TRACE(keys.size());
    TempDir dir;
    WriteFile(dir.File("TEST.DED"), CrLf(TaskFileExample()));
    auto run = RunProgram(DEDUKTION_BIN, dir.Path(), Keys(keys), 10);
    ASSERT_FALSE(run.timedOut);
    EXPECT_NE(run.status, 0);
    const size_t journalled = keys.size() == 2 ? 2 : 13;
    EXPECT_EQ(ReadFile(dir.File("D-INTERN.MAT")),
              CrLf(First(JournalExample(), journalled)));
    EXPECT_EQ(ReadFile(dir.File("TEST.DED")), CrLf(TaskFileExample()));
  }
}

}  // namespace
