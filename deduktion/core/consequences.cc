#include "deduktion/core/consequences.h"

namespace ded {

// Not built yet.
void CheckConsequences(int, int) {}
void ApplyRule03or32(int, int) {}

}  // namespace ded
