#include "deduktion/core/syllogism.h"

namespace ded {

// Not built yet.
void SyllogismSweep() {}

}  // namespace ded
