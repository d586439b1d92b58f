// Total identity and the hand-over of individual status.
#include <gtest/gtest.h>

#include "deduktion/core/identity.h"
#include "tests/core/core_session.h"

namespace {

using core_testing::CoreSession;
using core_testing::X;
using Lines = std::vector<std::string>;

TEST(TotalIdentity, IndividualStatusPassesToTheIdenticalConcept) {
  CoreSession s({"1", "Kreis", "3", "4", "5", "6", "Figur"});
  s.engine.individual[1] = 2;
  s.engine.individualCount = 1;
  s.Premise(2, 7, 6);
  ded::CheckTotalIdentity(s.engine, 2, 7);
  EXPECT_EQ(s.protocol.Lines(), (Lines{"'Kreis' und 'Figur' sind totalidentisch.", X(55),
                                       "weil:  Alle 'Figur' sind 'Kreis'.", "und:   Alle 'Kreis' sind 'Figur'.", "",
                                       "'Figur' ist ein Individuum.", X(42),
                                       "weil:  'Kreis' und 'Figur' sind totalidentisch.", "", ""}));
  EXPECT_EQ(s.screen.Lines(), (Lines{"'Kreis' und 'Figur' sind totalidentisch.", X(60),
                                     "weil:  Alle 'Figur' sind 'Kreis'.", "und:   Alle 'Kreis' sind 'Figur'.", "",
                                     "'Figur' ist ein Individuum.", X(36),
                                     "weil:  'Kreis' und 'Figur' sind totalidentisch.", "", ""}));
  ASSERT_EQ(s.engine.individualCount, 2);
  EXPECT_EQ(s.engine.individual[2], 7);

  // The second call reports the identity again, but both are individuals by now.
  s.protocol.Clear();
  ded::CheckTotalIdentity(s.engine, 2, 7);
  EXPECT_EQ(s.protocol.Lines().size(), 6u);
  EXPECT_EQ(s.engine.individualCount, 2);
}

TEST(TotalIdentity, OneSubordinationAloneWritesNothing) {
  for (ded::RelationCode code : {2, 4, 0, 251}) {
    CoreSession s({"A", "B"});
    s.Premise(1, 2, code);
    ded::CheckTotalIdentity(s.engine, 1, 2);
    EXPECT_TRUE(s.protocol.Lines().empty()) << int(code);
    EXPECT_TRUE(s.screen.Lines().empty()) << int(code);
  }
}

TEST(TotalIdentity, NoHandOverBetweenTwoIndividualsOrTwoOthers) {
  for (int individuals : {0, 2}) {
    CoreSession s({"A", "B"});
    for (int e = 1; e <= individuals; ++e) s.engine.individual[static_cast<size_t>(e)] = e;
    s.engine.individualCount = individuals;
    s.Premise(1, 2, 6);
    ded::CheckTotalIdentity(s.engine, 1, 2);
    EXPECT_EQ(s.protocol.Lines(), (Lines{"'A' und 'B' sind totalidentisch.", X(55), "weil:  Alle 'B' sind 'A'.",
                                         "und:   Alle 'A' sind 'B'.", "", ""}));
    EXPECT_EQ(s.engine.individualCount, individuals);
  }
}

TEST(TotalIdentity, FullIndividualListStillReportsButAddsNothing) {
  CoreSession s({"A", "B"});
  s.engine.individual[1] = 2;
  s.engine.individual[2] = 2;  // count N already
  s.engine.individualCount = 2;
  s.Premise(1, 2, 6);
  ded::CheckTotalIdentity(s.engine, 1, 2);
  EXPECT_EQ(s.protocol.Lines().at(5), "'A' ist ein Individuum.");
  EXPECT_EQ(s.engine.individualCount, 2);
  EXPECT_EQ(s.engine.individual[2], 2);
}

}  // namespace
