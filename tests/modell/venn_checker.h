// A brute-force decision procedure for the tests, written apart from the engine: a model is a set
// of non-empty Venn regions (region r holds the elements in exactly the concepts of mask r).
// Universal bits and links forbid regions, particular bits ask for one of a set of regions, and an
// individual X asks that exactly one region inside X is non-empty (it then holds one element).
// For a fixed choice of each individual's region the largest candidate set of regions decides:
// every model with that choice is a subset of it.
#pragma once

#include <bitset>
#include <cstdint>
#include <random>
#include <vector>

#include "modell/task.h"

namespace venn {

constexpr int kMaxConcepts = 8;
using Regions = std::bitset<256>;

inline bool RegionInS(std::uint8_t bit) { return bit == 4 || bit == 32 || bit == 8 || bit == 16; }
inline bool RegionInP(std::uint8_t bit) { return bit == 2 || bit == 64 || bit == 8 || bit == 16; }

/// Whether an element (concept mask, bit c-1 for concept c) lies in the region a bit speaks of.
inline bool InRegion(unsigned element, int s, int p, std::uint8_t bit) {
  return (((element >> (s - 1)) & 1) != 0) == RegionInS(bit) && (((element >> (p - 1)) & 1) != 0) == RegionInP(bit);
}

class Checker {
 public:
  /// The theory of the premises numbered in `use` (task order: relations, VEL, ET, individuals).
  Checker(const modell::Task& task, const std::vector<int>& use) : n_(task.ConceptCount()) {
    for (int r = 0; r < (1 << n_); ++r) allowed_.set(static_cast<size_t>(r));
    const int relations = static_cast<int>(task.Premises().size());
    const int vels = static_cast<int>(task.VelLinks().size()), ets = static_cast<int>(task.EtLinks().size());
    for (int i : use) {
      if (i < relations) {
        const auto& pr = task.Premises()[static_cast<size_t>(i)];
        for (int b = 1; b <= 128; b <<= 1) {
          if ((pr.b & b) == 0) continue;
          const Regions r = Of(pr.i, pr.k, static_cast<std::uint8_t>(b));
          if (b >= 16) {
            needSome_.push_back(r);
          } else {
            allowed_ &= ~r;
          }
        }
      } else if (i < relations + vels + ets) {
        const bool vel = i < relations + vels;
        const modell::Link& l = vel ? task.VelLinks()[static_cast<size_t>(i - relations)]
                                    : task.EtLinks()[static_cast<size_t>(i - relations - vels)];
        for (int r = 0; r < (1 << n_); ++r) {
          const bool a = (r >> (l.At(1) - 1)) & 1, b = (r >> (l.At(2) - 1)) & 1, c = (r >> (l.At(3) - 1)) & 1;
          if (c != (vel ? (a || b) : (a && b))) allowed_.reset(static_cast<size_t>(r));
        }
      } else {
        individuals_.push_back(Inside(task.Individuals()[static_cast<size_t>(i - relations - vels - ets)]));
      }
    }
    std::vector<int> chosen;
    Choose(allowed_, 0, chosen);
  }

  bool Consistent() const {
    for (const Regions& c : candidates_) {
      if (IsModel(c)) return true;
    }
    return false;
  }

  bool Entails(const modell::Statement& st) const {
    const Regions r = Of(st.s, st.p, st.bit);
    for (const Regions& c : candidates_) {
      if (st.bit >= 16 ? IsModel(c & ~r) : ((c & r).any() && IsModel(c))) return false;
    }
    return true;
  }

 private:
  Regions Inside(int c) const {
    Regions r;
    for (int region = 0; region < (1 << n_); ++region) r[static_cast<size_t>(region)] = (region >> (c - 1)) & 1;
    return r;
  }
  Regions Of(int s, int p, std::uint8_t bit) const {
    Regions r;
    for (int region = 0; region < (1 << n_); ++region) r[static_cast<size_t>(region)] = InRegion(static_cast<unsigned>(region), s, p, bit);
    return r;
  }
  bool IsModel(const Regions& m) const {
    for (const Regions& need : needSome_) {
      if ((need & m).none()) return false;
    }
    for (const Regions& inside : individuals_) {
      if ((inside & m).count() != 1) return false;
    }
    return true;
  }
  void Choose(const Regions& usable, size_t next, std::vector<int>& chosen) {
    if (next == individuals_.size()) {
      candidates_.push_back(usable);
      return;
    }
    const Regions inside = individuals_[next] & usable;
    for (int region = 0; region < (1 << n_); ++region) {
      if (!inside[static_cast<size_t>(region)]) continue;
      // A region chosen before that lies inside this individual must be this one's region too.
      bool clash = false;
      for (int earlier : chosen) clash = clash || (inside[static_cast<size_t>(earlier)] && earlier != region);
      if (clash) continue;
      Regions rest = usable & ~individuals_[next];
      rest.set(static_cast<size_t>(region));
      chosen.push_back(region);
      Choose(rest, next + 1, chosen);
      chosen.pop_back();
    }
  }

  int n_;
  Regions allowed_;
  std::vector<Regions> needSome_;
  std::vector<Regions> individuals_;
  std::vector<Regions> candidates_;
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
