// The consequence engine: empty and contradictory concepts, contradictory situations, the
// propagation with its nesting limit, and rule "0.3 oder 3.2".
#include <gtest/gtest.h>

#include <algorithm>

#include "deduktion/core/consequences.h"
#include "platform/cp437_literal.h"
#include "tests/core/core_session.h"

namespace {

using namespace platform::literals;
using core_testing::CoreSession;
using core_testing::X;
using Lines = std::vector<std::string>;

// Runs CheckConsequences and ApplyRule03or32 on small sessions of one to seven concepts and
// compares the lines they write with expected blocks. Premises enter the cells of concept pairs as
// sums of bits; after the call the tests read the cells, the Reported flags, the passChanges
// counter and the number of questions. The string given to a session after the concept names holds
// the answers to warnings: N goes on, J aborts. Cells and flags outlive a call, so a second call
// in the same session shows what is announced only once.
const std::string kContradictory = std::string("widersprüchlich"_cp);

Lines Concat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Whole lines are compared, so a sentence counts only where it fills its line; a reason line with
// "weil:" before the same sentence is not counted.
size_t Count(const Lines& lines, const std::string& line) {
  return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
}

// One premise in (A, B) that fixes one concept completely, with everything the check then writes.
// The announcement is the same with either protocol setting; after it comes either the
// propagation, step by step, or the short notice in its place.
struct ConceptCase {
  const char* what;
  ded::RelationCode code;  // of s.engine.M(A, B); C is the third concept
  Lines announcement;      // protocol, "Nach Regel 4.1x" to the closing empty line
  // Held apart from the announcement because screen and protocol can differ in this one line:
  // check 3 has X(76) in the protocol and X(75) on the screen, check 4 the other way round.
  std::string screenUnderline;
  Lines propagation;       // protocol, with the complete protocol
  Lines notice;            // protocol, without it
  // Number of the concept the finding is about, 1 for A and 2 for B. It also decides which cell
  // towards C the propagation fills.
  int x;
  // The bit the finding adds to the concept's cell with itself: 1 for empty, 8 for contradictory.
  // The test tells the two kinds apart by this value.
  ded::RelationCode diagonal;
};

// The low bits for (A, B) are 1 "Alles an 'A' ist nicht an 'B'", 2 "Alle 'B' sind 'A'", 4 "Alle
// 'A' sind 'B'" and 8 "Alle 'A' sind nicht 'B'". Two of them settle one concept: 3 = 1 + 2 makes A
// empty, 5 = 1 + 4 makes B empty, 12 = 4 + 8 makes A contradictory, 10 = 2 + 8 makes B
// contradictory. The two reasons in each announcement are the sentences of these two bits.
const ConceptCase kConceptCases[] = {
    {"check 1: A is empty", 3,
     {"Nach Regel 4.1a", "", "'A' ist inhaltsleer     d.h.: Alles an 'A' ist nicht an 'A'.", X(76),
      "weil:  Alles an 'A' ist nicht an 'B'.", "und:   Alle 'B' sind 'A'.", ""},
     X(76),
     {"Nach Regel 4.0a", "", "Alles an 'A' ist nicht an 'C'.", "weil:  'A' ist inhaltsleer", "",
      "Nach Regel 4.0a", "", "Alle 'C' sind 'A'.", "weil:  'A' ist inhaltsleer", ""},
     {"Nach Regel 4.0a folgt nun ( unprotokolliert ), dass A",
      "Gattung und Inhaltsfremd zu allen anderen Begriffen wird.", ""},
     1, 1},
    {"check 2: B is empty", 5,
     {"Nach Regel 4.1a", "", "'B' ist inhaltsleer     d.h.: Alles an 'B' ist nicht an 'B'.", X(76),
      "weil:  Alles an 'A' ist nicht an 'B'.", "und:   Alle 'A' sind 'B'.", ""},
     X(76),
     {"Nach Regel 4.0a", "", "Alles an 'C' ist nicht an 'B'.", "weil:  'B' ist inhaltsleer", "",
      "Nach Regel 4.0a", "", "Alle 'C' sind 'B'.", "weil:  'B' ist inhaltsleer", ""},
     {"Nach Regel 4.0a folgt nun ( unprotokolliert ), dass B",
      "Gattung und Inhaltsfremd zu allen anderen Begriffen wird.", ""},
     2, 1},
    {"check 3: A is contradictory", 12,
     {"Nach Regel 4.1b", "", "'A' ist " + kContradictory + "     d.h.: Alle 'A' sind nicht 'A'.", X(76),
      "weil:  Alle 'A' sind nicht 'B'.", "und:   Alle 'A' sind 'B'.", ""},
     X(75),
     {"Nach Regel 4.0b", "", "Alle 'A' sind nicht 'C'.", "weil:  'A' ist " + kContradictory, "",
      "Nach Regel 4.0b", "", "Alle 'A' sind 'C'.", "weil:  'A' ist " + kContradictory, ""},
     {"Nach Regel 4.0b folgt nun ( unprotokolliert ), dass A", "Art und Divers zu allen anderen Begriffen wird.",
      ""},
     1, 8},
    {"check 4: B is contradictory", 10,
     {"Nach Regel 4.1b", "", "'B' ist " + kContradictory + "     d.h.: Alle 'B' sind nicht 'B'.", X(75),
      "weil:  Alle 'A' sind nicht 'B'.", "und:   Alle 'B' sind 'A'.", ""},
     X(76),
     {"Nach Regel 4.0b", "", "Alle 'C' sind nicht 'B'.", "weil:  'B' ist " + kContradictory, "",
      "Nach Regel 4.0b", "", "Alle 'B' sind 'C'.", "weil:  'B' ist " + kContradictory, ""},
     {"Nach Regel 4.0b folgt nun ( unprotokolliert ), dass B", "Art und Divers zu allen anderen Begriffen wird.",
      ""},
     2, 8},
};

TEST(ConsequenceEngine, EmptyAndContradictoryConceptsWithAndWithoutCompleteProtocol) {
  for (const auto& c : kConceptCases) {
    for (int fullProtocol : {1, 0}) {
      SCOPED_TRACE(std::string(c.what) + (fullProtocol ? ", complete protocol" : ", incomplete protocol"));
      CoreSession s({"A", "B", "C"}, "N");
      s.engine.run.fullProtocol = fullProtocol;
      s.Premise(1, 2, c.code);
      ded::CheckConsequences(s.engine, 1, 2);

      EXPECT_EQ(s.protocol.Lines(), Concat({c.announcement, fullProtocol ? c.propagation : c.notice}));
      // Screen: the same blocks, the underline of its own length, the warning after the announcement.
      Lines screen = c.announcement;
      // Index 3 is the underline, after the rule, an empty line and the finding; the other lines
      // of the block are the same on screen and in the protocol.
      screen[3] = c.screenUnderline;
      const bool empty = c.diagonal == 1;
      screen.insert(screen.end(), {"", empty ? "Ein Begriff ist inhaltsleer geworden !"
                                             : std::string("Ein Begriff ist widersprüchlich geworden !"_cp),
                                   "Wollen Sie abbrechen ? (J/N)"});
      EXPECT_EQ(s.screen.Lines(), Concat({screen, fullProtocol ? c.propagation : c.notice}));

      // The same relations either way: the diagonal bit and both steps towards C.
      const int other = 3;
      // The concept keeps the side it had in the premise: A is looked up as (1, 3), B as (3, 2).
      // The steps towards C therefore add up to the premise's own code, for example 1 + 2 = 3 for
      // an empty A and 1 + 4 = 5 for an empty B.
      const int cellS = c.x == 1 ? 1 : other, cellP = c.x == 1 ? other : 2;
      const ded::RelationCode steps = c.x == 1 ? (empty ? 3 : 12) : (empty ? 5 : 10);
      // 6 is the start value of a concept's cell with itself, bits 2 and 4: it contains itself. An
      // empty concept ends at 7, a contradictory one at 14.
      EXPECT_EQ(s.engine.M(c.x, c.x), 6 | c.diagonal);
      EXPECT_EQ(s.engine.M(cellS, cellP), steps);
      // The mirrored cell must hold the same facts seen from the other side: bits 2 and 4 change
      // places while 1 and 8 stay, so 3 is matched by 5 and 12 by 10.
      EXPECT_EQ(s.engine.M(cellP, cellS), ded::Converse(steps));
      EXPECT_EQ(s.engine.run.passChanges, 3);
      // The announcement leaves a flag on the concept's own cell, 16 for empty and 32 for
      // contradictory. These are flags of Reported, not the relation bits of the same value.
      EXPECT_EQ(s.engine.Reported(c.x, c.x), empty ? 16 : 32);
      EXPECT_EQ(s.questions, 1);

      // Announced once for the whole program run.
      s.protocol.Clear();
      // With the asked warnings forgotten, the silence of the second call cannot come from them;
      // it has to come from the flags in Reported.
      s.engine.run.askedWarnings = {};
      ded::CheckConsequences(s.engine, 1, 2);
      EXPECT_EQ(s.protocol.Lines(), Lines{});
    }
  }
}

// The nested call after step 1 finds C universal (A ⊆ C, A = U) before step 2 makes A and C
// identical; the warning is not asked a second time.
TEST(ConsequenceEngine, NestedCallsAndIdentityDuringThePropagation) {
  CoreSession s({"A", "B", "C"}, "N");
  // A ⊆ C must be there before the check: the first propagation step then adds bit 1 to the 4 in
  // (A, C), and 1 + 4 = 5 is the pattern that makes C empty.
  s.Premise(1, 3, 4);
  s.Premise(1, 2, 3);
  ded::CheckConsequences(s.engine, 1, 2);
  EXPECT_EQ(s.protocol.Lines(),
            (Lines{"Nach Regel 4.1a", "", "'A' ist inhaltsleer     d.h.: Alles an 'A' ist nicht an 'A'.", X(76),
                   "weil:  Alles an 'A' ist nicht an 'B'.", "und:   Alle 'B' sind 'A'.", "",
                   "Nach Regel 4.0a", "", "Alles an 'A' ist nicht an 'C'.", "weil:  'A' ist inhaltsleer", "",
                   "Nach Regel 4.1a", "", "'C' ist inhaltsleer     d.h.: Alles an 'C' ist nicht an 'C'.", X(76),
                   "weil:  Alles an 'A' ist nicht an 'C'.", "und:   Alle 'A' sind 'C'.", "",
                   "Nach Regel 4.0a", "", "Alles an 'B' ist nicht an 'C'.", "weil:  'C' ist inhaltsleer", "",
                   "Nach Regel 4.0a", "", "Alle 'B' sind 'C'.", "weil:  'C' ist inhaltsleer", "",
                   "Nach Regel 4.0a", "", "Alle 'C' sind 'A'.", "weil:  'A' ist inhaltsleer", "",
                   "'A' und 'C' sind totalidentisch.", X(55), "weil:  Alle 'C' sind 'A'.",
                   "und:   Alle 'A' sind 'C'.", "", ""}));
  EXPECT_EQ(s.questions, 1);
  // Two announcements and four steps under rule 4.0a make 6. The identity of A and C is written
  // but not counted.
  EXPECT_EQ(s.engine.run.passChanges, 6);
}

// Concept k+1 contains concept k; B is the universe. Each newly universal concept is found by a
// call one level deeper, so F is announced at depth 5 and the cell that makes G universal is
// filled there without a further look.
TEST(ConsequenceEngine, NestingStopsAtDepthFive) {
  CoreSession s({"A", "B", "C", "D", "E", "F", "G"}, "N");
  // Fills (A, B), (B, C) up to (F, G) with 4, a chain in which one finding can set off the next.
  for (int k = 1; k < 7; ++k) s.Premise(k, k + 1, 4);
  // Joins the 4 already in (A, B) to give 5, which makes B empty and starts the chain.
  s.Premise(1, 2, 1);
  ded::CheckConsequences(s.engine, 1, 2);
  for (const char* name : {"B", "C", "D", "E", "F"}) {
    EXPECT_EQ(Count(s.protocol.Lines(), std::string("'") + name + "' ist inhaltsleer     d.h.: Alles an '" + name +
                                            "' ist nicht an '" + name + "'."),
              1u)
        << name;
  }
  // The code is complete, yet the flag below is still 0: the limit holds back the announcement of
  // G, not the filling of its cell.
  EXPECT_TRUE(ded::HasBits(s.engine.M(7, 6), 3));  // G ∪ F = U and F ⊆ G: G is universal
  EXPECT_EQ(s.engine.Reported(7, 7), 0);

  s.protocol.Clear();
  // A call from outside starts at the first level again, so the finding left over at the limit is
  // now announced from the cell (G, F).
  ded::CheckConsequences(s.engine, 7, 6);
  EXPECT_EQ(s.protocol.Lines().at(2), "'G' ist inhaltsleer     d.h.: Alles an 'G' ist nicht an 'G'.");
}

// Outside the opening sweep a finding that is already on the diagonal is announced only with the
// complete protocol, where the propagation's reasons must rest on an announced finding.
TEST(ConsequenceEngine, DiagonalFindingOutsideTheOpeningSweep) {
  CoreSession s({"A", "B"}, "N");
  s.Premise(1, 1, 1);
  ded::CheckConsequences(s.engine, 1, 1);
  EXPECT_EQ(s.protocol.Lines().at(0), "Nach Regel 4.1a");
  EXPECT_EQ(s.protocol.Lines().at(2), "'A' ist inhaltsleer     d.h.: Alles an 'A' ist nicht an 'A'.");
  EXPECT_EQ(s.engine.Reported(1, 1), 16);
  EXPECT_EQ(s.questions, 1);
  s.protocol.Clear();
  ded::CheckConsequences(s.engine, 1, 1);  // announced once, never again
  EXPECT_EQ(Count(s.protocol.Lines(), "Nach Regel 4.1a"), 0u);
}

TEST(ConsequenceEngine, DiagonalPremiseIsAnnouncedInTheOpeningSweep) {
  {
    CoreSession s({"A", "B"}, "N");
    s.Premise(1, 1, 1);
    s.engine.run.openingSweep = true;
    ded::CheckConsequences(s.engine, 1, 1);
    EXPECT_EQ(s.protocol.Lines().at(0), "Nach Regel 4.1a");
    EXPECT_EQ(s.protocol.Lines().at(2), "'A' ist inhaltsleer     d.h.: Alles an 'A' ist nicht an 'A'.");
    // Both reasons are read from the one cell (A, A): the premise's bit 1 and the containment in
    // the start value 6. For a concept with itself the second is worded "Alles an 'A' ist an 'A'".
    EXPECT_EQ(s.protocol.Lines().at(4), "weil:  Alles an 'A' ist nicht an 'A'.");
    EXPECT_EQ(s.protocol.Lines().at(5), "und:   Alles an 'A' ist an 'A'.");
    EXPECT_EQ(s.engine.run.passChanges, 3);  // the announcement and both steps towards B
    EXPECT_EQ(s.engine.Reported(1, 1), 16);
    EXPECT_EQ(s.questions, 1);
  }
  {
    // No answers are supplied: without an announcement there is no warning, and so no question.
    CoreSession s({"A", "B"});
    s.Premise(1, 1, 1);
    s.engine.run.fullProtocol = false;
    ded::CheckConsequences(s.engine, 1, 1);
    const Lines notice = {"Nach Regel 4.0a folgt nun ( unprotokolliert ), dass A",
                          "Gattung und Inhaltsfremd zu allen anderen Begriffen wird.", ""};
    // Checks 1 and 2 both match the diagonal, and the nested call on (A, B) matches check 1 again.
    EXPECT_EQ(s.protocol.Lines(), Concat({notice, notice, notice}));
    EXPECT_EQ(s.screen.Lines(), s.protocol.Lines());
    EXPECT_EQ(s.engine.M(1, 2), 3);
    // Only the two steps towards B are counted, bits 1 and 2 of (A, B); with the announcement in
    // the block above it was 3.
    EXPECT_EQ(s.engine.run.passChanges, 2);
    EXPECT_EQ(s.engine.Reported(1, 1), 0);
    s.protocol.Clear();
    ded::CheckConsequences(s.engine, 1, 1);  // never announced, so the checks apply again
    // One notice fewer than before, and the counter stays at 2: (A, B) already holds 3, so no step
    // fills a cell and no nested call adds its own notice.
    EXPECT_EQ(s.protocol.Lines(), Concat({notice, notice}));
    EXPECT_EQ(s.engine.run.passChanges, 2);
  }
}

// A code put into the cell (s, p), and the two reason lines expected under the finding. The last
// case has s equal to p, a concept set against itself.
struct PairCase {
  ded::RelationCode code;
  int s, p;
  Lines reasons;
};

TEST(ConsequenceEngine, ContradictorySituation) {
  // Each code joins a universal bit with the particular bit that denies it: 8 with 16, 4 with 32,
  // 2 with 64, 1 with 128. The "weil" line gives the universal sentence, the "und" line the
  // particular one.
  const PairCase cases[] = {
      {16 | 8, 1, 2, {"weil:  Alle 'A' sind nicht 'B'.", "und:   Einige 'A' sind 'B'."}},
      {32 | 4, 1, 2, {"weil:  Alle 'A' sind 'B'.", "und:   Einige 'A' sind nicht 'B'."}},
      {64 | 2, 1, 2, {"weil:  Alle 'B' sind 'A'.", "und:   Einige 'B' sind nicht 'A'."}},
      {128 | 1, 1, 2, {"weil:  Alles an 'A' ist nicht an 'B'.", "und:   Etwas an 'A' ist an 'B'."}},
      {16 | 8, 1, 1, {"weil:  Alle 'A' sind nicht 'A'.", "und:   Einige 'A' sind 'A'."}},
  };
  const std::string finding = std::string("Die Begriffslage ist widersprüchlich !"_cp);
  for (const auto& c : cases) {
    for (int fullProtocol : {1, 0}) {
      SCOPED_TRACE(std::to_string(c.code) + " in (" + std::to_string(c.s) + "," + std::to_string(c.p) + ")");
      // On the diagonal, 8 with the start value 4 also makes A contradictory: its own question.
      CoreSession s({"A", "B"}, c.s == c.p ? "NN" : "N");
      s.engine.run.fullProtocol = fullProtocol;
      s.Premise(c.s, c.p, c.code);
      ded::CheckConsequences(s.engine, c.s, c.p);
      // Five lines: the finding, its underline, two reasons and an empty line. The comparison on
      // the diagonal below takes exactly this many.
      Lines expected = Concat({{finding, X(38)}, c.reasons, {""}});
      if (c.code == (16 | 8) && c.s == 1 && c.p == 1) {
        // 8 on the diagonal makes A contradictory first.
        const Lines& p = s.protocol.Lines();
        // The block has to be searched for, because the finding about the contradictory concept
        // stands before it in the protocol.
        auto at = std::find(p.begin(), p.end(), finding);
        ASSERT_NE(at, p.end());
        EXPECT_EQ(Lines(at, at + 5), expected);
        continue;
      }
      if (fullProtocol == 0) {
        expected.insert(expected.end(),
                        {"Nunmehr folgen ( unprotokolliert ) nach rein syllogistischen Regeln",
                         std::string("alle partikulären Beziehungen zwischen den beteidigten Begriffen und jeweils"_cp),
                         "den Begriffen zu sich selbst !", ""});
      }
      EXPECT_EQ(s.protocol.Lines(), expected);
      EXPECT_EQ(s.screen.Lines().at(5), "");
      EXPECT_EQ(s.screen.Lines().at(6), std::string("Die Begriffslage ist widersprüchlich geworden !"_cp));
      // All four low flags are set in both directions, whichever of the four patterns was found.
      // That closes the pair to every later pattern as well.
      EXPECT_EQ(s.engine.Reported(1, 2), 15);
      EXPECT_EQ(s.engine.Reported(2, 1), 15);
      // 240 = 16 + 32 + 64 + 128, all particular relations. They are filled in at once only when
      // the short notice stands for them; with the complete protocol these cells do not yet hold
      // them all. The same goes for both concepts with themselves.
      EXPECT_EQ(ded::HasBits(s.engine.M(1, 2), 240), fullProtocol == 0);
      EXPECT_EQ(ded::HasBits(s.engine.M(1, 1), 240), fullProtocol == 0);
      EXPECT_EQ(ded::HasBits(s.engine.M(2, 2), 240), fullProtocol == 0);
      // Neither the finding nor the mass filling of particular relations counts as a change of the
      // pass.
      EXPECT_EQ(s.engine.run.passChanges, 0);
    }
  }
}

TEST(ConsequenceEngine, PairIsAnnouncedOnceWithTheFirstPatternFound) {
  CoreSession s({"A", "B"}, "NN");
  s.Premise(1, 2, 16 | 8);
  ded::CheckConsequences(s.engine, 1, 2);
  ASSERT_EQ(s.protocol.Lines().size(), 5u);  // 4 with 8 makes A contradictory: its own finding
  // Adds a second contradictory pattern to a pair already reported. The cell now also holds 4 with
  // 8, which makes A contradictory and uses up the second N.
  s.Premise(1, 2, 32 | 4);
  s.protocol.Clear();
  ded::CheckConsequences(s.engine, 1, 2);
  // The mirrored cell is checked too, since the pair was marked as reported in both directions.
  // The loop looks for the word "Begriffslage" instead of an empty protocol because the finding
  // about A may be written here.
  ded::CheckConsequences(s.engine, 2, 1);
  for (const auto& line : s.protocol.Lines()) EXPECT_EQ(line.find("Begriffslage"), std::string::npos) << line;
}

TEST(ConsequenceEngine, DiagonalContradictionSetsAllParticularOnce) {
  // With a single concept, both sides of the pair and both concepts with themselves are one and
  // the same cell, so a block written per cell would show up more than once in the counts below.
  CoreSession s({"A"}, "N");
  s.engine.run.fullProtocol = false;
  s.Premise(1, 1, 128 | 1);  // A ∪ A ≠ U and A ∪ A = U
  ded::CheckConsequences(s.engine, 1, 1);
  const Lines& p = s.protocol.Lines();
  EXPECT_EQ(Count(p, std::string("Die Begriffslage ist widersprüchlich !"_cp)), 1u);
  EXPECT_EQ(Count(p, "weil:  Alles an 'A' ist nicht an 'A'."), 1u);
  EXPECT_EQ(Count(p, "und:   Etwas an 'A' ist an 'A'."), 1u);
  EXPECT_EQ(Count(p, "den Begriffen zu sich selbst !"), 1u);
  // The start value 6, the premise's 1 and all particular bits: 6 + 1 + 240 = 247. The premise's
  // 128 is already among the 240.
  EXPECT_EQ(s.engine.M(1, 1), 6 | 1 | 240);
  // The mask leaves only the flags of the contradictory situation; the flags for an empty or
  // contradictory concept, 16 and 32, share this value and are not the point here.
  EXPECT_EQ(s.engine.Reported(1, 1) & 15, 15);
}

TEST(Rule03or32, GivesAConceptItsParticularRelationsToItself) {
  const Lines something = {"Nach Regel 0.3 oder 3.2", "", "Etwas an 'A' ist an 'A'."};
  const Lines some = {"Nach Regel 0.3 oder 3.2", "", "Einige 'A' sind 'A'."};
  const Lines end = {"", "", ""};
  // The particular bits of (A, B) are turned into facts about A alone: 128 and 64 both show
  // something outside A and give 128, while 32 and 16 both show something in A and give 16. Code
  // 160 = 128 + 32 yields one of each, 144, in two blocks. Code 15 has universal bits only and
  // yields nothing.
  const struct {
    ded::RelationCode code;
    Lines protocol;
    ded::RelationCode diagonal;
  } cases[] = {
      {128, Concat({something, {"weil:  Etwas an 'A' ist an 'B'."}, end}), 128},
      {192, Concat({something, {"weil:  Etwas an 'A' ist an 'B'."}, end}), 128},  // step 2 finds 128
      {64, Concat({something, {"weil:  Einige 'B' sind nicht 'A'."}, end}), 128},
      {32, Concat({some, {"weil:  Einige 'A' sind nicht 'B'."}, end}), 16},
      {48, Concat({some, {"weil:  Einige 'A' sind nicht 'B'."}, end}), 16},  // step 4 finds 16
      {16, Concat({some, {"weil:  Einige 'A' sind 'B'."}, end}), 16},
      {160, Concat({something, {"weil:  Etwas an 'A' ist an 'B'."}, end, some,
                    {"weil:  Einige 'A' sind nicht 'B'."}, end}),
       144},
      {15, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.code));
    CoreSession s({"A", "B"});
    s.Premise(1, 2, c.code);
    ded::ApplyRule03or32(s.engine, 1, 2);
    EXPECT_EQ(s.protocol.Lines(), c.protocol);
    EXPECT_EQ(s.screen.Lines(), c.protocol);
    EXPECT_EQ(s.engine.M(1, 1), 6 | c.diagonal);
    // Relations found by this rule do not count as changes of the pass, even when two of them were
    // added.
    EXPECT_EQ(s.engine.run.passChanges, 0);
    s.protocol.Clear();
    // The diagonal bits are now set, so the same premise has nothing more to give and no block is
    // written twice.
    ded::ApplyRule03or32(s.engine, 1, 2);
    EXPECT_EQ(s.protocol.Lines(), Lines{});
  }
}

TEST(Rule03or32, LooksAtThePairAfterwardsAndStopsOnAbort) {
  CoreSession s({"A", "B"}, "J");
  // Bit 32 gives "Einige 'A' sind 'A'" first; 8 with 16 is the contradiction that the following
  // look at the pair comes upon.
  s.Premise(1, 2, 8 | 16 | 32);
  ded::ApplyRule03or32(s.engine, 1, 2);
  const Lines& p = s.protocol.Lines();
  // Step 4 would find 16 set anyway; the abort stops after the check of (A, B).
  EXPECT_EQ(Count(p, "Nach Regel 0.3 oder 3.2"), 1u);
  EXPECT_EQ(p.at(5), std::string("Die Begriffslage ist widersprüchlich !"_cp));
  EXPECT_EQ(Lines(p.end() - 4, p.end()), (Lines{"", "Abbruch der Analyse !", "", ""}));
  // The request names the warning that was answered with J, so a caller can tell what led to the
  // abort.
  EXPECT_EQ(s.engine.run.abortRequest, ded::ContradictorySituation);
}

}  // namespace
