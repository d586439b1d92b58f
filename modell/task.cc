/*
 * Evaluates statements, premises and whole tasks in a given finite model by going through its
 * elements, without a solver. A statement is reduced to the question whether some element lies in
 * its Venn region; relation premises are checked bit by bit on top of that, and links and
 * individuals directly on the concept bits.
 */
#include "modell/task.h"

#include "modell/region.h"

namespace modell {

// Numbers run through relations, VEL links, ET links, then individuals. With 5 relations and 2 VEL
// links, premise 6 is VEL link 1. Whatever is left counts as an individual, so the number must be
// below PremiseCount().
PremiseRef RefOf(const Task& task, int premise) {
  int i = premise;
  const int relations = static_cast<int>(task.Premises().size());
  if (i < relations) return {PremiseKind::Relation, i};
  i -= relations;
  if (i < static_cast<int>(task.VelLinks().size())) return {PremiseKind::Vel, i};
  i -= static_cast<int>(task.VelLinks().size());
  if (i < static_cast<int>(task.EtLinks().size())) return {PremiseKind::Et, i};
  i -= static_cast<int>(task.EtLinks().size());
  return {PremiseKind::Individual, i};
}

namespace {

bool LinkHolds(const Model& model, const Link& link, bool vel) {
  for (ConceptSet e : model.elements) {
    const bool a = (e & Bit(link.At(1))) != 0, b = (e & Bit(link.At(2))) != 0, c = (e & Bit(link.At(3))) != 0;
    // Equality is required both ways, element by element; an empty model satisfies every link.
    if (c != (vel ? (a || b) : (a && b))) return false;
  }
  return true;
}

}  // namespace

bool InRegion(ConceptSet e, const Statement& st) {
  const Region region = RegionOf(st.bit);
  return ((e & Bit(st.s)) != 0) == region.inS && ((e & Bit(st.p)) != 0) == region.inP;
}

ConceptSet NonEmptyConcepts(const Model& model) {
  ConceptSet some = 0;
  for (ConceptSet e : model.elements) some |= e;
  return some;
}

bool Holds(const Model& model, const Statement& st) {
  bool some = false;
  for (ConceptSet e : model.elements) some = some || InRegion(e, st);
  // In an empty model every universal bit holds and every particular one fails.
  return IsParticular(st.bit) ? some : !some;
}

bool HoldsPremise(const Task& task, const Model& model, int premise) {
  const PremiseRef ref = RefOf(task, premise);
  const auto i = static_cast<size_t>(ref.index);
  switch (ref.kind) {
    case PremiseKind::Relation: {
      const RelationPremise& r = task.Premises()[i];
      for (int bit = 1; bit <= 128; bit <<= 1) {
        const auto b = static_cast<std::uint8_t>(bit);
        if ((r.b & b) != 0 && !Holds(model, {r.i, r.k, b})) return false;
      }
      return true;
    }
    case PremiseKind::Vel: return LinkHolds(model, task.VelLinks()[i], true);
    case PremiseKind::Et: return LinkHolds(model, task.EtLinks()[i], false);
    case PremiseKind::Individual: {
      int inside = 0;
      for (ConceptSet e : model.elements) inside += (e & Bit(task.Individuals()[i])) != 0;
      // Neither an empty concept nor one with two elements will do.
      return inside == 1;
    }
  }
  return false;
}

bool IsModelOf(const Task& task, const Model& model, const Reading& reading) {
  for (int i = 0; i < task.PremiseCount(); ++i) {
    if (!HoldsPremise(task, model, i)) return false;
  }
  if (reading.existentialImport) {
    // With at least one concept, this rules out the empty universe.
    const ConceptSet some = NonEmptyConcepts(model);
    for (int c = 1; c <= task.ConceptCount(); ++c) {
      if ((some & Bit(c)) == 0) return false;
    }
  }
  return true;
}

}  // namespace modell
