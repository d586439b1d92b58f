#include "deduktion/dialogue/task_files.h"

#include "deduktion/dialogue/answers.h"

namespace ded {

void ChooseTaskSource() {}
void OfferSaveTask() {}

}  // namespace ded
