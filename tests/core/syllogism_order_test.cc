// The syllogism sweep jumps over triples and bit pairs that cannot conclude anything; it must still
// draw, number and report its conclusions in the order of the plain visit of every triple and
// every pair of bit indices, since the follow-up checks of one conclusion change what the next
// one sees.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>

#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"
#include "deduktion/core/syllogism.h"
#include "tests/core/core_session.h"

namespace {

using core_testing::CoreSession;

void PlainReport(ded::Engine& e, int i, int j, int k, int a, int b, const ded::SyllogismEntry& rule) {
  const std::string line =
      "Syllogismus Nr." + ded::NumberItem(e.run.syllogismNumber) + "nach Regel " + std::string(rule.name);
  e.Screen().Line(line);
  e.Screen().EmptyLine();
  e.Protocol().Line(line);
  e.Protocol().EmptyLine();
  ded::TranslateCell(e, j, k, rule.result);
  e.Protocol().Write("weil:  ");
  e.Screen().Write("weil:  ");
  ded::TranslateCell(e, i, j, ded::BitValue(a));
  e.Protocol().Write("und:   ");
  e.Screen().Write("und:   ");
  ded::TranslateCell(e, i, k, ded::BitValue(b));
  e.Screen().EmptyLine();
  e.Protocol().EmptyLine();
}

// The sweep as the rule reads, without any jumps.
void PlainSweep(ded::Engine& e) {
  const int n = e.ConceptCount();
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        for (int a = 0; a < 8; ++a) {
          for (int b = 0; b < 8; ++b) {
            if (!ded::HasBits(e.M(i, j), ded::BitValue(a)) || !ded::HasBits(e.M(i, k), ded::BitValue(b))) continue;
            const ded::SyllogismEntry& rule = ded::Syllogism(a, b);
            if (rule.result == 0 || ded::HasBits(e.M(j, k), rule.result)) continue;
            e.AddRelation(j, k, rule.result);
            ++e.run.syllogismNumber;
            ++e.run.passChanges;
            PlainReport(e, i, j, k, a, b, rule);
            if (rule.result == 2 || rule.result == 4) ded::CheckTotalIdentity(e, j, k);
            ded::CheckConsequences(e, j, k);
            if (rule.result > 8) ded::ApplyRule03or32(e, j, k);
            e.Screen().EmptyLine();
            e.Protocol().EmptyLine();
            e.Screen().EmptyLine();
            e.Protocol().EmptyLine();
            if (e.run.abortRequest.has_value()) return;
          }
        }
      }
    }
  }
}

struct Outcome {
  std::vector<std::string> screen, protocol;
  std::string matrix;
  int syllogismNumber = 0, passChanges = 0;
  std::optional<ded::WarningKind> abortRequest;
};

// A random task of up to seven concepts; some premises hold one bit, some any code, so that
// empty and contradictory concepts, bulk steps and aborts all occur among the seeds.
Outcome RunTask(unsigned seed, void (*sweep)(ded::Engine&)) {
  std::mt19937 random(seed);
  const int n = 2 + static_cast<int>(random() % 6);
  std::vector<std::string> names;
  for (int c = 0; c < n; ++c) names.push_back(std::string(1, static_cast<char>('A' + c)));
  std::string answers;
  for (int q = 0; q < 8; ++q) answers += random() % 5 == 0 ? 'J' : 'N';
  CoreSession s(names, answers);
  s.engine.run.fullProtocol = random() % 2 != 0;
  const int premises = static_cast<int>(random() % 10);
  for (int q = 0; q < premises; ++q) {
    const int subject = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
    const int predicate = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
    const auto code = static_cast<ded::RelationCode>(random() % 2 ? 1u << (random() % 8) : random() % 256);
    s.Premise(subject, predicate, code);
  }
  for (int pass = 0; pass < 3 && !s.engine.run.abortRequest; ++pass) sweep(s.engine);

  Outcome outcome{s.screen.Lines(), s.protocol.Lines(), {}, s.engine.run.syllogismNumber, s.engine.run.passChanges,
                  s.engine.run.abortRequest};
  for (int row = 1; row <= n; ++row) {
    for (int column = 1; column <= n; ++column) outcome.matrix += std::to_string(s.engine.M(row, column)) + ' ';
  }
  return outcome;
}

TEST(SyllogismSweep, DrawsItsConclusionsInThePlainVisitOrder) {
  for (unsigned seed = 1; seed <= 400; ++seed) {
    const Outcome sweep = RunTask(seed, ded::SyllogismSweep);
    const Outcome plain = RunTask(seed, PlainSweep);
    ASSERT_EQ(sweep.protocol, plain.protocol) << "seed " << seed;
    ASSERT_EQ(sweep.screen, plain.screen) << "seed " << seed;
    ASSERT_EQ(sweep.matrix, plain.matrix) << "seed " << seed;
    ASSERT_EQ(sweep.syllogismNumber, plain.syllogismNumber) << "seed " << seed;
    ASSERT_EQ(sweep.passChanges, plain.passChanges) << "seed " << seed;
    ASSERT_EQ(sweep.abortRequest, plain.abortRequest) << "seed " << seed;
  }
}

}  // namespace
