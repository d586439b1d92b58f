#include "deduktion/dialogue/follow_up.h"

namespace ded {

FollowUp AskFollowUp() { return FollowUp{}; }

}  // namespace ded
