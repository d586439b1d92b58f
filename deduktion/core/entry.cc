/*
 * Writes a rule family's heading and does the follow-up work after a conclusion, with a return
 * value that tells the rule loops whether to go on.
 */
#include "deduktion/core/entry.h"

#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"

namespace ded {
void WriteHeading(Engine& e, std::string_view heading, Order order) {
  for (Output* out : Outputs(e, order)) {
    out->Line(heading);
    out->Line(Underline(heading.size()));
    out->EmptyLine();
    out->EmptyLine();
  }
}

bool FollowConclusion(Engine& e, int s, int p, RelationCode bit) {
  if (bit == kAllPAreS || bit == kAllSAreP) CheckTotalIdentity(e, s, p);
  CheckConsequences(e, s, p);
  // Bits above 8 are the particular ones, 16 to 128.
  if (bit > kAllSAreNotP) ApplyRule03or32(e, s, p);
  EmptyLineBoth(e, Order::kScreenFirst);
  EmptyLineBoth(e, Order::kScreenFirst);
  return !e.run.abortRequest;
}

}  // namespace ded
