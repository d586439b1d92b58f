#include "deduktion/core/individual_rules.h"

#include <string>
#include <string_view>

#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"

namespace ded {
namespace {

struct IndividualRule {
  std::string_view ruleLine;
  RelationCode reason;      ///< required in M(c, X)
  RelationCode conclusion;  ///< then set in M(c, X)
};

// What holds of some of an individual holds of all of it.
constexpr IndividualRule kRule631a = {"Nach Regel 6.31a", kSomeSAreNotP, kAllSAreNotP};
constexpr IndividualRule kRule632a = {"Nach Regel 6.32a", kSomeSAreP, kAllSAreP};

void WriteHeading(Output& out) {
  constexpr std::string_view heading = "ANWENDUNG DER INDIVIDUENREGELN:";
  out.Line(heading);
  out.Line(Underline(heading.size()));
  out.EmptyLine();
  out.EmptyLine();
}

void Report(const IndividualRule& rule, int c, int x) {
  Screen().Line(rule.ruleLine);
  Screen().EmptyLine();
  Protocol().Line(rule.ruleLine);
  Protocol().EmptyLine();
  TranslateCell(c, x, rule.conclusion);
  Screen().Write("weil:  ");
  Protocol().Write("weil:  ");
  TranslateCell(c, x, rule.reason);
  const std::string individual = "und:   '" + Name(c) + "' ist ein Individuum.";
  Screen().Line(individual);
  Protocol().Line(individual);
  Screen().EmptyLine();
  Protocol().EmptyLine();
}

/// One rule over the list as long as it is now; false when an abort was requested.
bool ApplyIndividualRule(const IndividualRule& rule) {
  const int count = program.individualCount;
  for (int entry = 1; entry <= count; ++entry) {
    const int c = program.individual[static_cast<size_t>(entry)];
    for (int x = 1; x <= program.conceptCount; ++x) {
      if (!HasBits(M(c, x), rule.reason)) continue;
      if (HasBits(M(c, x), rule.conclusion)) continue;
      AddRelation(c, x, rule.conclusion);
      Report(rule, c, x);
      ++program.passChanges;
      if (rule.conclusion == kAllSAreP) CheckTotalIdentity(c, x);
      CheckConsequences(c, x);
      Protocol().EmptyLine();
      Screen().EmptyLine();
      Screen().EmptyLine();
      Protocol().EmptyLine();
      if (program.abortRequest != 0) return false;
    }
  }
  return true;
}

}  // namespace

void ApplyIndividualRules() {
  WriteHeading(Screen());
  WriteHeading(Protocol());
  if (!ApplyIndividualRule(kRule631a)) return;
  ApplyIndividualRule(kRule632a);
}

}  // namespace ded
