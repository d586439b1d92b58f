/*
 * Stores what the dialogue enters, with concept numbers running from 1 up to the current count.
 * Concepts are added first and named afterwards, because naming asserts that the number already
 * exists. Premises stay in entry order through both kinds of removal.
 */
#include "deduktion/core/task.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace ded {

// Slot 0 is skipped: with three concepts this copies slots 1, 2 and 3.
std::vector<std::string> Task::Names() const {
  return {names_.begin() + 1, names_.begin() + 1 + conceptCount_};
}

// With 3 concepts, adding 2 returns 4 and leaves the count at 5.
int Task::AddConcepts(int count) {
  assert(count >= 0 && conceptCount_ + count <= MaxConcepts);
  const int first = conceptCount_ + 1;
  conceptCount_ += count;
  return first;
}

void Task::NameConcept(int c, std::string name) {
  assert(c >= 1 && c <= conceptCount_);
  names_[static_cast<size_t>(c)] = std::move(name);
}

bool Task::IsDeclaredIndividual(int c) const {
  return std::find(individuals_.begin(), individuals_.end(), c) != individuals_.end();
}

void Task::DropPremisesWithoutBits() {
  std::erase_if(premises_, [](const Premise& p) { return p.b == 0; });
}

void Task::DeletePremise(int i, int k, RelationCode b) {
  std::vector<Premise> kept;
  for (Premise p : premises_) {
    RelationCode removed = 0;
    // For a premise of a concept with itself both conditions can hold, so B and its converse are
    // both taken out.
    if (p.i == i && p.k == k) removed |= b;
    if (p.i == k && p.k == i) removed |= Converse(b);
    if ((p.b & removed) != 0) {
      p.b = static_cast<RelationCode>(p.b & ~removed);
      if (p.b == 0) continue;
    }
    kept.push_back(p);
  }
  premises_ = std::move(kept);
}

}  // namespace ded
