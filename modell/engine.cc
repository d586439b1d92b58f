// Encoding. Every bit of M(S, P) speaks of one Venn region, given by the membership of an element
// in S and in P: bits 1/128 the elements outside both, 2/64 in P not S, 4/32 in S not P, 8/16 in
// both. A universal bit (1, 2, 4, 8) says the region is empty, its particular counterpart
// (128, 64, 32, 16) that it is not.
//
// Models are cut down to element slots: one witness per distinct particular region a premise
// asserts, one per individual declaration, one counterexample slot for a negated universal
// statement. That is enough: from any model keep one element of each asserted region and each
// individual's element; universal bits and links hold for every element, so they hold for the
// rest, and an individual's only element is kept. Each slot has a membership variable per concept
// and an "exists" variable; universal bits and links are clauses on every existing slot. An
// individual X asserts that its slot exists and lies in X, and that every existing slot in X has
// exactly the memberships of X's slot; equal slots are one element, so X has exactly one. Every
// premise's clauses carry the negation of its selector, assumed for the premises in play; the
// failed selectors of an unsatisfiable call are a core, shrunk by deletion to a minimal one.
// A statement's negation is assumptions on the counterexample slot (universal bit) or, under an
// activation literal retired afterwards, "no existing slot in the region" (particular bit).
#include "modell/engine.h"

#include <algorithm>
#include <cadical.hpp>
#include <chrono>
#include <initializer_list>
#include <map>
#include <tuple>

namespace modell {

namespace {

constexpr std::uint8_t kBits[8] = {1, 2, 4, 8, 16, 32, 64, 128};

/// The same statement with subject and predicate exchanged.
std::uint8_t ConverseBit(std::uint8_t bit) {
  switch (bit) {
    case 2: return 4;
    case 4: return 2;
    case 32: return 64;
    case 64: return 32;
  }
  return bit;
}

/// Whether an element in the region is in S, and whether it is in P.
std::pair<bool, bool> RegionSigns(std::uint8_t bit) {
  switch (bit) {
    case 1: case 128: return {false, false};
    case 2: case 64: return {false, true};
    case 4: case 32: return {true, false};
  }
  return {true, true};
}

}  // namespace

std::string CheckTask(const Task& task) {
  const int n = task.conceptCount;
  if (n < 0 || n > kMaxConcepts) return "Anzahl der Begriffe nicht in 0 bis 20";
  if (static_cast<int>(task.names.size()) != n) return "Anzahl der Namen passt nicht";
  const auto ok = [n](int c) { return c >= 1 && c <= n; };
  for (const auto& r : task.premises) {
    if (!ok(r.s) || !ok(r.p)) return "Prämisse mit unbekanntem Begriff";
  }
  for (const auto* links : {&task.vel, &task.et}) {
    for (const auto& l : *links) {
      if (!ok(l.a) || !ok(l.b) || !ok(l.c)) return "Verknüpfung mit unbekanntem Begriff";
    }
  }
  for (int i : task.individuals) {
    if (!ok(i)) return "Individuum mit unbekanntem Begriff";
  }
  return {};
}

struct Engine::Negation {
  std::vector<int> assumptions;
  int activation = 0;
};

Engine::Engine(const Task& task) : task_(task), n_(task.conceptCount), solver_(new CaDiCaL::Solver) {
  solver_->set("quiet", 1);
  Encode();
}

Engine::~Engine() = default;

std::pair<int, int> Engine::RegionLits(int slot, const Statement& st) const {
  const auto [inS, inP] = RegionSigns(st.bit);
  return {inS ? Member(slot, st.s) : -Member(slot, st.s), inP ? Member(slot, st.p) : -Member(slot, st.p)};
}

void Engine::AddClause(std::initializer_list<int> lits) {
  // At most five literals: sorted in place, without a heap allocation (construction is most of
  // the time of a single question).
  int buf[8];
  int size = 0;
  for (int lit : lits) {
    int k = size++;
    for (; k > 0 && buf[k - 1] > lit; --k) buf[k] = buf[k - 1];
    buf[k] = lit;
  }
  int kept = 0;
  for (int i = 0; i < size; ++i) {
    if (kept > 0 && buf[kept - 1] == buf[i]) continue;
    buf[kept++] = buf[i];
  }
  for (int i = 0; i < kept; ++i) {
    if (std::binary_search(buf, buf + kept, -buf[i])) return;  // always true
  }
  for (int i = 0; i < kept; ++i) solver_->add(buf[i]);
  solver_->add(0);
}

void Engine::Encode() {
  // Witness slots, one per distinct particular region (keyed by the statement with s <= p).
  std::map<std::tuple<int, int, int>, int> witnessOf;
  std::vector<std::vector<std::pair<int, Statement>>> witnesses(task_.premises.size());
  for (size_t i = 0; i < task_.premises.size(); ++i) {
    const RelationPremise& r = task_.premises[i];
    for (std::uint8_t bit : kBits) {
      if (bit < 16 || (r.code & bit) == 0) continue;
      Statement st{r.s, r.p, bit};
      if (st.s > st.p) st = {r.p, r.s, ConverseBit(bit)};
      const auto key = std::make_tuple(st.s, st.p, int(st.bit));
      auto it = witnessOf.find(key);
      if (it == witnessOf.end()) it = witnessOf.emplace(key, slots_++).first;
      witnesses[i].push_back({it->second, st});
    }
  }
  const int firstIndividualSlot = slots_;
  slots_ += static_cast<int>(task_.individuals.size());
  counterSlot_ = slots_++;
  firstSelector_ = Exists(slots_ - 1) + 1;
  nextVar_ = firstSelector_ + task_.PremiseCount();
  solver_->reserve(nextVar_ - 1);

  for (size_t i = 0; i < task_.premises.size(); ++i) {
    const RelationPremise& r = task_.premises[i];
    const int sel = Selector(static_cast<int>(i));
    for (std::uint8_t bit : kBits) {
      if (bit >= 16 || (r.code & bit) == 0) continue;
      for (int j = 0; j < slots_; ++j) {
        const auto [a, b] = RegionLits(j, {r.s, r.p, bit});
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
  int premise = static_cast<int>(task_.premises.size());
  for (const auto* links : {&task_.vel, &task_.et}) {
    const bool vel = links == &task_.vel;
    for (const Link& l : *links) {
      const int sel = Selector(premise++);
      for (int j = 0; j < slots_; ++j) {
        const int e = Exists(j), a = Member(j, l.a), b = Member(j, l.b), c = Member(j, l.c);
        if (vel) {  // c <-> a or b
          AddClause({-sel, -e, -a, c});
          AddClause({-sel, -e, -b, c});
          AddClause({-sel, -e, -c, a, b});
        } else {  // c <-> a and b
          AddClause({-sel, -e, -c, a});
          AddClause({-sel, -e, -c, b});
          AddClause({-sel, -e, -a, -b, c});
        }
      }
    }
  }
  for (size_t k = 0; k < task_.individuals.size(); ++k) {
    const int sel = Selector(premise++);
    const int x = firstIndividualSlot + static_cast<int>(k), xConcept = task_.individuals[k];
    AddClause({-sel, Exists(x)});
    AddClause({-sel, Member(x, xConcept)});
    for (int j = 0; j < slots_; ++j) {
      if (j == x) continue;
      for (int c = 1; c <= n_; ++c) {
        AddClause({-sel, -Exists(j), -Member(j, xConcept), -Member(j, c), Member(x, c)});
        AddClause({-sel, -Exists(j), -Member(j, xConcept), Member(j, c), -Member(x, c)});
      }
    }
  }
  // Premises not assumed and slots no premise asks for are left out of the models the solver
  // tries first: a call on a few premises then does not satisfy all the others on the way, which
  // made the satisfiable calls of the minimisation as dear as a call on every premise.
  for (int q = 0; q < task_.PremiseCount(); ++q) solver_->phase(-Selector(q));
  for (int j = 0; j < slots_; ++j) solver_->phase(-Exists(j));
}

Engine::Negation Engine::Negate(const Statement& st) {
  Negation negation;
  if (st.bit < 16) {  // some element in the region: the counterexample slot
    const auto [a, b] = RegionLits(counterSlot_, st);
    negation.assumptions = {Exists(counterSlot_), a, b};
    return negation;
  }
  negation.activation = nextVar_++;
  solver_->reserve(negation.activation);
  for (int j = 0; j < slots_; ++j) {
    const auto [a, b] = RegionLits(j, st);
    AddClause({-negation.activation, -Exists(j), -a, -b});
  }
  return negation;
}

void Engine::Retire(const Negation& negation) {
  if (negation.activation != 0) AddClause({-negation.activation});
}

bool Engine::Solve(const std::vector<int>& premises, const Negation* negation, std::vector<int>* core) {
  for (int p : premises) solver_->assume(Selector(p));
  if (negation != nullptr) {
    for (int lit : negation->assumptions) solver_->assume(lit);
    if (negation->activation != 0) solver_->assume(negation->activation);
  }
  if (solver_->solve() == 10) return true;
  if (core != nullptr) {
    core->clear();
    for (int p : premises) {
      if (solver_->failed(Selector(p))) core->push_back(p);
    }
  }
  return false;
}

std::vector<int> Engine::Minimal(std::vector<int> set, const Statement* negated) {
  // The deletion runs on an engine of the set's premises alone: its encoding has only the slots
  // and clauses they need, so each call costs a small fraction of one on the whole task. It is the
  // same decision (the encoding is exact for any premise set), and its premise i is set[i].
  std::sort(set.begin(), set.end());
  Task sub;
  sub.conceptCount = task_.conceptCount;
  sub.names = task_.names;
  for (int q : set) {
    const PremiseRef ref = RefOf(task_, q);
    const auto i = static_cast<size_t>(ref.index);
    switch (ref.kind) {
      case PremiseKind::Relation: sub.premises.push_back(task_.premises[i]); break;
      case PremiseKind::Vel: sub.vel.push_back(task_.vel[i]); break;
      case PremiseKind::Et: sub.et.push_back(task_.et[i]); break;
      case PremiseKind::Individual: sub.individuals.push_back(task_.individuals[i]); break;
    }
  }
  Engine engine(sub);
  Negation negation;
  if (negated != nullptr) negation = engine.Negate(*negated);
  std::vector<int> kept = engine.Shrink(engine.AllPremises(), negated != nullptr ? &negation : nullptr);
  for (int& q : kept) q = set[static_cast<size_t>(q)];
  std::sort(kept.begin(), kept.end());
  return kept;
}

std::vector<int> Engine::Shrink(std::vector<int> set, const Negation* negation) {
  // Removing a premise whose removal made the rest satisfiable never pays later (a subset of a
  // satisfiable set is satisfiable), so the kept premises stay in front and each is tried once.
  std::vector<int> core;
  for (size_t i = 0; i < set.size();) {
    std::vector<int> trial = set;
    trial.erase(trial.begin() + static_cast<std::ptrdiff_t>(i));
    if (Solve(trial, negation, &core)) {
      ++i;
    } else {
      set = core;
    }
  }
  return set;
}

Model Engine::ReadModel() {
  Model model;
  for (int j = 0; j < slots_; ++j) {
    if (solver_->val(Exists(j)) <= 0) continue;
    ConceptSet e = 0;
    for (int c = 1; c <= n_; ++c) {
      if (solver_->val(Member(j, c)) > 0) e |= Bit(c);
    }
    model.elements.push_back(e);
  }
  std::sort(model.elements.begin(), model.elements.end());
  model.elements.erase(std::unique(model.elements.begin(), model.elements.end()), model.elements.end());
  return model;
}

Model Engine::Minimise(Model model, const Statement* falsified) const {
  // Within the subsets of a model the ones that still qualify are closed upwards (dropping an
  // element only ever breaks a particular bit or an individual), so one pass is enough.
  for (size_t i = model.elements.size(); i-- > 0;) {
    Model smaller = model;
    smaller.elements.erase(smaller.elements.begin() + static_cast<std::ptrdiff_t>(i));
    if (IsModelOf(task_, smaller) && (falsified == nullptr || !Holds(smaller, *falsified))) model = smaller;
  }
  return model;
}

std::vector<int> Engine::AllPremises() const {
  std::vector<int> all(static_cast<size_t>(task_.PremiseCount()));
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  return all;
}

Consistency Engine::CheckConsistency(const ConflictLimits& limits) {
  Consistency result;
  const std::vector<int> all = AllPremises();
  std::vector<int> core;
  if (Solve(all, nullptr, &core)) {
    result.consistent = true;
    result.model = Minimise(ReadModel(), nullptr);
    return result;
  }
  // The rest is a search over premise sets: a second solver keeps the sets not yet ruled out, each
  // conflict set found forbids its supersets, each maximal satisfiable set its subsets.
  const auto start = std::chrono::steady_clock::now();
  const int count = task_.PremiseCount();
  CaDiCaL::Solver map;
  map.set("quiet", 1);
  map.reserve(count);
  for (int p = 1; p <= count; ++p) map.phase(p);
  std::vector<int> seed = core;
  for (;;) {
    if (!Solve(seed, nullptr, &core)) {
      result.conflictSets.push_back(Minimal(core, nullptr));
      for (int p : result.conflictSets.back()) map.add(-(p + 1));
      map.add(0);
    } else {
      // Grow to a maximal satisfiable set; a premise true in the current model comes for free.
      std::vector<bool> in(static_cast<size_t>(count), false);
      for (int p : seed) in[static_cast<size_t>(p)] = true;
      Model model = ReadModel();
      for (int p = 0; p < count; ++p) {
        if (in[static_cast<size_t>(p)]) continue;
        std::vector<int> trial = seed;
        trial.push_back(p);
        const bool holds = HoldsPremise(task_, model, p);
        if (!holds && !Solve(trial, nullptr, nullptr)) continue;
        if (!holds) model = ReadModel();
        seed = trial;
        in[static_cast<size_t>(p)] = true;
      }
      for (int p = 0; p < count; ++p) {
        if (!in[static_cast<size_t>(p)]) map.add(p + 1);
      }
      map.add(0);
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    if (static_cast<int>(result.conflictSets.size()) >= limits.maxSets || elapsed.count() >= limits.maxMillis) break;
    if (map.solve() != 10) {
      result.allConflictSets = true;
      break;
    }
    seed.clear();
    for (int p = 0; p < count; ++p) {
      if (map.val(p + 1) > 0) seed.push_back(p);
    }
  }
  for (auto& set : result.conflictSets) std::sort(set.begin(), set.end());
  return result;
}

Answer Engine::Ask(const Statement& statement) {
  Answer answer;
  const Negation negation = Negate(statement);
  std::vector<int> core;
  if (Solve(AllPremises(), &negation, &core)) {
    answer.countermodel = Minimise(ReadModel(), &statement);
  } else {
    answer.follows = true;
    answer.justification = Minimal(core, &statement);
  }
  Retire(negation);
  return answer;
}

Audit Engine::AuditMatrix(const Matrix& derived, const AuditOptions& options) {
  // Each statement is decided once for s <= p (its converse is the same statement). Models found
  // on the way are kept: most statements that do not follow fail in one of them, without a call.
  struct Decided {
    bool follows = false;
    std::vector<int> core;  // when it follows: a core, shrunk on demand
    bool shrunk = false;
    int model = -1;  // when not: the model it fails in
  };
  const std::vector<int> all = AllPremises();
  std::vector<Model> pool;
  if (Solve(all, nullptr, nullptr)) pool.push_back(ReadModel());

  Audit audit;
  std::map<std::tuple<int, int, int>, Decided> decided;
  const auto decide = [&](const Statement& st) -> Decided& {
    auto [it, fresh] = decided.try_emplace(std::make_tuple(st.s, st.p, int(st.bit)));
    if (!fresh) return it->second;
    Decided& d = it->second;
    for (size_t m = 0; m < pool.size() && d.model < 0; ++m) {
      if (!Holds(pool[m], st)) d.model = static_cast<int>(m);
    }
    if (d.model >= 0) return d;
    const Negation negation = Negate(st);
    if (Solve(all, &negation, &d.core)) {
      pool.push_back(ReadModel());
      d.model = static_cast<int>(pool.size() - 1);
    } else {
      d.follows = true;
    }
    Retire(negation);
    return d;
  };
  const auto justify = [&](const Statement& st, Decided& d) {
    if (!d.shrunk) {
      d.core = Minimal(d.core, &st);
      d.shrunk = true;
    }
    return d.core;
  };

  for (int s = 1; s <= n_; ++s) {
    for (int p = 1; p <= n_; ++p) {
      for (std::uint8_t bit : kBits) {
        AuditEntry entry;
        entry.statement = {s, p, bit};
        const Statement canonical = s <= p ? entry.statement : Statement{p, s, ConverseBit(bit)};
        Decided& d = decide(canonical);
        const bool inMatrix = (derived[static_cast<size_t>(s)][static_cast<size_t>(p)] & bit) != 0;
        if (d.follows) {
          entry.status = inMatrix ? AuditStatus::Derived : AuditStatus::FollowsNotDerived;
          entry.justified = !inMatrix || options.justifyDerived;
          if (entry.justified) entry.justification = justify(canonical, d);
        } else {
          entry.status = inMatrix ? AuditStatus::Unsound : AuditStatus::DoesNotFollow;
          entry.refuted = inMatrix || options.countermodels;
          if (entry.refuted) {
            entry.countermodel = Minimise(pool[static_cast<size_t>(d.model)], &entry.statement);
          }
        }
        switch (entry.status) {
          case AuditStatus::Derived: ++audit.derived; break;
          case AuditStatus::FollowsNotDerived: ++audit.followsNotDerived; break;
          case AuditStatus::DoesNotFollow: ++audit.doesNotFollow; break;
          case AuditStatus::Unsound: ++audit.unsound; break;
        }
        audit.entries.push_back(std::move(entry));
      }
    }
  }
  return audit;
}

}  // namespace modell
