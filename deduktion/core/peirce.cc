#include "deduktion/core/peirce.h"

#include <string_view>

#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/sentences.h"

namespace ded {
namespace {

struct Cell {
  int s, p;
};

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
constexpr SharingTest kSharingTests[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}};

void WriteHeading(Output& out) {
  constexpr std::string_view heading = "ANWENDUNG DER PEIRCE-REGELN:";
  out.Line(heading);
  out.Line(Underline(heading.size()));
  out.EmptyLine();
  out.EmptyLine();
}

void Reason(std::string_view prefix, Cell cell, RelationCode bit) {
  Protocol().Write(prefix);
  Screen().Write(prefix);
  TranslateCell(cell.s, cell.p, bit);
}

/// Draws one conclusion if both reasons hold and it is new; false when an abort was requested.
bool TryRule(const PeirceConclusion& rule) {
  if (!HasBits(M(rule.firstReason.s, rule.firstReason.p), rule.firstBit)) return true;
  if (!HasBits(M(rule.secondReason.s, rule.secondReason.p), rule.secondBit)) return true;
  const Cell t = rule.target;
  if (HasBits(M(t.s, t.p), rule.bit)) return true;

  AddRelation(t.s, t.p, rule.bit);
  ++program.passChanges;

  Screen().Line(rule.ruleLine);
  Screen().EmptyLine();
  Protocol().Line(rule.ruleLine);
  Protocol().EmptyLine();
  TranslateCell(t.s, t.p, rule.bit);
  Reason("weil:  ", rule.firstReason, rule.firstBit);
  Reason("und:   ", rule.secondReason, rule.secondBit);
  Screen().EmptyLine();
  Protocol().EmptyLine();

  if (rule.bit == 2 || rule.bit == 4) CheckTotalIdentity(t.s, t.p);
  CheckConsequences(t.s, t.p);
  if (rule.bit > 8) ApplyRule03or32(t.s, t.p);
  Screen().EmptyLine();
  Protocol().EmptyLine();
  Screen().EmptyLine();
  Protocol().EmptyLine();
  return program.abortRequest == 0;
}

}  // namespace

void ApplyPeirceTriple(int v, int s, int e, int t) {
  const ConceptLink& vel = program.velLink[static_cast<size_t>(v)];
  const ConceptLink& et = program.etLink[static_cast<size_t>(e)];
  // V = Z VEL velOther, E = Z ET etOther; the shared Z itself takes no part.
  const int velOther = vel.At(s);
  const int velConcept = vel.At(3);
  const int etOther = et.At(t);
  const int etConcept = et.At(3);

  const PeirceConclusion rules[] = {
      {"Nach Regel 1.8", {etOther, velOther}, 4, {etOther, velConcept}, 4, {etConcept, velOther}, 4},
      {"Nach Regel 2.8a", {etConcept, velOther}, 32, {etOther, velConcept}, 4, {etOther, velOther}, 32},
      {"Nach Regel 2.8b", {etOther, velConcept}, 32, {etConcept, velOther}, 4, {etOther, velOther}, 32},
  };
  for (const PeirceConclusion& rule : rules) {
    if (!TryRule(rule)) return;
  }
}

void ApplyPeirceRules() {
  WriteHeading(Screen());
  WriteHeading(Protocol());
  for (int v = 1; v <= program.velLinkCount; ++v) {
    const ConceptLink& vel = program.velLink[static_cast<size_t>(v)];
    for (int e = 1; e <= program.etLinkCount; ++e) {
      const ConceptLink& et = program.etLink[static_cast<size_t>(e)];
      for (const SharingTest& test : kSharingTests) {
        if (vel.At(test.velShared) != et.At(test.etShared)) continue;
        ApplyPeirceTriple(v, 3 - test.velShared, e, 3 - test.etShared);
        if (program.abortRequest != 0) return;
      }
    }
  }
}

}  // namespace ded
