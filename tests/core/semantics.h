// The set semantics of the relation code, for property tests: every concept is a subset of a
// universe U; a model is the set of non-empty Venn regions (region r holds the elements that
// belong to exactly the concepts of bit mask r, so region 0 is U outside every concept).
//
// Universal relations and links forbid regions; particular relations ask for some region of a
// set; an individual has exactly one element. Without individuals the models are closed under
// union, so the largest model decides everything; individuals are handled by trying each choice
// of their one region.
#pragma once

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "deduktion/core/relation.h"

namespace semantics {

using Regions = std::uint64_t;  // one bit per region; N is at most 6

constexpr int kMaxModelConcepts = 6;

struct Premise {
  int s, p;
  ded::RelationCode code;
};

/// C = A VEL B (C = A ∪ B) or C = A ET B (C = A ∩ B).
struct Link {
  int a, b, c;
};

struct Task {
  int n = 0;
  std::vector<Premise> premises;
  std::vector<Link> vel;
  std::vector<Link> et;
  std::vector<int> individuals;

  std::string Describe() const {
    std::ostringstream out;
    out << "N=" << n << " premises:";
    for (const auto& p : premises) out << " (" << p.s << "," << p.p << ")=" << int(p.code);
    for (const auto& l : vel) out << " vel " << l.a << "|" << l.b << "=" << l.c;
    for (const auto& l : et) out << " et " << l.a << "&" << l.b << "=" << l.c;
    for (int i : individuals) out << " individual " << i;
    return out.str();
  }
};

/// The regions of a model of n concepts.
inline Regions AllRegions(int n) { return n >= 6 ? ~Regions{0} : (Regions{1} << (Regions{1} << n)) - 1; }

/// The regions inside concept c (1..n).
inline Regions Inside(int n, int c) {
  Regions r = 0;
  for (int region = 0; region < (1 << n); ++region) {
    if (region & (1 << (c - 1))) r |= Regions{1} << region;
  }
  return r;
}

/// The regions that one bit of M(S, P) speaks of: for a universal bit they must all be empty, for
/// a particular bit (its contradictory) at least one must be non-empty.
inline Regions RegionsOfBit(int n, int s, int p, ded::RelationCode bit) {
  const Regions all = AllRegions(n), S = Inside(n, s), P = Inside(n, p);
  switch (bit) {
    case 1: case 128: return all & ~S & ~P;  // S ∪ P = U  /  S ∪ P ≠ U
    case 2: case 64: return P & ~S;          // P ⊆ S      /  P ⊄ S
    case 4: case 32: return S & ~P;          // S ⊆ P      /  S ⊄ P
    case 8: case 16: return S & P;           // S ∩ P = ∅  /  S ∩ P ≠ ∅
  }
  return 0;
}

inline bool IsParticular(ded::RelationCode bit) { return bit >= 16; }

/// Whether one bit of M(S, P) holds in a model.
inline bool Holds(Regions model, int n, int s, int p, ded::RelationCode bit) {
  const Regions r = RegionsOfBit(n, s, p, bit) & model;
  return IsParticular(bit) ? r != 0 : r == 0;
}

/// What the task says about the regions.
class Theory {
 public:
  explicit Theory(const Task& task) : n_(task.n), allowed_(AllRegions(task.n)) {
    for (const auto& premise : task.premises) {
      for (int bit = 1; bit <= 128; bit <<= 1) {
        if ((premise.code & bit) == 0) continue;
        const auto b = static_cast<ded::RelationCode>(bit);
        const Regions r = RegionsOfBit(n_, premise.s, premise.p, b);
        if (IsParticular(b)) {
          needSome_.push_back(r);
        } else {
          allowed_ &= ~r;
        }
      }
    }
    for (const auto& l : task.vel) allowed_ &= ~(Inside(n_, l.c) ^ (Inside(n_, l.a) | Inside(n_, l.b)));
    for (const auto& l : task.et) allowed_ &= ~(Inside(n_, l.c) ^ (Inside(n_, l.a) & Inside(n_, l.b)));
    for (int i : task.individuals) individuals_.push_back(Inside(n_, i));
  }

  bool HasModel() const { return SomeModelAvoiding(0); }

  /// True when the bit of M(S, P) holds in every model.
  bool Entails(int s, int p, ded::RelationCode bit) const {
    const Regions r = RegionsOfBit(n_, s, p, bit);
    // A universal bit fails in some model if some model has a region of r; a particular bit fails
    // in some model if some model avoids all of r.
    return IsParticular(bit) ? !SomeModelAvoiding(r) : !SomeModelMeeting(r);
  }

 private:
  bool IsModel(Regions model) const {
    for (Regions need : needSome_) {
      if ((need & model) == 0) return false;
    }
    for (Regions inside : individuals_) {
      Regions in = inside & model;
      if (in == 0 || (in & (in - 1)) != 0) return false;
    }
    return true;
  }

  /// Calls `test` with the largest model candidate for every choice of the individuals' regions
  /// within `usable`; true as soon as one candidate passes.
  template <typename Test>
  bool AnyCandidate(Regions usable, size_t next, const Test& test) const {
    if (next == individuals_.size()) return test(usable);
    const Regions inside = individuals_[next] & usable;
    for (int region = 0; region < 64; ++region) {
      const Regions one = Regions{1} << region;
      if ((inside & one) == 0) continue;
      if (AnyCandidate((usable & ~inside) | one, next + 1, test)) return true;
    }
    return false;
  }

  bool SomeModelAvoiding(Regions avoid) const {
    return AnyCandidate(allowed_ & ~avoid, 0, [this](Regions m) { return IsModel(m); });
  }
  bool SomeModelMeeting(Regions meet) const {
    return AnyCandidate(allowed_, 0, [this, meet](Regions m) { return (m & meet) != 0 && IsModel(m); });
  }

  int n_;
  Regions allowed_;
  std::vector<Regions> needSome_;
  std::vector<Regions> individuals_;
};

/// Random small tasks of premises; most codes have one or two bits, so that many tasks have models.
class TaskGenerator {
 public:
  explicit TaskGenerator(unsigned seed) : random_(seed) {}

  Task Next(int maxConcepts = kMaxModelConcepts, int maxPremises = 6) {
    Task task;
    task.n = Pick(1, maxConcepts);
    const int count = Pick(1, maxPremises);
    for (int i = 0; i < count; ++i) task.premises.push_back({Concept(task.n), Concept(task.n), Code()});
    return task;
  }

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  int Concept(int n) { return Pick(1, n); }
  ded::RelationCode Code() {
    const int roll = Pick(1, 10);
    const int bits = roll <= 6 ? 1 : roll <= 9 ? 2 : 3;
    int code = 0;
    for (int i = 0; i < bits; ++i) code |= 1 << Pick(0, 7);
    return static_cast<ded::RelationCode>(code);
  }

 private:
  std::mt19937 random_;
};

}  // namespace semantics
