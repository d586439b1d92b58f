#include "deduktion/core/individual_rules.h"

#include <string>
#include <string_view>

#include "deduktion/core/entry.h"
#include "deduktion/core/texts.h"

namespace ded {
namespace {

struct IndividualRule {
  std::string_view ruleLine;
  RelationCode reason;      ///< required in M(c, X)
  RelationCode conclusion;  ///< then set in M(c, X)
};

// What holds of some of an individual holds of all of it.
constexpr IndividualRule kRules[] = {
    {texts::kRule631a, kSomeSAreNotP, kAllSAreNotP},
    {texts::kRule632a, kSomeSAreP, kAllSAreP},
};

/// One rule over the list as long as it is now; false when an abort was requested.
bool ApplyIndividualRule(Engine& e, const IndividualRule& rule) {
  for (const int c : e.IndividualList()) {
    for (int x = 1; x <= e.ConceptCount(); ++x) {
      if (!HasBits(e.M(c, x), rule.reason) || HasBits(e.M(c, x), rule.conclusion)) continue;
      e.AddRelation(c, x, rule.conclusion);
      const std::string individual = "'" + e.Name(c) + std::string(texts::kIsIndividualEnd);
      WriteEntry(e,
                 RuleEntry(rule.ruleLine, CellStatement(c, x, rule.conclusion), CellStatement(c, x, rule.reason),
                           TextStatement(individual)),
                 Order::kScreenFirst);
      ++e.run.passChanges;
      if (!FollowConclusion(e, c, x, rule.conclusion)) return false;
    }
  }
  return true;
}

}  // namespace

void ApplyIndividualRules(Engine& e) {
  WriteHeading(e, texts::kIndividualHeading, Order::kScreenFirst);
  for (const IndividualRule& rule : kRules) {
    if (!ApplyIndividualRule(e, rule)) return;
  }
}

}  // namespace ded
