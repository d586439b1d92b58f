// How a dialogue ends, on a disk held in memory: finished, its input ended at a step, stopped by
// a signal; what the program then tells on the screen, typed at a terminal or piped.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "deduktion/core/output.h"
#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "platform/disk.h"
#include "platform/signals.h"

namespace {

using Lines = std::vector<std::string>;
using Kind = ded::DialogueEnd::Kind;
using ded::DialogueStep;

// Two concepts, one premise, no text, no link; the evaluation and no to every question after it.
const Lines kWholeTask = {"j", "h", "N", "2", "A", "B", "N", "N", "N", "1", "2", "4", "N", "J", "J", "N", "N", "N", "N"};

/// Types the lines, then the input ends; typed at a terminal or piped; a SIGTERM may arrive
/// while the end is read.
class Keyboard : public ded::LineSource {
 public:
  Keyboard(Lines lines, bool terminal, bool signalAtEnd) : lines_(std::move(lines)), terminal_(terminal), signal_(signalAtEnd) {}
  bool ReadLine(std::string& line) override {
    if (next_ < lines_.size()) {
      line = lines_[next_++];
      return true;
    }
    if (signal_) std::raise(SIGTERM);
    return false;
  }
  bool EchoesInput() const override { return terminal_; }

 private:
  Lines lines_;
  size_t next_ = 0;
  bool terminal_, signal_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct Ended {
  ded::DialogueEnd end;
  std::string screenAtEnd;  // before anything is told
  std::string failureAtEnd;
  std::string screen;  // after ReportEndOfInput, where the input ended
  std::string failure;
  platform::MemoryDisk disk;
};

void RunOn(const Lines& keys, bool terminal, bool signalAtEnd, Ended& run) {
  Keyboard keyboard(keys, terminal, signalAtEnd);
  ded::RecordingOutput screen;
  ded::Session session(keyboard, screen, run.disk);
  session.reportsFailures = false;
  run.end = ded::RunDialogue(session);
  run.screenAtEnd = screen.Text() + screen.Open();
  run.failureAtEnd = session.failure;
  if (run.end.kind == Kind::kInputEnded) ded::ReportEndOfInput(session);
  run.screen = screen.Text() + screen.Open();
  run.failure = session.failure;
}

struct Case {
  const char* name;
  Lines keys;
  bool terminal;
  Kind kind;
  DialogueStep step;
  int status;
  const char* told;  // on the screen after the end, or nothing
};

const Case kCases[] = {
    {"the whole task", kWholeTask, false, Kind::kFinished, DialogueStep::kEnd, 0, nullptr},
    {"piped, ended at the task source", {"j"}, false, Kind::kInputEnded, DialogueStep::kTaskSource, 1,
     "INTERNER PROGRAMMFEHLER"},
    {"typed, ended at the task source", {"j"}, true, Kind::kInputEnded, DialogueStep::kTaskSource, 1,
     "\nEingabe beendet.\n"},
    {"typed, ended in the premises", Lines(kWholeTask.begin(), kWholeTask.begin() + 10), true, Kind::kInputEnded,
     DialogueStep::kPremises, 1, "\nEingabe beendet.\n"},
    {"piped, ended at the save question", Lines(kWholeTask.begin(), kWholeTask.end() - 1), false, Kind::kInputEnded,
     DialogueStep::kSaveTask, 1, "INTERNER PROGRAMMFEHLER"},
};

TEST(DialogueEnd, SaysWhereTheInputEndedAndTellsNothingUntilAsked) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Ended run;
    RunOn(c.keys, c.terminal, false, run);
    EXPECT_EQ(run.end.kind, c.kind);
    EXPECT_EQ(run.end.step, c.step);
    EXPECT_EQ(run.end.status, c.status);
    // A replay stops here: no failure text on the screen and none recorded.
    EXPECT_FALSE(Has(run.screenAtEnd, "INTERNER PROGRAMMFEHLER")) << run.screenAtEnd;
    EXPECT_FALSE(Has(run.screenAtEnd, "Eingabe beendet")) << run.screenAtEnd;
    EXPECT_EQ(run.failureAtEnd, "");
    if (c.told == nullptr) {
      EXPECT_EQ(run.screen, run.screenAtEnd);
      continue;
    }
    EXPECT_TRUE(Has(run.screen, c.told)) << run.screen;
    EXPECT_EQ(Has(run.screen, "INTERNER PROGRAMMFEHLER"), !c.terminal) << run.screen;
    EXPECT_EQ(run.failure, "Eingabe beendet");
    // The journal keeps the answers given, as the program leaves it.
    ASSERT_NE(run.disk.Written("D-INTERN.MAT"), nullptr);
    EXPECT_EQ(run.disk.Written("D-INTERN.MAT")->substr(0, 3), "j\r\n");
  }
}

TEST(DialogueEndDeathTest, ASignalWhileTheInputEndsEndsTheRunByThatSignal) {
  // In a child of its own: the signal stays noted for the rest of the process.
  EXPECT_EXIT(
      {
        platform::InstallTerminationHandlers();
        Ended run;
        RunOn({"j"}, true, true, run);
        const bool quiet = !Has(run.screen, "Eingabe beendet") && !Has(run.screen, "INTERNER") && run.failure.empty();
        std::exit(run.end.kind == Kind::kStopped && quiet ? run.end.status : 2);
      },
      ::testing::ExitedWithCode(128 + SIGTERM), "");
}

}  // namespace
