/*
 * Runs one half of the rule table over the links of one kind and every concept X. Each row tests
 * two cells of a link's concepts against X and, if the third cell lacks the conclusion, adds it,
 * writes the entry and hands over to FollowConclusion. New bits are in the matrix at once, so
 * later rows can build on them.
 */
#include "deduktion/core/link_rules.h"

#include <span>
#include <string>

#include "deduktion/core/entry.h"
#include "deduktion/core/texts.h"

namespace ded {
namespace {

struct KindProfile {
  std::span<const LinkRule> rules;
  std::string_view heading;
  std::string_view prefix;
};

KindProfile Profile(LinkKind kind) {
  const std::span<const LinkRule> all(RuleTable);
  if (kind == LinkKind::kVel) return {all.first(18), texts::kVelHeading, texts::kVelRule};
  return {all.last(18), texts::kEtHeading, texts::kEtRule};
}

}  // namespace

void ApplyLinkRules(Engine& e, LinkKind kind) {
  const KindProfile profile = Profile(kind);
  WriteHeading(e, profile.heading, Order::kProtocolFirst);

  const bool vel = kind == LinkKind::kVel;
  for (const LinkRule& rule : profile.rules) {
    const std::string ruleLine = std::string(profile.prefix) + std::string(rule.name);
    for (const ConceptLink& link : vel ? e.task().VelLinks() : e.task().EtLinks()) {
      const int c1 = link.At(rule.pos1);
      const int c2 = link.At(rule.pos2);
      const int c3 = link.At(rule.pos3);
      for (int x = 1; x <= e.ConceptCount(); ++x) {
        // For a link (1, 2, 3), row "1.4a" needs 8 in M(1, x) and in M(2, x), and then sets 8 in
        // M(3, x).
        if (!HasBits(e.M(c1, x), rule.bit1) || !HasBits(e.M(c2, x), rule.bit2)) continue;
        if (HasBits(e.M(c3, x), rule.bit3)) continue;
        e.AddRelation(c3, x, rule.bit3);
        WriteEntry(e,
                   RuleEntry(ruleLine, CellStatement(c3, x, rule.bit3), CellStatement(c1, x, rule.bit1),
                             CellStatement(c2, x, rule.bit2)),
                   Order::kProtocolFirst);
        ++e.run.passChanges;
        if (!FollowConclusion(e, c3, x, rule.bit3)) return;
      }
    }
  }
}

}  // namespace ded
