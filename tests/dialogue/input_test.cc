// Task text, concepts and declarations, run in-process with a scripted keyboard.
#include <gtest/gtest.h>

#include "deduktion/dialogue/answers.h"
#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/task_input.h"
#include "platform/cp437_literal.h"
#include "tests/dialogue/input_fixture.h"

namespace {

using namespace platform::literals;
using Lines = std::vector<std::string>;

class TaskText : public input_testing::InputDialogue {};
// The class name hides the fixture's helper of the same name: inside these tests Concepts(...)
// means the type, not InputDialogue::Concepts. The tests therefore type their concepts, replay
// them or add them through session->task.
class Concepts : public input_testing::InputDialogue {};
class Declarations : public input_testing::InputDialogue {};

// ScreenCount compares whole lines, so this must be a complete screen line; it is counted once for
// each time the question is shown.
const std::string kTextQuestion = "den Anfang des Protokolls stellen ? (J/N)";

TEST_F(TaskText, ProtocolAndJournalOfTypedText) {
  struct Case {
    const char* what;
    Lines typed;
    Lines protocol;
    Lines journal;
    int questions;  // how often the question stands on the screen
  };
  const Case cases[] = {
      {"three lines, one empty",
       {"J", "A", "", "B", "ENDE"},
       {"Text der AUFGABE:", std::string(17, 'X'), "", "A", "", "B", "", ""},
       {"J", "A", "", "B", "ENDE"},
       1},
      {"ENDE only in capitals and alone",
       {"j", "ende", " ENDE", "ENDE ", "  Text mit Blanks  ", "ENDE"},
       {"Text der AUFGABE:", std::string(17, 'X'), "", "ende", " ENDE", "ENDE ", "  Text mit Blanks  ", "", ""},
       {"j", "ende", " ENDE", "ENDE ", "  Text mit Blanks  ", "ENDE"},
       1},
      {"no text", {"N"}, {}, {"N"}, 1},
      {"refused answers show the question again", {"ja", "", "y", "n"}, {}, {"n"}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one gtest fixture, so each gets its fresh start by hand. The old session is
    // destroyed first, as SetUp would otherwise build the new one while the old one still exists.
    // SetUp opens the journal with kReplace, but it does not empty the two recorders, hence the
    // Clear calls.
    TearDown();
    screen.Clear();
    protocol.Clear();
    SetUp();
    Type(c.typed);
    ded::EnterTaskText(*session);
    // The closing "ENDE" goes to the journal, where a replay needs it to find the end of the text,
    // but not to the protocol. The blanks inside and around a text line are kept in both.
    EXPECT_EQ(protocol.Lines(), c.protocol);
    EXPECT_EQ(Journal(), c.journal);
    EXPECT_EQ(ScreenCount(kTextQuestion), c.questions);
    // Equality shows that reading went on to the last line and that no typed line was left over.
    EXPECT_EQ(keyboard->Consumed(), c.typed.size());
  }
}

TEST_F(Concepts, NamingEntriesAndRefusedCounts) {
  // An empty name, or blanks alone, is refused like a wrong count: on the screen only, and the
  // same concept is asked again.
  Type({"0", "-3", "zwei", "21", "3", "Mensch", "  sterblich  ", "", "   ", "Tier"});
  ded::EnterConcepts(*session, std::nullopt);
  EXPECT_EQ(session->engine.ConceptCount(), 3);
  EXPECT_EQ(protocol.Lines(), (Lines{"DIE AUFGABE:", std::string(12, 'X'), "", "Die NAMEN der darin auftretenden BEGRIFFE:",
                                     std::string(42, 'X'), "", "Begriff Nr. 1 ", "HEISST: Mensch", "", "Begriff Nr. 2 ",
                                     "HEISST: sterblich", "", "Begriff Nr. 3 ", "HEISST: Tier", ""}));
  // Holds what was accepted, in the form in which it was taken: the count as a number item with
  // its blanks, the second name without the blanks typed around it.
  EXPECT_EQ(Journal(), (Lines{" 3 ", "Mensch", "sterblich", "Tier"}));
  EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 4);
  EXPECT_EQ(ScreenCount("Zu viele Begriffe !"), 1);
  // Asked once after "sterblich" and once more after each of the two refused names, "" and "   ",
  // until "Tier" is taken.
  EXPECT_EQ(ScreenCount("Begriff Nr. 3 "), 3);
  EXPECT_EQ(session->engine.Name(3), "Tier");
  EXPECT_EQ(keyboard->Consumed(), 10u);
}

// A task file with an empty name line goes on with the next line as the name, as a refused
// replayed number does.
TEST_F(Concepts, AReplayedEmptyNameTakesTheNextLine) {
  // The empty line is refused for concept 1, so "A" becomes its name and "B" the second. The new
  // journal leaves the empty line out and would replay without a refusal.
  Replay({" 2 ", "", "A", "B"});
  ded::EnterConcepts(*session, std::nullopt);
  EXPECT_EQ(session->engine.Name(1), "A");
  EXPECT_EQ(session->engine.Name(2), "B");
  EXPECT_EQ(Journal(), (Lines{" 2 ", "A", "B"}));
  EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 1);
}

TEST_F(Concepts, TwentyFitsAndTheFollowUpCountsFromN) {
  Lines typed = {"20"};
  for (int i = 1; i <= 20; ++i) typed.push_back("B" + std::to_string(i));
  Type(typed);
  ded::EnterConcepts(*session, std::nullopt);
  EXPECT_EQ(session->engine.ConceptCount(), 20);
  EXPECT_EQ(session->engine.Name(20), "B20");

  // Follow-up with N = 18: a handed-over 3 is too many and the count is read again.
  session->task.Clear();
  // These 18 concepts stay unnamed; they serve to make the numbering go on at 19.
  session->task.AddConcepts(18);
  screen.Clear();
  protocol.Clear();
  Type({"2", "Neu19", "Neu20"});
  // 18 + 3 = 21 passes the limit of 20, so the handed-over count is refused and "2" is read from
  // the keyboard instead: 18 + 2 = 20 just fits.
  ded::EnterConcepts(*session, 3);
  EXPECT_EQ(ScreenCount("Zu viele Begriffe !"), 1);
  EXPECT_EQ(ScreenCount("Eingabeteil"), 0);
  EXPECT_EQ(session->engine.ConceptCount(), 20);
  EXPECT_EQ(protocol.Lines().front(), "DIE AUFGABE:");
  EXPECT_EQ(protocol.Lines()[6], "Begriff Nr. 19 ");
  EXPECT_EQ(session->engine.Name(20), "Neu20");

  // With N = 20 any positive count ends the program with the end lines.
  screen.Clear();
  protocol.Clear();
  // Nothing is typed, because the decision must fall on the handed-over count alone: 20 + 1 is
  // already too many, and no smaller positive count could be asked for.
  Type({});
  // The phase reports the end; the run's end lines follow from RunTask.
  ASSERT_EQ(ded::EnterConcepts(*session, 1), ded::PhaseOutcome::kEndRun);
  // Called by hand since the phase just returns its outcome. The exact comparison below also shows
  // that the refused phase wrote nothing to the protocol itself.
  ded::EndRun(*session);
  EXPECT_EQ(protocol.Lines(), (Lines{"", " - ENDE - ", ""}));
  // The journal runs through all three calls, as clearing the recorders does not touch it. The
  // handed-over counts 3 and 1 left no entry.
  EXPECT_EQ(Journal(), (Lines{" 20 ", "B1", "B2", "B3", "B4", "B5", "B6", "B7", "B8", "B9", "B10", "B11", "B12", "B13",
                              "B14", "B15", "B16", "B17", "B18", "B19", "B20", " 2 ", "Neu19", "Neu20"}));
}

TEST_F(Declarations, LinksWriteTheirEntryAndBothSubordinations) {
  struct Case {
    const char* what;
    Lines names;
    void (*enter)(ded::Session&);
    ded::RelationCode there, back;  // added to session->engine.M(joined, formed) and session->engine.M(formed, joined)
    std::string linkLine, first, second;
  };
  // Bits 4 and 2 are converses: 4 in M(1, 3) reads "Alle 1 sind 3" and stands as 2 in M(3, 1). VEL
  // puts the joined concepts under the formed one, ET puts the formed one under both joined, so
  // the two cases swap the bits.
  const Case cases[] = {
      {"VEL", {"Tier", "Pflanze", "Lebewesen"}, ded::EnterVelLinks, 4, 2,
       "VEL-Eingabe Nr. 1 : Tier VEL Pflanze hei\xE1t: Lebewesen", "Alle 'Tier' sind 'Lebewesen'.",
       "Alle 'Pflanze' sind 'Lebewesen'."},
      {"ET", {"Hund", "Haustier", "Haushund"}, ded::EnterEtLinks, 2, 4,
       "ET-Eingabe Nr. 1 : Hund ET Haustier hei\xE1t: Haushund", "Alle 'Haushund' sind 'Hund'.",
       "Alle 'Haushund' sind 'Haustier'."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    screen.Clear();
    protocol.Clear();
    SetUp();
    Concepts(c.names);
    // The first link names a concept above N and is asked again under the same number.
    Type({"J", "1", "1", "2", "9", "1", "2", "3"});
    c.enter(*session);
    EXPECT_EQ(protocol.Lines(), (Lines{c.linkLine, c.first, c.second, "", ""}));
    // The refused attempt 1, 2, 9 left none of its numbers here, not even the valid 1 and 2: a
    // link is recorded once all three numbers are accepted.
    EXPECT_EQ(Journal(), (Lines{"J", " 1 ", " 1 ", " 2 ", " 3 "}));
    EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 1);
    EXPECT_EQ(session->engine.M(1, 3), c.there);
    EXPECT_EQ(session->engine.M(2, 3), c.there);
    EXPECT_EQ(session->engine.M(3, 1), c.back);
    EXPECT_EQ(session->engine.M(3, 2), c.back);
    // The link relates each joined concept to the formed one, but not the joined concepts to each
    // other.
    EXPECT_EQ(session->engine.M(1, 2), 0);
    EXPECT_EQ(session->engine.task().VelLinks().size() + session->engine.task().EtLinks().size(), 1u);
    EXPECT_TRUE(session->engine.task().VelDeclared() || session->engine.task().EtDeclared());
  }
  // The session of the last case is still alive after the loop, so this looks at the ET link.
  EXPECT_EQ(session->engine.task().EtLinks()[0].position, (std::array<int, 3>{1, 2, 3}));
}

TEST_F(Declarations, LinkCountsAreBoundedAndNumberingGoesOn) {
  Concepts({"A", "B", "C"});
  // Negative counts and counts past the 20 links of the list are refused; 0 still declares.
  Type({"J", "-1", "21", "0"});
  ded::EnterVelLinks(*session);
  EXPECT_TRUE(session->engine.task().VelDeclared());
  EXPECT_EQ(session->engine.task().VelLinks().size(), 0u);
  EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 2);
  EXPECT_EQ(Journal(), (Lines{"J", " 0 "}));
  EXPECT_TRUE(protocol.Lines().empty());

  // Fills the list with two links, so that the next calls start from a list that is not empty.
  Type({"j", "2", "1", "2", "3", "2", "1", "3"});
  ded::EnterVelLinks(*session);
  screen.Clear();
  protocol.Clear();
  Type({"J", "19", "0"});
  ded::EnterVelLinks(*session);
  EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 1);  // 2 + 19 links would not fit
  // The third link gets number 3, because numbering follows the links already in the list and not
  // the count just typed. One concept may stand in all three places.
  Type({"J", "1", "3", "3", "3"});
  ded::EnterVelLinks(*session);
  EXPECT_EQ(session->engine.task().VelLinks().size(), 3u);
  EXPECT_EQ(ScreenCount("VEL-Eingabe Nr. 3 "), 1);
  EXPECT_EQ(protocol.Lines().front(), "VEL-Eingabe Nr. 3 : C VEL C hei\xE1t: C");

  // "N" declares nothing and changes no indicator.
  Type({"N"});
  ded::EnterEtLinks(*session);
  EXPECT_FALSE(session->engine.task().EtDeclared());
}

TEST_F(Declarations, IndividualsApplyRule61aOnceAcceptedAndRecorded) {
  Concepts({"Sokrates", "Mensch"});
  // The count -2 is refused and 2 taken. For the first individual, 3 lies above N = 2 and 0 below
  // 1, so both are refused before 1 is accepted; the last "1" is the second individual. That makes
  // three refusals, and three showings of "Nr. 1".
  Type({"J", "-2", "2", "3", "0", "1", "1"});
  ded::EnterIndividuals(*session);
  EXPECT_TRUE(session->engine.task().IndividualsDeclared());
  EXPECT_EQ(session->engine.IndividualCount(), 2);
  // The list counts from 0 while its entries are concept numbers from 1. A concept declared twice
  // is kept twice.
  EXPECT_EQ(session->engine.IndividualList()[0], 1);
  EXPECT_EQ(session->engine.IndividualList()[1], 1);
  EXPECT_EQ(Journal(), (Lines{"J", " 2 ", " 1 ", " 1 "}));
  EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 3);
  EXPECT_EQ(ScreenCount("Individualbegriff Nr. 1 :"), 3);
  // Declared twice, written twice, though bit 16 was set after the first time.
  const Lines entry = {"Begriff 'Sokrates' ist ein Individuum", "Also gilt nach Regel 6.1a: Einige 'Sokrates' sind 'Sokrates'.",
                       "", ""};
  Lines twice = entry;
  twice.insert(twice.end(), entry.begin(), entry.end());
  EXPECT_EQ(protocol.Lines(), twice);
  // The diagonal starts with 6, and rule 6.1a adds bit 16, giving 22; the second declaration
  // changes nothing in the cell.
  EXPECT_EQ(session->engine.M(1, 1), 6 | 16);
  EXPECT_EQ(ScreenCount("Also gilt nach Regel 6.1a: Einige 'Sokrates' sind 'Sokrates'."), 2);
}

TEST_F(Declarations, IndividualCountLeavesRoomForDerivedIndividuals) {
  Concepts({"A"});
  // 18 derived by total identity, one declared before
  session->task.AddIndividual(1);
  for (int derived = 0; derived < 18; ++derived) session->engine.AddDerivedIndividual(1);
  // Derived and declared individuals share the 20 places: 1 + 18 = 19 are taken, so a count of 2
  // is refused and 1 accepted. The last "1" is the concept, asked for as number 20.
  Type({"J", "2", "1", "1"});
  ded::EnterIndividuals(*session);
  EXPECT_EQ(session->engine.IndividualCount(), 20);
  EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 1);
  EXPECT_EQ(ScreenCount("Individualbegriff Nr. 20 :"), 1);
}

TEST_F(Declarations, ProtocolOfAFullDeclarationRound) {
  Concepts({"Tier", "Pflanze", "Lebewesen"});
  // Three rounds, each opened by "J" and a count of 1: VEL 1, 2, 3, then ET 1, 3, 1, then
  // individual 1. In the ET link the formed concept is also the first joined one, so its first
  // sentence is about 'Tier' itself.
  Type({"J", "1", "1", "2", "3", "J", "1", "1", "3", "1", "J", "1", "1"});
  ded::EnterDeclarations(*session);
  EXPECT_EQ(protocol.Lines(),
            (Lines{"", "VEL-Eingabe Nr. 1 : Tier VEL Pflanze hei\xE1t: Lebewesen", "Alle 'Tier' sind 'Lebewesen'.",
                   "Alle 'Pflanze' sind 'Lebewesen'.", "", "", "ET-Eingabe Nr. 1 : Tier ET Lebewesen hei\xE1t: Tier",
                   "Alles an 'Tier' ist an 'Tier'.", "Alle 'Tier' sind 'Lebewesen'.", "", "",
                   "Begriff 'Tier' ist ein Individuum", "Also gilt nach Regel 6.1a: Einige 'Tier' sind 'Tier'.", "", ""}));
  EXPECT_FALSE(protocol.HasOpenLine());
  EXPECT_FALSE(screen.HasOpenLine());
}

TEST_F(Declarations, ReplayedAnswersAreEchoedAndRefusedLinesSkipped) {
  Concepts({"A", "B", "C"});
  // The link 1, 2, 9 is refused, as 9 exceeds the three concepts, and reading goes on with the
  // next file line. The journal writes the accepted numbers in item form, whether the file had "1"
  // or " 1 ".
  Replay({"J", " 1 ", "1", "2", "9", " 1 ", " 2 ", " 3 ", "N", "N"});
  ded::EnterDeclarations(*session);
  EXPECT_EQ(Journal(), (Lines{"J", " 1 ", " 1 ", " 2 ", " 3 ", "N", "N"}));
  EXPECT_EQ(ScreenCount("Anzahl der VEL-Begriffe =  1 "), 1);
  EXPECT_EQ(ScreenCount(" 9 "), 1);
  EXPECT_EQ(ScreenCount("J"), 1);
  EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 1);
  // While the file supplies the answers, the keyboard must not be touched, even after a refusal.
  EXPECT_EQ(keyboard->Consumed(), 0u);
}

// An integer answer: blanks around it allowed, a sign, nothing else; the range of a 16-bit number.
TEST(IntegerAnswer, ReadAndWrittenBack) {
  // The cases sit on both sides of each limit: 32767 and -32768 pass, 32768 and -32769 do not.
  // "99999999999" would not even fit a 32-bit int, so it has to be refused without overflowing on
  // the way.
  struct Case {
    const char* typed;
    bool accepted;
    int value;
  } cases[] = {
      {"12", true, 12},        {"  7  ", true, 7},    {"-3", true, -3},      {" +0", true, 0},
      {"32767", true, 32767},  {"-32768", true, -32768}, {"32768", false, 0}, {"-32769", false, 0},
      {"", false, 0},          {"   ", false, 0},    {"-", false, 0},       {"1 2", false, 0},
      {"1a", false, 0},        {"99999999999", false, 0},
  };
  for (const auto& c : cases) {
    // Compared for accepted input alone; the test demands nothing of the value after a refusal.
    int value = 0;
    EXPECT_EQ(ded::ParseInteger(c.typed, value), c.accepted) << '"' << c.typed << '"';
    if (c.accepted) {
      EXPECT_EQ(value, c.value) << '"' << c.typed << '"';
    }
  }
  struct Written {
    int value;
    const char* item;
  } written[] = {{0, " 0 "}, {7, " 7 "}, {-3, "-3 "}, {1016, " 1016 "}, {32767, " 32767 "}, {-32768, "-32768 "}};
  // The first place is the sign, a blank or a minus, and a blank follows the digits: 7 gives " 7
  // ", -3 gives "-3 ". ParseInteger allows blanks around a number, so such an item can be read
  // back.
  for (const auto& w : written) EXPECT_EQ(ded::NumberItem(w.value), w.item) << w.value;
}

}  // namespace
