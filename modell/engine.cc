#include "modell/engine.h"

#include <algorithm>
#include <bit>
#include <map>
#include <tuple>

#include "deduktion/core/relation.h"
#include "modell/minimal_sets.h"

namespace modell {

namespace {

constexpr std::uint8_t kBits[8] = {1, 2, 4, 8, 16, 32, 64, 128};

std::unique_ptr<sat::Solver> MakeSolver(const EngineSetup& setup) {
  return setup.solvers ? setup.solvers() : sat::NewSolver();
}

}  // namespace

std::string CheckTask(const Task& task) {
  const int n = task.ConceptCount();
  if (n < 0 || n > ded::MaxConcepts) return "Anzahl der Begriffe nicht in 0 bis 20";
  const auto ok = [n](int c) { return c >= 1 && c <= n; };
  for (const auto& r : task.Premises()) {
    if (!ok(r.i) || !ok(r.k)) return "Prämisse mit unbekanntem Begriff";
  }
  for (const auto* links : {&task.VelLinks(), &task.EtLinks()}) {
    for (const auto& l : *links) {
      if (!ok(l.At(1)) || !ok(l.At(2)) || !ok(l.At(3))) return "Verknüpfung mit unbekanntem Begriff";
    }
  }
  for (int i : task.Individuals()) {
    if (!ok(i)) return "Individuum mit unbekanntem Begriff";
  }
  return {};
}

/// The premise sets of one engine, with a statement's negation in every call if given.
class Engine::Sets final : public PremiseSets {
 public:
  Sets(Engine& engine, const Encoding::Negation* negation) : engine_(engine), negation_(negation) {}
  int Count() const override { return engine_.task_.PremiseCount(); }
  sat::Result Check(const std::vector<int>& premises, std::vector<int>* core) override {
    return engine_.Check(premises, negation_, core);
  }
  void KeepModel() override { kept_ = engine_.encoding_.ReadModel(); }
  bool HoldsInKeptModel(int premise) const override { return HoldsPremise(engine_.task_, kept_, premise); }

 private:
  Engine& engine_;
  const Encoding::Negation* negation_;
  Model kept_;
};

Engine::Engine(const Task& task, EngineSetup setup)
    : task_(task),
      setup_(std::move(setup)),
      solver_(MakeSolver(setup_)),
      encoding_(task_, *solver_, setup_.reading),
      conditions_(task_, setup_.reading) {
  if (setup_.stop) solver_->SetTerminate(StopCheck());
}

Engine::~Engine() = default;

bool Engine::ShouldStop() const {
  if (setup_.stop && setup_.stop()) return true;
  return deadline_ && std::chrono::steady_clock::now() >= *deadline_;
}

std::function<bool()> Engine::StopCheck() {
  if (!setup_.stop && !deadline_) return {};
  return [this] { return ShouldStop(); };
}

void Engine::ThrowIfStopped() const {
  if (setup_.stop && setup_.stop()) throw Stopped();
}

sat::Result Engine::Check(const std::vector<int>& premises, const Encoding::Negation* negation, std::vector<int>* core,
                          bool import) {
  encoding_.Assumptions(premises, negation, assumptions_, import);
  const sat::Result result = solver_->Solve(assumptions_);
  if (result == sat::Result::Unsatisfiable && core != nullptr) encoding_.Core(premises, *core);
  return result;
}

bool Engine::NeedsImport(const std::vector<int>& premises, const Encoding::Negation* negation, std::vector<int>* core) {
  if (!encoding_.ImportFailed()) return false;
  // The failed assumptions need not be minimal: only a call without the reading tells.
  std::vector<int> without;
  const sat::Result result = Check(premises, negation, &without, false);
  if (result == sat::Result::Stopped) throw Stopped();
  if (result == sat::Result::Satisfiable) return true;
  if (core != nullptr) *core = std::move(without);
  return false;
}

std::optional<std::vector<int>> Engine::Minimal(std::vector<int> set, const Statement* negated, bool import) {
  // The deletion runs on an engine of the set's premises alone: its encoding has only the slots
  // and clauses they need, so each call costs a small fraction of one on the whole task. It is the
  // same decision (the encoding is exact for any premise set), and its premise i is set[i].
  std::sort(set.begin(), set.end());
  Task sub;
  sub.AddConcepts(task_.ConceptCount());
  for (int c = 1; c <= task_.ConceptCount(); ++c) sub.NameConcept(c, task_.Name(c));
  for (int q : set) {
    const PremiseRef ref = RefOf(task_, q);
    const auto i = static_cast<size_t>(ref.index);
    switch (ref.kind) {
      case PremiseKind::Relation: {
        const RelationPremise& r = task_.Premises()[i];
        sub.AddPremise(r.i, r.k, r.b);
        break;
      }
      case PremiseKind::Vel: sub.AddVelLink(task_.VelLinks()[i]); break;
      case PremiseKind::Et: sub.AddEtLink(task_.EtLinks()[i]); break;
      case PremiseKind::Individual: sub.AddIndividual(task_.Individuals()[i]); break;
    }
  }
  Engine engine(sub, {setup_.solvers, StopCheck(), Reading{setup_.reading.existentialImport && import}});
  Encoding::Negation negation;
  if (negated != nullptr) negation = engine.encoding_.Negate(*negated);
  Sets sets(engine, negated != nullptr ? &negation : nullptr);
  std::optional<std::vector<int>> kept = MinimiseByDeletion(sets, engine.AllPremises());
  if (!kept) return kept;
  for (int& q : *kept) q = set[static_cast<size_t>(q)];
  std::sort(kept->begin(), kept->end());
  return kept;
}

Model Engine::Minimise(Model model, const Statement* falsified, ConceptSet cover) const {
  // Within the subsets of a model the ones that still qualify are closed upwards (dropping an
  // element only ever breaks a particular bit, an individual or the cover), so one pass is enough.
  ElementDrops drops(conditions_, model, falsified, cover);
  for (size_t i = model.elements.size(); i-- > 0;) {
    if (!drops.CanDrop(model.elements[i])) continue;
    drops.Drop(model.elements[i]);
    model.elements.erase(model.elements.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return model;
}

ElementProbe& Engine::Probe() {
  if (!probe_) {
    probeSolver_ = MakeSolver(setup_);
    if (setup_.stop) probeSolver_->SetTerminate(StopCheck());
    probe_ = std::make_unique<ElementProbe>(task_, *probeSolver_);
  }
  return *probe_;
}

Model Engine::Fewest(Model start, const Statement* falsified, ConceptSet cover, int atLeast) {
  // No element, or as few as the caller knows to be the least: nothing to search.
  if (static_cast<int>(start.elements.size()) <= std::max(atLeast, 0)) return start;
  const int slots = static_cast<int>(start.elements.size()) - 1;
  if (!fewest_ || fewest_->Slots() < slots) {
    fewest_.reset();
    fewestSolver_ = MakeSolver(setup_);
    fewestSolver_->SetTerminate(FewestStopCheck());
    fewest_ = std::make_unique<FewestElements>(task_, setup_.reading, slots, *fewestSolver_, Probe());
  }
  fewestSteps_ = kFewestSteps;
  bool stopped = false;
  Model fewest = fewest_->Fewest(std::move(start), falsified, cover, atLeast, stopped);
  fewestSteps_.reset();
  if (!stopped) return fewest;
  // Out of steps: the smallest found, with no element to spare.
  ThrowIfStopped();
  return Minimise(std::move(fewest), falsified, cover);
}

std::function<bool()> Engine::FewestStopCheck() {
  return [this] { return ShouldStop() || (fewestSteps_ && --*fewestSteps_ < 0); };
}

void Engine::ConsistencyModel(Consistency& result) {
  // Whether a concept c can have an element at all is whether "nothing is c" (bit 8 of M(c, c))
  // fails to follow; each model found on the way may show more of them non-empty.
  const int n = task_.ConceptCount();
  const std::vector<int> all = AllPremises();
  std::vector<Model> found{encoding_.ReadModel()};
  ConceptSet possible = NonEmptyConcepts(found[0]);
  for (int c = 1; c <= n; ++c) {
    if (possible & Bit(c)) continue;
    const Encoding::Negation negation = encoding_.Negate({c, c, 8});
    const sat::Result r = Check(all, &negation, nullptr);
    if (r == sat::Result::Satisfiable) found.push_back(encoding_.ReadModel());
    encoding_.Retire(negation);
    if (r == sat::Result::Stopped) throw Stopped();
    if (r == sat::Result::Satisfiable) possible |= NonEmptyConcepts(found.back());
    if (r == sat::Result::Unsatisfiable) result.emptyInEveryModel.push_back(c);
  }
  // The concepts in their order. Without individuals models joined are a model, so an element of
  // c from any model found joins the current one; an individual has one element, and only a call
  // on every slot a model may need tells whether c can be non-empty with the ones taken.
  Model current = found[0];
  ConceptSet taken = 0;
  std::unique_ptr<sat::Solver> wideSolver;
  std::unique_ptr<FewestElements> wide;
  for (int c = 1; c <= n; ++c) {
    if ((possible & Bit(c)) == 0) continue;
    bool joined = (NonEmptyConcepts(current) & Bit(c)) != 0;
    for (size_t m = 0; m < found.size() && !joined; ++m) {
      for (ConceptSet e : found[m].elements) {
        if ((e & Bit(c)) == 0 || std::find(current.elements.begin(), current.elements.end(), e) != current.elements.end())
          continue;
        Model more = current;
        more.elements.push_back(e);
        if (!IsModelOf(task_, more, setup_.reading)) continue;
        std::sort(more.elements.begin(), more.elements.end());
        current = std::move(more);
        joined = true;
        break;
      }
    }
    if (!joined) {
      if (!wide) {
        // Enough slots for any model cut down to a witness of each particular bit, each
        // individual's element and an element of each concept.
        int slots = static_cast<int>(task_.Individuals().size()) + n;
        for (const RelationPremise& r : task_.Premises()) slots += std::popcount(static_cast<unsigned>(r.b & 0xF0));
        wideSolver = MakeSolver(setup_);
        wideSolver->SetTerminate(FewestStopCheck());
        wide = std::make_unique<FewestElements>(task_, setup_.reading, slots, *wideSolver, Probe());
      }
      std::optional<Model> model;
      fewestSteps_ = kFewestSteps;
      const bool decided = wide->Find(taken | Bit(c), model);
      fewestSteps_.reset();
      if (!decided) ThrowIfStopped();  // out of steps: c is left out
      if (model) {
        current = std::move(*model);
        joined = true;
      }
    }
    if (joined) taken |= Bit(c);
  }
  result.model = Fewest(Minimise(std::move(current), nullptr, taken), nullptr, taken);
}

std::vector<int> Engine::AllPremises() const {
  std::vector<int> all(static_cast<size_t>(task_.PremiseCount()));
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i);
  return all;
}

Consistency Engine::CheckConsistency(const ConflictLimits& limits) {
  CatchUp();
  Consistency result;
  const std::vector<int> all = AllPremises();
  std::vector<int> core;
  const sat::Result whole = Check(all, nullptr, &core);
  if (whole == sat::Result::Stopped) throw Stopped();
  if (whole == sat::Result::Satisfiable) {
    result.consistent = true;
    ConsistencyModel(result);
    return result;
  }
  result.onlyWithImport = NeedsImport(all, nullptr, nullptr);
  const auto start = std::chrono::steady_clock::now();
  std::optional<std::vector<int>> first;
  const std::vector<int> seed = core;
  if (Check(seed, nullptr, &core) == sat::Result::Unsatisfiable) first = Minimal(core, nullptr);
  if (!first) throw Stopped();
  // From here on the time limit ends a solve under way, in this engine and the ones it makes.
  deadline_ = start + std::chrono::milliseconds(limits.maxMillis);
  solver_->SetTerminate(StopCheck());
  std::unique_ptr<sat::Solver> map = MakeSolver(setup_);
  map->SetTerminate(StopCheck());
  Sets sets(*this, nullptr);
  ConflictSearch search;
  search.maxSets = limits.maxSets;
  search.outOfTime = [this] { return ShouldStop(); };
  search.minimise = [this](const std::vector<int>& set) { return Minimal(set, nullptr); };
  ConflictSets found = EnumerateConflictSets(sets, *map, std::move(*first), search);
  deadline_.reset();
  solver_->SetTerminate(StopCheck());
  ThrowIfStopped();
  result.conflictSets = std::move(found.sets);
  result.allConflictSets = found.complete;
  for (auto& set : result.conflictSets) std::sort(set.begin(), set.end());
  return result;
}

Answer Engine::Ask(const Statement& statement) {
  CatchUp();
  Answer answer;
  const Encoding::Negation negation = encoding_.Negate(statement);
  std::vector<int> core;
  const std::vector<int> all = AllPremises();
  const sat::Result result = Check(all, &negation, &core);
  std::optional<std::vector<int>> justification;
  if (result == sat::Result::Unsatisfiable) {
    // A statement that follows without the reading is justified without it.
    try {
      answer.onlyWithImport = NeedsImport(all, &negation, &core);
    } catch (const Stopped&) {
      encoding_.Retire(negation);
      throw;
    }
    justification = Minimal(core, &statement, answer.onlyWithImport);
  }
  Model countermodel;
  if (result == sat::Result::Satisfiable) countermodel = Minimise(encoding_.ReadModel(), &statement);
  encoding_.Retire(negation);
  if (result == sat::Result::Satisfiable) answer.countermodel = Fewest(std::move(countermodel), &statement);
  if (result == sat::Result::Stopped || (result == sat::Result::Unsatisfiable && !justification)) throw Stopped();
  if (justification) {
    answer.follows = true;
    answer.justification = std::move(*justification);
  }
  return answer;
}

bool Engine::Follows(const Statement& statement) {
  CatchUp();
  const Encoding::Negation negation = encoding_.Negate(statement);
  const sat::Result result = Check(AllPremises(), &negation, nullptr);
  encoding_.Retire(negation);
  if (result == sat::Result::Stopped) throw Stopped();
  return result == sat::Result::Unsatisfiable;
}

Audit Engine::AuditMatrix(const Matrix& derived, const AuditOptions& options, const Rounds* rounds) {
  // Each statement is decided once for s <= p (its converse is the same statement). Models found
  // on the way are kept: most statements that do not follow fail in one of them, without a call.
  struct Decided {
    bool follows = false;
    std::vector<int> core;  // when it follows: a core, shrunk on demand
    bool shrunk = false;
    bool onlyWithImport = false;
    int model = -1;  // when not: the model it fails in
    std::optional<Model> fewest;  // when not: a countermodel with the fewest elements, made on demand
  };
  CatchUp();
  const std::vector<int> all = AllPremises();
  std::vector<Model> pool;
  const sat::Result whole = Check(all, nullptr, nullptr);
  if (whole == sat::Result::Stopped) throw Stopped();
  if (whole == sat::Result::Satisfiable) pool.push_back(encoding_.ReadModel());

  Audit audit;
  std::map<std::tuple<int, int, int>, Decided> decided;
  // The calls still waiting when the audit ends, a stop included, are made before the next call
  // of this engine; their cores, kept in `decided`, go with it.
  struct ForgetCores {
    std::vector<Deferred>& deferred;
    ~ForgetCores() {
      for (Deferred& d : deferred) d.core = nullptr;
    }
  } forgetCores{deferred_};
  const auto decide = [&](const Statement& st) -> Decided& {
    auto [it, fresh] = decided.try_emplace(std::make_tuple(st.s, st.p, int(st.bit)));
    if (!fresh) return it->second;
    Decided& d = it->second;
    for (size_t m = 0; m < pool.size() && d.model < 0; ++m) {
      if (!Holds(pool[m], st)) d.model = static_cast<int>(m);
    }
    if (d.model >= 0) return d;
    // What follows needs no model and, derived, no core: its call waits (CatchUp). Under
    // existential import a call without the reading tells what needs it, so every call is made.
    if (options.decideApart && !setup_.reading.existentialImport && FollowsFromFacts(st)) {
      d.follows = true;
      deferred_.push_back({st, &d.core});
      return d;
    }
    CatchUp();
    const Encoding::Negation negation = encoding_.Negate(st);
    const sat::Result result = Check(all, &negation, &d.core);
    if (result == sat::Result::Satisfiable) {
      pool.push_back(encoding_.ReadModel());
      d.model = static_cast<int>(pool.size() - 1);
    } else if (result == sat::Result::Unsatisfiable) {
      d.follows = true;
      try {
        d.onlyWithImport = NeedsImport(all, &negation, &d.core);
      } catch (const Stopped&) {
        encoding_.Retire(negation);
        throw;
      }
    }
    encoding_.Retire(negation);
    if (result == sat::Result::Stopped) throw Stopped();
    return d;
  };
  const auto justify = [&](const Statement& st, Decided& d) {
    if (!d.shrunk) {
      CatchUp();  // the core of a call that waited
      std::optional<std::vector<int>> minimal = Minimal(d.core, &st, d.onlyWithImport);
      if (!minimal) throw Stopped();
      d.core = std::move(*minimal);
      d.shrunk = true;
    }
    return d.core;
  };

  // Every countermodel is a model of the task: none has fewer elements than the fewest of the
  // task's, and one with as many needs no call to show that none has fewer.
  int fewestOfAll = -1;
  const auto refute = [&](const Statement& st, Decided& d) {
    if (!d.fewest) {
      Model model = Minimise(pool[static_cast<size_t>(d.model)], &st);
      if (fewestOfAll < 0) fewestOfAll = static_cast<int>(Fewest(Minimise(pool[0], nullptr), nullptr).elements.size());
      model = Fewest(std::move(model), &st, 0, fewestOfAll);
      d.fewest = std::move(model);
    }
    return *d.fewest;
  };

  // Made on the first bit that does not follow from the premises: the task with the start of
  // the last round added, and the task with the deleted bits added (after its own premises, so
  // that a relation premise numbered from task_.Premises().size() on is a deleted bit).
  std::unique_ptr<Engine> fromStart, withDeleted;
  const auto outdated = [&](const Statement& st, AuditEntry& entry) {
    if (rounds == nullptr || rounds->start.empty()) return false;
    if (!fromStart) {
      Task start = task_;
      for (const RelationPremise& c : rounds->start) start.AddPremise(c.i, c.k, c.b);
      fromStart = std::make_unique<Engine>(start, EngineSetup{setup_.solvers, StopCheck(), setup_.reading});
    }
    if (!fromStart->Follows(st)) return false;
    if (!withDeleted) {
      Task history = task_;
      for (const Statement& d : rounds->deleted) history.AddPremise(d.s, d.p, d.bit);
      withDeleted = std::make_unique<Engine>(history, EngineSetup{setup_.solvers, StopCheck(), setup_.reading});
    }
    const Answer answer = withDeleted->Ask(st);
    const auto own = static_cast<int>(task_.Premises().size());
    for (int q : answer.justification) {
      if (q >= own && q < own + static_cast<int>(rounds->deleted.size()))
        entry.deletedNeeded.push_back(rounds->deleted[static_cast<size_t>(q - own)]);
    }
    return true;
  };

  for (int s = 1; s <= task_.ConceptCount(); ++s) {
    for (int p = 1; p <= task_.ConceptCount(); ++p) {
      for (std::uint8_t bit : kBits) {
        AuditEntry entry;
        entry.statement = {s, p, bit};
        const Statement canonical = s <= p ? entry.statement : Statement{p, s, ded::Converse(bit)};
        Decided& d = decide(canonical);
        const bool inMatrix = (derived(s, p) & bit) != 0;
        if (d.follows) {
          entry.status = inMatrix ? AuditStatus::Derived : AuditStatus::FollowsNotDerived;
          entry.onlyWithImport = d.onlyWithImport;
          audit.onlyWithImport += d.onlyWithImport;
          entry.justified = !inMatrix || options.justifyDerived;
          if (entry.justified) entry.justification = justify(canonical, d);
        } else if (inMatrix && outdated(entry.statement, entry)) {
          entry.status = AuditStatus::Outdated;
        } else {
          entry.status = inMatrix ? AuditStatus::Unsound : AuditStatus::DoesNotFollow;
          entry.refuted = inMatrix || options.countermodels;
          if (entry.refuted) entry.countermodel = refute(canonical, d);
        }
        switch (entry.status) {
          case AuditStatus::Derived: ++audit.derived; break;
          case AuditStatus::FollowsNotDerived: ++audit.followsNotDerived; break;
          case AuditStatus::DoesNotFollow: ++audit.doesNotFollow; break;
          case AuditStatus::Unsound: ++audit.unsound; break;
          case AuditStatus::Outdated: ++audit.outdated; break;
        }
        audit.entries.push_back(std::move(entry));
      }
    }
  }
  facts_.reset();
  factSolver_.reset();
  return audit;
}

bool Engine::FollowsFromFacts(const Statement& statement) {
  if (!facts_) {
    factSolver_ = MakeSolver(setup_);
    if (setup_.stop) factSolver_->SetTerminate(StopCheck());
    facts_ = std::make_unique<Encoding>(task_, *factSolver_, setup_.reading, true);
  }
  const Encoding::Negation negation = facts_->Negate(statement);
  std::vector<int> assumptions;
  Encoding::NegationAssumptions(negation, assumptions);
  const sat::Result result = factSolver_->Solve(assumptions);
  facts_->Retire(negation);
  if (result == sat::Result::Stopped) throw Stopped();
  return result == sat::Result::Unsatisfiable;
}

void Engine::CatchUp() {
  if (deferred_.empty()) return;
  // Each call as the audit would have made it at once (an unsatisfiable call with its core).
  const std::vector<int> all = AllPremises();
  std::vector<int> unused;
  for (size_t i = 0; i < deferred_.size(); ++i) {
    const Deferred& d = deferred_[i];
    const Encoding::Negation negation = encoding_.Negate(d.statement);
    const sat::Result result = Check(all, &negation, d.core != nullptr ? d.core : &unused);
    encoding_.Retire(negation);
    if (result == sat::Result::Stopped) {
      // The calls made so far stay made; a later call goes on from the next.
      deferred_.erase(deferred_.begin(), deferred_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      throw Stopped();
    }
  }
  deferred_.clear();
}

}  // namespace modell
