// Answers piped in ahead of their questions: the files are handed on at the readings that may
// wait, and there, and at the end, they hold exactly what a run that waits at every reading
// writes; readers are let in at every wait; a signal between two waits leaves whole lines and
// loses none.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "deduktion/core/output.h"
#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "platform/disk.h"
#include "platform/signals.h"
#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using Lines = std::vector<std::string>;

// VEL, ET and an individual, premises with one deleted, an incomplete protocol, a field query, a
// follow-up with one more premise, the task saved as N.DED.
const Lines kScript = {"N", "", "h", "J", "Text", "ENDE", "7", "Tier", "Pflanze", "Lebewesen", "zahm", "Haustier",
                       "Fido", "Stein", "J", "1", "1", "2", "3", "J", "1", "1", "4", "5", "J", "1", "6",
                       "1", "7", "8", "J", "2", "7", "8", "J", "6", "1", "16", "J", "6", "7", "32", "N", "N", "L",
                       "6", "7", "32", "N", "J", "N", "J", "6", "3", "N", "N", "J", "N", "N", "N", "N", "5", "2",
                       "4", "N", "J", "J", "N", "N", "N", "J", "N"};

// The protocol (dates masked) and the journal as they stand on the disk.
struct Files {
  std::string protocol;
  std::string journal;
  bool operator==(const Files&) const = default;
};

Files OnDisk() { return {testing_support::MaskDates(ReadFile("D-PROTO.MAT")), ReadFile("D-INTERN.MAT")}; }

// True when a reader's shared lock of the protocol can be had now.
bool ReadersLetIn() {
  const int fd = ::open("D-PROTO.MAT", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  const bool free = ::flock(fd, LOCK_SH | LOCK_NB) == 0;
  ::close(fd);
  return free;
}

bool WholeLines(const std::string& text) {
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if (at == 0 || text[at - 1] != '\r') return false;
  return text.empty() || text.back() == '\n';
}

// Types the script. Every reading not in `ahead` may wait: there it notes the files as they stand
// and whether readers get in. At reading `signalAt` a SIGTERM arrives.
class Keyboard : public ded::LineSource {
 public:
  Keyboard(std::set<size_t> ahead, size_t signalAt = SIZE_MAX) : ahead_(std::move(ahead)), signalAt_(signalAt) {}
  bool ReadLine(std::string& line) override {
    if (next_ >= kScript.size()) return false;
    if (!LineReady()) {
      atWaits.push_back(OnDisk());
      lockedAtWait = lockedAtWait || !ReadersLetIn();
    }
    if (next_ == signalAt_) std::raise(SIGTERM);
    line = kScript[next_++];
    return true;
  }
  bool EchoesInput() const override { return false; }
  bool LineReady() const override { return ahead_.count(next_) != 0; }

  std::vector<Files> atWaits;
  bool lockedAtWait = false;

 private:
  std::set<size_t> ahead_;
  size_t signalAt_;
  size_t next_ = 0;
};

// A screen that takes up a stop request at each line end, as the console does.
class Screen : public ded::RecordingOutput {
 public:
  void EndLine() override {
    RecordingOutput::EndLine();
    platform::ThrowIfInterrupted();
  }
};

struct Outcome {
  Files end;
  std::vector<Files> atWaits;
  bool lockedAtWait;
  int status;
};

Outcome RunScript(std::set<size_t> ahead, size_t signalAt = SIZE_MAX) {
  TempDir dir;
  testing_support::InDirectory inDir(dir.Path());
  testing_support::WriteFile("CODE.TXT", testing_support::CrLf({"Der Code", "1 = ..."}));
  testing_support::WriteFile("D-PROTO.MAT", testing_support::CrLf({"ein fr\x81herer Lauf"}));
  Keyboard keyboard(std::move(ahead), signalAt);
  Screen screen;
  platform::RealDisk disk;
  int status = 0;
  {
    ded::Session session(keyboard, screen, disk);
    status = ded::RunDialogue(session).status;
  }
  return {OnDisk(), keyboard.atWaits, keyboard.lockedAtWait, status};
}

std::set<size_t> AllBut(std::set<size_t> waits) {
  std::set<size_t> ahead;
  for (size_t i = 0; i < kScript.size(); ++i)
    if (!waits.count(i)) ahead.insert(i);
  return ahead;
}

TEST(ReadAhead, TheFilesAtEveryWaitAndAtTheEndAreThoseOfARunThatAlwaysWaits) {
  const Outcome always = RunScript({});
  ASSERT_EQ(always.status, 0);
  ASSERT_EQ(always.atWaits.size(), kScript.size());
  ASSERT_FALSE(always.lockedAtWait);
  ASSERT_NE(always.end.journal, "");
  struct Case {
    const char* what;
    std::set<size_t> waits;
  } cases[] = {
      {"every answer ahead", {}},
      {"only the first waits", {0}},
      {"the premises' confirmation and the last answer wait", {49, kScript.size() - 1}},
      {"every third waits", {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 51, 54, 57, 60, 63, 66, 69}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome run = RunScript(AllBut(c.waits));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.end, always.end);
    EXPECT_FALSE(run.lockedAtWait) << "a reader kept out while the program waits";
    ASSERT_EQ(run.atWaits.size(), c.waits.size());
    size_t k = 0;
    for (size_t wait : c.waits) {
      EXPECT_EQ(run.atWaits[k].journal, always.atWaits[wait].journal) << "at reading " << wait;
      EXPECT_EQ(run.atWaits[k].protocol, always.atWaits[wait].protocol) << "at reading " << wait;
      ++k;
    }
  }
}

TEST(ReadAheadDeathTest, ASignalBetweenTwoWaitsLeavesWholeLinesAndLosesNone) {
  // A signal stays noted for the rest of the process: each stop in a child of its own, which
  // exits 0 when its files are those of the run that waited at every reading, up to that reading.
  const Outcome always = RunScript({});
  ASSERT_EQ(always.atWaits.size(), kScript.size());
  for (size_t at : {size_t{1}, size_t{14}, size_t{49}, size_t{63}}) {
    SCOPED_TRACE("signal at reading " + std::to_string(at));
    EXPECT_EXIT(
        {
          platform::InstallTerminationHandlers();
          const Outcome run = RunScript(AllBut({}), at);
          const bool whole = WholeLines(run.end.protocol) && WholeLines(run.end.journal);
          const bool kept = run.end == always.atWaits[at];
          if (!kept) std::fprintf(stderr, "journal:\n%s\n", run.end.journal.c_str());
          std::exit(run.status == 128 + SIGTERM && whole && kept ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
