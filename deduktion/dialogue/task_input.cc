#include "deduktion/dialogue/task_input.h"

#include "deduktion/core/relation.h"

namespace ded {

void ResetInputState() {
  program.conceptCount = 0;
  program.velLinkCount = 0;
  program.etLinkCount = 0;
  program.individualCount = 0;
  program.velDeclared = false;
  program.etDeclared = false;
  program.individualsDeclared = false;
}

void EnterTaskText() {}
void EnterConcepts(std::optional<int>) {}
void EnterDeclarations() {}
void EnterVelLinks() {}
void EnterEtLinks() {}
void EnterIndividuals() {}
void DeclareIndividual(int) {}

}  // namespace ded
