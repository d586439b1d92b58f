// Exhausted memory: the proof gathered so far and the message, then exit code 255.
#include <gtest/gtest.h>

#include <new>

#include "beweis/driver.h"
#include "beweis/proof.h"
#include "tests/beweis/beweis_fixture.h"

namespace {

using testing_support::BeweisTest;
using testing_support::CrLf;
using testing_support::ReadFile;

using MemoryTest = BeweisTest;

TEST_F(MemoryTest, ReportWritesTheProofSoFarAndEnds) {
  bew::ConclusionList list;
  bew::ProofList proof;
  proof.PushFront(new bew::ProofEntry(*list.Add("", "Alle 'A' sind 'B'.", {nullptr})));
  session.proofUnderConstruction = &proof;
  // Runs in the child process of EXPECT_EXIT, so what it installs does not stay in the test's own
  // process. The file it writes does remain for the check.
  auto report = [this] {
    bew::InstallMemoryReport(&session);
    bew::ReportMemoryFull();
  };
  EXPECT_EXIT(report(), ::testing::ExitedWithCode(255), "");
  // The session outlives the local proof, so the pointer must be taken back before the proof is
  // destroyed.
  session.proofUnderConstruction = nullptr;
  EXPECT_EQ(ReadFile(dir.File("b-proto.mat")),
            CrLf({"Alle 'A' sind 'B'.", "Pr\x84misse", "", "", "", "",
                  "Schade: Hauptspeicher voll!  --->  Programmabruch !    <ENTER>", ""}));
}

#if !defined(__SANITIZE_ADDRESS__)
TEST_F(MemoryTest, FailedAllocationEndsThroughTheReport) {
  auto allocateTooMuch = [this] {
    bew::InstallMemoryReport(&session);
    // 2^46 bytes are 64 TiB, more than the allocation is expected to get. The process should end
    // inside operator new, before the delete is reached.
    void* volatile huge = ::operator new(size_t(1) << 46);
    ::operator delete(huge);
  };
  EXPECT_EXIT(allocateTooMuch(), ::testing::ExitedWithCode(255), "");
  // No proof is under construction here, so the message follows an empty line alone.
  EXPECT_EQ(ReadFile(dir.File("b-proto.mat")),
            CrLf({"", "Schade: Hauptspeicher voll!  --->  Programmabruch !    <ENTER>", ""}));
}
#endif

}  // namespace
