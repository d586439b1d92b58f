/*
 * Reduces each condition of a task to two questions: does an element count towards it, and is the
 * total acceptable. ModelConditions collects the conditions once. ElementDrops totals them over
 * one model, so losing an element is a subtraction of what that element contributed. CanDrop must
 * be asked before Drop, which subtracts without checking. The conditions are held by reference and
 * must outlive the counts.
 */
#include "modell/element_drops.h"

#include <set>
#include <tuple>

#include "modell/region.h"

namespace modell {

ModelConditions::Condition ModelConditions::OfStatement(const Statement& st) {
  Condition c;
  c.kind = IsParticular(st.bit) ? Condition::Kind::NotEmpty : Condition::Kind::Empty;
  c.s = Bit(st.s);
  c.p = Bit(st.p);
  const Region region = RegionOf(st.bit);
  c.inS = region.inS;
  c.inP = region.inP;
  return c;
}

ModelConditions::ModelConditions(const Task& task, const Reading& reading) {
  std::set<std::tuple<int, int, int>> seen;
  for (const RelationPremise& r : task.Premises()) {
    // The loop variable is an int because a byte would wrap from 128 to 0 and the loop would never
    // end.
    for (int bit = 1; bit <= 128; bit <<= 1) {
      if ((r.b & bit) == 0 || !seen.emplace(r.i, r.k, bit).second) continue;
      conditions_.push_back(OfStatement({r.i, r.k, static_cast<std::uint8_t>(bit)}));
    }
  }
  for (const auto* links : {&task.VelLinks(), &task.EtLinks()}) {
    for (const Link& l : *links) {
      Condition c;
      c.kind = Condition::Kind::Joined;
      c.s = Bit(l.At(1));
      c.p = Bit(l.At(2));
      c.c = Bit(l.At(3));
      c.vel = links == &task.VelLinks();
      conditions_.push_back(c);
    }
  }
  for (int x : task.Individuals()) {
    Condition c;
    c.kind = Condition::Kind::One;
    c.c = Bit(x);
    conditions_.push_back(c);
  }
  if (reading.existentialImport) {
    for (int c = 1; c <= task.ConceptCount(); ++c) imported_ |= Bit(c);
  }
}

// For a vel link, an element in a but not in c counts as a break: the union is true and membership
// in c is false.
bool ElementDrops::Counts(const ModelConditions::Condition& c, ConceptSet e) {
  using Kind = ModelConditions::Condition::Kind;
  switch (c.kind) {
    case Kind::Empty:
    case Kind::NotEmpty: return ((e & c.s) != 0) == c.inS && ((e & c.p) != 0) == c.inP;
    case Kind::Joined: {  // the element breaks the link
      const bool a = (e & c.s) != 0, b = (e & c.p) != 0, in = (e & c.c) != 0;
      return in != (c.vel ? (a || b) : (a && b));
    }
    case Kind::One: return (e & c.c) != 0;
  }
  return false;
}

bool ElementDrops::Holds(const ModelConditions::Condition& c, int count) {
  using Kind = ModelConditions::Condition::Kind;
  switch (c.kind) {
    case Kind::Empty:
    case Kind::Joined: return count == 0;
    case Kind::NotEmpty: return count > 0;
    case Kind::One: return count == 1;
  }
  return false;
}

ElementDrops::ElementDrops(const ModelConditions& conditions, const Model& model, const Statement* falsified,
                           ConceptSet cover)
    : conditions_(conditions), counts_(conditions.conditions_.size(), 0), needed_(cover | conditions.imported_),
      perConcept_(32, 0) {
  if (falsified != nullptr) {
    falsifies_ = true;
    falsified_ = ModelConditions::OfStatement(*falsified);
  }
  // counts_[i] belongs to conditions_[i]; Drop and CanDrop rely on the same indexing.
  for (ConceptSet e : model.elements) {
    for (size_t i = 0; i < counts_.size(); ++i) counts_[i] += Counts(conditions_.conditions_[i], e);
    for (size_t c = 0; c < perConcept_.size(); ++c) perConcept_[c] += (e >> c) & 1;
    if (falsifies_) falsifiedCount_ += Counts(falsified_, e);
  }
}

bool ElementDrops::CanDrop(ConceptSet e) const {
  // The falsified statement must stay false. If it wants its region empty and one element lies
  // there, dropping that element brings the count from 1 to 0, the statement holds, and the drop
  // is refused.
  if (falsifies_ && Holds(falsified_, falsifiedCount_ - Counts(falsified_, e))) return false;
  for (size_t c = 0; c < perConcept_.size(); ++c) {
    // A needed concept with one element left refuses to lose it (1 - 1 = 0). One that is already
    // empty refuses every drop.
    if ((needed_ >> c) & 1 && perConcept_[c] - static_cast<int>((e >> c) & 1) == 0) return false;
  }
  for (size_t i = 0; i < counts_.size(); ++i) {
    const ModelConditions::Condition& c = conditions_.conditions_[i];
    if (!Holds(c, counts_[i] - Counts(c, e))) return false;
  }
  return true;
}

// Call it once per element removed; a repeat would subtract the same contribution twice.
void ElementDrops::Drop(ConceptSet e) {
  for (size_t i = 0; i < counts_.size(); ++i) counts_[i] -= Counts(conditions_.conditions_[i], e);
  for (size_t c = 0; c < perConcept_.size(); ++c) perConcept_[c] -= (e >> c) & 1;
  if (falsifies_) falsifiedCount_ -= Counts(falsified_, e);
}

}  // namespace modell
