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

TEST_F(FuzzInputsTest, ReadAndProveEveryKeptInput) {
  size_t inputs = 0;
  for (const char* kept : {"/tests/beweis/fuzz_inputs", "/fuzz/corpus/beweis_reader_fuzz"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SOURCE_DIR) + kept)) {
      const std::string bytes = testing_support::ReadFile(entry.path().string());
      bew::ConclusionList indexed;
      testing_support::PlainConclusionList plain;
      bool read = false;
      try {
        read = Read(bytes, indexed) == bew::ReadOutcome::kRead;
        Read(bytes, plain);
      } catch (const bew::ProgramEnd& end) {
        EXPECT_EQ(end.status, 255);
        continue;
      }
      ++inputs;
      ASSERT_EQ(DescribeAll(indexed), DescribeAll(plain)) << entry.path();
      if (!read || indexed.Empty()) continue;
      bew::ProofList fast, slow;
      bew::IndexedProofSearch index;
      testing_support::PlainProofSearch walk;
      bew::CollectProof(*indexed.First(), fast, index);
      bew::CollectProof(*plain.First(), slow, walk);
      EXPECT_EQ(DescribeAll(fast), DescribeAll(slow)) << entry.path();
    }
  }
  EXPECT_GE(inputs, 3u);
}

}  // namespace
