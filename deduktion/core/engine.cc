/*
 * Holds the state of one evaluation and joins the individuals the task declares with those derived
 * on the way. A derived one is stored with the number declared before it, from which the common
 * order is rebuilt.
 */
#include "deduktion/core/engine.h"

#include <algorithm>
#include <utility>

namespace ded {

Engine::Engine(const Task& task, Output& screen, Output& protocol, WarningAnswer ask)
    : task_(&task), screen_(&screen), protocol_(&protocol), ask_(std::move(ask)) {}

// Leaves run as it is, with its counters and asked warnings.
void Engine::Initialise() {
  matrix_.Reset();
  reported_.Clear();
  derived_.clear();
}

int Engine::IndividualCount() const { return static_cast<int>(task_->Individuals().size() + derived_.size()); }

// Merges by declaredBefore: declared 3, 7 and a derived 5 with declaredBefore 1 give 3, 5, 7.
std::vector<int> Engine::IndividualList() const {
  const std::vector<int>& declared = task_->Individuals();
  std::vector<int> list;
  list.reserve(declared.size() + derived_.size());
  size_t next = 0;
  for (const DerivedIndividual& d : derived_) {
    for (; next < d.declaredBefore && next < declared.size(); ++next) list.push_back(declared[next]);
    list.push_back(d.c);
  }
  for (; next < declared.size(); ++next) list.push_back(declared[next]);
  return list;
}

bool Engine::IsIndividual(int c) const {
  return task_->IsDeclaredIndividual(c) ||
         std::any_of(derived_.begin(), derived_.end(), [c](const DerivedIndividual& d) { return d.c == c; });
}

void Engine::AddDerivedIndividual(int c) { derived_.push_back({task_->Individuals().size(), c}); }

}  // namespace ded
