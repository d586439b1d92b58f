#include "deduktion/dialogue/evaluation.h"

#include "deduktion/dialogue/session.h"

namespace ded {

void RunEvaluation() {
  dialogue.taskFile.Close();
  dialogue.replayActive = false;
}

}  // namespace ded
