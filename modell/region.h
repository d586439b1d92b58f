// Every bit of M(S, P) speaks of one Venn region, given by the membership of an element in S and
// in P: bits 1/128 the elements outside both, 2/64 in P not S, 4/32 in S not P, 8/16 in both. A
// universal bit (1, 2, 4, 8) says the region is empty, its particular counterpart (128, 64, 32,
// 16) that it is not.
#pragma once

#include <cstdint>

namespace modell {

struct Region {
  bool inS = false;
  bool inP = false;
};

constexpr Region RegionOf(std::uint8_t bit) {
  switch (bit) {
    case 1: case 128: return {false, false};
    case 2: case 64: return {false, true};
    case 4: case 32: return {true, false};
  }
  return {true, true};
}

constexpr bool IsParticular(std::uint8_t bit) { return bit >= 16; }

}  // namespace modell
