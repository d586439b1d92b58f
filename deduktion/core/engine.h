// The engine: it closes the matrix of a task under the rules, writing to the two outputs it is
// given and asking a warning question the way its caller says. Any number of engines may live
// side by side.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deduktion/core/matrix.h"
#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/task.h"

namespace ded {

/// The answer to a warning question: one of `letters`, as its capital. It must read the keyboard
/// only, journal the accepted letter and return accepted letters only, so it also owns the
/// repetition of the question after a refused answer.
using WarningAnswer = std::function<char(std::string_view letters)>;

/// A set of warning kinds (AskedWarnings).
class WarningSet {
 public:
  constexpr WarningSet() = default;
  constexpr WarningSet(WarningKind kind) : bits_(kind) {}  // a kind is a set of one
  constexpr bool Contains(WarningKind kind) const { return (bits_ & kind) != 0; }
  constexpr void Add(WarningKind kind) { bits_ |= kind; }
  constexpr bool operator==(const WarningSet&) const = default;
  constexpr WarningSet operator|(WarningSet other) const { return FromBits(bits_ | other.bits_); }

 private:
  static constexpr WarningSet FromBits(int bits) {
    WarningSet set;
    set.bits_ = bits;
    return set;
  }
  int bits_ = 0;
};
constexpr WarningSet operator|(WarningKind a, WarningKind b) { return WarningSet(a) | WarningSet(b); }

/// The state of an evaluation run.
struct RunState {
  bool fullProtocol = true;  ///< FullProtocol: every propagation step is written out
  bool openingSweep = false;  ///< the consequence checks before the first pass are under way
  int syllogismNumber = 0;
  int passNumber = 0;
  int passChanges = 0;  ///< relations the current pass added
  WarningSet askedWarnings;  ///< the kinds whose question was asked in this run
  std::optional<WarningKind> abortRequest;  ///< the warning at which the user chose to abort
};

/// What the consequence checks have announced of a cell (ReportedMatrix).
class ReportedFlags {
 public:
  std::uint8_t At(int s, int p) const { return flags_[s][p]; }
  void Mark(int s, int p, std::uint8_t flags) { flags_[s][p] |= flags; }
  void Clear() { *this = ReportedFlags(); }

 private:
  std::uint8_t flags_[MaxConcepts + 1][MaxConcepts + 1] = {};
};

class Engine {
 public:
  /// The engine reads `task`, which must outlive it.
  Engine(const Task& task, Output& screen, Output& protocol, WarningAnswer ask = {});

  /// The matrix takes its start values, the flags and the derived individuals are cleared.
  void Initialise();

  // --- The task and the matrix -----------------------------------------------------------------
  const Task& task() const { return *task_; }
  int ConceptCount() const { return task_->ConceptCount(); }
  const std::string& Name(int c) const { return task_->Name(c); }
  const Matrix& Cells() const { return matrix_; }
  RelationCode M(int s, int p) const { return matrix_(s, p); }
  /// M(S, P) |= code and M(P, S) |= Converse(code): the one way to add relations.
  void AddRelation(int s, int p, RelationCode code) { matrix_.AddRelation(s, p, code); }
  /// Takes the bits of code out of M(S, P) and their converse out of M(P, S).
  void RemoveRelation(int s, int p, RelationCode code) { matrix_.RemoveRelation(s, p, code); }
  std::uint8_t Reported(int s, int p) const { return reported_.At(s, p); }
  void MarkReported(int s, int p, std::uint8_t flags) { reported_.Mark(s, p, flags); }

  // --- The IndividualList: the declared individuals and those total identity derived ----------
  int IndividualCount() const;
  /// The list in the order its entries came.
  std::vector<int> IndividualList() const;
  bool IsIndividual(int c) const;
  /// A concept that total identity made an individual.
  void AddDerivedIndividual(int c);

  // --- Outputs and the warning question --------------------------------------------------------
  Output& Screen() const { return *screen_; }
  Output& Protocol() const { return *protocol_; }
  char Ask(std::string_view letters) const { return ask_(letters); }
  bool CanAsk() const { return static_cast<bool>(ask_); }

  RunState run;

 private:
  friend void TranslateCell(Engine& e, int s, int p, RelationCode code);

  struct DerivedIndividual {
    size_t declaredBefore;  // how many declared individuals came before it
    int c;  // the concept
  };

  const Task* task_;
  Matrix matrix_;
  ReportedFlags reported_;
  std::vector<DerivedIndividual> derived_;
  Output* screen_;
  Output* protocol_;
  WarningAnswer ask_;
  std::string sentenceBuffer_;  // scratch line of TranslateCell
};

}  // namespace ded
