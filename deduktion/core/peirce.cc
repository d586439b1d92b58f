#include "deduktion/core/peirce.h"

namespace ded {

// Not built yet.
void ApplyPeirceRules() {}
void ApplyPeirceTriple(int, int, int, int) {}

}  // namespace ded
