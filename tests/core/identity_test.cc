// Total identity and the hand-over of individual status.
#include <gtest/gtest.h>

#include "deduktion/core/identity.h"
#include "tests/core/core_session.h"

namespace {

using core_testing::CoreSession;
using core_testing::X;
using Lines = std::vector<std::string>;

TEST(TotalIdentity, IndividualStatusPassesToTheIdenticalConcept) {
  // Concepts are numbered from 1 in list order, so 'Kreis' is 2 and 'Figur' is 7; the others only
  // fill the places between.
  CoreSession s({"1", "Kreis", "3", "4", "5", "6", "Figur"});
  s.task.AddIndividual(2);
  // Code 6 is 4 | 2: bit 4 says all of concept 2 are 7, bit 2 says all of 7 are 2. Identity needs
  // both.
  s.Premise(2, 7, 6);
  ded::CheckTotalIdentity(s.engine, 2, 7);
  EXPECT_EQ(s.protocol.Lines(), (Lines{"'Kreis' und 'Figur' sind totalidentisch.", X(55),
                                       "weil:  Alle 'Figur' sind 'Kreis'.", "und:   Alle 'Kreis' sind 'Figur'.", "",
                                       "'Figur' ist ein Individuum.", X(42),
                                       "weil:  'Kreis' und 'Figur' sind totalidentisch.", "", ""}));
  // The wording matches the protocol; only the underlines differ in width, 60 and 36 here against
  // 55 and 42 there.
  EXPECT_EQ(s.screen.Lines(), (Lines{"'Kreis' und 'Figur' sind totalidentisch.", X(60),
                                     "weil:  Alle 'Figur' sind 'Kreis'.", "und:   Alle 'Kreis' sind 'Figur'.", "",
                                     "'Figur' ist ein Individuum.", X(36),
                                     "weil:  'Kreis' und 'Figur' sind totalidentisch.", "", ""}));
  ASSERT_EQ(s.engine.IndividualCount(), 2);
  EXPECT_EQ(s.engine.IndividualList()[1], 7);

  // The second call reports the identity again, but both are individuals by now.
  s.protocol.Clear();
  ded::CheckTotalIdentity(s.engine, 2, 7);
  // Four lines of text and two blank ones: the identity report without the individual's section.
  EXPECT_EQ(s.protocol.Lines().size(), 6u);
  EXPECT_EQ(s.engine.IndividualCount(), 2);
}

TEST(TotalIdentity, OneSubordinationAloneWritesNothing) {
  // 251 is 255 - 4, so every bit is set except the one for "all 'A' are 'B'"; bit 2 alone must not
  // pass for identity.
  for (ded::RelationCode code : {2, 4, 0, 251}) {
    CoreSession s({"A", "B"});
    s.Premise(1, 2, code);
    ded::CheckTotalIdentity(s.engine, 1, 2);
    EXPECT_TRUE(s.protocol.Lines().empty()) << int(code);
    EXPECT_TRUE(s.screen.Lines().empty()) << int(code);
  }
}

TEST(TotalIdentity, NoHandOverBetweenTwoIndividualsOrTwoOthers) {
  // Status passes on only when exactly one of the two has it, so neither and both are the cases
  // without a hand-over.
  for (int individuals : {0, 2}) {
    CoreSession s({"A", "B"});
    for (int e = 1; e <= individuals; ++e) s.task.AddIndividual(e);
    s.Premise(1, 2, 6);
    ded::CheckTotalIdentity(s.engine, 1, 2);
    EXPECT_EQ(s.protocol.Lines(), (Lines{"'A' und 'B' sind totalidentisch.", X(55), "weil:  Alle 'B' sind 'A'.",
                                         "und:   Alle 'A' sind 'B'.", "", ""}));
    EXPECT_EQ(s.engine.IndividualCount(), individuals);
  }
}

TEST(TotalIdentity, FullIndividualListStillReportsButAddsNothing) {
  CoreSession s({"A", "B"});
  s.task.AddIndividual(2);
  // The repeated entry is kept and counted, which fills the list for two concepts while 'A' is
  // still no individual.
  s.task.AddIndividual(2);  // count N already
  s.Premise(1, 2, 6);
  ded::CheckTotalIdentity(s.engine, 1, 2);
  // Index 5 follows the four identity lines and a blank one. The status goes from the second
  // concept to the first here.
  EXPECT_EQ(s.protocol.Lines().at(5), "'A' ist ein Individuum.");
  EXPECT_EQ(s.engine.IndividualCount(), 2);
  EXPECT_EQ(s.engine.IndividualList()[1], 2);
}

// A derived individual keeps its place among the declared ones: the individual rules work
// through the list in this order, and their protocol with it.
TEST(TotalIdentity, DerivedIndividualsStandBetweenTheDeclarationsAroundThem) {
  CoreSession s({"A", "B", "C", "D"});
  s.task.AddIndividual(1);
  s.Premise(1, 2, 6);
  ded::CheckTotalIdentity(s.engine, 1, 2);
  // Declared only after the check, so that the derived 2 already has its place when 4 arrives.
  s.task.AddIndividual(4);
  EXPECT_EQ(s.engine.IndividualList(), (std::vector<int>{1, 2, 4}));
  EXPECT_TRUE(s.engine.IsIndividual(2));
  EXPECT_FALSE(s.engine.IsIndividual(3));
  // The derivation stays in the engine; the task keeps declarations only, which is why Initialise
  // drops 2 but not 4.
  EXPECT_EQ(s.task.Individuals(), (std::vector<int>{1, 4}));
  s.engine.Initialise();
  EXPECT_EQ(s.engine.IndividualList(), (std::vector<int>{1, 4}));
}

}  // namespace
