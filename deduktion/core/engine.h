// The engine: the concept matrix and everything the rule families read and write, with the two
// outputs it writes to and the way it asks a warning question. Built by its caller; any number
// of engines may live side by side.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"

namespace ded {

/// A VEL or ET declaration: positions 1 and 2 are joined, position 3 is the concept formed.
struct ConceptLink {
  std::array<int, 3> position{};
  int At(int pos) const { return position[static_cast<size_t>(pos - 1)]; }
};

/// The answer to a warning question: one of `letters`, as its capital. It must read the keyboard
/// only, journal the accepted letter and return accepted letters only, so it also owns the
/// repetition of the question after a refused answer.
using WarningAnswer = std::function<char(std::string_view letters)>;

/// Everything deduktion knows about one task. Arrays are indexed from 1.
class Engine {
 public:
  Engine(Output& screen, Output& protocol, WarningAnswer ask = {});

  /// The matrix takes its start values (diagonal 6, flags 0) and the names are cleared.
  void Initialise();

  RelationCode& M(int s, int p) { return matrix[s][p]; }
  RelationCode M(int s, int p) const { return matrix[s][p]; }
  const std::string& Name(int c) const { return conceptName[static_cast<size_t>(c)]; }
  /// M(S, P) |= code and M(P, S) |= Converse(code): the one way to add relations.
  void AddRelation(int s, int p, RelationCode code);
  /// Takes the bits of code out of M(S, P) and their converse out of M(P, S).
  void RemoveRelation(int s, int p, RelationCode code);

  Output& Screen() const { return *screen_; }
  Output& Protocol() const { return *protocol_; }
  char Ask(std::string_view letters) const { return askChoice(letters); }

  // Concept table and matrix.
  int conceptCount = 0;  ///< N
  std::array<std::string, MaxConcepts + 1> conceptName;
  RelationCode matrix[MaxConcepts + 1][MaxConcepts + 1] = {};
  std::uint8_t reported[MaxConcepts + 1][MaxConcepts + 1] = {};  ///< ReportedMatrix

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

  WarningAnswer askChoice;
  std::string sentenceBuffer;  ///< scratch line of TranslateCell

 private:
  Output* screen_;
  Output* protocol_;
};

}  // namespace ded
