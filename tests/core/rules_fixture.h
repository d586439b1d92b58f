// In-process runs of the VEL, ET, Peirce and individual rules: a fresh program state with named
// concepts, links and individuals, recorded screen and protocol, and a fixed answer to every
// warning question.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"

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
    ded::program = ded::ProgramState{};
    ded::InitialiseCore();
    ded::program.screen = &screen;
    ded::program.protocol = &protocol;
    ded::program.askChoice = [this](std::string_view letters) {
      EXPECT_EQ(letters, "JN");
      ++questions;
      return answer;
    };
  }
  void TearDown() override {
    ded::program.screen = nullptr;
    ded::program.protocol = nullptr;
    ded::program.askChoice = nullptr;
  }

  void Concepts(const std::vector<std::string>& names) {
    ded::program.conceptCount = static_cast<int>(names.size());
    for (size_t c = 0; c < names.size(); ++c) ded::program.conceptName[c + 1] = names[c];
  }
  /// A premise, merged as the premise input merges it.
  void Premise(int s, int p, ded::RelationCode code) { ded::AddRelation(s, p, code); }

  /// c = a ODER b, with the two relations its input states (all a are c, all b are c).
  void Vel(int a, int b, int c, bool withPremises = true) {
    ded::program.velDeclared = true;
    ded::program.velLink[static_cast<size_t>(++ded::program.velLinkCount)] = {{a, b, c}};
    if (withPremises) {
      Premise(a, c, ded::kAllSAreP);
      Premise(b, c, ded::kAllSAreP);
    }
  }
  /// c = a UND b, with the two relations its input states (all c are a, all c are b).
  void Et(int a, int b, int c, bool withPremises = true) {
    ded::program.etDeclared = true;
    ded::program.etLink[static_cast<size_t>(++ded::program.etLinkCount)] = {{a, b, c}};
    if (withPremises) {
      Premise(a, c, ded::kAllPAreS);
      Premise(b, c, ded::kAllPAreS);
    }
  }
  /// A declared individual, with the "Einige c sind c" that its declaration concludes.
  void Individual(int c) {
    ded::program.individualsDeclared = true;
    ded::program.individual[static_cast<size_t>(++ded::program.individualCount)] = c;
    Premise(c, c, ded::kSomeSAreP);
  }

  ded::RecordingOutput screen;
  ded::RecordingOutput protocol;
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
