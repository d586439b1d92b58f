#include "deduktion/core/task.h"

#include <algorithm>
#include <utility>

namespace ded {

const std::string& Task::Name(int c) const {
  static const std::string kUnnamed;
  return c >= 1 && c <= ConceptCount() ? names_[static_cast<size_t>(c - 1)] : kUnnamed;
}

int Task::AddConcepts(int count) {
  const int first = ConceptCount() + 1;
  names_.resize(names_.size() + static_cast<size_t>(count));
  return first;
}

void Task::NameConcept(int c, std::string name) { names_.at(static_cast<size_t>(c - 1)) = std::move(name); }

bool Task::IsDeclaredIndividual(int c) const {
  return std::find(individuals_.begin(), individuals_.end(), c) != individuals_.end();
}

void Task::DeletePremise(int i, int k, RelationCode b) {
  std::vector<Premise> kept;
  for (Premise p : premises_) {
    RelationCode removed = 0;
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
