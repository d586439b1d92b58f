#include "deduktion/core/identity.h"

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"

namespace ded {
namespace {

std::string IdentityLine(int a, int b) { return "'" + Name(a) + "' und '" + Name(b) + "' sind totalidentisch."; }

bool IsIndividual(int c) {
  for (int e = 1; e <= program.individualCount; ++e) {
    if (program.individual[static_cast<size_t>(e)] == c) return true;
  }
  return false;
}

}  // namespace

void CheckTotalIdentity(int a, int b) {
  if (!HasBits(M(a, b), kAllPAreS | kAllSAreP)) return;

  const std::string identity = IdentityLine(a, b);
  Screen().Line(identity);
  Protocol().Line(identity);
  Screen().Line(Underline(60));
  Protocol().Line(Underline(55));
  Protocol().Write("weil:  ");
  Screen().Write("weil:  ");
  TranslateCell(a, b, kAllPAreS);
  Protocol().Write("und:   ");
  Screen().Write("und:   ");
  TranslateCell(a, b, kAllSAreP);
  Screen().EmptyLine();
  Protocol().EmptyLine();

  const bool aIndividual = IsIndividual(a);
  const bool bIndividual = IsIndividual(b);
  if (aIndividual != bIndividual) {
    const int x = aIndividual ? b : a;
    const std::string individual = "'" + Name(x) + "' ist ein Individuum.";
    Screen().Line(individual);
    Protocol().Line(individual);
    Screen().Line(Underline(36));
    Protocol().Line(Underline(42));
    Protocol().Write("weil:  ");
    Screen().Write("weil:  ");
    Screen().Line(identity);
    Protocol().Line(identity);
    Screen().EmptyLine();
    Protocol().EmptyLine();
    if (program.individualCount < program.conceptCount) {
      ++program.individualCount;
      program.individual[static_cast<size_t>(program.individualCount)] = x;
    }
  }

  Screen().EmptyLine();
  Protocol().EmptyLine();
}

}  // namespace ded
