// modell's tasks before the tests' one Venn checker (tests/support/venn.h): a theory of some of
// a task's premises, the check of a model given by its elements, and random tasks.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "modell/task.h"
#include "tests/support/venn.h"

namespace venn {

class Checker {
 public:
  /// The theory of the premises numbered in `use` (task order: relations, VEL, ET, individuals),
  /// under existential import when asked.
  Checker(const modell::Task& task, const std::vector<int>& use, bool existentialImport = false)
      : theory_(Used(task, use, existentialImport)) {}

  bool Consistent() const { return theory_.HasModel(); }
  bool Entails(const modell::Statement& st) const { return theory_.Entails(st.s, st.p, st.bit); }

 private:
  static Task Used(const modell::Task& task, const std::vector<int>& use, bool existentialImport) {
    Task used;
    used.n = task.ConceptCount();
    used.existentialImport = existentialImport;
    const int relations = static_cast<int>(task.Premises().size());
    const int vels = static_cast<int>(task.VelLinks().size()), ets = static_cast<int>(task.EtLinks().size());
    for (int i : use) {
      if (i < relations) {
        const auto& pr = task.Premises()[static_cast<size_t>(i)];
        used.premises.push_back({pr.i, pr.k, static_cast<std::uint8_t>(pr.b)});
      } else if (i < relations + vels + ets) {
        const bool vel = i < relations + vels;
        const modell::Link& l = vel ? task.VelLinks()[static_cast<size_t>(i - relations)]
                                    : task.EtLinks()[static_cast<size_t>(i - relations - vels)];
        (vel ? used.vel : used.et).push_back({l.At(1), l.At(2), l.At(3)});
      } else {
        used.individuals.push_back(task.Individuals()[static_cast<size_t>(i - relations - vels - ets)]);
      }
    }
    return used;
  }

  Theory theory_;
};

/// All premise numbers of a task.
inline std::vector<int> All(const modell::Task& task) {
  std::vector<int> all;
  for (int i = 0; i < task.PremiseCount(); ++i) all.push_back(i);
  return all;
}

/// Whether premise i holds in a model given as its elements, checked element by element.
inline bool ElementsSatisfy(const modell::Task& task, const std::vector<std::uint32_t>& elements, int i) {
  const int relations = static_cast<int>(task.Premises().size());
  const int vels = static_cast<int>(task.VelLinks().size()), ets = static_cast<int>(task.EtLinks().size());
  if (i < relations) {
    const auto& pr = task.Premises()[static_cast<size_t>(i)];
    for (int b = 1; b <= 128; b <<= 1) {
      if ((pr.b & b) == 0) continue;
      bool some = false;
      for (std::uint32_t e : elements) some = some || InRegion(e, pr.i, pr.k, static_cast<std::uint8_t>(b));
      if (some != (b >= 16)) return false;
    }
    return true;
  }
  if (i < relations + vels + ets) {
    const bool vel = i < relations + vels;
    const modell::Link& l = vel ? task.VelLinks()[static_cast<size_t>(i - relations)]
                                : task.EtLinks()[static_cast<size_t>(i - relations - vels)];
    for (std::uint32_t e : elements) {
      const bool a = (e >> (l.At(1) - 1)) & 1, b = (e >> (l.At(2) - 1)) & 1, c = (e >> (l.At(3) - 1)) & 1;
      if (c != (vel ? (a || b) : (a && b))) return false;
    }
    return true;
  }
  const int x = task.Individuals()[static_cast<size_t>(i - relations - vels - ets)];
  int inside = 0;
  for (std::uint32_t e : elements) inside += (e >> (x - 1)) & 1;
  return inside == 1;
}

/// Whether every concept has an element, as existential import asks.
inline bool EveryConceptHasAnElement(const modell::Task& task, const std::vector<std::uint32_t>& elements) {
  std::uint32_t some = 0;
  for (std::uint32_t e : elements) some |= e;
  return some == (std::uint32_t{1} << task.ConceptCount()) - 1;
}

/// Every model of a task of up to 4 concepts, as its elements (concept masks, ascending): each
/// set of the elements that break no universal bit and no link on their own is tried.
class AllModels {
 public:
  AllModels(const modell::Task& task, bool existentialImport) {
    const int n = task.ConceptCount();
    const int relations = static_cast<int>(task.Premises().size());
    const int links = static_cast<int>(task.VelLinks().size() + task.EtLinks().size());
    std::vector<std::uint32_t> admissible;
    for (std::uint32_t e = 0; e < (1u << n); ++e) {
      bool ok = true;
      for (const auto& pr : task.Premises()) {
        for (int b = 1; b <= 8; b <<= 1) ok = ok && !((pr.b & b) && InRegion(e, pr.i, pr.k, static_cast<std::uint8_t>(b)));
      }
      for (int i = relations; i < relations + links; ++i) ok = ok && ElementsSatisfy(task, {e}, i);
      if (ok) admissible.push_back(e);
    }
    for (std::uint32_t pick = 0; pick < (1u << admissible.size()); ++pick) {
      std::vector<std::uint32_t> elements;
      for (size_t k = 0; k < admissible.size(); ++k) {
        if ((pick >> k) & 1) elements.push_back(admissible[k]);
      }
      bool model = !existentialImport || EveryConceptHasAnElement(task, elements);
      for (int i = 0; i < task.PremiseCount() && model; ++i) model = ElementsSatisfy(task, elements, i);
      if (model) models_.push_back(std::move(elements));
    }
  }

  const std::vector<std::vector<std::uint32_t>>& Models() const { return models_; }

  /// The fewest elements of a model for which `keep(elements)` holds; -1 when there is none.
  template <typename Keep>
  int Fewest(const Keep& keep) const {
    int fewest = -1;
    for (const auto& m : models_) {
      if ((fewest < 0 || static_cast<int>(m.size()) < fewest) && keep(m)) fewest = static_cast<int>(m.size());
    }
    return fewest;
  }

  static std::uint32_t NonEmpty(const std::vector<std::uint32_t>& elements) {
    std::uint32_t some = 0;
    for (std::uint32_t e : elements) some |= e;
    return some;
  }

 private:
  std::vector<std::vector<std::uint32_t>> models_;
};

/// Random tasks with premises, links and individuals.
class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  modell::Task Next(int maxConcepts, int maxIndividuals) {
    modell::Task task;
    task.AddConcepts(Pick(1, maxConcepts));
    for (int c = 1; c <= task.ConceptCount(); ++c) task.NameConcept(c, std::string(1, static_cast<char>('A' + c - 1)));
    const int premises = Pick(0, 7);
    for (int i = 0; i < premises; ++i) {
      const ded::Premise p{Concept(task), Concept(task), Code()};  // drawn in this order
      task.AddPremise(p.i, p.k, p.b);
    }
    for (const bool vel : {true, false}) {
      const int count = Pick(0, 3) == 0 ? Pick(1, 2) : 0;
      for (int i = 0; i < count; ++i) {
        const ded::ConceptLink link{{Concept(task), Concept(task), Concept(task)}};
        vel ? task.AddVelLink(link) : task.AddEtLink(link);
      }
    }
    const int individuals = Pick(0, 2) == 0 ? Pick(1, maxIndividuals) : 0;
    for (int i = 0; i < individuals; ++i) task.AddIndividual(Concept(task));
    return task;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  int Concept(const modell::Task& task) { return Pick(1, task.ConceptCount()); }
  std::uint8_t Code() {
    const int roll = Pick(1, 10);
    const int bits = roll <= 6 ? 1 : roll <= 9 ? 2 : 3;
    int code = 0;
    for (int i = 0; i < bits; ++i) code |= 1 << Pick(0, 7);
    return static_cast<std::uint8_t>(code);
  }
  modell::Statement Statement(const modell::Task& task) {
    return {Concept(task), Concept(task), static_cast<std::uint8_t>(1 << Pick(0, 7))};
  }

 private:
  std::mt19937 random_;
};

}  // namespace venn
