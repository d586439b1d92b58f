#include "modell/fewest.h"

#include <algorithm>
#include <initializer_list>

#include "modell/encoding.h"
#include "modell/region.h"

namespace modell {

FewestElements::FewestElements(const Task& task, const Reading& reading, int slots, sat::Solver& solver)
    : task_(task), solver_(solver), reading_(reading), n_(task.ConceptCount()), slots_(std::max(slots, 0)) {
  // The probe and the regions first: they alone often show that a model has the fewest elements.
  firstConcept_ = solver_.NewVariables(n_ + n_ + 1);
  firstProbe_ = firstConcept_ + n_;
  probeSelector_ = firstProbe_ + n_;
  for (const RelationPremise& r : task_.Premises()) {
    for (int bit = 1; bit <= 128; bit <<= 1) {
      if ((r.b & bit) == 0) continue;
      const Statement st{r.i, r.k, static_cast<std::uint8_t>(bit)};
      if (IsParticular(st.bit)) {
        required_.push_back(st);
      } else {
        const auto [a, b] = ProbeLits(st);
        AddClause({-probeSelector_, -a, -b});
      }
    }
  }
  for (const auto* links : {&task_.VelLinks(), &task_.EtLinks()}) {
    const bool vel = links == &task_.VelLinks();
    for (const Link& l : *links) {
      const int a = Probe(l.At(1)), b = Probe(l.At(2)), c = Probe(l.At(3)), g = -probeSelector_;
      if (vel) {
        AddClause({g, -a, c});
        AddClause({g, -b, c});
        AddClause({g, -c, a, b});
      } else {
        AddClause({g, -c, a});
        AddClause({g, -c, b});
        AddClause({g, -a, -b, c});
      }
    }
  }
  for (int x : task_.Individuals()) required_.push_back({x, x, 16});
  if (reading_.existentialImport) {
    for (int c = 1; c <= n_; ++c) required_.push_back({c, c, 16});
  }
}

void FewestElements::AddSlots() {
  first_ = solver_.NewVariables(slots_ * (n_ + 1));
  for (int j = 0; j + 1 < slots_; ++j) AddClause({-Exists(j + 1), Exists(j)});
  for (const RelationPremise& r : task_.Premises()) {
    for (int bit = 1; bit <= 128; bit <<= 1) {
      if ((r.b & bit) == 0) continue;
      const Statement st{r.i, r.k, static_cast<std::uint8_t>(bit)};
      IsParticular(st.bit) ? SomeSlotIn(st, 0) : NoSlotIn(st, 0);
    }
  }
  for (const auto* links : {&task_.VelLinks(), &task_.EtLinks()}) {
    const bool vel = links == &task_.VelLinks();
    for (const Link& l : *links) {
      for (int j = 0; j < slots_; ++j) {
        const int e = Exists(j), a = Member(j, l.At(1)), b = Member(j, l.At(2)), c = Member(j, l.At(3));
        if (vel) {
          AddClause({-e, -a, c});
          AddClause({-e, -b, c});
          AddClause({-e, -c, a, b});
        } else {
          AddClause({-e, -c, a});
          AddClause({-e, -c, b});
          AddClause({-e, -a, -b, c});
        }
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
    SomeSlotIn({c, c, 16}, firstConcept_ + c - 1);
  }
  for (int j = 0; j < slots_; ++j) solver_.Phase(-Exists(j));
  slotsAdded_ = true;
}

std::pair<int, int> FewestElements::RegionLits(int slot, const Statement& st) const {
  const Region region = RegionOf(st.bit);
  return {region.inS ? Member(slot, st.s) : -Member(slot, st.s), region.inP ? Member(slot, st.p) : -Member(slot, st.p)};
}

std::pair<int, int> FewestElements::ProbeLits(const Statement& st) const {
  const Region region = RegionOf(st.bit);
  return {region.inS ? Probe(st.s) : -Probe(st.s), region.inP ? Probe(st.p) : -Probe(st.p)};
}

std::optional<bool> FewestElements::CanShare(const Statement& a, const Statement& b) {
  const auto [a1, a2] = ProbeLits(a);
  const auto [b1, b2] = ProbeLits(b);
  const int probe[] = {probeSelector_, a1, a2, b1, b2};
  switch (solver_.Solve(probe)) {
    case sat::Result::Satisfiable: return true;
    case sat::Result::Unsatisfiable: return false;
    case sat::Result::Stopped: break;
  }
  return std::nullopt;
}

void FewestElements::AddClause(std::initializer_list<int> lits) {
  clause_.assign(lits.begin(), lits.end());
  std::sort(clause_.begin(), clause_.end());
  clause_.erase(std::unique(clause_.begin(), clause_.end()), clause_.end());
  for (int lit : clause_) {
    if (std::binary_search(clause_.begin(), clause_.end(), -lit)) return;  // always true
  }
  solver_.AddClause(clause_);
}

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

Model FewestElements::Fewest(Model start, const Statement* falsified, ConceptSet nonEmpty, bool& stopped) {
  stopped = false;
  std::vector<Statement> required = required_;
  if (falsified != nullptr && !IsParticular(falsified->bit)) required.push_back(*falsified);
  for (int c = 1; c <= n_; ++c) {
    if (nonEmpty & Bit(c)) required.push_back({c, c, 16});
  }
  // A region met by one element of the model alone, for each element that has one, and of these
  // the ones no element can share, greedily.
  const auto meets = [](ConceptSet e, const Statement& st) {
    const Region region = RegionOf(st.bit);
    return ((e & Bit(st.s)) != 0) == region.inS && ((e & Bit(st.p)) != 0) == region.inP;
  };
  std::vector<Statement> apart;
  for (ConceptSet e : start.elements) {
    for (const Statement& st : required) {
      int meeting = 0;
      for (ConceptSet other : start.elements) meeting += meets(other, st);
      if (meeting != 1 || !meets(e, st)) continue;
      bool alone = true;
      for (const Statement& other : apart) {
        const std::optional<bool> share = CanShare(st, other);
        if (!share) {
          stopped = true;
          return start;
        }
        alone = alone && !*share;
      }
      if (alone) apart.push_back(st);
      break;
    }
  }

  if (apart.size() < start.elements.size() && !slotsAdded_) AddSlots();
  int activation = 0;
  if (falsified != nullptr && apart.size() < start.elements.size()) {
    activation = solver_.NewVariables(1);
    IsParticular(falsified->bit) ? NoSlotIn(*falsified, activation) : SomeSlotIn(*falsified, activation);
  }
  Model best = std::move(start);
  // Each model found has fewer elements than the last: the next call asks for fewer still.
  for (int bound = static_cast<int>(best.elements.size()) - 1; bound >= static_cast<int>(apart.size());
       bound = static_cast<int>(best.elements.size()) - 1) {
    assumptions_.clear();
    if (activation != 0) assumptions_.push_back(activation);
    for (int c = 1; c <= n_; ++c) {
      if (nonEmpty & Bit(c)) assumptions_.push_back(firstConcept_ + c - 1);
    }
    if (bound < slots_) assumptions_.push_back(-Exists(bound));
    for (size_t j = 0; j < apart.size(); ++j) {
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
  if (activation != 0) AddClause({-activation});
  return best;
}

}  // namespace modell
