#include "deduktion/core/passes.h"

namespace ded {

// Not built yet.
void RunPasses() {}

}  // namespace ded
