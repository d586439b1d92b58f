#include "modell/replay.h"

#include <array>
#include <cstdint>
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
  /// Every bit the premises of `task` lose between two readings is kept in `deleted`.
  void Watch(const ded::Task& task, std::vector<Statement>& deleted) {
    task_ = &task;
    deleted_ = &deleted;
  }
  bool ReadLine(std::string& line) override {
    NoteDeletions();
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  bool EchoesInput() const override { return true; }  // nothing to show: the screen is dropped

 private:
  using Cells = std::array<std::array<std::uint8_t, ded::MaxConcepts + 1>, ded::MaxConcepts + 1>;

  void NoteDeletions() {
    if (task_ == nullptr) return;
    Cells now{};
    for (const ded::Premise& p : task_->Premises()) now[static_cast<size_t>(p.i)][static_cast<size_t>(p.k)] |= p.b;
    for (int s = 1; s <= ded::MaxConcepts; ++s) {
      for (int p = 1; p <= ded::MaxConcepts; ++p) {
        const auto lost = static_cast<std::uint8_t>(seen_[static_cast<size_t>(s)][static_cast<size_t>(p)] &
                                                     ~now[static_cast<size_t>(s)][static_cast<size_t>(p)]);
        for (int k = 0; k < 8; ++k) {
          if ((lost >> k) & 1) deleted_->push_back({s, p, static_cast<std::uint8_t>(1 << k)});
        }
      }
    }
    seen_ = now;
  }

  const std::vector<std::string>& lines_;
  size_t next_ = 0;
  const ded::Task* task_ = nullptr;
  std::vector<Statement>* deleted_ = nullptr;
  Cells seen_{};
};

/// Reads through to the given disk and keeps every write, where the code text is never missing:
/// a journal that asked to see it does not depend on it, and the screen it goes to is dropped
/// anyway.
class ReplayDisk : public platform::MemoryDisk {
 public:
  using platform::MemoryDisk::MemoryDisk;
  platform::Opened<platform::LineReader> OpenReader(const std::string& path) override {
    platform::Opened<platform::LineReader> file = platform::MemoryDisk::OpenReader(path);
    // The code text alone, where deduktion looks for it: any other missing file (a task file
    // called MYCODE.TXT, say) is missing here as it is there.
    if (!file && path == FindDataFile(ded::kCodeTextName)) {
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
  Replayed result;
  keyboard.Watch(session.task, result.rounds.deleted);
  // A journal ends at the save question: there its input ends, which is nothing to tell. The
  // record says how far it got.
  ded::RunDialogue(session);

  // The save question ends a finished task; a dialogue abandoned at the premises or full of
  // concepts ends normally without it.
  result.complete = session.reachedSaveQuestion || session.reachedNormalEnd;
  result.matrix = session.engine.Cells();
  // A follow-up round starts from the matrix as the last evaluation left it; the first from the
  // premises alone (a zero start matrix adds nothing to them).
  for (int s = 1; s <= session.task.ConceptCount(); ++s) {
    for (int p = 1; p <= session.task.ConceptCount(); ++p) {
      const auto code = static_cast<ded::RelationCode>(session.matrices.start[s][p] & 0xFF);
      if (code != 0) result.rounds.start.push_back({s, p, code});
    }
  }
  result.task = std::move(session.task);  // the session ends here
  result.task.DropPremisesWithoutBits();
  return result;
}

}  // namespace modell
