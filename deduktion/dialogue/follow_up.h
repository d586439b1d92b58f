// The follow-up input after an evaluation run.
#pragma once

#include <optional>

namespace ded {

class Session;

struct FollowUp {
  enum Kind { kWithConcepts, kWithoutConcepts, kFinished };
  Kind kind = kFinished;
  std::optional<int> count;  ///< the count of additional concepts, for kWithConcepts
};

/// "Wollen Sie weitere Prämissen einführen ?" and what follows from the answer.
FollowUp AskFollowUp(Session& session);

}  // namespace ded
