#include "deduktion/core/identity.h"

namespace ded {

// Not built yet.
void CheckTotalIdentity(int, int) {}

}  // namespace ded
