// In-process runs of the VEL, ET, Peirce and individual rules: a fresh engine with named
// concepts, links and individuals, recorded screen and protocol, and a fixed answer to every
// warning question.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "deduktion/core/engine.h"
#include "deduktion/core/output.h"

namespace rules_testing {

using Lines = std::vector<std::string>;

inline std::string X(size_t n) { return std::string(n, 'X'); }

class RulesTest : public ::testing::Test {
 protected:
  // Also called again by table tests, one fresh task per case.
  void SetUp() override {
    screen.Clear();
    protocol.Clear();
    answer = 'N';
    questions = 0;
    task.Clear();
    engine = ded::Engine(task, screen, protocol, [this](std::string_view letters) {
      EXPECT_EQ(letters, "JN");
      ++questions;
      return answer;
    });
  }

  void Concepts(const std::vector<std::string>& names) {
    const int first = task.AddConcepts(static_cast<int>(names.size()));
    for (size_t c = 0; c < names.size(); ++c) task.NameConcept(first + static_cast<int>(c), names[c]);
  }
  /// A premise, merged as the premise input merges it.
  void Premise(int s, int p, ded::RelationCode code) { engine.AddRelation(s, p, code); }

  /// c = a ODER b, with the two relations its input states (all a are c, all b are c).
  void Vel(int a, int b, int c, bool withPremises = true) {
    task.DeclareVel();
    task.AddVelLink({{a, b, c}});
    if (withPremises) {
      Premise(a, c, ded::kAllSAreP);
      Premise(b, c, ded::kAllSAreP);
    }
  }
  /// c = a UND b, with the two relations its input states (all c are a, all c are b).
  void Et(int a, int b, int c, bool withPremises = true) {
    task.DeclareEt();
    task.AddEtLink({{a, b, c}});
    if (withPremises) {
      Premise(a, c, ded::kAllPAreS);
      Premise(b, c, ded::kAllPAreS);
    }
  }
  /// A declared individual, with the "Einige c sind c" that its declaration concludes.
  void Individual(int c) {
    task.DeclareIndividuals();
    task.AddIndividual(c);
    Premise(c, c, ded::kSomeSAreP);
  }

  ded::RecordingOutput screen;
  ded::RecordingOutput protocol;
  ded::Task task;
  ded::Engine engine{task, screen, protocol};
  char answer = 'N';
  int questions = 0;
};

/// Heading lines of a rule family as both outputs receive them.
inline Lines Heading(const std::string& heading) { return {heading, X(heading.size()), "", ""}; }

inline Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

}  // namespace rules_testing
