// The premise dialogue: new premises, confirmation, editing, deletion and abandon.
#include <gtest/gtest.h>

#include <tuple>

#include "deduktion/dialogue/premises.h"
#include "deduktion/dialogue/session.h"
#include "platform/cp437_literal.h"
#include "tests/dialogue/input_fixture.h"

namespace {

using namespace platform::literals;
using ded::PremiseOutcome;
using Lines = std::vector<std::string>;
using Cell = std::tuple<int, int, int>;  // row, column, code

class Premises : public input_testing::InputDialogue {
 protected:
  void SetUp() override {
    InputDialogue::SetUp();
    Concepts({"Tier", "Lebewesen", "Pflanze"});
  }

  /// The protocol lines after the heading of the premise block.
  Lines Block() const {
    Lines lines = protocol.Lines();
    EXPECT_GE(lines.size(), 3u);
    // The rule is 14 X, as long as the heading, in which \x8E is a single CP437 byte.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3), (Lines{"Die PR\x8EMISSEN:", std::string(14, 'X'), ""}));
    return Lines(lines.begin() + 3, lines.end());
  }
};

// The literal is split after \x81 because a hex escape takes in as many hex digits as follow, and
// the c of "ckgenommen" is one.
const std::string kRetraction = "Diese Pr\x84misse wurde zur\x81""ckgenommen: ";

TEST_F(Premises, EachCaseLeavesItsBlockJournalAndCells) {
  struct Case {
    const char* what;
    Lines typed;
    Lines block;
    // Accepted answers only: numbers are written with a blank on both sides, letters in the case
    // they were typed.
    Lines journal;
    // Only the cells worth naming; the converse loop below covers the whole 3 x 3 square.
    std::vector<Cell> cells;
    Lines messages;  // screen lines that must stand there, once each
  };
  // After a triple the answers run: N for no further premise, then J to confirm or N to edit, then
  // L, H, N or A. Codes are sums of bits, and the mirrored cell swaps 4 with 2 and 32 with 64
  // while 1 and 8 stay: 12 = 8 + 4 at (1,2) gives 10 = 8 + 2 at (2,1). A diagonal cell starts at
  // 6. Deleting needs all the bits given: 12 against a cell holding 4 counts as not there and
  // leaves the 4.
  const Case cases[] = {
      {"one premise", {"1", "2", "4", "N", "J"}, {"Alle 'Tier' sind 'Lebewesen'."},
       {" 1 ", " 2 ", " 4 ", "N", "J"}, {{1, 2, 4}, {2, 1, 2}}, {}},
      {"B = 12 writes bit 8 before bit 4", {"1", "2", "12", "n", "j"},
       {"Alle 'Tier' sind nicht 'Lebewesen'.", "Alle 'Tier' sind 'Lebewesen'."},
       {" 1 ", " 2 ", " 12 ", "n", "j"}, {{1, 2, 12}, {2, 1, 10}}, {}},
      {"B = 0 is recorded and changes nothing", {"1", "2", "0", "N", "J"}, {},
       {" 1 ", " 2 ", " 0 ", "N", "J"}, {{1, 2, 0}, {2, 1, 0}}, {}},
      {"I = K puts the code and its converse on the diagonal", {"1", "1", "32", "N", "J"},
       {"Einige 'Tier' sind nicht 'Tier'."}, {" 1 ", " 1 ", " 32 ", "N", "J"}, {{1, 1, 6 | 32 | 64}}, {}},
      {"a second premise goes into the same block", {"1", "2", "4", "J", "3", "1", "1", "N", "J"},
       {"Alle 'Tier' sind 'Lebewesen'.", "Alles an 'Pflanze' ist nicht an 'Tier'."},
       {" 1 ", " 2 ", " 4 ", "J", " 3 ", " 1 ", " 1 ", "N", "J"}, {{1, 2, 4}, {3, 1, 1}, {1, 3, 1}}, {}},
      {"range refusals are not recorded",
       {"4", "1", "4", "0", "1", "4", "1", "2", "256", "1", "2", "-1", "1", "0", "1", "1", "2", "4", "N", "J"},
       {"Alle 'Tier' sind 'Lebewesen'."}, {" 1 ", " 2 ", " 4 ", "N", "J"}, {{1, 2, 4}}, {}},
      {"deleting a premise that is not there", {"1", "2", "4", "N", "N", "L", "1", "2", "12", "N", "J"},
       {"Alle 'Tier' sind 'Lebewesen'."}, {" 1 ", " 2 ", " 4 ", "N", "N", "L", " 1 ", " 2 ", " 12 ", "N", "J"},
       {{1, 2, 4}, {2, 1, 2}}, {"Pr\x84misse nicht vorhanden !"}},
      {"deleting a premise writes the retraction line", {"1", "2", "4", "N", "N", "l", "1", "2", "4", "N", "J"},
       {"Alle 'Tier' sind 'Lebewesen'.", kRetraction + "Alle 'Tier' sind 'Lebewesen'."},
       {" 1 ", " 2 ", " 4 ", "N", "N", "l", " 1 ", " 2 ", " 4 ", "N", "J"}, {{1, 2, 0}, {2, 1, 0}},
       {kRetraction + "Alle 'Tier' sind 'Lebewesen'."}},
      {"a two-bit retraction continues on a plain line", {"1", "2", "12", "N", "N", "L", "1", "2", "12", "N", "J"},
       {"Alle 'Tier' sind nicht 'Lebewesen'.", "Alle 'Tier' sind 'Lebewesen'.",
        kRetraction + "Alle 'Tier' sind nicht 'Lebewesen'.", "Alle 'Tier' sind 'Lebewesen'."},
       {" 1 ", " 2 ", " 12 ", "N", "N", "L", " 1 ", " 2 ", " 12 ", "N", "J"}, {{1, 2, 0}, {2, 1, 0}}, {}},
      {"deleting bit 4 of the diagonal start value clears its converse 2 too",
       {"1", "2", "4", "N", "N", "L", "1", "1", "4", "N", "J"},
       {"Alle 'Tier' sind 'Lebewesen'.", kRetraction + "Alle 'Tier' sind 'Tier'."},
       {" 1 ", " 2 ", " 4 ", "N", "N", "L", " 1 ", " 1 ", " 4 ", "N", "J"}, {{1, 1, 0}, {2, 2, 6}, {1, 2, 4}}, {}},
      {"a deletion with B = 0 ends its retraction line at once",
       {"1", "2", "4", "N", "N", "L", "1", "2", "0", "N", "N", "H", "3", "2", "4", "N", "J"},
       {"Alle 'Tier' sind 'Lebewesen'.", kRetraction, "Alle 'Pflanze' sind 'Lebewesen'."},
       {" 1 ", " 2 ", " 4 ", "N", "N", "L", " 1 ", " 2 ", " 0 ", "N", "N", "H", " 3 ", " 2 ", " 4 ", "N", "J"},
       {{1, 2, 4}, {3, 2, 4}}, {kRetraction}},
      {"a refused deletion asks for all three numbers again",
       {"1", "2", "4", "N", "N", "L", "5", "1", "1", "1", "2", "4", "N", "J"},
       {"Alle 'Tier' sind 'Lebewesen'.", kRetraction + "Alle 'Tier' sind 'Lebewesen'."},
       {" 1 ", " 2 ", " 4 ", "N", "N", "L", " 1 ", " 2 ", " 4 ", "N", "J"}, {{1, 2, 0}}, {"Falsche Eingabe !"}},
      {"refused letters are read again silently", {"1", "2", "4", "ja", "", "N", "x", "N", "Q", "N", "J"},
       {"Alle 'Tier' sind 'Lebewesen'."}, {" 1 ", " 2 ", " 4 ", "N", "N", "N", "J"}, {{1, 2, 4}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework has already run SetUp once, so each case first tears that state down; the
    // framework's own TearDown then ends the last one. Screen and protocol are cleared in between,
    // or Block and ScreenCount would still see the case before.
    TearDown();
    screen.Clear();
    protocol.Clear();
    SetUp();
    Type(c.typed);
    EXPECT_EQ(ded::EnterPremises(*session), PremiseOutcome::kConfirmed);
    // Equality shows that no answer was left over, so a question dropped from the dialogue fails
    // here even if the texts agree.
    EXPECT_EQ(keyboard->Consumed(), c.typed.size());
    EXPECT_EQ(Block(), c.block);
    EXPECT_FALSE(protocol.HasOpenLine());
    EXPECT_FALSE(screen.HasOpenLine());
    EXPECT_EQ(Journal(), c.journal);
    for (auto [row, column, code] : c.cells) EXPECT_EQ(session->engine.M(row, column), code) << row << "," << column;
    for (int s = 1; s <= 3; ++s) {
      // Includes s == p, where a code has to be its own converse, as 6 = 4 + 2 is; 4 alone would
      // fail.
      for (int p = 1; p <= 3; ++p) EXPECT_EQ(session->engine.M(p, s), ded::Converse(session->engine.M(s, p)));
    }
    for (const auto& message : c.messages) EXPECT_EQ(ScreenCount(message), 1) << message;
  }
}

TEST_F(Premises, RefusedTriplesShowTheExplanationAgain) {
  // 4, 1, 4 is refused as a whole because there is no fourth concept. In the second triple x is no
  // number, so only B is read again and 4 completes 1, 2, 4.
  Type({"4", "1", "4", "1", "2", "x", "4", "N", "J"});
  EXPECT_EQ(ded::EnterPremises(*session), PremiseOutcome::kConfirmed);
  EXPECT_EQ(ScreenCount("Falsche Eingabe !"), 1);
  // Once at the start and once after the refused triple; the x brings only its own message.
  EXPECT_EQ(ScreenCount("Geben Sie nacheinander I, K, B ."), 2);
  EXPECT_EQ(ScreenCount("Bitte eine ganze Zahl von -32768 bis 32767 eingeben !"), 1);
}

TEST_F(Premises, NothingAtTheEditingChoiceAsksForConfirmationAgain) {
  // The three N answer different questions: no further premise, not correct, change nothing. J
  // then answers the repeated confirmation.
  Type({"1", "2", "4", "N", "N", "N", "J"});
  EXPECT_EQ(ded::EnterPremises(*session), PremiseOutcome::kConfirmed);
  EXPECT_EQ(ScreenCount("Stimmen die Pr\x84missen ? (J/N)"), 2);
  EXPECT_EQ(ScreenCount("Wollen Sie L\x94schen, Hinzuf\x81gen, Nichts oder Abbruch des Programmes ? (L/H/N/A)"), 1);
}

TEST_F(Premises, AbandonClosesTheJournalAfterItsLine) {
  Type({"1", "2", "4", "N", "N", "a"});
  EXPECT_EQ(ded::EnterPremises(*session), PremiseOutcome::kAbandoned);
  EXPECT_FALSE(session->journal.IsOpen());
  // The letter that abandons is itself recorded, in lower case as typed, before the journal
  // closes.
  EXPECT_EQ(Journal(), (Lines{" 1 ", " 2 ", " 4 ", "N", "N", "a"}));
}

TEST_F(Premises, ReplayedConfirmationHandsOverToTheKeyboard) {
  struct Case {
    const char* what;
    Lines file;
    Lines typed;
    Lines journal;
    PremiseOutcome outcome;
  };
  // A J from the file at the confirmation only raises the second question, which the keyboard
  // answers; that answer goes into the journal in place of the file's, and the file's remaining
  // lines are not used. In the second case the file's N, N leads through the editing choice back
  // to the confirmation, where its j hands over: the typed n reopens editing and A abandons.
  const Case cases[] = {
      {"the file's J is replaced by the user's answer", {" 1 ", " 2 ", " 4 ", "N", "J", "J", "N"}, {"j"},
       {" 1 ", " 2 ", " 4 ", "N", "j"}, PremiseOutcome::kConfirmed},
      {"the file's N keeps the replay going", {" 1 ", " 2 ", " 4 ", "N", "N", "N", "j"}, {"n", "A"},
       {" 1 ", " 2 ", " 4 ", "N", "N", "N", "n", "A"}, PremiseOutcome::kAbandoned},
      {"refused values in the file are skipped", {"9", "1", "4", " 1 ", " 2 ", " 4 ", "x", "N", "?", "J"}, {"J"},
       {" 1 ", " 2 ", " 4 ", "N", "J"}, PremiseOutcome::kConfirmed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    screen.Clear();
    protocol.Clear();
    SetUp();
    Replay(c.file);
    Type(c.typed);
    EXPECT_EQ(ded::EnterPremises(*session), c.outcome);
    EXPECT_FALSE(session->replayActive);
    EXPECT_EQ(keyboard->Consumed(), c.typed.size());
    EXPECT_EQ(Journal(), c.journal);
    // Once even in the second case, where the file answers the confirmation twice: its N does not
    // raise this question, its j does.
    EXPECT_EQ(ScreenCount("Stimmen die Pr\x84missen wirklich ? (J/N)"), 1);
    EXPECT_EQ(Block(), (Lines{"Alle 'Tier' sind 'Lebewesen'."}));
  }
}

TEST_F(Premises, ATaskFileThatEndsTooSoonIsAFileError) {
  // B is missing. The dialogue throws instead of turning to the keyboard for the rest of the
  // triple.
  Replay({" 1 ", " 2 "});
  EXPECT_THROW(ded::EnterPremises(*session), platform::FileError);
}

TEST_F(Premises, EndOfKeyboardInputEndsTheDialogue) {
  Type({"1", "2"});
  EXPECT_THROW(ded::EnterPremises(*session), ded::EndOfInput);
  EXPECT_TRUE(Journal().empty());
}

}  // namespace
