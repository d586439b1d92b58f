// The indexed searches give what testing every node from the first on gives: the same links
// when reading, the same proofs.
#include <gtest/gtest.h>

#include "beweis/proof.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/beweis/generated.h"
#include "tests/beweis/plain_search.h"

namespace {

using testing_support::BeweisTest;
using testing_support::DescribeAll;
using testing_support::GeneratedProtocol;
using testing_support::PlainConclusionList;
using testing_support::PlainProofSearch;
using testing_support::PositionOf;

using IndexTest = BeweisTest;

// Each statement's links as positions in its own list.
std::vector<std::vector<int>> LinkPositions(const bew::ConclusionList& list) {
  std::vector<std::vector<int>> all;
  for (auto* c = list.First(); c; c = list.Next(c)) {
    all.emplace_back();
    for (auto* link = c->reasons().First(); link; link = c->reasons().Next(link)) {
      all.back().push_back(PositionOf(list, link->target));
    }
  }
  return all;
}

TEST_F(IndexTest, SameListsAndProofsAsThePlainSearch) {
  for (unsigned seed = 1; seed <= 25; ++seed) {
    const std::string protocol = GeneratedProtocol(seed, 150);
    bew::ConclusionList indexed;
    PlainConclusionList plain;
    ASSERT_EQ(Read(protocol, indexed), bew::ReadOutcome::kRead) << seed;
    ASSERT_EQ(Read(protocol, plain), bew::ReadOutcome::kRead) << seed;
    ASSERT_EQ(DescribeAll(indexed), DescribeAll(plain)) << seed;
    ASSERT_EQ(LinkPositions(indexed), LinkPositions(plain)) << seed;

    size_t longest = 0;
    const bew::Conclusion* p = plain.First();
    for (const bew::Conclusion* c = indexed.First(); c; c = indexed.Next(c), p = plain.Next(p)) {
      bew::ProofList fast, slow;
      bew::IndexedProofSearch index;
      PlainProofSearch walk;
      bew::CollectProof(*c, fast, index);
      bew::CollectProofInWaves(*p, slow, walk, nullptr);
      ASSERT_EQ(DescribeAll(fast), DescribeAll(slow)) << seed << ": " << c->text();
      longest = std::max<size_t>(longest, fast.Count());
    }
    EXPECT_GT(longest, 20u) << seed;  // the proofs are deep enough to mean something
  }
}

}  // namespace
