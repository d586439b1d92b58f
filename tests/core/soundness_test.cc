// Every relation the rules derive must hold in every model of the premises.
#include <gtest/gtest.h>

#include "deduktion/core/passes.h"
#include "deduktion/core/relation.h"
#include "tests/core/core_session.h"
#include "tests/core/semantics.h"

namespace {

using core_testing::CoreSession;
using semantics::Task;
using semantics::TaskGenerator;
using semantics::Theory;

/// Runs the task; the first derived bit that some model refutes, as a message ("" when sound).
std::string FirstUnsoundBit(const Task& task, int fullProtocol) {
  std::vector<std::string> names;
  for (int c = 1; c <= task.n; ++c) names.push_back(std::string(1, static_cast<char>('A' + c - 1)));
  CoreSession session(names, std::string(4, 'N'));
  for (const auto& p : task.premises) session.Premise(p.s, p.p, p.code);
  session.engine.run.fullProtocol = fullProtocol;
  ded::RunPasses(session.engine);

  const Theory theory(task);
  if (!theory.HasModel()) return {};
  for (int s = 1; s <= task.n; ++s) {
    for (int p = 1; p <= task.n; ++p) {
      const ded::RelationCode cell = session.engine.M(s, p);
      if (session.engine.M(p, s) != ded::Converse(cell)) return "converse broken at " + std::to_string(s) + "," + std::to_string(p);
      for (int bit = 1; bit <= 128; bit <<= 1) {
        if ((cell & bit) == 0 || theory.Entails(s, p, static_cast<ded::RelationCode>(bit))) continue;
        return task.Describe() + ": bit " + std::to_string(bit) + " of session.engine.M(" + std::to_string(s) + "," +
               std::to_string(p) + ") does not follow\n" + session.protocol.Text();
      }
    }
  }
  return {};
}

TEST(Soundness, EveryDerivedBitHoldsInEveryModel) {
  TaskGenerator generator(20240611);
  int withModel = 0;
  const int kTasks = 20000;
  for (int t = 0; t < kTasks; ++t) {
    const Task task = generator.Next();
    if (Theory(task).HasModel()) ++withModel;
    for (int fullProtocol : {1, 0}) {
      const std::string failure = FirstUnsoundBit(task, fullProtocol);
      ASSERT_EQ(failure, "") << "FullProtocol " << fullProtocol;
    }
  }
  // Guards against a generator that makes nearly every task contradictory.
  EXPECT_GT(withModel, kTasks / 4);
}

// The checker itself, on relations whose truth is plain.
Task Premises(int n, std::vector<semantics::Premise> premises) {
  Task task;
  task.n = n;
  task.premises = std::move(premises);
  return task;
}

TEST(Soundness, CheckerKnowsPlainEntailments) {
  Theory chain(Premises(3, {{1, 2, 4}, {2, 3, 4}}));  // A ⊆ B ⊆ C
  ASSERT_TRUE(chain.HasModel());
  EXPECT_TRUE(chain.Entails(1, 3, 4));
  EXPECT_TRUE(chain.Entails(3, 1, 2));
  EXPECT_FALSE(chain.Entails(1, 3, 16));  // A may be empty
  EXPECT_FALSE(chain.Entails(3, 1, 4));
  EXPECT_TRUE(chain.Entails(1, 1, 2));
  EXPECT_TRUE(chain.Entails(1, 1, 4));
  EXPECT_FALSE(chain.Entails(1, 1, 16));

  EXPECT_FALSE(Theory(Premises(2, {{1, 2, 8}, {1, 2, 16}})).HasModel());
  EXPECT_TRUE(Theory(Premises(1, {{1, 1, 1}})).Entails(1, 1, 1));  // A = U
  EXPECT_FALSE(Theory(Premises(1, {{1, 1, 1}})).Entails(1, 1, 16));  // U may be empty

  Task individual = Premises(2, {{1, 2, 16}});  // Sokrates is some B
  EXPECT_FALSE(Theory(individual).Entails(1, 2, 4));
  individual.individuals = {1};
  EXPECT_TRUE(Theory(individual).Entails(1, 2, 4));
  EXPECT_TRUE(Theory(individual).Entails(1, 1, 16));

  Task vel = Premises(3, {});
  vel.vel = {{1, 2, 3}};
  EXPECT_TRUE(Theory(vel).Entails(1, 3, 4));
  EXPECT_FALSE(Theory(vel).Entails(3, 1, 4));
  Task et = Premises(3, {});
  et.et = {{1, 2, 3}};
  EXPECT_TRUE(Theory(et).Entails(3, 1, 4));
  EXPECT_FALSE(Theory(et).Entails(1, 3, 4));
}

}  // namespace
