/*
 * Looks for a VEL and an ET link with a common component and draws conclusions about the remaining
 * concepts. ApplyPeirceRules finds the matches, ApplyPeirceTriple turns each into three concrete
 * rules, and TryRule tests and carries out one of them. A conclusion is in the matrix before the
 * next rule is tried, so the order of the rules matters.
 */
#include "deduktion/core/peirce.h"

#include <string_view>
#include <vector>

#include "deduktion/core/entry.h"
#include "deduktion/core/texts.h"

namespace ded {
namespace {

struct Cell {
  int s, p;
};

// A rule with its concepts already filled in: the bit to set in the target cell and the two cells
// with the bits they must hold.
struct PeirceConclusion {
  std::string_view ruleLine;
  Cell target;
  RelationCode bit;
  Cell firstReason;
  RelationCode firstBit;
  Cell secondReason;
  RelationCode secondBit;
};

// The positions of a component that both links may share, in the order they are tested.
struct SharingTest {
  int velShared, etShared;
};
// More than one test can match: links with the same components in the same order pass both {1, 1}
// and {2, 2}, and each match is worked through with its own pair of other components.
constexpr SharingTest kSharingTests[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};

/// Draws one conclusion if both reasons hold and it is new; false when an abort was requested.
bool TryRule(Engine& e, const PeirceConclusion& rule) {
  // A missing reason is no abort, so the result is true and the caller goes on to its next rule.
  if (!HasBits(e.M(rule.firstReason.s, rule.firstReason.p), rule.firstBit)) return true;
  if (!HasBits(e.M(rule.secondReason.s, rule.secondReason.p), rule.secondBit)) return true;
  const Cell t = rule.target;
  // Without this test a known conclusion would be counted as a change in every pass, and the
  // passes would not come to an end.
  if (HasBits(e.M(t.s, t.p), rule.bit)) return true;

  e.AddRelation(t.s, t.p, rule.bit);
  ++e.run.passChanges;
  WriteEntry(e,
             RuleEntry(rule.ruleLine, CellStatement(t.s, t.p, rule.bit),
                       CellStatement(rule.firstReason.s, rule.firstReason.p, rule.firstBit),
                       CellStatement(rule.secondReason.s, rule.secondReason.p, rule.secondBit)),
             Order::kScreenFirst);
  return FollowConclusion(e, t.s, t.p, rule.bit);
}

}  // namespace

void ApplyPeirceTriple(Engine& engine, int v, int s, int e, int t) {
  const ConceptLink& vel = engine.task().VelLinks()[static_cast<size_t>(v - 1)];
  const ConceptLink& et = engine.task().EtLinks()[static_cast<size_t>(e - 1)];
  // V = Z VEL velOther, E = Z ET etOther; the shared Z itself takes no part.
  const int velOther = vel.At(s);
  // Position 3 is the compound concept, 1 and 2 are its components.
  const int velConcept = vel.At(3);
  const int etOther = et.At(t);
  const int etConcept = et.At(3);

  // With VEL link (1, 2, 3) and ET link (1, 4, 5) sharing concept 1, "1.8" reads: 4 in M(4, 3) and
  // 4 in M(5, 2) give 4 in M(4, 2).
  const PeirceConclusion rules[] = {
      {texts::kRule18, {etOther, velOther}, 4, {etOther, velConcept}, 4, {etConcept, velOther}, 4},
      {texts::kRule28a, {etConcept, velOther}, 32, {etOther, velConcept}, 4, {etOther, velOther}, 32},
      {texts::kRule28b, {etOther, velConcept}, 32, {etConcept, velOther}, 4, {etOther, velOther}, 32},
  };
  for (const PeirceConclusion& rule : rules) {
    if (!TryRule(engine, rule)) return;
  }
}

void ApplyPeirceRules(Engine& e) {
  WriteHeading(e, texts::kPeirceHeading, Order::kScreenFirst);
  const std::vector<ConceptLink>& velLinks = e.task().VelLinks();
  const std::vector<ConceptLink>& etLinks = e.task().EtLinks();
  for (int v = 1; v <= static_cast<int>(velLinks.size()); ++v) {
    const ConceptLink& vel = velLinks[static_cast<size_t>(v - 1)];
    for (int l = 1; l <= static_cast<int>(etLinks.size()); ++l) {
      const ConceptLink& et = etLinks[static_cast<size_t>(l - 1)];
      for (const SharingTest& test : kSharingTests) {
        if (vel.At(test.velShared) != et.At(test.etShared)) continue;
        // 3 minus a position gives the other component: 1 becomes 2, and 2 becomes 1.
        ApplyPeirceTriple(e, v, 3 - test.velShared, l, 3 - test.etShared);
        if (e.run.abortRequest) return;
      }
    }
  }
}

}  // namespace ded
