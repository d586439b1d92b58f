#include "deduktion/core/syllogism.h"

#include <string>

#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"

namespace ded {
namespace {

void Report(int i, int j, int k, int a, int b, const SyllogismEntry& rule) {
  std::string line = "Syllogismus Nr.";
  line += NumberItem(program.syllogismNumber);
  line += "nach Regel ";
  line += rule.name;
  Screen().Line(line);
  Screen().EmptyLine();
  Protocol().Line(line);
  Protocol().EmptyLine();
  TranslateCell(j, k, rule.result);
  Protocol().Write("weil:  ");
  Screen().Write("weil:  ");
  TranslateCell(i, j, BitValue(a));
  Protocol().Write("und:   ");
  Screen().Write("und:   ");
  TranslateCell(i, k, BitValue(b));
  Screen().EmptyLine();
  Protocol().EmptyLine();
}

/// Draws the conclusion of rule (a, b) for middle concept I, if new; false when the user aborted.
bool Conclude(int i, int j, int k, int a, int b) {
  const SyllogismEntry& rule = Syllogism(a, b);
  if (rule.result == 0 || HasBits(M(j, k), rule.result)) return true;
  AddRelation(j, k, rule.result);
  ++program.syllogismNumber;
  ++program.passChanges;
  Report(i, j, k, a, b, rule);
  if (rule.result == kAllPAreS || rule.result == kAllSAreP) CheckTotalIdentity(j, k);
  CheckConsequences(j, k);
  if (rule.result > kAllSAreNotP) ApplyRule03or32(j, k);
  Screen().EmptyLine();
  Protocol().EmptyLine();
  Screen().EmptyLine();
  Protocol().EmptyLine();
  return program.abortRequest == 0;
}

}  // namespace

void SyllogismSweep() {
  const int n = program.conceptCount;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        for (int a = 0; a < 8; ++a) {
          if (!HasBits(M(i, j), BitValue(a))) continue;
          for (int b = 0; b < 8; ++b) {
            if (!HasBits(M(i, k), BitValue(b))) continue;
            if (!Conclude(i, j, k, a, b)) return;
          }
        }
      }
    }
  }
}

}  // namespace ded
