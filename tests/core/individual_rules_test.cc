// Rules "6.31a" and "6.32a": what holds of some of an individual holds of all of it.
#include "deduktion/core/individual_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/cp437_literal.h"
#include "tests/core/rules_fixture.h"

namespace {

using namespace platform::literals;
using ded::ApplyIndividualRules;
using rules_testing::Heading;
using rules_testing::Join;
using rules_testing::Lines;
using rules_testing::X;

const Lines kIndividualHeading = Heading("ANWENDUNG DER INDIVIDUENREGELN:");

Lines Conclusion(const std::string& rule, const std::string& conclusion, const std::string& reason,
                 const std::string& individual) {
  return {"Nach Regel " + rule, "", conclusion, "weil:  " + reason, "und:   '" + individual + "' ist ein Individuum.",
          "", "", ""};
}

class IndividualRulesTest : public rules_testing::RulesTest {};

TEST_F(IndividualRulesTest, SomeOfAnIndividualIsAllOfIt) {
  Concepts({"S", "X", "Y"});
  Individual(1);
  Premise(1, 2, 32);
  Premise(1, 3, 16);

  ApplyIndividualRules(engine);

  const Lines expected =
      Join({kIndividualHeading,
            Conclusion("6.31a", "Alle 'S' sind nicht 'X'.", "Einige 'S' sind nicht 'X'.", "S"),
            Conclusion("6.32a", "Alle 'S' sind 'Y'.", "Einige 'S' sind 'Y'.", "S")});
  EXPECT_EQ(protocol.Lines(), expected);
  EXPECT_EQ(screen.Lines(), expected);
  EXPECT_FALSE(protocol.HasOpenLine() || screen.HasOpenLine());
  EXPECT_EQ(engine.M(1, 2), 32 | 8);
  EXPECT_EQ(engine.M(2, 1), 64 | 8);
  EXPECT_EQ(engine.M(1, 3), 16 | 4);
  EXPECT_EQ(engine.M(3, 1), 16 | 2);
  EXPECT_EQ(engine.run.passChanges, 2);

  // Nothing new in the next pass, and an individual listed twice finds its bits set.
  protocol.Clear();
  task.AddIndividual(1);
  ApplyIndividualRules(engine);
  EXPECT_EQ(protocol.Lines(), kIndividualHeading);
  EXPECT_EQ(engine.run.passChanges, 2);
}

TEST_F(IndividualRulesTest, DeclaredWithoutAnyIndividualWritesTheHeadingOnly) {
  Concepts({"S"});
  task.DeclareIndividuals();
  ApplyIndividualRules(engine);
  EXPECT_EQ(protocol.Lines(), kIndividualHeading);
  EXPECT_EQ(screen.Lines(), kIndividualHeading);
}

// One element is all there is: S is the whole universe, K is empty (some S is not K, and every K
// is an S), U is the whole universe too (everything is in U or in K), so U is totally identical
// with S and becomes an individual while rule 6.31a runs; rule 6.32a then visits U in the same
// call. T, made an individual during rule 6.32a, waits for the next pass.
TEST_F(IndividualRulesTest, IndividualPassedOnDuringRule631aIsVisitedByRule632a) {
  enum : int { S = 1, K, U, T };
  Concepts({"S", "K", "U", "T"});
  Individual(S);
  Premise(S, K, 32 | 2);
  Premise(U, K, 1);
  Premise(U, S, 4);
  Premise(U, T, 16);
  engine.run.fullProtocol = false;

  ApplyIndividualRules(engine);

  const std::string contradictory = std::string("' ist widersprüchlich     d.h.: "_cp);
  const std::string empty = "' ist inhaltsleer     d.h.: ";
  const Lines expected = Join({
      kIndividualHeading,
      {"Nach Regel 6.31a", "", "Alle 'S' sind nicht 'K'.", "weil:  Einige 'S' sind nicht 'K'.",
       "und:   'S' ist ein Individuum.", ""},
      {"Nach Regel 4.1b", "", "'K" + contradictory + "Alle 'K' sind nicht 'K'.", X(75),
       "weil:  Alle 'S' sind nicht 'K'.", "und:   Alle 'K' sind 'S'.", ""},
      {"Nach Regel 4.0b folgt nun ( unprotokolliert ), dass K", "Art und Divers zu allen anderen Begriffen wird.", ""},
      {"Nach Regel 4.1a", "", "'U" + empty + "Alles an 'U' ist nicht an 'U'.", X(76),
       "weil:  Alles an 'U' ist nicht an 'K'.", "und:   Alle 'K' sind 'U'.", ""},
      {"Nach Regel 4.0a folgt nun ( unprotokolliert ), dass U",
       "Gattung und Inhaltsfremd zu allen anderen Begriffen wird.", ""},
      {"Nach Regel 4.1a", "", "'S" + empty + "Alles an 'S' ist nicht an 'S'.", X(76),
       "weil:  Alles an 'U' ist nicht an 'S'.", "und:   Alle 'U' sind 'S'.", ""},
      {"Nach Regel 4.0a folgt nun ( unprotokolliert ), dass S",
       "Gattung und Inhaltsfremd zu allen anderen Begriffen wird.", ""},
      {"'U' und 'S' sind totalidentisch.", X(55), "weil:  Alle 'S' sind 'U'.", "und:   Alle 'U' sind 'S'.", ""},
      {"'U' ist ein Individuum.", X(42), "weil:  'U' und 'S' sind totalidentisch.", "", ""},
      {"", ""},
      {"Nach Regel 6.32a", "", "Alle 'U' sind 'T'.", "weil:  Einige 'U' sind 'T'.",
       "und:   'U' ist ein Individuum.", ""},
      {"'U' und 'T' sind totalidentisch.", X(55), "weil:  Alle 'T' sind 'U'.", "und:   Alle 'U' sind 'T'.", ""},
      {"'T' ist ein Individuum.", X(42), "weil:  'U' und 'T' sind totalidentisch.", "", ""},
      {"Nach Regel 4.1a", "", "'T" + empty + "Alles an 'T' ist nicht an 'T'.", X(76),
       "weil:  Alles an 'U' ist nicht an 'T'.", "und:   Alle 'U' sind 'T'.", ""},
      {"Nach Regel 4.0a folgt nun ( unprotokolliert ), dass T",
       "Gattung und Inhaltsfremd zu allen anderen Begriffen wird.", ""},
      {"'S' und 'T' sind totalidentisch.", X(55), "weil:  Alle 'T' sind 'S'.", "und:   Alle 'S' sind 'T'.", "", ""},
      {"", ""},
  });
  EXPECT_EQ(protocol.Lines(), expected);
  ASSERT_EQ(engine.IndividualCount(), 3);
  EXPECT_EQ(engine.IndividualList()[1], U);
  EXPECT_EQ(engine.IndividualList()[2], T);
  EXPECT_EQ(questions, 2);  // contradictory concept, empty concept
  EXPECT_EQ(engine.run.passChanges, 19);
}

TEST_F(IndividualRulesTest, AbortDuringRule631aLeavesRule632aUnbegun) {
  Concepts({"S", "X", "Y"});
  Individual(1);
  Premise(1, 2, 32 | 16);  // some S are X and some are not: no individual
  Premise(1, 3, 16);
  answer = 'J';

  ApplyIndividualRules(engine);

  EXPECT_EQ(protocol.Lines(),
            Join({kIndividualHeading,
                  {"Nach Regel 6.31a", "", "Alle 'S' sind nicht 'X'.", "weil:  Einige 'S' sind nicht 'X'.",
                   "und:   'S' ist ein Individuum.", "", std::string("Die Begriffslage ist widersprüchlich !"_cp), X(38),
                   "weil:  Alle 'S' sind nicht 'X'.", "und:   Einige 'S' sind 'X'.", "", "", "Abbruch der Analyse !", "",
                   ""}}));
  EXPECT_EQ(engine.M(1, 3), 16);
}

TEST_F(IndividualRulesTest, AbortRequestStopsAfterTheFirstConclusion) {
  Concepts({"S", "X", "Y"});
  Individual(1);
  Premise(1, 2, 32);
  Premise(1, 3, 32);
  engine.run.abortRequest = ded::EmptyConcept;

  ApplyIndividualRules(engine);

  EXPECT_EQ(protocol.Lines(), Join({kIndividualHeading, Conclusion("6.31a", "Alle 'S' sind nicht 'X'.",
                                                                   "Einige 'S' sind nicht 'X'.", "S")}));
  EXPECT_EQ(engine.M(1, 3), 32);
}

}  // namespace
