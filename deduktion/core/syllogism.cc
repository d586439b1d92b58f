#include "deduktion/core/syllogism.h"

#include <array>
#include <bit>
#include <string>

#include "deduktion/core/entry.h"
#include "deduktion/core/output.h"
#include "deduktion/core/texts.h"

namespace ded {
namespace {

struct SyllogismRule {
  int a, b;
  RelationCode result;
  std::string_view name;
};

// The 24 entries that carry a rule; (a, b) and (b, a) give converse results under one name.
// To add a rule: a row {bit index of M(M, S), bit index of M(M, P), result bit of M(S, P), name};
// the soundness tests check the conclusions against the set semantics.
constexpr SyllogismRule kSyllogismRules[] = {
    {0, 2, 1, "1.2b"},   {0, 3, 2, "1.1"},    {0, 6, 16, "2.1a"},  {0, 7, 32, "2.2bb"},
    {1, 2, 4, "1.3"},    {1, 3, 8, "1.2a"},   {1, 6, 64, "2.3a"},  {1, 7, 128, "2.2ba"},
    {2, 0, 1, "1.2b"},   {2, 1, 2, "1.3"},    {2, 4, 16, "2.2aa"}, {2, 5, 32, "2.3b"},
    {3, 0, 4, "1.1"},    {3, 1, 8, "1.2a"},   {3, 4, 64, "2.2ab"}, {3, 5, 128, "2.1b"},
    {4, 2, 16, "2.2aa"}, {4, 3, 32, "2.2ab"}, {5, 2, 64, "2.3b"},  {5, 3, 128, "2.1b"},
    {6, 0, 16, "2.1a"},  {6, 1, 32, "2.3a"},  {7, 0, 64, "2.2bb"}, {7, 1, 128, "2.2ba"},
};

using SyllogismTable = std::array<std::array<SyllogismEntry, 8>, 8>;

constexpr SyllogismTable MakeSyllogismTable() {
  SyllogismTable table{};
  for (const auto& rule : kSyllogismRules) {
    table[static_cast<size_t>(rule.a)][static_cast<size_t>(rule.b)] = {rule.result, rule.name};
  }
  return table;
}

constexpr SyllogismTable kSyllogismTable = MakeSyllogismTable();

/// Draws the conclusion of rule (a, b) for middle concept I, if new; false when the user aborted.
/// Kept out of the sweep's loops, which stay small without its entry writing.
[[gnu::noinline]] bool Conclude(Engine& e, int i, int j, int k, int a, int b) {
  const SyllogismEntry& rule = Syllogism(a, b);
  if (rule.result == 0 || HasBits(e.M(j, k), rule.result)) return true;
  e.AddRelation(j, k, rule.result);
  ++e.run.syllogismNumber;
  ++e.run.passChanges;
  std::string line(texts::kSyllogismOpening);
  line += NumberItem(e.run.syllogismNumber);
  line += texts::kSyllogismRule;
  line += rule.name;
  WriteEntry(e,
             RuleEntry(line, CellStatement(j, k, rule.result), CellStatement(i, j, BitValue(a)),
                       CellStatement(i, k, BitValue(b))),
             Order::kScreenFirst);
  return FollowConclusion(e, j, k, rule.result);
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

// Computed by the compiler from the constant syllogism table: a run reads them from the program
// file, without building them first (building was a twentieth of a short run's CPU time).
constexpr SweepTables MakeSweepTables() {
  SweepTables t{};
  for (size_t a = 0; a < 8; ++a) {
    for (size_t code = 0; code < 256; ++code) {
      for (size_t b = 0; b < 8; ++b) {
        const RelationCode result = kSyllogismTable[a][b].result;
        if (result != 0 && !HasBits(static_cast<RelationCode>(code), result)) {
          t.ofBit[a][code] = static_cast<RelationCode>(t.ofBit[a][code] | BitValue(static_cast<int>(b)));
        }
      }
    }
  }
  for (size_t ij = 1; ij < 256; ++ij) {
    const size_t lowest = static_cast<size_t>(std::countr_zero(ij));
    for (size_t jk = 0; jk < 256; ++jk) {
      t.ofCode[ij][jk] = static_cast<RelationCode>(t.ofCode[ij & (ij - 1)][jk] | t.ofBit[lowest][jk]);
    }
  }
  return t;
}

constexpr SweepTables kSweepTables = MakeSweepTables();

/// The next set bit of a code from bit index `from` on, or -1.
int NextBit(unsigned code, int from) {
  const unsigned left = code & (0xFFu << from);
  return left == 0 ? -1 : std::countr_zero(left);
}

}  // namespace

const SyllogismEntry& Syllogism(int a, int b) {
  return kSyllogismTable[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

// The visit order is that of every a and b from 0 to 7; the tables only jump over the triples and
// bit pairs that would be skipped. The three cells are read afresh after every conclusion, since
// its follow-up checks may have changed them.
void SyllogismSweep(Engine& e) {
  const SweepTables& tables = kSweepTables;
  const int n = e.ConceptCount();
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) {
        if ((tables.ofCode[e.M(i, j)][e.M(j, k)] & e.M(i, k)) == 0) continue;
        for (int a = NextBit(e.M(i, j), 0); a >= 0; a = NextBit(e.M(i, j), a + 1)) {
          const auto& openOfA = tables.ofBit[static_cast<size_t>(a)];
          for (int b = NextBit(e.M(i, k) & openOfA[e.M(j, k)], 0); b >= 0;
               b = NextBit(e.M(i, k) & openOfA[e.M(j, k)], b + 1)) {
            if (!Conclude(e, i, j, k, a, b)) return;
          }
        }
      }
    }
  }
}

}  // namespace ded
