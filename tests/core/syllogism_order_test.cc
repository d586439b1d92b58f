// The syllogism sweep jumps over triples and bit pairs that cannot conclude anything; it must still
// draw, number and report its conclusions in the order of the plain visit of every triple and
// every pair of bit indices, since the follow-up checks of one conclusion change what the next
// one sees.
#include <gtest/gtest.h>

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
using ded::M;
using ded::program;
using ded::Protocol;
using ded::Screen;

void PlainReport(int i, int j, int k, int a, int b, const ded::SyllogismEntry& rule) {
  const std::string line =
      "Syllogismus Nr." + ded::NumberItem(program.syllogismNumber) + "nach Regel " + std::string(rule.name);
  Screen().Line(line);
  Screen().EmptyLine();
  Protocol().Line(line);
  Protocol().EmptyLine();
  ded::TranslateCell(j, k, rule.result);
  Protocol().Write("weil:  ");
  Screen().Write("weil:  ");
  ded::TranslateCell(i, j, ded::BitValue(a));
  Protocol().Write("und:   ");
  Screen().Write("und:   ");
  ded::TranslateCell(i, k, ded::BitValue(b));
  Screen().EmptyLine();
  Protocol().EmptyLine();
}

// The sweep as the rule reads, without any jumps.
void PlainSweep() {
  const int n = program.conceptCount;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        for (int a = 0; a < 8; ++a) {
          for (int b = 0; b < 8; ++b) {
            if (!ded::HasBits(M(i, j), ded::BitValue(a)) || !ded::HasBits(M(i, k), ded::BitValue(b))) continue;
            const ded::SyllogismEntry& rule = ded::Syllogism(a, b);
            if (rule.result == 0 || ded::HasBits(M(j, k), rule.result)) continue;
            ded::AddRelation(j, k, rule.result);
            ++program.syllogismNumber;
            ++program.passChanges;
            PlainReport(i, j, k, a, b, rule);
            if (rule.result == 2 || rule.result == 4) ded::CheckTotalIdentity(j, k);
            ded::CheckConsequences(j, k);
            if (rule.result > 8) ded::ApplyRule03or32(j, k);
            Screen().EmptyLine();
            Protocol().EmptyLine();
            Screen().EmptyLine();
            Protocol().EmptyLine();
            if (program.abortRequest != 0) return;
          }
        }
      }
    }
  }
}

struct Outcome {
  std::vector<std::string> screen, protocol;
  std::string matrix;
  int syllogismNumber = 0, passChanges = 0, abortRequest = 0;
};

// A random task of up to seven concepts; some premises hold one bit, some any code, so that
// empty and contradictory concepts, bulk steps and aborts all occur among the seeds.
Outcome RunTask(unsigned seed, void (*sweep)()) {
  std::mt19937 random(seed);
  const int n = 2 + static_cast<int>(random() % 6);
  std::vector<std::string> names;
  for (int c = 0; c < n; ++c) names.push_back(std::string(1, static_cast<char>('A' + c)));
  std::string answers;
  for (int q = 0; q < 8; ++q) answers += random() % 5 == 0 ? 'J' : 'N';
  CoreSession s(names, answers);
  program.fullProtocol = static_cast<int>(random() % 2);
  const int premises = static_cast<int>(random() % 10);
  for (int q = 0; q < premises; ++q) {
    const int subject = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
    const int predicate = 1 + static_cast<int>(random() % static_cast<unsigned>(n));
    const auto code = static_cast<ded::RelationCode>(random() % 2 ? 1u << (random() % 8) : random() % 256);
    s.Premise(subject, predicate, code);
  }
  for (int pass = 0; pass < 3 && program.abortRequest == 0; ++pass) sweep();

  Outcome outcome{s.screen.Lines(), s.protocol.Lines(), {}, program.syllogismNumber, program.passChanges,
                  program.abortRequest};
  for (int row = 1; row <= n; ++row) {
    for (int column = 1; column <= n; ++column) outcome.matrix += std::to_string(M(row, column)) + ' ';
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
