// The Peirce rules for a VEL and an ET concept built on a common component.
#include "deduktion/core/peirce.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/cp437_literal.h"
#include "tests/core/rules_fixture.h"

namespace {

using namespace platform::literals;
using ded::ApplyPeirceRules;
using rules_testing::Heading;
using rules_testing::Join;
using rules_testing::Lines;
using rules_testing::X;

const Lines kPeirceHeading = Heading("ANWENDUNG DER PEIRCE-REGELN:");

Lines Conclusion(const std::string& rule, const std::string& conclusion, const std::string& first,
                 const std::string& second) {
  return {"Nach Regel " + rule, "", conclusion, "weil:  " + first, "und:   " + second, "", "", ""};
}

class PeirceTest : public rules_testing::RulesTest {
 protected:
  // V = Z VEL B and E = Z ET D.
  enum : int { Z = 1, B, V, D, E };
  void SharedComponent() {
    Concepts({"Z", "B", "V", "D", "E"});
    Vel(Z, B, V);
    Et(Z, D, E);
  }
};

TEST_F(PeirceTest, EachRuleOnASharedComponent) {
  struct Case {
    const char* rule;
    std::vector<std::array<int, 3>> premises;  // subject, predicate, code
    Lines expected;
    int s, p;
    ded::RelationCode cell;
  };
  const Case cases[] = {
      {"1.8",
       {{D, V, 4}, {E, B, 4}},
       Conclusion("1.8", "Alle 'D' sind 'B'.", "Alle 'D' sind 'V'.", "Alle 'E' sind 'B'."), D, B, 4},
      // The concept that receives the particular relation is known to be inhabited, so that rule
      // "0.3 oder 3.2" has nothing to add.
      {"2.8a",
       {{D, V, 4}, {D, B, 32}, {E, E, 16}},
       Conclusion("2.8a", "Einige 'E' sind nicht 'B'.", "Alle 'D' sind 'V'.", "Einige 'D' sind nicht 'B'."), E, B,
       32},
      {"2.8b",
       {{E, B, 4}, {D, B, 32}, {D, D, 16}},
       Conclusion("2.8b", "Einige 'D' sind nicht 'V'.", "Alle 'E' sind 'B'.", "Einige 'D' sind nicht 'B'."), D, V,
       32},
  };
  for (const Case& c : cases) {
    SetUp();
    SharedComponent();
    for (const auto& [s, p, code] : c.premises) Premise(s, p, static_cast<ded::RelationCode>(code));
    const ded::RelationCode before = engine.M(c.s, c.p);

    ApplyPeirceRules(engine);

    const Lines expected = Join({kPeirceHeading, c.expected});
    EXPECT_EQ(protocol.Lines(), expected) << c.rule;
    EXPECT_EQ(screen.Lines(), expected) << c.rule;
    EXPECT_EQ(engine.M(c.s, c.p), before | c.cell) << c.rule;
    EXPECT_EQ(engine.run.passChanges, 1) << c.rule;
  }
}

TEST_F(PeirceTest, EveryPositionOfTheSharedComponentIsFound) {
  // The same task with the components of each link typed in either order.
  for (int order = 0; order < 4; ++order) {
    SetUp();
    Concepts({"Z", "B", "V", "D", "E"});
    if (order & 1) Vel(B, Z, V); else Vel(Z, B, V);
    if (order & 2) Et(D, Z, E); else Et(Z, D, E);
    Premise(D, V, 4);
    Premise(E, B, 4);

    ApplyPeirceRules(engine);

    EXPECT_EQ(protocol.Lines(), Join({kPeirceHeading, Conclusion("1.8", "Alle 'D' sind 'B'.", "Alle 'D' sind 'V'.",
                                                                 "Alle 'E' sind 'B'.")}))
        << order;
  }
}

TEST_F(PeirceTest, LinksWithoutCommonComponentWriteTheHeadingOnly) {
  Concepts({"Z", "B", "V", "D", "E", "F"});
  Vel(Z, B, V);
  Et(D, 6, E);
  Premise(D, V, 4);
  Premise(E, B, 4);
  ApplyPeirceRules(engine);
  EXPECT_EQ(protocol.Lines(), kPeirceHeading);
  EXPECT_EQ(screen.Lines(), kPeirceHeading);
  EXPECT_EQ(engine.run.passChanges, 0);
}

// Z VEL B and Z ET B: each component is the shared one in turn, Z first. With both shared, only
// a particular relation of a component to itself lets a rule fire; the task need not be
// consistent for that.
TEST_F(PeirceTest, LinksOverTheSameComponentsApplyTheRulesTwice) {
  enum : int { kZ = 1, kB, kV, kE };
  Concepts({"Z", "B", "V", "E"});
  Vel(kZ, kB, kV);
  Et(kZ, kB, kE, /*withPremises=*/false);
  Premise(kB, kB, 32);
  Premise(kZ, kZ, 32);
  Premise(kE, kE, 16);

  ApplyPeirceRules(engine);

  EXPECT_EQ(protocol.Lines(),
            Join({kPeirceHeading,
                  Conclusion("2.8a", "Einige 'E' sind nicht 'B'.", "Alle 'B' sind 'V'.", "Einige 'B' sind nicht 'B'."),
                  Conclusion("2.8a", "Einige 'E' sind nicht 'Z'.", "Alle 'Z' sind 'V'.",
                             "Einige 'Z' sind nicht 'Z'.")}));
  EXPECT_EQ(engine.run.passChanges, 2);
}

TEST_F(PeirceTest, ParticularConclusionIsFollowedByRule03or32) {
  SharedComponent();
  Premise(D, V, 4);
  Premise(D, B, 32);

  ApplyPeirceRules(engine);

  EXPECT_EQ(protocol.Lines(),
            Join({kPeirceHeading,
                  {"Nach Regel 2.8a", "", "Einige 'E' sind nicht 'B'.", "weil:  Alle 'D' sind 'V'.",
                   "und:   Einige 'D' sind nicht 'B'.", "", "Nach Regel 0.3 oder 3.2", "", "Einige 'E' sind 'E'.",
                   "weil:  Einige 'E' sind nicht 'B'.", "", "", "", "", ""}}));
  EXPECT_EQ(engine.M(E, E), 6 | 16);
}

// Rule 1.8 against a premise that some D are not B: the contradiction is found by the follow-up
// check, and "J" ends the family before rules 2.8a and 2.8b are tried.
TEST_F(PeirceTest, AbortEndsTheFamilyAfterTheCurrentConclusion) {
  SharedComponent();
  Premise(D, V, 4);
  Premise(E, B, 4);
  Premise(D, B, 32);
  answer = 'J';

  ApplyPeirceRules(engine);

  EXPECT_EQ(protocol.Lines(),
            Join({kPeirceHeading,
                  {"Nach Regel 1.8", "", "Alle 'D' sind 'B'.", "weil:  Alle 'D' sind 'V'.", "und:   Alle 'E' sind 'B'.",
                   "", std::string("Die Begriffslage ist widersprüchlich !"_cp), X(38), "weil:  Alle 'D' sind 'B'.",
                   "und:   Einige 'D' sind nicht 'B'.", "", "", "Abbruch der Analyse !", "", ""}}));
  EXPECT_EQ(questions, 1);
  EXPECT_FALSE(ded::HasBits(engine.M(E, B), 32));
}

TEST_F(PeirceTest, AbortRequestStopsAfterTheFirstConclusion) {
  enum : int { kZ = 1, kB, kV, kE };
  Concepts({"Z", "B", "V", "E"});
  Vel(kZ, kB, kV);
  Et(kZ, kB, kE, /*withPremises=*/false);
  Premise(kB, kB, 32);
  Premise(kZ, kZ, 32);
  Premise(kE, kE, 16);
  engine.run.abortRequest = ded::ContradictoryConcept;

  ApplyPeirceRules(engine);

  EXPECT_EQ(protocol.Lines(),
            Join({kPeirceHeading, Conclusion("2.8a", "Einige 'E' sind nicht 'B'.", "Alle 'B' sind 'V'.",
                                             "Einige 'B' sind nicht 'B'.")}));
}

}  // namespace
