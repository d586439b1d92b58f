// The one-element probe of the search for fewer elements, against every element tried by brute
// force.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "modell/fewest.h"
#include "modell/sat.h"
#include "modell/task.h"

namespace {

using modell::ConceptSet;
using modell::Statement;

// Six concepts: 3 = 1 ∪ 2 and 6 = 4 ∩ 5, all 1 are 4, no 2 is 5, everything is 3 or 6.
modell::Task Universal() {
  modell::Task task;
  task.AddConcepts(6);
  for (int c = 1; c <= 6; ++c) task.NameConcept(c, std::string(1, static_cast<char>('A' + c - 1)));
  task.AddVelLink(ded::ConceptLink{{1, 2, 3}});
  task.AddEtLink(ded::ConceptLink{{4, 5, 6}});
  task.AddPremise(1, 4, 4);
  task.AddPremise(2, 5, 8);
  task.AddPremise(3, 6, 1);
  return task;
}

// Each pair of regions asked in both orders, the second time from what the probe keeps: it says
// whether some element keeps the universal bits and the links and lies in both. A particular bit
// and an individual ask nothing of one element, so the task with them gives the same answers.
TEST(ElementProbe, AnswersWhetherOneElementCanLieInTwoRegions) {
  const modell::Task universal = Universal();
  modell::Task task = universal;
  task.AddPremise(2, 4, 16);
  task.AddIndividual(5);
  std::vector<Statement> regions;
  for (int s = 1; s <= 6; ++s) {
    for (int p = s; p <= 6; ++p) {
      for (std::uint8_t bit : {16, 32, 64, 128}) regions.push_back({s, p, bit});
    }
  }
  const auto share = [&](const Statement& a, const Statement& b) {
    for (ConceptSet e = 0; e < 64; ++e) {
      const modell::Model one{{e}};
      if (modell::IsModelOf(universal, one) && modell::Holds(one, a) && modell::Holds(one, b)) return true;
    }
    return false;
  };
  auto solver = modell::sat::NewSolver();
  modell::ElementProbe probe(task, *solver);
  int apart = 0;
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < regions.size(); ++i) {
      for (size_t j = 0; j < regions.size(); ++j) {
        const Statement& a = regions[round == 0 ? i : j];
        const Statement& b = regions[round == 0 ? j : i];
        const bool expected = share(a, b);
        apart += !expected;
        ASSERT_EQ(probe.CanShare(a, b), std::optional<bool>(expected))
            << a.s << "," << a.p << "," << int(a.bit) << " / " << b.s << "," << b.p << "," << int(b.bit);
      }
    }
  }
  EXPECT_GT(apart, 0);
}

}  // namespace
