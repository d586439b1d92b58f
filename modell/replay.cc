#include "modell/replay.h"

#include <memory>
#include <utility>

#include "deduktion/core/output.h"
#include "deduktion/dialogue/disk.h"
#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"

namespace modell {

namespace {

/// The answers, one a reading; then the end of input.
class TypedAnswers : public ded::LineSource {
 public:
  explicit TypedAnswers(const std::vector<std::string>& lines) : lines_(lines) {}
  bool ReadLine(std::string& line) override {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  bool EchoesInput() const override { return true; }  // nothing to show: the screen is dropped

 private:
  const std::vector<std::string>& lines_;
  size_t next_ = 0;
};

/// Reads through to the given disk and keeps every write, where the code text is never missing:
/// a journal that asked to see it does not depend on it, and the screen it goes to is dropped
/// anyway.
class ReplayDisk : public platform::MemoryDisk {
 public:
  using platform::MemoryDisk::MemoryDisk;
  platform::Opened<platform::LineReader> OpenReader(const std::string& path) override {
    platform::Opened<platform::LineReader> file = platform::MemoryDisk::OpenReader(path);
    if (!file && path.ends_with(ded::kCodeTextName)) {
      Put(path, std::string());
      return platform::MemoryDisk::OpenReader(path);
    }
    return file;
  }
};

}  // namespace

Replayed ReplayAnswers(const std::vector<std::string>& lines) {
  platform::RealDisk disk;
  return ReplayAnswers(lines, disk);
}

Replayed ReplayAnswers(const std::vector<std::string>& lines, platform::Disk& files) {
  TypedAnswers keyboard(lines);
  ded::NullOutput screen;
  // The protocol of a long evaluation is tens of thousands of lines: dropped, not kept in memory.
  ded::NullOutput protocol;
  ReplayDisk disk(files);
  ded::Session session(keyboard, screen, protocol, disk);
  session.reportsFailures = false;
  // A journal ends at the save question: there its input ends, which is nothing to tell. The
  // record says how far it got.
  ded::RunDialogue(session);

  Replayed result;
  // The save question ends a finished task; a dialogue abandoned at the premises or full of
  // concepts ends normally without it.
  result.complete = session.reachedSaveQuestion || session.reachedNormalEnd;
  result.matrix = session.engine.Cells();
  result.task = std::move(session.task);  // the session ends here
  result.task.DropPremisesWithoutBits();
  return result;
}

}  // namespace modell
