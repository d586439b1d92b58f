/*
 * Shrinks a known model of a task until no model with fewer elements can be found, with two
 * solvers that are kept between calls. ElementProbe tells whether one element can lie in two
 * regions; Fewest turns its answers into a lower bound and fixed slots, then solves for ever
 * smaller slot counts. The slot clauses are made by the first Find or Fewest that needs them, so a
 * start already at the bound costs probes only. What belongs to one call enters as assumptions or
 * under an activation literal, so the next call finds the solver unconstrained by it.
 */
#include "modell/fewest.h"

#include <algorithm>
#include <initializer_list>

#include "modell/encoding.h"
#include "modell/region.h"

namespace modell {

// Bits 1 to 8 are the universal ones: each declares a region empty, so the single element may not
// satisfy both literals of it. With r.b = 5 the bits 1 and 4 each give one clause.
ElementProbe::ElementProbe(const Task& task, sat::Solver& solver) : solver_(solver) {
  solver_.NewVariables(task.ConceptCount());
  const auto add = [this](std::initializer_list<int> lits) { AddSortedClause(solver_, lits); };
  for (const RelationPremise& r : task.Premises()) {
    for (int bit = 1; bit <= 8; bit <<= 1) {
      if ((r.b & bit) == 0) continue;
      const auto [a, b] = RegionLiterals(1, {r.i, r.k, static_cast<std::uint8_t>(bit)});
      add({-a, -b});
    }
  }
  for (const auto* links : {&task.VelLinks(), &task.EtLinks()}) {
    for (const Link& l : *links) {
      for (const auto& [x, y, z] : LinkClauses(links == &task.VelLinks(), l.At(1), l.At(2), l.At(3))) add({x, y, z});
    }
  }
}

std::optional<bool> ElementProbe::CanShare(const Statement& a, const Statement& b) {
  // The element's membership of concept c is variable c.
  const auto [a1, a2] = RegionLiterals(1, a);
  const auto [b1, b2] = RegionLiterals(1, b);
  // The solve asks for the conjunction of the four literals, so it does not matter which region a
  // literal came from. Sorting gives (a, b) and (b, a) the same key.
  int lits[] = {a1, a2, b1, b2};
  std::sort(std::begin(lits), std::end(lits));
  std::uint64_t key = 0;
  // Adding 64 keeps literals from -64 to 191 apart in one byte each: -3 becomes 61 and 3 becomes
  // 67. The four bytes fill the low 32 bits of the key.
  for (int lit : lits) key = key << 8 | static_cast<std::uint8_t>(lit + 64);
  if (const auto known = known_.find(key); known != known_.end()) return known->second;
  bool share = false;
  switch (solver_.Solve(lits)) {
    case sat::Result::Satisfiable: share = true; break;
    case sat::Result::Unsatisfiable: break;
    // A stopped solve proves nothing, so it is not stored and a later call tries again.
    case sat::Result::Stopped: return std::nullopt;
  }
  known_.emplace(key, share);
  return share;
}

FewestElements::FewestElements(const Task& task, const Reading& reading, int slots, sat::Solver& solver,
                               ElementProbe& probe)
    : task_(task), solver_(solver), probe_(probe), reading_(reading), n_(task.ConceptCount()),
      slots_(std::max(slots, 0)) {
  // The selectors are numbered here, before the slots, because they exist even when no slot is
  // ever made.
  firstConcept_ = solver_.NewVariables(n_);
  for (const RelationPremise& r : task_.Premises()) {
    for (int bit = 16; bit <= 128; bit <<= 1) {
      if ((r.b & bit) != 0) required_.push_back({r.i, r.k, static_cast<std::uint8_t>(bit)});
    }
  }
  // Naming the same concept twice with bit 16 makes the region the concept itself, so this asks
  // for an element in x.
  for (int x : task_.Individuals()) required_.push_back({x, x, 16});
  if (reading_.existentialImport) {
    for (int c = 1; c <= n_; ++c) required_.push_back({c, c, 16});
  }
}

void FewestElements::AddSlots() {
  // Each slot takes n_ membership variables and one existence variable. With n_ = 3, slot 1 has
  // its members at first_ + 4 to first_ + 6 and Exists(1) at first_ + 7.
  first_ = solver_.NewVariables(slots_ * (n_ + 1));
  // Since the slots are used in order, denying Exists(k) denies every later slot too, which is
  // what lets Fewest bound the count with one literal.
  for (int j = 0; j + 1 < slots_; ++j) AddClause({-Exists(j + 1), Exists(j)});
  for (const RelationPremise& r : task_.Premises()) {
    for (int bit = 1; bit <= 128; bit <<= 1) {
      if ((r.b & bit) == 0) continue;
      const Statement st{r.i, r.k, static_cast<std::uint8_t>(bit)};
      // A particular bit needs a witness in some slot, a universal bit a ban in every slot. Guard
      // 0 makes either hold in every call.
      IsParticular(st.bit) ? SomeSlotIn(st, 0) : NoSlotIn(st, 0);
    }
  }
  for (const auto* links : {&task_.VelLinks(), &task_.EtLinks()}) {
    const bool vel = links == &task_.VelLinks();
    for (const Link& l : *links) {
      for (int j = 0; j < slots_; ++j) {
        // The literal -Exists(j) frees unused slots from the links, so their membership variables
        // may take any value.
        for (const auto& [x, y, z] : LinkClauses(vel, Member(j, l.At(1)), Member(j, l.At(2)), Member(j, l.At(3))))
          AddClause({-Exists(j), x, y, z});
      }
    }
  }
  for (int x : task_.Individuals()) {
    SomeSlotIn({x, x, 16}, 0);
    for (int j = 0; j < slots_; ++j) {
      for (int k = j + 1; k < slots_; ++k) AddClause({-Exists(j), -Member(j, x), -Exists(k), -Member(k, x)});
    }
  }
  for (int c = 1; c <= n_; ++c) {
    if (reading_.existentialImport) SomeSlotIn({c, c, 16}, 0);
    // The selector only switches the demand on: a call that does not assume it leaves concept c
    // free to be empty.
    SomeSlotIn({c, c, 16}, firstConcept_ + c - 1);
  }
  for (int j = 0; j < slots_; ++j) solver_.Phase(-Exists(j));
  slotsAdded_ = true;
}

void FewestElements::AddClause(std::initializer_list<int> lits) { AddSortedClause(solver_, lits); }

// The fresh variable in + j implies that slot j exists and lies in the region; the converse is not
// needed, as the closing clause only wants one of them true. With two slots and guard g that
// clause is {-g, in, in + 1}. With no slots it is empty or just -g, so the demand cannot be met.
void FewestElements::SomeSlotIn(const Statement& st, int guard) {
  const int in = solver_.NewVariables(slots_);
  std::vector<int> some;
  if (guard != 0) some.push_back(-guard);
  for (int j = 0; j < slots_; ++j) {
    const auto [a, b] = RegionLits(j, st);
    AddClause({-(in + j), Exists(j)});
    AddClause({-(in + j), a});
    AddClause({-(in + j), b});
    some.push_back(in + j);
  }
  solver_.AddClause(some);
}

void FewestElements::NoSlotIn(const Statement& st, int guard) {
  for (int j = 0; j < slots_; ++j) {
    const auto [a, b] = RegionLits(j, st);
    if (guard != 0) {
      AddClause({-guard, -Exists(j), -a, -b});
    } else {
      AddClause({-Exists(j), -a, -b});
    }
  }
}

Model FewestElements::ReadModel() const { return ReadSlots(solver_, first_, slots_, n_); }

// An unsatisfiable solve returns true with `model` empty; false is kept for a stopped solve, so
// callers must look at both.
bool FewestElements::Find(ConceptSet nonEmpty, std::optional<Model>& model) {
  if (!slotsAdded_) AddSlots();
  assumptions_.clear();
  for (int c = 1; c <= n_; ++c) {
    if (nonEmpty & Bit(c)) assumptions_.push_back(firstConcept_ + c - 1);
  }
  const sat::Result result = solver_.Solve(assumptions_);
  model.reset();
  if (result == sat::Result::Satisfiable) model = ReadModel();
  return result != sat::Result::Stopped;
}

Model FewestElements::Fewest(Model start, const Statement* falsified, ConceptSet nonEmpty, int atLeast,
                             bool& stopped) {
  stopped = false;
  std::vector<Statement> required = required_;
  // A universal statement is false only if some element lies in its region, so that region joins
  // the required ones. A particular statement made false is a ban and offers no region.
  if (falsified != nullptr && !IsParticular(falsified->bit)) required.push_back(*falsified);
  for (int c = 1; c <= n_; ++c) {
    if (nonEmpty & Bit(c)) required.push_back({c, c, 16});
  }
  // A region met by one element of the model alone, for each element that has one, and of these
  // the ones no element can share, greedily.
  std::vector<Statement> apart;
  for (ConceptSet e : start.elements) {
    for (const Statement& st : required) {
      int meeting = 0;
      for (ConceptSet other : start.elements) meeting += InRegion(other, st);
      // The region must be met by e and by no other element of start.
      if (meeting != 1 || !InRegion(e, st)) continue;
      bool alone = true;
      for (const Statement& other : apart) {
        const std::optional<bool> share = probe_.CanShare(st, other);
        if (!share) {
          stopped = true;
          // No activation variable exists yet at this point, so there is nothing to retire.
          return start;
        }
        alone = alone && !*share;
      }
      if (alone) apart.push_back(st);
      // Only the first region that e alone meets is tried, even if it was not kept, so `apart`
      // never outgrows the model.
      break;
    }
  }

  // Fewer elements than the regions apart, or than the caller's count, there cannot be.
  const int floor = std::max(static_cast<int>(apart.size()), atLeast);
  const bool fewer = floor < static_cast<int>(start.elements.size());
  if (fewer && !slotsAdded_) AddSlots();
  int activation = 0;
  if (falsified != nullptr && fewer) {
    activation = solver_.NewVariables(1);
    // The negation swaps the two encodings of AddSlots: a false particular bit bans its region, a
    // false universal bit needs a witness in it.
    IsParticular(falsified->bit) ? NoSlotIn(*falsified, activation) : SomeSlotIn(*falsified, activation);
  }
  Model best = std::move(start);
  // Each model found has fewer elements than the last: the next call asks for fewer still.
  for (int bound = static_cast<int>(best.elements.size()) - 1; bound >= floor;
       bound = static_cast<int>(best.elements.size()) - 1) {
    assumptions_.clear();
    if (activation != 0) assumptions_.push_back(activation);
    for (int c = 1; c <= n_; ++c) {
      if (nonEmpty & Bit(c)) assumptions_.push_back(firstConcept_ + c - 1);
    }
    // When start has slots_ + 1 elements, bound equals slots_ and Exists(bound) would lie past the
    // last slot; the number of slots is then the limit by itself.
    if (bound < slots_) assumptions_.push_back(-Exists(bound));
    for (size_t j = 0; j < apart.size(); ++j) {
      // The regions are pairwise unshareable, so they need different elements and may be given
      // slots 0, 1 and so on. The floor is at least apart.size(), so these slots never clash with
      // the bound.
      const auto [a, b] = RegionLits(static_cast<int>(j), apart[j]);
      assumptions_.insert(assumptions_.end(), {Exists(static_cast<int>(j)), a, b});
    }
    const sat::Result result = solver_.Solve(assumptions_);
    if (result == sat::Result::Unsatisfiable) break;
    if (result == sat::Result::Stopped) {
      stopped = true;
      break;
    }
    best = ReadModel();
  }
  // This unit clause switches off the guarded clauses for good, and is reached after a stopped
  // solve as well; later calls take a new activation variable.
  if (activation != 0) AddClause({-activation});
  return best;
}

}  // namespace modell
