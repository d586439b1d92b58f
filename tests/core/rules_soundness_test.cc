// Soundness with every kind of concept: random tasks with VEL links (C = A ∪ B), ET links
// (C = A ∩ B) and individuals (exactly one element). Every bit the passes derive must hold in
// every model of the task, unless it has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deduktion/core/passes.h"
#include "deduktion/core/relation.h"
#include "tests/core/core_session.h"
#include "tests/core/semantics.h"

namespace {

using core_testing::CoreSession;
using semantics::Link;
using semantics::Task;
using semantics::TaskGenerator;
using semantics::Theory;

Task RandomTask(TaskGenerator& generator) {
  Task task = generator.Next(semantics::kMaxModelConcepts, 4);
  task.n = std::max(task.n, 3);
  auto randomLink = [&] { return Link{generator.Concept(task.n), generator.Concept(task.n), generator.Concept(task.n)}; };
  for (int i = generator.Pick(0, 2); i > 0; --i) task.vel.push_back(randomLink());
  for (int i = generator.Pick(0, 2); i > 0; --i) task.et.push_back(randomLink());
  for (int i = generator.Pick(0, 2); i > 0; --i) task.individuals.push_back(generator.Concept(task.n));
  for (auto& premise : task.premises) {  // the premises were drawn for the first n concepts only
    premise.s = std::min(premise.s, task.n);
    premise.p = std::min(premise.p, task.n);
  }
  return task;
}

/// Enters the task as the input dialogue does (links, individuals, premises) and runs the passes;
/// the first derived bit that some model refutes, as a message ("" when sound).
std::string FirstUnsoundBit(const Task& task, int fullProtocol) {
  std::vector<std::string> names;
  for (int c = 1; c <= task.n; ++c) names.push_back(std::string(1, static_cast<char>('A' + c - 1)));
  CoreSession session(names, std::string(4, 'N'));
  ded::Task& p = session.task;
  for (const Link& l : task.vel) {
    p.DeclareVel();
    p.AddVelLink({{l.a, l.b, l.c}});
    session.Premise(l.a, l.c, ded::kAllSAreP);
    session.Premise(l.b, l.c, ded::kAllSAreP);
  }
  for (const Link& l : task.et) {
    p.DeclareEt();
    p.AddEtLink({{l.a, l.b, l.c}});
    session.Premise(l.a, l.c, ded::kAllPAreS);
    session.Premise(l.b, l.c, ded::kAllPAreS);
  }
  for (int c : task.individuals) {
    p.DeclareIndividuals();
    p.AddIndividual(c);
    session.Premise(c, c, ded::kSomeSAreP);
  }
  for (const auto& premise : task.premises) session.Premise(premise.s, premise.p, premise.code);
  session.engine.run.fullProtocol = fullProtocol != 0;
  ded::RunPasses(session.engine);

  const Theory theory(task);
  if (!theory.HasModel()) return {};
  for (int s = 1; s <= task.n; ++s) {
    for (int q = 1; q <= task.n; ++q) {
      const ded::RelationCode cell = session.engine.M(s, q);
      for (int bit = 1; bit <= 128; bit <<= 1) {
        if ((cell & bit) == 0 || theory.Entails(s, q, static_cast<ded::RelationCode>(bit))) continue;
        return task.Describe() + ": bit " + std::to_string(bit) + " of session.engine.M(" + std::to_string(s) + "," +
               std::to_string(q) + ") does not follow";
      }
    }
  }
  return {};
}

TEST(RulesSoundness, EveryDerivedBitHoldsInEveryModel) {
  TaskGenerator generator(19930627);
  int withModel = 0, withLinks = 0;
  const int kTasks = 10000;
  for (int t = 0; t < kTasks; ++t) {
    const Task task = RandomTask(generator);
    const bool model = Theory(task).HasModel();
    withModel += model;
    withLinks += model && !task.vel.empty() && !task.et.empty();
    for (int fullProtocol : {1, 0}) {
      const std::string failure = FirstUnsoundBit(task, fullProtocol);
      ASSERT_EQ(failure, "") << "FullProtocol " << fullProtocol;
    }
  }
  // Guards against a generator whose tasks are nearly all contradictory.
  EXPECT_GT(withModel, kTasks / 4);
  EXPECT_GT(withLinks, kTasks / 20);
}

}  // namespace
