// The task as the dialogue took it in: the concepts, the VEL and ET links, the individuals and
// the premises. Filled through its methods only; the engine and modell read it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "deduktion/core/relation.h"

namespace ded {

/// A VEL or ET declaration: positions 1 and 2 are joined, position 3 is the concept formed.
struct ConceptLink {
  std::array<int, 3> position{};
  int At(int pos) const { return position[static_cast<size_t>(pos - 1)]; }
};

/// A premise M(I, K) |= B as entered, less what later deletions took out.
struct Premise {
  int i = 0, k = 0;    ///< subject and predicate
  RelationCode b = 0;  ///< the code
};

class Task {
 public:
  // --- Concepts --------------------------------------------------------------------------------
  /// N, the number of concepts (named or still to be named).
  int ConceptCount() const { return conceptCount_; }
  /// The name of concept c (1..20); empty for a concept not named yet or past N.
  const std::string& Name(int c) const { return names_[static_cast<size_t>(c)]; }
  /// The names of concepts 1..N.
  std::vector<std::string> Names() const;
  /// N grows by `count` unnamed concepts; returns the number of the first.
  int AddConcepts(int count);
  void NameConcept(int c, std::string name);

  // --- Declarations ----------------------------------------------------------------------------
  bool VelDeclared() const { return velDeclared_; }
  bool EtDeclared() const { return etDeclared_; }
  bool IndividualsDeclared() const { return individualsDeclared_; }
  /// The answer J to the question for VEL concepts, ET concepts or individuals.
  void DeclareVel() { velDeclared_ = true; }
  void DeclareEt() { etDeclared_ = true; }
  void DeclareIndividuals() { individualsDeclared_ = true; }

  /// (A, B, C): C = A ODER B, in declaration order.
  const std::vector<ConceptLink>& VelLinks() const { return velLinks_; }
  /// (A, B, C): C = A UND B.
  const std::vector<ConceptLink>& EtLinks() const { return etLinks_; }
  void AddVelLink(const ConceptLink& link) { velLinks_.push_back(link); }
  void AddEtLink(const ConceptLink& link) { etLinks_.push_back(link); }

  /// The declared individuals in declaration order (not those total identity derived).
  const std::vector<int>& Individuals() const { return individuals_; }
  void AddIndividual(int c) { individuals_.push_back(c); }
  bool IsDeclaredIndividual(int c) const;

  // --- Premises --------------------------------------------------------------------------------
  /// Premises in entry order over every input round. A premise entered with B = 0 is kept as
  /// entered until a deletion touches it.
  const std::vector<Premise>& Premises() const { return premises_; }
  void AddPremise(int i, int k, RelationCode b) { premises_.push_back({i, k, b}); }
  /// A deletion of (I, K, B) takes the bits of B out of every premise of the cell (I, K) and the
  /// bits of Converse(B) out of every one of (K, I), as the matrix loses them, and drops a
  /// premise left with no bit.
  void DeletePremise(int i, int k, RelationCode b);

  /// Every premise, link and individual declaration counts as one premise, numbered in this
  /// order: premises, VEL links, ET links, individuals.
  int PremiseCount() const {
    return static_cast<int>(premises_.size() + velLinks_.size() + etLinks_.size() + individuals_.size());
  }
  /// Drops the premises without a bit: they assert nothing and have no sentence.
  void DropPremisesWithoutBits();

  /// No concept, declaration or premise.
  void Clear() { *this = Task(); }

 private:
  int conceptCount_ = 0;
  std::array<std::string, MaxConcepts + 1> names_;  // from 1: the rules read them by concept number
  bool velDeclared_ = false;
  bool etDeclared_ = false;
  bool individualsDeclared_ = false;
  std::vector<ConceptLink> velLinks_;
  std::vector<ConceptLink> etLinks_;
  std::vector<int> individuals_;
  std::vector<Premise> premises_;
};

}  // namespace ded
