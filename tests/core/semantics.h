// The set semantics of the relation code for the property tests of the rules: the tests' one Venn
// checker (tests/support/venn.h) and random tasks of premises.
#pragma once

#include <random>

#include "deduktion/core/relation.h"
#include "tests/support/venn.h"

namespace semantics {

using venn::Link;
using venn::Premise;
using venn::Task;
using venn::Theory;

constexpr int kMaxModelConcepts = 6;

/// Random small tasks of premises; most codes have one or two bits, so that many tasks have models.
class TaskGenerator {
 public:
  explicit TaskGenerator(unsigned seed) : random_(seed) {}

  Task Next(int maxConcepts = kMaxModelConcepts, int maxPremises = 6) {
    Task task;
    task.n = Pick(1, maxConcepts);
    const int count = Pick(1, maxPremises);
    for (int i = 0; i < count; ++i) task.premises.push_back({Concept(task.n), Concept(task.n), Code()});
    return task;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  int Concept(int n) { return Pick(1, n); }
  ded::RelationCode Code() {
    const int roll = Pick(1, 10);
    const int bits = roll <= 6 ? 1 : roll <= 9 ? 2 : 3;
    int code = 0;
    for (int i = 0; i < bits; ++i) code |= 1 << Pick(0, 7);
    return static_cast<ded::RelationCode>(code);
  }

 private:
  std::mt19937 random_;
};

}  // namespace semantics
