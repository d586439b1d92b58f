/*
 * Translates a task into clauses over a fixed number of element slots, each with one membership
 * variable per concept and one variable saying that the slot exists. The constructor counts the
 * slots, allocates the variables and adds the premises, each guarded by a selector unless they are
 * added as facts. A caller then turns premises and an optional negated statement into assumptions,
 * solves, and reads back either a model or the premises that failed. Negations may add clauses of
 * their own, which Retire switches off.
 */
#include "modell/encoding.h"

#include <algorithm>
#include <cassert>
#include <initializer_list>
#include <iterator>
#include <map>
#include <tuple>

#include "deduktion/core/relation.h"
#include "modell/region.h"

namespace modell {

namespace {

constexpr std::uint8_t kBits[8] = {1, 2, 4, 8, 16, 32, 64, 128};

}  // namespace

Encoding::Encoding(const Task& task, sat::Solver& solver, const Reading& reading, bool asFacts)
    : task_(task), solver_(solver), reading_(reading), n_(task.ConceptCount()), asFacts_(asFacts) {
  Encode();
}

// Concepts count from 1, so the variable for concept c is member1 + c - 1. With member1 = 11, S =
// 2 and P = 3, the region inside S and outside P gives 12 and -13.
std::pair<int, int> RegionLiterals(int member1, const Statement& st) {
  const Region region = RegionOf(st.bit);
  const int s = member1 + st.s - 1, p = member1 + st.p - 1;
  return {region.inS ? s : -s, region.inP ? p : -p};
}

// Only negated selectors are dropped under asFacts. The activation variable of a negation is
// allocated later, outside that range, so its clauses can still be switched on and off.
void Encoding::AddClause(std::initializer_list<int> lits) {
  int buf[8];
  size_t size = 0;
  assert(lits.size() <= std::size(buf));
  for (int lit : lits) {
    // As facts, a premise's clauses lose their selector: it holds in every call.
    if (asFacts_ && -lit >= firstSelector_ && -lit < ImportSelector() + (reading_.existentialImport ? 1 : 0)) continue;
    buf[size++] = lit;
  }
  AddSortedClause(solver_, std::span<const int>(buf, size));
}

// Takes at most 8 literals. {5, -3, 5} reaches the solver as {-3, 5}, while {3, -3} adds nothing.
void AddSortedClause(sat::Solver& solver, std::span<const int> lits) {
  // Sorted in place, without a heap allocation (construction is most of the time of a single
  // question).
  int buf[8];
  assert(lits.size() <= std::size(buf));
  size_t size = 0;
  for (int lit : lits) {
    size_t k = size++;
    for (; k > 0 && buf[k - 1] > lit; --k) buf[k] = buf[k - 1];
    buf[k] = lit;
  }
  size_t kept = 0;
  for (size_t i = 0; i < size; ++i) {
    if (kept > 0 && buf[kept - 1] == buf[i]) continue;
    buf[kept++] = buf[i];
  }
  // The binary search needs the sorted order made above.
  for (size_t i = 0; i < kept; ++i) {
    if (std::binary_search(buf, buf + kept, -buf[i])) return;  // always true
  }
  solver.AddClause(std::span<const int>(buf, kept));
}

// A vel link gives a → c, b → c and c → a or b; the other kind gives c → a, c → b and a and b → c.
// Two-literal clauses repeat a literal to fill three places, and AddSortedClause removes the
// repeat.
std::array<std::array<int, 3>, 3> LinkClauses(bool vel, int a, int b, int c) {
  if (vel) return {{{-a, c, c}, {-b, c, c}, {-c, a, b}}};
  return {{{-c, a, a}, {-c, b, b}, {-a, -b, c}}};
}

// All slots must be counted before the variables are allocated, because both the variable numbers
// and the universal clauses depend on the final number of slots.
void Encoding::Encode() {
  // Witness slots, one per distinct particular region (keyed by the statement with s <= p).
  std::map<std::tuple<int, int, int>, int> witnessOf;
  const std::vector<RelationPremise>& relations = task_.Premises();
  std::vector<std::vector<std::pair<int, Statement>>> witnesses(relations.size());
  for (size_t i = 0; i < relations.size(); ++i) {
    const RelationPremise& r = relations[i];
    for (std::uint8_t bit : kBits) {
      if (!IsParticular(bit) || (r.b & bit) == 0) continue;
      Statement st{r.i, r.k, bit};
      // Swapping the concepts and converting the bit gives one key to the same region written
      // either way round, so both premises share a witness slot instead of enlarging every later
      // loop over the slots.
      if (st.s > st.p) st = {r.k, r.i, ded::Converse(bit)};
      const auto key = std::make_tuple(st.s, st.p, int(st.bit));
      auto it = witnessOf.find(key);
      if (it == witnessOf.end()) it = witnessOf.emplace(key, slots_++).first;
      witnesses[i].push_back({it->second, st});
    }
  }
  const int firstIndividualSlot = slots_;
  slots_ += static_cast<int>(task_.Individuals().size());
  const int firstConceptSlot = slots_;
  if (reading_.existentialImport) slots_ += n_;
  // No premise forces this slot to exist; Negate claims it through assumptions.
  counterSlot_ = slots_++;
  // Each slot takes n + 1 variables, memberships first and existence last. With 3 concepts and 4
  // slots that is 16 variables, and the selectors follow.
  first_ = solver_.NewVariables(slots_ * (n_ + 1) + task_.PremiseCount() + (reading_.existentialImport ? 1 : 0));
  firstSelector_ = Exists(slots_ - 1) + 1;

  for (size_t i = 0; i < relations.size(); ++i) {
    const RelationPremise& r = relations[i];
    const int sel = Selector(static_cast<int>(i));
    for (std::uint8_t bit : kBits) {
      if (IsParticular(bit) || (r.b & bit) == 0) continue;
      // A universal premise forbids its region in every slot, witnesses and the counterexample
      // slot included. A slot that does not exist satisfies the clause, whatever its memberships.
      for (int j = 0; j < slots_; ++j) {
        const auto [a, b] = RegionLits(j, {r.i, r.k, bit});
        AddClause({-sel, -Exists(j), -a, -b});
      }
    }
    for (const auto& [slot, st] : witnesses[i]) {
      const auto [a, b] = RegionLits(slot, st);
      AddClause({-sel, Exists(slot)});
      AddClause({-sel, a});
      AddClause({-sel, b});
    }
  }
  // Selectors are numbered relations first, then vel links, et links and individuals. The premise
  // indices given to Assumptions and Core must follow this order.
  int premise = static_cast<int>(relations.size());
  for (const auto* links : {&task_.VelLinks(), &task_.EtLinks()}) {
    const bool vel = links == &task_.VelLinks();
    for (const Link& l : *links) {
      const int sel = Selector(premise++);
      for (int j = 0; j < slots_; ++j) {
        for (const auto& [x, y, z] : LinkClauses(vel, Member(j, l.At(1)), Member(j, l.At(2)), Member(j, l.At(3))))
          AddClause({-sel, -Exists(j), x, y, z});
      }
    }
  }
  for (size_t k = 0; k < task_.Individuals().size(); ++k) {
    const int sel = Selector(premise++);
    const int x = firstIndividualSlot + static_cast<int>(k), xConcept = task_.Individuals()[k];
    AddClause({-sel, Exists(x)});
    AddClause({-sel, Member(x, xConcept)});
    // Any other existing slot inside the individual's concept must agree with slot x on every
    // concept. The slots then read out as the same set, which ReadSlots merges, so the concept has
    // exactly one element.
    for (int j = 0; j < slots_; ++j) {
      if (j == x) continue;
      for (int c = 1; c <= n_; ++c) {
        AddClause({-sel, -Exists(j), -Member(j, xConcept), -Member(j, c), Member(x, c)});
        AddClause({-sel, -Exists(j), -Member(j, xConcept), Member(j, c), -Member(x, c)});
      }
    }
  }
  if (reading_.existentialImport) {
    for (int c = 1; c <= n_; ++c) {
      const int w = firstConceptSlot + c - 1;
      AddClause({-ImportSelector(), Exists(w)});
      AddClause({-ImportSelector(), Member(w, c)});
    }
  }
  // Premises not assumed and slots no premise asks for are left out of the models the solver
  // tries first: a call on a few premises then does not satisfy all the others on the way, which
  // made the satisfiable calls of the minimisation as dear as a call on every premise.
  for (int q = 0; q < task_.PremiseCount(); ++q) solver_.Phase(-Selector(q));
  for (int j = 0; j < slots_; ++j) solver_.Phase(-Exists(j));
}

// Replaces the contents of `out`. `import` has an effect only if the encoding was built with
// existential import.
void Encoding::Assumptions(const std::vector<int>& premises, const Negation* negation, std::vector<int>& out,
                           bool import) const {
  out.clear();
  for (int p : premises) out.push_back(Selector(p));
  if (import && reading_.existentialImport) out.push_back(ImportSelector());
  if (negation != nullptr) {
    out.insert(out.end(), negation->assumptions.begin(), negation->assumptions.end());
    if (negation->activation != 0) out.push_back(negation->activation);
  }
}

// Gives a subset of `premises` in their original order. Built as facts, the selectors stand in no
// clause, so none of them can fail.
void Encoding::Core(const std::vector<int>& premises, std::vector<int>& out) const {
  out.clear();
  for (int p : premises) {
    if (solver_.Failed(Selector(p))) out.push_back(p);
  }
}

void Encoding::NegationAssumptions(const Negation& negation, std::vector<int>& out) {
  out = negation.assumptions;
  if (negation.activation != 0) out.push_back(negation.activation);
}

bool Encoding::ImportFailed() const { return reading_.existentialImport && solver_.Failed(ImportSelector()); }

// A universal statement is negated by three assumptions alone and leaves activation at 0. A
// particular one needs its region empty in every slot, so it adds a clause per slot under a fresh
// activation variable, which has to be assumed for the clauses to bind.
Encoding::Negation Encoding::Negate(const Statement& st) {
  Negation negation;
  if (!IsParticular(st.bit)) {  // some element in the region: the counterexample slot
    const auto [a, b] = RegionLits(counterSlot_, st);
    negation.assumptions = {Exists(counterSlot_), a, b};
    return negation;
  }
  negation.activation = solver_.NewVariables(1);
  for (int j = 0; j < slots_; ++j) {
    const auto [a, b] = RegionLits(j, st);
    AddClause({-negation.activation, -Exists(j), -a, -b});
  }
  return negation;
}

// The unit clause satisfies all clauses of that negation for good. Assuming its activation
// afterwards makes a call unsatisfiable. A negation made only of assumptions has nothing to
// retire.
void Encoding::Retire(const Negation& negation) {
  if (negation.activation != 0) AddClause({-negation.activation});
}

// Needs the values of a satisfiable call, and the slot layout of Encode: existence sits at offset
// n, after the memberships.
Model ReadSlots(sat::Solver& solver, int first, int slots, int n) {
  Model model;
  for (int j = 0; j < slots; ++j) {
    const int slot = first + j * (n + 1);
    if (!solver.Value(slot + n)) continue;
    ConceptSet e = 0;
    for (int c = 1; c <= n; ++c) {
      if (solver.Value(slot + c - 1)) e |= Bit(c);
    }
    model.elements.push_back(e);
  }
  // Different slots may hold the same set, and unique removes only neighbours, hence the sort.
  // Slots {1,2}, {2} and {1,2} become two elements.
  std::sort(model.elements.begin(), model.elements.end());
  model.elements.erase(std::unique(model.elements.begin(), model.elements.end()), model.elements.end());
  return model;
}

Model Encoding::ReadModel() const { return ReadSlots(solver_, first_, slots_, n_); }

}  // namespace modell
