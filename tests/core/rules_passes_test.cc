// Which rule families a pass applies: each only when its kind of concept was declared, in a fixed
// order, with its heading in every pass.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deduktion/core/passes.h"
#include "tests/core/rules_fixture.h"

namespace {

using rules_testing::Lines;

const std::vector<std::string> kHeadingsInOrder = {
    "ANWENDUNG DER SYLLOGISMENREGELN:", "ANWENDUNG DER VEL-REGELN:",      "ANWENDUNG DER ET-REGELN:",
    "ANWENDUNG DER PEIRCE-REGELN:",     "ANWENDUNG DER INDIVIDUENREGELN:",
};

class RulesInPassesTest : public rules_testing::RulesTest {};

// Each protocol line that is a heading, or a pass end, in order of appearance.
Lines Headings(const Lines& protocol) {
  Lines found;
  for (const std::string& line : protocol) {
    if (line.rfind("ANWENDUNG DER ", 0) == 0 || line.rfind("**** DURCHLAUF", 0) == 0) found.push_back(line);
  }
  return found;
}

TEST_F(RulesInPassesTest, DeclaredFamiliesWriteTheirHeadingsInEveryPass) {
  struct Case {
    bool vel, et, individuals;
  };
  const Case cases[] = {
      {false, false, false}, {true, false, false}, {false, true, false},
      {true, true, false},   {false, false, true}, {true, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    // One syllogism in the first pass, none in the second; no link or individual is entered.
    Concepts({"A", "B", "C"});
    Premise(1, 2, 4);
    Premise(1, 3, 1);
    if (c.vel) task.DeclareVel();
    if (c.et) task.DeclareEt();
    if (c.individuals) task.DeclareIndividuals();

    ded::RunPasses(engine);

    Lines pass = {kHeadingsInOrder[0]};
    if (c.vel) pass.push_back(kHeadingsInOrder[1]);
    if (c.et) pass.push_back(kHeadingsInOrder[2]);
    if (c.vel && c.et) pass.push_back(kHeadingsInOrder[3]);
    if (c.individuals) pass.push_back(kHeadingsInOrder[4]);
    Lines expected = pass;
    expected.push_back("**** DURCHLAUF 1 BEENDET ****");
    expected.insert(expected.end(), pass.begin(), pass.end());
    expected.push_back("**** DURCHLAUF 2 BEENDET ****");
    EXPECT_EQ(Headings(protocol.Lines()), expected) << c.vel << c.et << c.individuals;
    EXPECT_EQ(Headings(screen.Lines()), expected) << c.vel << c.et << c.individuals;
  }
}

}  // namespace
