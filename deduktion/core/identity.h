// Total identity of two concepts, and the hand-over of individual status.
#pragma once

namespace ded {

/// Reports A and B as totally identical when M(A, B) holds 4 and 2, and passes individual
/// status from one to the other.
void CheckTotalIdentity(int a, int b);

}  // namespace ded
