// The task exactly as deduktion understood it: the answers of a journal or task file typed back
// into an in-process dialogue that writes nothing (no screen, every file kept in memory).
#pragma once

#include <string>
#include <vector>

#include "modell/engine.h"
#include "modell/task.h"

namespace platform {
class Disk;
}

namespace modell {

struct Replayed {
  Task task;
  Matrix matrix;          ///< the dialogue's matrix when the answers ran out (the end matrix)
  bool complete = false;  ///< the dialogue reached the save question or its normal end: the whole task
  Rounds rounds;          ///< the start of the last evaluation, and what deletions took out
};

/// Types the lines (CP437) as the keyboard of deduktion's dialogue. The files the dialogue reads
/// (CODE.TXT) are those of `disk`, which is never written to.
Replayed ReplayAnswers(const std::vector<std::string>& lines, platform::Disk& disk);
/// The same with the files of the current directory.
Replayed ReplayAnswers(const std::vector<std::string>& lines);

}  // namespace modell
