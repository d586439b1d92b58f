// Which elements of a model can go while it stays a model of the task (and still falsifies a
// statement, and leaves no concept of a cover empty): the question of Engine::Minimise, asked once
// per element. Each condition of the task
// is kept as a count over the model's elements (elements in a statement's region, elements that
// break a link, elements in an individual's concept, elements in each concept), so that a drop is
// decided and made in one pass over the conditions instead of evaluating every premise on every
// element again. The decisions are those of IsModelOf and Holds on the smaller model.
#pragma once

#include <cstdint>
#include <vector>

#include "modell/task.h"

namespace modell {

/// The task's conditions on a model, each once (premises that repeat a bit count once).
class ModelConditions {
 public:
  ModelConditions(const Task& task, const Reading& reading);

 private:
  friend class ElementDrops;
  struct Condition {
    enum class Kind : std::uint8_t { Empty, NotEmpty, Joined, One } kind = Kind::Empty;
    ConceptSet s = 0, p = 0, c = 0;  ///< Empty/NotEmpty: a region by S and P; Joined: a, b, c; One: c
    bool inS = false, inP = false;   ///< Empty/NotEmpty: the region's side of S and of P
    bool vel = false;                ///< Joined: c = a ∪ b, else c = a ∩ b
  };
  static Condition OfStatement(const Statement& st);

  std::vector<Condition> conditions_;
  ConceptSet imported_ = 0;  ///< under existential import: concepts 1..n, each needs an element
};

/// The counts of the conditions over one model, of the falsified statement if any, and of the
/// elements in each concept that must keep one (the cover, and under existential import all).
class ElementDrops {
 public:
  ElementDrops(const ModelConditions& conditions, const Model& model, const Statement* falsified, ConceptSet cover);
  /// Whether the model without `element` (one of its elements) is still a model of the task and
  /// falsifies the statement.
  bool CanDrop(ConceptSet element) const;
  /// Takes `element` out of the counts.
  void Drop(ConceptSet element);

 private:
  static bool Counts(const ModelConditions::Condition& condition, ConceptSet element);
  static bool Holds(const ModelConditions::Condition& condition, int count);

  const ModelConditions& conditions_;
  std::vector<int> counts_;
  ConceptSet needed_ = 0;
  std::vector<int> perConcept_;  ///< index c-1: the elements in concept c
  bool falsifies_ = false;
  ModelConditions::Condition falsified_;
  int falsifiedCount_ = 0;
};

}  // namespace modell
