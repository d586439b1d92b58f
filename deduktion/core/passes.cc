/*
 * Drives the rule families in a fixed order: three opening sweeps over the matrix, then passes
 * that repeat while the last one counted a change. The families share their state through e.run:
 * they add to passChanges, and abortRequest is tested after nearly every step so that an abort
 * ends the run early. An aborted pass writes no closing line.
 */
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

bool Aborted(const Engine& e) { return e.run.abortRequest.has_value(); }

/// The three sweeps over all pairs before the first pass; false when the user aborted.
bool RunOpeningSweeps(Engine& e) {
  const int n = e.ConceptCount();
  for (int i = 1; i < n; ++i) {
    // Each unordered pair comes once and the diagonal is left out, since every concept starts
    // there with 6, the very code that counts as total identity.
    for (int k = i + 1; k <= n; ++k) CheckTotalIdentity(e, i, k);
  }

  e.run.openingSweep = true;
  for (int i = 1; i <= n; ++i) {
    // Starting at k = i takes in the diagonal, which the identity sweep skips.
    for (int k = i; k <= n; ++k) {
      CheckConsequences(e, i, k);
      if (Aborted(e)) {
        // The flag must be cleared on this way out too, or it would still be set after the sweep.
        e.run.openingSweep = false;
        return false;
      }
    }
  }
  e.run.openingSweep = false;

  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      // Here (a, b) and (b, a) are separate calls.
      ApplyRule03or32(e, a, b);
      if (Aborted(e)) return false;
    }
  }
  return true;
}

/// One pass of every declared family; false when the user aborted.
bool RunPass(Engine& e) {
  e.run.passChanges = 0;
  WriteHeading(e, texts::kSyllogismHeading, Order::kScreenFirst);
  ++e.run.passNumber;
  SyllogismSweep(e);
  if (Aborted(e)) return false;
  if (e.task().VelDeclared()) {
    ApplyLinkRules(e, LinkKind::kVel);
    if (Aborted(e)) return false;
  }
  if (e.task().EtDeclared()) {
    ApplyLinkRules(e, LinkKind::kEt);
    if (Aborted(e)) return false;
  }
  // These rules need one link of each kind, so both must be declared.
  if (e.task().VelDeclared() && e.task().EtDeclared()) {
    ApplyPeirceRules(e);
    if (Aborted(e)) return false;
  }
  if (e.task().IndividualsDeclared()) {
    ApplyIndividualRules(e);
    if (Aborted(e)) return false;
  }
  return true;
}

void WritePassEnd(Engine& e) {
  const std::string line =
      std::string(texts::kPassEndOpening) + NumberItem(e.run.passNumber) + std::string(texts::kPassEndClosing);
  for (Output* out : {&e.Screen(), &e.Protocol()}) {
    out->Line(line);
    out->EmptyLine();
    out->EmptyLine();
  }
}

}  // namespace

void RunPasses(Engine& e) {
  e.run.askedWarnings = {};
  e.run.abortRequest.reset();
  if (!RunOpeningSweeps(e)) return;
  e.run.syllogismNumber = 0;
  e.run.passNumber = 0;
  do {
    if (!RunPass(e)) return;
    // The final pass, which changes nothing, gets its closing line as well.
    WritePassEnd(e);
  } while (e.run.passChanges > 0);
}

}  // namespace ded
