// The relation code: one bit for each elementary relation of a subject to a predicate.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace ded {

/// Set of elementary relations of a subject S to a predicate P, one bit each.
using RelationCode = std::uint8_t;

constexpr RelationCode kAllOfSNotInP = 1;     ///< Alles an S ist nicht an P
constexpr RelationCode kAllPAreS = 2;         ///< Alle P sind S
constexpr RelationCode kAllSAreP = 4;         ///< Alle S sind P
constexpr RelationCode kAllSAreNotP = 8;      ///< Alle S sind nicht P
constexpr RelationCode kSomeSAreP = 16;       ///< Einige S sind P
constexpr RelationCode kSomeSAreNotP = 32;    ///< Einige S sind nicht P
constexpr RelationCode kSomePAreNotS = 64;    ///< Einige P sind nicht S
constexpr RelationCode kSomethingOfSInP = 128;  ///< Etwas an S ist an P
constexpr RelationCode kUniversal = 15;
constexpr RelationCode kParticular = 240;

constexpr int MaxConcepts = 20;

/// Warning kinds (flags of AskedWarnings).
enum WarningKind : int {
  ContradictoryConcept = 1,
  EmptyConcept = 2,
  ContradictorySituation = 4,
  EmptyAndContradictory = 8,
};

namespace detail {
constexpr std::array<RelationCode, 256> MakeConverseTable() {
  std::array<RelationCode, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const int kept = c & (128 | 16 | 8 | 1);
    const int swapped = ((c & 64) ? 32 : 0) | ((c & 32) ? 64 : 0) | ((c & 4) ? 2 : 0) | ((c & 2) ? 4 : 0);
    table[static_cast<size_t>(c)] = static_cast<RelationCode>(kept | swapped);
  }
  return table;
}
inline constexpr std::array<RelationCode, 256> kConverseTable = MakeConverseTable();
}  // namespace detail

/// The same relations read with subject and predicate exchanged.
constexpr RelationCode Converse(RelationCode code) { return detail::kConverseTable[code]; }
/// True when the code holds every bit of the mask.
constexpr bool HasBits(RelationCode code, RelationCode mask) { return (code & mask) == mask; }
/// BitValue(k) = 2^k.
constexpr RelationCode BitValue(int k) { return static_cast<RelationCode>(1u << k); }

}  // namespace ded
