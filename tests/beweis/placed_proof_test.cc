// The proof placed directly against the waves as they are walked: the same list, entry for
// entry, on every shape of protocol; the program's proof gives it on every shape too.
#include <gtest/gtest.h>

#include "beweis/proof.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/beweis/generated.h"

namespace {

using testing_support::BeweisTest;
using testing_support::DescribeAll;
using testing_support::ProofShape;
using testing_support::ShapedProtocol;
using testing_support::ShapeOptions;

using PlacedProofTest = BeweisTest;

// Every push of the waves; the index finds what the walk from the front finds (index_test).
std::vector<std::string> InWaves(const bew::Conclusion& chosen) {
  bew::ProofList proof;
  bew::IndexedProofSearch search;
  EXPECT_TRUE(bew::CollectProofInWaves(chosen, proof, search, nullptr));
  return DescribeAll(proof);
}

TEST_F(PlacedProofTest, SameListAsTheWavesOnEveryShape) {
  struct Case {
    const char* what;
    ProofShape shape;
    ShapeOptions options;
    bool placeable;  // every statement of its own sentence, every converse wording words back
  } cases[] = {
      {"chain", ProofShape::kChain, {}, true},
      {"hub", ProofShape::kHub, {}, true},
      {"ladder", ProofShape::kLadder, {}, true},
      {"dag", ProofShape::kDag, {}, true},
      {"hub, odd names", ProofShape::kHub, {.oddNames = true}, false},
      {"dag, odd names", ProofShape::kDag, {.oddNames = true}, false},
      {"ladder, sentences said again", ProofShape::kLadder, {.repeats = true}, false},
      {"dag, sentences said again", ProofShape::kDag, {.repeats = true}, false},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
      bew::ConclusionList list;
      ASSERT_EQ(Read(ShapedProtocol(c.shape, 120, seed, c.options), list), bew::ReadOutcome::kRead) << c.what;
      bool placedAny = false;
      int tried = 0;
      for (const bew::Conclusion* chosen = list.First(); chosen && tried < 12; chosen = list.Next(chosen), ++tried) {
        const std::vector<std::string> waves = InWaves(*chosen);
        bew::ProofList placed;
        if (bew::PlaceProof(*chosen, placed)) {
          placedAny = true;
          ASSERT_EQ(DescribeAll(placed), waves) << c.what << " " << seed << ": " << chosen->text();
        } else {
          ASSERT_EQ(placed.Count(), 0u);
        }
        bew::ProofList collected;
        bew::IndexedProofSearch index;
        bew::CollectProof(*chosen, collected, index);
        ASSERT_EQ(DescribeAll(collected), waves) << c.what << " " << seed << ": " << chosen->text();
      }
      // Odd names and repeated sentences make some proofs unplaceable, by chance not all.
      if (c.placeable) {
        EXPECT_TRUE(placedAny) << c.what << " " << seed;
      }
    }
  }
}

// The random protocols of many kinds of entry (findings, emptiness, repeated sentences, odd
// names): where a proof can be placed it is the waves' list.
TEST_F(PlacedProofTest, SameListAsTheWavesOnMixedProtocols) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    bew::ConclusionList list;
    ASSERT_EQ(Read(testing_support::GeneratedProtocol(seed, 120), list), bew::ReadOutcome::kRead) << seed;
    for (const bew::Conclusion* chosen = list.First(); chosen; chosen = list.Next(chosen)) {
      bew::ProofList placed;
      if (!bew::PlaceProof(*chosen, placed)) continue;
      ASSERT_EQ(DescribeAll(placed), InWaves(*chosen)) << seed << ": " << chosen->text();
    }
  }
}

// Many pushes: where the list can be placed the waves give way, and the screen shows a dot per
// push up to there and one per 1024 statements placed; where it cannot, the waves go on to
// their end with a dot for every push, none twice.
TEST_F(PlacedProofTest, ManyPushesShowFewDotsWhereTheListIsPlaced) {
  struct Case {
    const char* what;
    int statements;
    ShapeOptions options;
    bool placed;
  } cases[] = {
      {"hub of 3000", 3000, {}, true},
      {"hub of 300, sentences said again", 300, {.repeats = true}, false},
  };
  for (const Case& c : cases) {
    bew::ConclusionList list;
    ASSERT_EQ(Read(ShapedProtocol(ProofShape::kHub, c.statements, 1, c.options), list), bew::ReadOutcome::kRead);
    bew::ProofList waves;
    bew::IndexedProofSearch waveIndex;
    uint64_t pushes = 0;
    ASSERT_TRUE(bew::CollectProofInWaves(*list.First(), waves, waveIndex, nullptr, {}, &pushes));
    console = testing_support::FakeConsole();
    bew::ProofList proof;
    bew::IndexedProofSearch index;
    bew::CollectProof(*list.First(), proof, index, &console);
    EXPECT_EQ(DescribeAll(proof), DescribeAll(waves)) << c.what;
    const std::string& dots = console.Transcript();
    EXPECT_EQ(dots.find_first_not_of('.'), std::string::npos) << c.what;
    if (c.placed) {
      EXPECT_LT(dots.size(), pushes / 10) << c.what;
    } else {
      EXPECT_EQ(dots.size(), pushes) << c.what;
    }
  }
}

}  // namespace
