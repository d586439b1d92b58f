// Inputs the fuzzer was started from or found trouble with, read and proved again: nothing
// crashes, and the index agrees with the plain search.
#include <gtest/gtest.h>

#include <filesystem>

#include "beweis/proof.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/beweis/plain_search.h"

namespace {

using testing_support::BeweisTest;
using testing_support::DescribeAll;

using FuzzInputsTest = BeweisTest;

// Reads each kept file into an indexed and a plain list, which must agree on the outcome and,
// unless the read broke, on the statements. Where the read succeeded with statements, the proof of
// the first one is collected by index and in waves, and both must list the same statements in the
// same order.
TEST_F(FuzzInputsTest, ReadAndProveEveryKeptInput) {
  size_t inputs = 0;
  const std::string kept = std::string(SOURCE_DIR) + "/fuzz/corpus/beweis_reader_fuzz";
  for (const auto& entry : std::filesystem::directory_iterator(kept)) {
    const std::string bytes = testing_support::ReadFile(entry.path().string());
    bew::ConclusionList indexed;
    testing_support::PlainConclusionList plain;
    const bew::ReadOutcome outcome = Read(bytes, indexed);
    EXPECT_EQ(Read(bytes, plain), outcome) << entry.path();
    // A broken input has only its outcome compared and does not count towards the minimum below.
    if (outcome == bew::ReadOutcome::kBroken) continue;
    const bool read = outcome == bew::ReadOutcome::kRead;
    ++inputs;
    ASSERT_EQ(DescribeAll(indexed), DescribeAll(plain)) << entry.path();
    // An empty list has a null First, which the calls below would dereference.
    if (!read || indexed.Empty()) continue;
    bew::ProofList fast, slow;
    bew::IndexedProofSearch index;
    testing_support::PlainProofSearch walk;
    bew::CollectProof(*indexed.First(), fast, index);
    bew::CollectProofInWaves(*plain.First(), slow, walk, nullptr);
    EXPECT_EQ(DescribeAll(fast), DescribeAll(slow)) << entry.path();
  }
  EXPECT_GE(inputs, 3u);
}

}  // namespace
