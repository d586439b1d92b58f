/*
 * Turns a cell holding both universal inclusions into a finding on both outputs and, when just one
 * of the two concepts is an individual, makes the other one an individual as well.
 */
#include "deduktion/core/identity.h"

#include <string>

#include "deduktion/core/entry.h"
#include "deduktion/core/texts.h"

namespace ded {
namespace {

std::string IdentityLine(const Engine& e, int a, int b) {
  return "'" + e.Name(a) + std::string(texts::kIdentityAnd) + e.Name(b) + std::string(texts::kIdentityEnd);
}

}  // namespace

void CheckTotalIdentity(Engine& e, int a, int b) {
  // Both bits are required, 2 | 4 = 6; a cell with 4 alone returns here.
  if (!HasBits(e.M(a, b), kAllPAreS | kAllSAreP)) return;

  const std::string identity = IdentityLine(e, a, b);
  WriteEntry(e, FindingEntry(identity, 60, 55, CellStatement(a, b, kAllPAreS), CellStatement(a, b, kAllSAreP)),
             Order::kScreenFirst);

  const bool aIndividual = e.IsIndividual(a);
  const bool bIndividual = e.IsIndividual(b);
  if (aIndividual != bIndividual) {
    const int x = aIndividual ? b : a;
    const std::string individual = "'" + e.Name(x) + std::string(texts::kIsIndividualEnd);
    WriteEntry(e, FindingEntry(individual, 36, 42, TextStatement(identity)), Order::kScreenFirst);
    // The finding above is written even when this bound keeps x from being added.
    if (e.IndividualCount() < e.ConceptCount()) e.AddDerivedIndividual(x);
  }

  EmptyLineBoth(e, Order::kScreenFirst);
}

}  // namespace ded
