#include "deduktion/core/passes.h"

#include <string>

#include "deduktion/core/consequences.h"
#include "deduktion/core/identity.h"
#include "deduktion/core/individual_rules.h"
#include "deduktion/core/link_rules.h"
#include "deduktion/core/output.h"
#include "deduktion/core/peirce.h"
#include "deduktion/core/relation.h"
#include "deduktion/core/syllogism.h"

namespace ded {
namespace {

bool Aborted() { return program.abortRequest != 0; }

/// The three sweeps over all pairs before the first pass; false when the user aborted.
bool RunOpeningSweeps() {
  const int n = program.conceptCount;
  for (int i = 1; i < n; ++i) {
    for (int k = i + 1; k <= n; ++k) CheckTotalIdentity(i, k);
  }

  program.openingSweep = 1;
  for (int i = 1; i <= n; ++i) {
    for (int k = i; k <= n; ++k) {
      CheckConsequences(i, k);
      if (Aborted()) {
        program.openingSweep = 0;
        return false;
      }
    }
  }
  program.openingSweep = 0;

  for (int a = 1; a <= n; ++a) {
    for (int b = 1; b <= n; ++b) {
      ApplyRule03or32(a, b);
      if (Aborted()) return false;
    }
  }
  return true;
}

void WritePassHeading() {
  for (Output* out : {program.screen, program.protocol}) {
    out->Line("ANWENDUNG DER SYLLOGISMENREGELN:");
    out->Line(Underline(32));
    out->EmptyLine();
    out->EmptyLine();
  }
}

/// One pass of every declared family; false when the user aborted.
bool RunPass() {
  program.passChanges = 0;
  WritePassHeading();
  ++program.passNumber;
  SyllogismSweep();
  if (Aborted()) return false;
  if (program.velDeclared) {
    ApplyLinkRules(LinkKind::kVel);
    if (Aborted()) return false;
  }
  if (program.etDeclared) {
    ApplyLinkRules(LinkKind::kEt);
    if (Aborted()) return false;
  }
  if (program.velDeclared && program.etDeclared) {
    ApplyPeirceRules();
    if (Aborted()) return false;
  }
  if (program.individualsDeclared) {
    ApplyIndividualRules();
    if (Aborted()) return false;
  }
  return true;
}

void WritePassEnd() {
  const std::string line = "**** DURCHLAUF" + NumberItem(program.passNumber) + "BEENDET ****";
  for (Output* out : {program.screen, program.protocol}) {
    out->Line(line);
    out->EmptyLine();
    out->EmptyLine();
  }
}

}  // namespace

void RunPasses() {
  program.askedWarnings = 0;
  program.abortRequest = 0;
  if (!RunOpeningSweeps()) return;
  program.syllogismNumber = 0;
  program.passNumber = 0;
  do {
    if (!RunPass()) return;
    WritePassEnd();
  } while (program.passChanges > 0);
}

}  // namespace ded
