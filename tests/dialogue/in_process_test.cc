// A whole dialogue run in-process from a scripted keyboard: on the read-only disk it leaves the
// directory as it was and ends where the real run ends; its task holds what was accepted.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "deduktion/dialogue/disk.h"
#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/core/task.h"
#include "tests/support/harness.h"
#include "tests/support/scripted.h"

namespace {

using testing_support::TempDir;
using Lines = std::vector<std::string>;

// CODE.TXT shown, typed input, VEL, ET and an individual, premises with one deleted, no complete
// protocol, the task saved as N.DED.
const Lines kScript = {"N", "", "h", "J", "Text", "ENDE", "7", "Tier", "Pflanze", "Lebewesen", "zahm", "Haustier",
                       "Fido", "Stein", "J", "1", "1", "2", "3", "J", "1", "1", "4", "5", "J", "1", "6",
                       "1", "7", "8", "J", "2", "7", "8", "J", "6", "1", "16", "J", "6", "4", "4", "J", "4", "3", "4",
                       "J", "5", "2", "4", "J", "6", "7", "32", "N", "N", "L", "6", "7", "32", "N", "J", "N", "N",
                       "N", "N", "J", "N", "N"};

// Maps each file name to the file's bytes, so comparing two snapshots catches an added, removed or
// changed file. It reads one level and does not descend into subdirectories.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    files[entry.path().filename().string()] = testing_support::ReadFile(entry.path().string());
  }
  return files;
}

// Goes row by row with indices from 1 to N. The blank after each number keeps neighbours apart:
// without it the cells 1, 12 and 11, 2 would give the same text.
std::string EndMatrix(const ded::Engine& e) {
  std::string matrix;
  for (int s = 1; s <= e.ConceptCount(); ++s) {
    for (int p = 1; p <= e.ConceptCount(); ++p) matrix += std::to_string(e.M(s, p)) + ' ';
  }
  return matrix;
}

class InProcess : public ::testing::Test {
 protected:
  // Leaving is done by hand so that a failure to leave the directory fails the test instead of
  // passing unnoticed.
  void TearDown() override {
    if (inDir_) {
      EXPECT_TRUE(inDir_->Leave());
    }
  }

  /// `dir` the working directory until the test ends (or the next one is entered).
  bool Enter(const TempDir& dir) { return inDir_.emplace(dir.Path()).Entered(); }

  /// Runs the script in `dir` on `disk`; the exit status.
  int RunIn(const TempDir& dir, platform::Disk& disk, ded::RecordingOutput& screen, std::unique_ptr<ded::Session>& session) {
    // The session is given no path, so its files land in the working directory, which must be
    // entered before the run. EXPECT is used because ASSERT cannot return from a function that has
    // a result.
    EXPECT_TRUE(Enter(dir));
    keyboards_.push_back(std::make_unique<testing_support::ScriptedKeyboard>(kScript));
    session = std::make_unique<ded::Session>(*keyboards_.back(), screen, disk);
    return ded::RunDialogue(*session).status;
  }

  // The older protocol is there to show that a real run appends to D-PROTO.MAT instead of
  // replacing it.
  static void Prepare(const TempDir& dir) {
    testing_support::WriteFile(dir.File("CODE.TXT"), testing_support::CrLf({"Der Code", "1 = ..."}));
    testing_support::WriteFile(dir.File("D-PROTO.MAT"), testing_support::CrLf({"ein früherer Lauf"}));
  }

  std::optional<testing_support::InDirectory> inDir_;
  // The caller still holds the session after RunIn returns, so its keyboard must live on in the
  // fixture. Held through pointers, a keyboard stays at its address when the vector grows.
  std::vector<std::unique_ptr<testing_support::ScriptedKeyboard>> keyboards_;
};

TEST_F(InProcess, ReadOnlyDiskLeavesTheDirectoryAsItWasAndEndsLikeTheRealRun) {
  TempDir realDir, readOnlyDir;
  Prepare(realDir);
  Prepare(readOnlyDir);
  const auto before = Snapshot(readOnlyDir.Path());

  platform::RealDisk realDisk;
  ded::RecordingOutput realScreen;
  std::unique_ptr<ded::Session> real;
  ASSERT_EQ(RunIn(realDir, realDisk, realScreen, real), 0);

  platform::ReadOnlyDisk readOnlyDisk;
  ded::RecordingOutput screen;
  std::unique_ptr<ded::Session> readOnly;
  ASSERT_EQ(RunIn(readOnlyDir, readOnlyDisk, screen, readOnly), 0);

  EXPECT_EQ(Snapshot(readOnlyDir.Path()), before);
  EXPECT_TRUE(readOnly->reachedNormalEnd);
  EXPECT_EQ(EndMatrix(readOnly->engine), EndMatrix(real->engine));
  EXPECT_EQ(screen.Lines().size(), realScreen.Lines().size());
  // What the real run wrote, the read-only disk holds (the protocol up to its date line).
  for (const char* name : {"D-INTERN.MAT", "A.MAT", "E.MAT", "D.MAT", "I.MAT", "N.DED"}) {
    // Must hold before the next line dereferences the pointer.
    ASSERT_NE(readOnlyDisk.Written(name), nullptr) << name;
    EXPECT_EQ(*readOnlyDisk.Written(name), testing_support::ReadFile(realDir.File(name))) << name;
  }
  // The real file begins with the older protocol, while the read-only disk holds just the bytes
  // this run wrote. The length of the older text is therefore cut from the real file before the
  // comparison. Dates are masked because the two runs take place at different times.
  EXPECT_EQ(testing_support::MaskDates(*readOnlyDisk.Written("D-PROTO.MAT")),
            testing_support::MaskDates(testing_support::ReadFile(realDir.File("D-PROTO.MAT")).substr(
                testing_support::CrLf({"ein früherer Lauf"}).size())));
  // The CODE.TXT lines came from the real file.
  EXPECT_NE(std::find(screen.Lines().begin(), screen.Lines().end(), "Der Code"), screen.Lines().end());
}

TEST_F(InProcess, TheRecordHoldsTheTaskAsAccepted) {
  TempDir dir;
  Prepare(dir);
  platform::ReadOnlyDisk disk;
  ded::RecordingOutput screen;
  std::unique_ptr<ded::Session> session;
  ASSERT_EQ(RunIn(dir, disk, screen, session), 0);
  const ded::Task& record = session->task;
  // A concept's number is its place in this list plus one: "Fido" at index 5 is concept 6, the
  // individual checked below.
  EXPECT_EQ(record.Names(), (Lines{"Tier", "Pflanze", "Lebewesen", "zahm", "Haustier", "Fido", "Stein"}));
  ASSERT_EQ(record.VelLinks().size(), 1u);
  EXPECT_EQ(record.VelLinks()[0].position, (std::array<int, 3>{1, 2, 3}));
  ASSERT_EQ(record.EtLinks().size(), 1u);
  EXPECT_EQ(record.EtLinks()[0].position, (std::array<int, 3>{1, 4, 5}));
  EXPECT_EQ(record.Individuals(), (std::vector<int>{6}));
  std::vector<std::array<int, 3>> premises;
  for (const auto& p : record.Premises()) premises.push_back({p.i, p.k, p.b});
  // (6, 7, 32) was entered and then deleted.
  EXPECT_EQ(premises, (std::vector<std::array<int, 3>>{{1, 7, 8}, {2, 7, 8}, {6, 1, 16}, {6, 4, 4}, {4, 3, 4},
                                                        {5, 2, 4}}));
  EXPECT_TRUE(session->reachedNormalEnd);
}

TEST_F(InProcess, TheRecordSurvivesTheEndOfInput) {
  TempDir dir;
  Prepare(dir);
  platform::ReadOnlyDisk disk;
  ded::RecordingOutput screen;
  ASSERT_TRUE(Enter(dir));
  // The script stops inside the premise input.
  testing_support::ScriptedKeyboard keyboard(Lines(kScript.begin(), kScript.begin() + 34));
  ded::Session session(keyboard, screen, disk);
  EXPECT_EQ(ded::RunDialogue(session), 1);
  EXPECT_FALSE(session.reachedNormalEnd);
  EXPECT_EQ(session.task.Names().size(), 7u);
  // The first 34 lines end with "J", "2", "7", "8", so (1, 7, 8) and (2, 7, 8) are complete and
  // the input breaks off before a third premise.
  EXPECT_EQ(session.task.Premises().size(), 2u);
  // An accepted premise has reached the engine as well as the task. The mask ignores other bits
  // the cell may hold.
  EXPECT_EQ(session.engine.M(1, 7) & 8, 8);
}

// DeletePremise clears the given bits in the premises of cell (1, 2) and drops a premise that
// loses its last bit. With 16 | 1 = 17, premise 4 shares no bit and stays, while 16 becomes 0 and
// goes; bit 1 is held by none of them and changes nothing.
TEST(Task, ADeletionTakesItsBitsFromThePremisesOfItsOrderedCell) {
  struct Case {
    const char* what;
    ded::RelationCode deleted;
    std::vector<std::array<int, 3>> left;
  } cases[] = {
      {"all bits of one premise", 4, {{1, 2, 16}, {2, 1, 4}, {1, 2, 0}}},
      {"part of a premise", 16 | 1, {{1, 2, 4}, {2, 1, 4}, {1, 2, 0}}},
      {"bits of two premises", 4 | 16, {{2, 1, 4}, {1, 2, 0}}},
      {"no bit of any", 64, {{1, 2, 4}, {1, 2, 16}, {2, 1, 4}, {1, 2, 0}}},
  };
  for (const auto& c : cases) {
    ded::Task record;
    record.AddPremise(1, 2, 4);
    record.AddPremise(1, 2, 16);
    record.AddPremise(2, 1, 4);  // the other ordered cell stays
    // A premise entered without bits has nothing to lose and must stay, so a deletion may not
    // simply drop whatever is zero afterwards.
    record.AddPremise(1, 2, 0);
    record.DeletePremise(1, 2, c.deleted);
    std::vector<std::array<int, 3>> left;
    for (const auto& p : record.Premises()) left.push_back({p.i, p.k, p.b});
    EXPECT_EQ(left, c.left) << c.what;
  }
}

}  // namespace
