// The keyboard answers of a hard 20-concept task for deduktion: eight free concepts, six VEL and six
// ET concepts over them, four individuals among the free ones, and as many premises as asked. Every
// premise holds in one hidden model in which every concept has an element and none is everything,
// so the evaluation meets no empty concept, none without content and no contradiction, and asks no
// warning: the answers run through to the end. The same seed gives the same answers. Most premises
// carry a particular bit: each asks for a witness element of its own, which is what makes a task
// dear to decide.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace hard_task {

namespace detail {

constexpr int kConcepts = 20;
constexpr int kFree = 8;
// Position 3 formed from positions 1 and 2; every formed concept only from lower numbers.
constexpr std::array<std::array<int, 3>, 6> kVel = {{{1, 2, 9}, {3, 4, 10}, {9, 10, 11}, {5, 6, 12}, {7, 8, 13}, {12, 13, 14}}};
constexpr std::array<std::array<int, 3>, 6> kEt = {{{1, 3, 15}, {2, 4, 16}, {9, 12, 17}, {10, 13, 18}, {11, 14, 19}, {5, 7, 20}}};
constexpr std::array<int, 4> kIndividuals = {2, 4, 6, 8};

/// A small generator of our own: the same answers from the same seed with any standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

using Element = std::uint32_t;  // bit c-1: in concept c
inline bool In(Element e, int c) { return (e >> (c - 1)) & 1u; }

/// Elements over the free concepts, each individual in exactly one of them, the formed concepts as
/// their links make them; every concept has an element, and one element is in none.
inline std::vector<Element> HiddenModel(Random& random) {
  for (;;) {
    std::vector<Element> elements(static_cast<size_t>(6 + random.Below(5)));
    for (Element& e : elements) {
      for (int c = 1; c <= kFree; ++c) {
        if (random.Below(2) != 0) e |= 1u << (c - 1);
      }
      for (int x : kIndividuals) e &= ~(1u << (x - 1));
    }
    for (int x : kIndividuals) elements[static_cast<size_t>(random.Below(static_cast<int>(elements.size())))] |= 1u << (x - 1);
    for (Element& e : elements) {
      for (const auto& l : kVel) {
        if (In(e, l[0]) || In(e, l[1])) e |= 1u << (l[2] - 1);
      }
      for (const auto& l : kEt) {
        if (In(e, l[0]) && In(e, l[1])) e |= 1u << (l[2] - 1);
      }
    }
    // An element in no concept: no concept is all there is, which deduktion would warn of as a
    // concept without content.
    elements.push_back(0);
    Element any = 0;
    for (Element e : elements) any |= e;
    if (any == (1u << kConcepts) - 1) return elements;
  }
}

/// The bits of M(s, p) that hold among the elements.
inline int TrueBits(const std::vector<Element>& elements, int s, int p) {
  bool sp = false, sNotP = false, pNotS = false, neither = false;
  for (Element e : elements) {
    const bool inS = In(e, s), inP = In(e, p);
    sp |= inS && inP;
    sNotP |= inS && !inP;
    pNotS |= !inS && inP;
    neither |= !inS && !inP;
  }
  return (neither ? 128 : 1) | (pNotS ? 64 : 2) | (sNotP ? 32 : 4) | (sp ? 16 : 8);
}

/// One of the set bits of `bits`, from `mask` when it has one there.
inline int PickBit(Random& random, int bits, int mask) {
  if ((bits & mask) == 0) mask = 255;
  std::vector<int> choice;
  for (int b = 1; b <= 128; b <<= 1) {
    if (bits & mask & b) choice.push_back(b);
  }
  return choice[static_cast<size_t>(random.Below(static_cast<int>(choice.size())))];
}

}  // namespace detail

/// The answers, one a line, from the code-text question to the save question.
inline std::vector<std::string> Answers(int premises, std::uint64_t seed) {
  using namespace detail;
  Random random(seed);
  const std::vector<Element> model = HiddenModel(random);
  std::vector<std::string> lines;
  const auto number = [&lines](int n) { lines.push_back(std::to_string(n)); };
  lines.push_back("j");  // the code is known
  lines.push_back("h");  // typed, not from a file
  lines.push_back("N");  // no task text
  number(kConcepts);
  for (int c = 1; c <= kConcepts; ++c) lines.push_back("Begriff " + std::to_string(c));
  for (const auto* links : {&kVel, &kEt}) {
    lines.push_back("J");
    number(static_cast<int>(links->size()));
    for (const auto& l : *links) {
      for (int c : l) number(c);
    }
  }
  lines.push_back("J");
  number(static_cast<int>(kIndividuals.size()));
  for (int x : kIndividuals) number(x);
  for (int n = 0; n < premises; ++n) {
    const int s = 1 + random.Below(kConcepts), p = 1 + random.Below(kConcepts);
    const int bits = TrueBits(model, s, p);
    int code = PickBit(random, bits, 255);
    if (random.Below(3) == 0) code |= PickBit(random, bits, 255);
    if (random.Below(2) == 0) code |= PickBit(random, bits, 0xF0);
    number(s);
    number(p);
    number(code);
    lines.push_back(n + 1 < premises ? "J" : "N");  // more premises?
  }
  lines.push_back("J");  // the premises are right
  lines.push_back("J");  // the complete protocol
  lines.push_back("N");  // no single fields
  lines.push_back("N");  // not the whole matrix
  lines.push_back("N");  // no further premises
  lines.push_back("N");  // not saved
  return lines;
}

}  // namespace hard_task
