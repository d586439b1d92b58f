// The VEL and ET rules: the rule table against the set semantics, and whole protocol sections of
// small tasks.
#include "deduktion/core/link_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/cp437_literal.h"
#include "tests/core/rules_fixture.h"

namespace {

using namespace platform::literals;
using ded::ApplyLinkRules;
using ded::LinkKind;
using rules_testing::Heading;
using rules_testing::Join;
using rules_testing::Lines;
using rules_testing::X;

// Three sets A, B, X over the eight Venn regions (bit r of a set: region r, whose elements are in
// A when r & 1, in B when r & 2, in X when r & 4); a model is the set of non-empty regions.
constexpr unsigned kA = 0b10101010, kB = 0b11001100, kX = 0b11110000;

bool Holds(unsigned model, unsigned s, unsigned p, ded::RelationCode bit) {
  const unsigned none = ~s & ~p & 0xFF;
  switch (bit) {
    case 1: return (model & none) == 0;
    case 2: return (model & p & ~s) == 0;
    case 4: return (model & s & ~p) == 0;
    case 8: return (model & s & p) == 0;
    case 16: return (model & s & p) != 0;
    case 32: return (model & s & ~p) != 0;
    case 64: return (model & p & ~s) != 0;
    case 128: return (model & none) != 0;
  }
  return false;
}

TEST(RuleTable, EveryEntryHoldsInEveryModel) {
  for (size_t entry = 0; entry < ded::RuleTable.size(); ++entry) {
    const ded::LinkRule& rule = ded::RuleTable[entry];
    const bool vel = entry < 18;
    const unsigned set[4] = {0, kA, kB, vel ? (kA | kB) : (kA & kB)};
    int counterexample = -1;
    for (unsigned model = 0; model < 256 && counterexample < 0; ++model) {
      if (!Holds(model, set[rule.pos1], kX, rule.bit1) || !Holds(model, set[rule.pos2], kX, rule.bit2)) continue;
      if (!Holds(model, set[rule.pos3], kX, rule.bit3)) counterexample = static_cast<int>(model);
    }
    EXPECT_EQ(counterexample, -1) << "entry " << entry + 1 << " (" << rule.name << ")";
  }
}

TEST(RuleTable, PairedNamesExchangeTheComponents) {
  // Only the order of entries is not checked by the semantics: a rule and its mirror stand together.
  for (size_t entry = 0; entry + 1 < ded::RuleTable.size(); ++entry) {
    const ded::LinkRule& a = ded::RuleTable[entry];
    const ded::LinkRule& b = ded::RuleTable[entry + 1];
    if (a.name != b.name) continue;
    auto mirror = [](int pos) { return pos == 3 ? 3 : 3 - pos; };
    EXPECT_EQ(b.pos1, mirror(a.pos1)) << a.name;
    EXPECT_EQ(b.pos2, mirror(a.pos2)) << a.name;
    EXPECT_EQ(b.pos3, mirror(a.pos3)) << a.name;
    EXPECT_EQ(b.bit1, a.bit1);
    EXPECT_EQ(b.bit2, a.bit2);
    EXPECT_EQ(b.bit3, a.bit3);
    ++entry;
  }
}

class LinkRulesTest : public rules_testing::RulesTest {};

const Lines kVelHeading = Heading("ANWENDUNG DER VEL-REGELN:");
const Lines kEtHeading = Heading("ANWENDUNG DER ET-REGELN:");

// One conclusion as the family reports it, with nothing from its follow-up checks.
Lines Conclusion(const std::string& rule, const std::string& conclusion, const std::string& first,
                 const std::string& second) {
  return {rule, "", conclusion, "weil:  " + first, "und:   " + second, "", "", ""};
}

TEST_F(LinkRulesTest, VelLinkConcludesForTheFormedConcept) {
  Concepts({"A", "B", "C", "X"});
  Vel(1, 2, 3);
  Premise(1, 4, 8);
  Premise(2, 4, 8);

  ApplyLinkRules(engine, LinkKind::kVel);

  const Lines expected = Join({kVelHeading, Conclusion("Nach VEL-Regel 1.4a", "Alle 'C' sind nicht 'X'.",
                                                       "Alle 'A' sind nicht 'X'.", "Alle 'B' sind nicht 'X'.")});
  EXPECT_EQ(protocol.Lines(), expected);
  EXPECT_EQ(screen.Lines(), expected);
  EXPECT_FALSE(protocol.HasOpenLine() || screen.HasOpenLine());
  EXPECT_EQ(engine.M(3, 4), 8);
  EXPECT_EQ(engine.M(4, 3), 8);
  EXPECT_EQ(engine.run.passChanges, 1);

  // Known conclusions are skipped silently: the next pass writes the heading alone.
  protocol.Clear();
  ApplyLinkRules(engine, LinkKind::kVel);
  EXPECT_EQ(protocol.Lines(), kVelHeading);
  EXPECT_EQ(engine.run.passChanges, 1);
}

TEST_F(LinkRulesTest, EtLinkConcludesForTheFormedConcept) {
  Concepts({"A", "B", "C", "X"});
  Et(1, 2, 3);
  Premise(1, 4, 2);
  Premise(2, 4, 2);

  ApplyLinkRules(engine, LinkKind::kEt);

  const Lines expected = Join({kEtHeading, Conclusion("Nach ET-Regel 1.6b", "Alle 'X' sind 'C'.",
                                                      "Alle 'X' sind 'A'.", "Alle 'X' sind 'B'.")});
  EXPECT_EQ(protocol.Lines(), expected);
  EXPECT_EQ(screen.Lines(), expected);
  EXPECT_EQ(engine.M(3, 4), 2);
  EXPECT_EQ(engine.M(4, 3), 4);
}

TEST_F(LinkRulesTest, LaterLinksSeeAConclusionAtOnceEarlierOnesInTheNextCall) {
  const Lines cFromAB = Conclusion("Nach VEL-Regel 1.4a", "Alle 'C' sind nicht 'X'.", "Alle 'A' sind nicht 'X'.",
                                   "Alle 'B' sind nicht 'X'.");
  const Lines eFromCD = Conclusion("Nach VEL-Regel 1.4a", "Alle 'E' sind nicht 'X'.", "Alle 'C' sind nicht 'X'.",
                                   "Alle 'D' sind nicht 'X'.");
  struct Case {
    bool innerLinkFirst;
    Lines firstCall, secondCall;
  };
  const Case cases[] = {
      {true, Join({kVelHeading, cFromAB, eFromCD}), kVelHeading},
      {false, Join({kVelHeading, cFromAB}), Join({kVelHeading, eFromCD})},
  };
  for (const Case& c : cases) {
    SetUp();
    Concepts({"A", "B", "C", "D", "E", "X"});
    if (c.innerLinkFirst) Vel(1, 2, 3);
    Vel(3, 4, 5);
    if (!c.innerLinkFirst) Vel(1, 2, 3);
    Premise(1, 6, 8);
    Premise(2, 6, 8);
    Premise(4, 6, 8);

    ApplyLinkRules(engine, LinkKind::kVel);
    EXPECT_EQ(protocol.Lines(), c.firstCall) << c.innerLinkFirst;
    protocol.Clear();
    ApplyLinkRules(engine, LinkKind::kVel);
    EXPECT_EQ(protocol.Lines(), c.secondCall) << c.innerLinkFirst;
  }
}

TEST_F(LinkRulesTest, DeclaredKindWithoutLinksWritesItsHeadingOnly) {
  Concepts({"A", "B"});
  task.DeclareVel();
  task.DeclareEt();
  ApplyLinkRules(engine, LinkKind::kVel);
  ApplyLinkRules(engine, LinkKind::kEt);
  EXPECT_EQ(protocol.Lines(), Join({kVelHeading, kEtHeading}));
  EXPECT_EQ(screen.Lines(), Join({kVelHeading, kEtHeading}));
}

TEST_F(LinkRulesTest, ParticularConclusionIsFollowedByRule03or32) {
  Concepts({"A", "B", "C", "X"});
  Vel(1, 2, 3);
  Premise(1, 4, 64);  // some X are not A
  Premise(3, 4, 2);   // all X are C

  ApplyLinkRules(engine, LinkKind::kVel);

  EXPECT_EQ(protocol.Lines(), Join({kVelHeading,
                                    {"Nach VEL-Regel 2.5aa", "", "Einige 'B' sind 'X'.",
                                     "weil:  Einige 'X' sind nicht 'A'.", "und:   Alle 'X' sind 'C'.", "",
                                     "Nach Regel 0.3 oder 3.2", "", "Einige 'B' sind 'B'.",
                                     "weil:  Einige 'B' sind 'X'.", "", "", "", "", ""}}));
  EXPECT_EQ(engine.M(2, 2), 6 | 16);
  EXPECT_EQ(engine.run.passChanges, 1);
}

TEST_F(LinkRulesTest, IdentityConclusionIsReported) {
  Concepts({"A", "B", "C", "X"});
  Et(1, 2, 3);
  Premise(1, 4, 2);
  Premise(2, 4, 2);
  Premise(3, 4, 4);  // all C are X; the rule adds all X are C

  ApplyLinkRules(engine, LinkKind::kEt);

  EXPECT_EQ(protocol.Lines(), Join({kEtHeading,
                                    {"Nach ET-Regel 1.6b", "", "Alle 'X' sind 'C'.", "weil:  Alle 'X' sind 'A'.",
                                     "und:   Alle 'X' sind 'B'.", "", "'C' und 'X' sind totalidentisch.", X(55),
                                     "weil:  Alle 'X' sind 'C'.", "und:   Alle 'C' sind 'X'.", "", "", "", ""}}));
}

// A contradiction found by the follow-up checks: "J" ends the family after the closing lines of
// the conclusion, "N" lets it go on to the next concept.
TEST_F(LinkRulesTest, AbortEndsTheFamilyAfterTheCurrentConclusion) {
  const Lines contradiction = {std::string("Die Begriffslage ist widersprüchlich !"_cp), X(38),
                               "weil:  Alle 'C' sind nicht 'X'.", "und:   Einige 'C' sind 'X'.", ""};
  const Lines first = Join({{"Nach VEL-Regel 1.4a", "", "Alle 'C' sind nicht 'X'.", "weil:  Alle 'A' sind nicht 'X'.",
                             "und:   Alle 'B' sind nicht 'X'.", ""},
                            contradiction});
  const Lines second = Conclusion("Nach VEL-Regel 1.4a", "Alle 'C' sind nicht 'Y'.", "Alle 'A' sind nicht 'Y'.",
                                  "Alle 'B' sind nicht 'Y'.");
  struct Case {
    char answer;
    Lines expected;  // with "N" the later entries find more; only the beginning is compared
  };
  const Case cases[] = {
      {'J', Join({kVelHeading, first, {"", "Abbruch der Analyse !", "", ""}})},
      {'N', Join({kVelHeading, first, {"", ""}, second})},
  };
  for (const Case& c : cases) {
    SetUp();
    answer = c.answer;
    Concepts({"A", "B", "C", "X", "Y"});
    Vel(1, 2, 3);
    Premise(1, 4, 8);
    Premise(2, 4, 8);
    Premise(3, 4, 16);  // some C are X, which the rule contradicts
    Premise(1, 5, 8);
    Premise(2, 5, 8);

    ApplyLinkRules(engine, LinkKind::kVel);

    const Lines& lines = protocol.Lines();
    const Lines written(lines.begin(), lines.begin() + static_cast<long>(std::min(lines.size(), c.expected.size())));
    EXPECT_EQ(written, c.expected) << c.answer;
    if (c.answer == 'J') {
      EXPECT_EQ(lines.size(), c.expected.size());
    }
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(engine.run.abortRequest.has_value(), c.answer == 'J');
  }
}

// However the abort came about, the family stops after the conclusion during which it was seen.
TEST_F(LinkRulesTest, AbortRequestStopsAfterTheFirstConclusion) {
  Concepts({"A", "B", "C", "X", "Y"});
  Vel(1, 2, 3);
  Premise(1, 4, 8);
  Premise(2, 4, 8);
  Premise(1, 5, 8);
  Premise(2, 5, 8);
  engine.run.abortRequest = ded::ContradictorySituation;

  ApplyLinkRules(engine, LinkKind::kVel);

  EXPECT_EQ(protocol.Lines(), Join({kVelHeading, Conclusion("Nach VEL-Regel 1.4a", "Alle 'C' sind nicht 'X'.",
                                                            "Alle 'A' sind nicht 'X'.", "Alle 'B' sind nicht 'X'.")}));
  EXPECT_EQ(engine.M(3, 5), 0);
}

}  // namespace
