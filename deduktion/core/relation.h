// The relation code, the concept matrix and its companion tables: the one program state of
// deduktion that every rule family reads and writes.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ded {

class Output;

// --- Relation code ---------------------------------------------------------------------------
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

// --- Tables ----------------------------------------------------------------------------------
struct SyllogismEntry {
  RelationCode result = 0;  ///< SyllogismResult: 0 = no rule, else one bit
  std::string_view name;    ///< SyllogismRuleName
};

/// A VEL or ET declaration: positions 1 and 2 are joined, position 3 is the concept formed.
struct ConceptLink {
  std::array<int, 3> position{};
  int At(int pos) const { return position[static_cast<size_t>(pos - 1)]; }
};

/// Warning kinds (flags of AskedWarnings).
enum WarningKind : int {
  ContradictoryConcept = 1,
  EmptyConcept = 2,
  ContradictorySituation = 4,
  EmptyAndContradictory = 8,
};

/// Everything deduktion knows, for the whole program run. Arrays are indexed from 1.
struct ProgramState {
  // Concept table and matrix.
  int conceptCount = 0;  ///< N
  std::array<std::string, MaxConcepts + 1> conceptName;
  RelationCode matrix[MaxConcepts + 1][MaxConcepts + 1] = {};
  std::uint8_t reported[MaxConcepts + 1][MaxConcepts + 1] = {};  ///< ReportedMatrix
  std::array<RelationCode, 256> converseTable{};
  std::array<RelationCode, 8> bitValue{};
  SyllogismEntry syllogismTable[8][8];

  // Individuals and links (IndividualList, VelLinkList, EtLinkList), entries from 1.
  std::array<int, MaxConcepts + 1> individual{};
  int individualCount = 0;
  std::array<ConceptLink, MaxConcepts + 1> velLink{};
  int velLinkCount = 0;
  std::array<ConceptLink, MaxConcepts + 1> etLink{};
  int etLinkCount = 0;
  bool velDeclared = false;
  bool etDeclared = false;
  bool individualsDeclared = false;

  // Evaluation run state.
  int fullProtocol = 1;
  int syllogismNumber = 0;
  int passNumber = 0;
  int passChanges = 0;
  int abortRequest = 0;
  int askedWarnings = 0;
  int openingSweep = 0;

  // Where the rules write, and how a warning asks the user (J/N, keyboard only).
  Output* screen = nullptr;
  Output* protocol = nullptr;
  std::function<char(std::string_view letters)> askChoice;
};

/// The one program state.
extern ProgramState program;

// --- Operations ------------------------------------------------------------------------------
/// Fills every table (matrix diagonal 6, flags 0, syllogism table, bit values, names, converse).
void InitialiseCore();
/// The same relations read with subject and predicate exchanged.
RelationCode Converse(RelationCode code);
/// True when the code holds every bit of the mask.
inline bool HasBits(RelationCode code, RelationCode mask) { return (code & mask) == mask; }
/// M(S, P) |= code and M(P, S) |= Converse(code): the one way to add relations.
void AddRelation(int s, int p, RelationCode code);
/// The cell M(S, P).
inline RelationCode& M(int s, int p) { return program.matrix[s][p]; }
/// The name of a concept.
inline const std::string& Name(int c) { return program.conceptName[static_cast<size_t>(c)]; }
/// BitValue(k) = 2^k.
inline RelationCode BitValue(int k) { return program.bitValue[static_cast<size_t>(k)]; }
/// The SyllogismTable entry for bit indices a and b.
inline const SyllogismEntry& Syllogism(int a, int b) { return program.syllogismTable[a][b]; }

/// Screen and protocol of the program state.
inline Output& Screen() { return *program.screen; }
inline Output& Protocol() { return *program.protocol; }

}  // namespace ded
