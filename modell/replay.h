// The task exactly as deduktion understood it: the answers of a journal or task file typed back
// into an in-process dialogue that writes nothing (no screen, every file kept in memory).
#pragma once

#include <string>
#include <vector>

#include "modell/task.h"

namespace modell {

struct Replayed {
  Task task;
  Matrix matrix{};        ///< the dialogue's matrix when the answers ran out (the end matrix)
  bool complete = false;  ///< the dialogue reached the save question or its normal end: the whole task
};

/// Types the lines (CP437) as the keyboard of deduktion's dialogue. Relative file names the
/// dialogue reads (CODE.TXT) are those of the current directory.
Replayed ReplayAnswers(const std::vector<std::string>& lines);

}  // namespace modell
