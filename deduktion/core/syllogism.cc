#include "deduktion/core/syllogism.h"

#include <array>
#include <bit>
#include <memory>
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

/// open[a][c]: the bits b of M(I, K) that bit index a of M(I, J) concludes with something that
/// a code c of M(J, K) does not hold yet.
using OpenPartners = std::array<std::array<RelationCode, 256>, 8>;

/// The same for a whole code of M(I, J): where it holds no bit, the triple concludes nothing.
using OpenPairs = std::array<std::array<RelationCode, 256>, 256>;

struct SweepTables {
  OpenPartners ofBit{};
  OpenPairs ofCode{};
};

// Built once: the syllogism table never changes after InitialiseCore.
const SweepTables& Tables() {
  static const auto tables = [] {
    auto t = std::make_unique<SweepTables>();
    for (int a = 0; a < 8; ++a) {
      for (int code = 0; code < 256; ++code) {
        for (int b = 0; b < 8; ++b) {
          const RelationCode result = Syllogism(a, b).result;
          if (result != 0 && !HasBits(static_cast<RelationCode>(code), result)) {
            t->ofBit[static_cast<size_t>(a)][static_cast<size_t>(code)] |= BitValue(b);
          }
        }
      }
    }
    for (size_t ij = 1; ij < 256; ++ij) {
      const size_t lowest = static_cast<size_t>(std::countr_zero(ij));
      for (size_t jk = 0; jk < 256; ++jk) t->ofCode[ij][jk] = t->ofCode[ij & (ij - 1)][jk] | t->ofBit[lowest][jk];
    }
    return t;
  }();
  return *tables;
}

/// The next set bit of a code from bit index `from` on, or -1.
int NextBit(unsigned code, int from) {
  const unsigned left = code & (0xFFu << from);
  return left == 0 ? -1 : std::countr_zero(left);
}

}  // namespace

// The visit order is that of every a and b from 0 to 7; the tables only jump over the triples and
// bit pairs that would be skipped. The three cells are read afresh after every conclusion, since
// its follow-up checks may have changed them.
void SyllogismSweep() {
  const SweepTables& tables = Tables();
  const int n = program.conceptCount;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        if ((tables.ofCode[M(i, j)][M(j, k)] & M(i, k)) == 0) continue;
        for (int a = NextBit(M(i, j), 0); a >= 0; a = NextBit(M(i, j), a + 1)) {
          const auto& openOfA = tables.ofBit[static_cast<size_t>(a)];
          for (int b = NextBit(M(i, k) & openOfA[M(j, k)], 0); b >= 0;
               b = NextBit(M(i, k) & openOfA[M(j, k)], b + 1)) {
            if (!Conclude(i, j, k, a, b)) return;
          }
        }
      }
    }
  }
}

}  // namespace ded
