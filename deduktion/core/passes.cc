#include "deduktion/core/passes.h"

#include <string>

#include "deduktion/core/consequences.h"
#include "deduktion/core/entry.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/individual_rules.h"
#include "deduktion/core/link_rules.h"
#include "deduktion/core/peirce.h"
#include "deduktion/core/syllogism.h"
#include "deduktion/core/texts.h"

namespace ded {
namespace {

bool Aborted(const Engine& e) { return e.abortRequest != 0; }

/// The three sweeps over all pairs before the first pass; false when the user aborted.
bool RunOpeningSweeps(Engine& e) {
  const int n = e.conceptCount;
  for (int i = 1; i < n; ++i) {
    for (int k = i + 1; k <= n; ++k) CheckTotalIdentity(e, i, k);
  }

  e.openingSweep = 1;
  for (int i = 1; i <= n; ++i) {
    for (int k = i; k <= n; ++k) {
      CheckConsequences(e, i, k);
      if (Aborted(e)) {
        e.openingSweep = 0;
        return false;
      }
    }
  }
  e.openingSweep = 0;

  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      ApplyRule03or32(e, a, b);
      if (Aborted(e)) return false;
    }
  }
  return true;
}

/// One pass of every declared family; false when the user aborted.
bool RunPass(Engine& e) {
  e.passChanges = 0;
  WriteHeading(e, texts::kSyllogismHeading, Order::kScreenFirst);
  ++e.passNumber;
  SyllogismSweep(e);
  if (Aborted(e)) return false;
  if (e.velDeclared) {
    ApplyLinkRules(e, LinkKind::kVel);
    if (Aborted(e)) return false;
  }
  if (e.etDeclared) {
    ApplyLinkRules(e, LinkKind::kEt);
    if (Aborted(e)) return false;
  }
  if (e.velDeclared && e.etDeclared) {
    ApplyPeirceRules(e);
    if (Aborted(e)) return false;
  }
  if (e.individualsDeclared) {
    ApplyIndividualRules(e);
    if (Aborted(e)) return false;
  }
  return true;
}

void WritePassEnd(Engine& e) {
  const std::string line =
      std::string(texts::kPassEndOpening) + NumberItem(e.passNumber) + std::string(texts::kPassEndClosing);
  for (Output* out : {&e.Screen(), &e.Protocol()}) {
    out->Line(line);
    out->EmptyLine();
    out->EmptyLine();
  }
}

}  // namespace

void RunPasses(Engine& e) {
  e.askedWarnings = 0;
  e.abortRequest = 0;
  if (!RunOpeningSweeps(e)) return;
  e.syllogismNumber = 0;
  e.passNumber = 0;
  do {
    if (!RunPass(e)) return;
    WritePassEnd(e);
  } while (e.passChanges > 0);
}

}  // namespace ded
