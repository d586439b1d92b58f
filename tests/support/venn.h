// The one brute-force decision procedure of the tests, written apart from the engine and from
// modell's solver: the set semantics of the relation code over Venn regions. Every concept is a
// subset of a universe U; a model is the set of non-empty regions (region r holds the elements
// that belong to exactly the concepts of bit mask r, so region 0 is U outside every concept).
//
// Universal bits and links forbid regions; a particular bit asks for some region of a set; an
// individual has exactly one element, so exactly one region inside it is non-empty. Without
// individuals the models are closed under union and the largest one decides everything; with
// them each choice of their one region is tried, its largest candidate deciding for that choice.
// Under existential import every concept asks for some region inside it, like a particular bit.
#pragma once

#include <bitset>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace venn {

constexpr int kMaxConcepts = 8;
using Regions = std::bitset<size_t(1) << kMaxConcepts>;  // one bit per region

struct Premise {
  int s, p;
  std::uint8_t code;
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
  bool existentialImport = false;  ///< every concept has an element

  std::string Describe() const {
    std::ostringstream out;
    out << "N=" << n << " premises:";
    for (const auto& p : premises) out << " (" << p.s << "," << p.p << ")=" << int(p.code);
    for (const auto& l : vel) out << " vel " << l.a << "|" << l.b << "=" << l.c;
    for (const auto& l : et) out << " et " << l.a << "&" << l.b << "=" << l.c;
    for (int i : individuals) out << " individual " << i;
    if (existentialImport) out << " existential import";
    return out.str();
  }
};

inline bool IsParticular(std::uint8_t bit) { return bit >= 16; }

/// Whether an element (concept mask, bit c-1 for concept c) lies in the regions one bit of
/// M(S, P) speaks of: for a universal bit they must all be empty, for a particular bit (its
/// contradictory) one must not.
inline bool InRegion(unsigned element, int s, int p, std::uint8_t bit) {
  const bool inS = (element >> (s - 1)) & 1, inP = (element >> (p - 1)) & 1;
  switch (bit) {
    case 1: case 128: return !inS && !inP;  // S ∪ P = U  /  S ∪ P ≠ U
    case 2: case 64: return inP && !inS;    // P ⊆ S      /  P ⊄ S
    case 4: case 32: return inS && !inP;    // S ⊆ P      /  S ⊄ P
    case 8: case 16: return inS && inP;     // S ∩ P = ∅  /  S ∩ P ≠ ∅
  }
  return false;
}

/// The regions of n concepts for which `in(region)` holds.
template <typename In>
Regions RegionsWhere(int n, const In& in) {
  Regions r;
  for (unsigned region = 0; region < (1u << n); ++region) r[region] = in(region);
  return r;
}

inline Regions AllRegions(int n) {
  return RegionsWhere(n, [](unsigned) { return true; });
}
/// The regions inside concept c (1..n).
inline Regions Inside(int n, int c) {
  return RegionsWhere(n, [c](unsigned region) { return ((region >> (c - 1)) & 1) != 0; });
}
inline Regions RegionsOfBit(int n, int s, int p, std::uint8_t bit) {
  return RegionsWhere(n, [&](unsigned region) { return InRegion(region, s, p, bit); });
}

/// Whether one bit of M(S, P) holds in a model.
inline bool Holds(const Regions& model, int n, int s, int p, std::uint8_t bit) {
  const bool met = (RegionsOfBit(n, s, p, bit) & model).any();
  return IsParticular(bit) ? met : !met;
}

/// What a task says about the regions.
class Theory {
 public:
  explicit Theory(const Task& task) : n_(task.n), allowed_(AllRegions(task.n)) {
    for (const auto& premise : task.premises) {
      for (int bit = 1; bit <= 128; bit <<= 1) {
        if ((premise.code & bit) == 0) continue;
        const auto b = static_cast<std::uint8_t>(bit);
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
    if (task.existentialImport) {
      for (int c = 1; c <= n_; ++c) needSome_.push_back(Inside(n_, c));
    }
  }

  bool HasModel() const { return SomeModelAvoiding(Regions()); }

  /// True when the bit of M(S, P) holds in every model.
  bool Entails(int s, int p, std::uint8_t bit) const {
    const Regions r = RegionsOfBit(n_, s, p, bit);
    // A universal bit fails in some model if some model has a region of r; a particular bit fails
    // in some model if some model avoids all of r.
    return IsParticular(bit) ? !SomeModelAvoiding(r) : !SomeModelMeeting(r);
  }

 private:
  bool IsModel(const Regions& model) const {
    for (const Regions& need : needSome_) {
      if ((need & model).none()) return false;
    }
    for (const Regions& inside : individuals_) {
      if ((inside & model).count() != 1) return false;
    }
    return true;
  }

  /// Calls `test` with the largest candidate for every choice of the individuals' regions within
  /// `usable`; true as soon as one candidate passes. A region chosen for an earlier individual
  /// that lies inside a later one and is not its choice drops out, and IsModel refuses the rest.
  template <typename Test>
  bool AnyCandidate(const Regions& usable, size_t next, const Test& test) const {
    if (next == individuals_.size()) return test(usable);
    const Regions inside = individuals_[next] & usable;
    for (unsigned region = 0; region < (1u << n_); ++region) {
      if (!inside[region]) continue;
      Regions rest = usable & ~inside;
      rest.set(region);
      if (AnyCandidate(rest, next + 1, test)) return true;
    }
    return false;
  }

  bool SomeModelAvoiding(const Regions& avoid) const {
    return AnyCandidate(allowed_ & ~avoid, 0, [this](const Regions& m) { return IsModel(m); });
  }
  bool SomeModelMeeting(const Regions& meet) const {
    return AnyCandidate(allowed_, 0, [this, &meet](const Regions& m) { return (m & meet).any() && IsModel(m); });
  }

  int n_;
  Regions allowed_;
  std::vector<Regions> needSome_;
  std::vector<Regions> individuals_;
};

}  // namespace venn
