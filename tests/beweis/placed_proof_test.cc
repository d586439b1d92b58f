// The proof placed directly against the waves as they are walked: the same list, entry for
// entry, on every shape of protocol; the program's proof gives it on every shape too.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "beweis/proof.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/beweis/fixtures.h"
#include "tests/beweis/generated.h"
#include "tests/beweis/plain_search.h"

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
    bool paired;     // every converse wording words back: the waves can be followed by their changes
  } cases[] = {
      {"chain", ProofShape::kChain, {}, true, true},
      {"hub", ProofShape::kHub, {}, true, true},
      {"ladder", ProofShape::kLadder, {}, true, true},
      {"dag", ProofShape::kDag, {}, true, true},
      {"hub, odd names", ProofShape::kHub, {.oddNames = true}, false, false},
      {"dag, odd names", ProofShape::kDag, {.oddNames = true}, false, false},
      {"ladder, sentences said again", ProofShape::kLadder, {.repeats = true}, false, true},
      {"dag, sentences said again", ProofShape::kDag, {.repeats = true}, false, true},
      {"chain, sentences said again", ProofShape::kChain, {.repeats = true}, false, true},
      {"hub, sentences said again", ProofShape::kHub, {.repeats = true}, false, true},
      {"hub, converse wordings said again", ProofShape::kHub, {.conversesAgain = true}, false, true},
      {"dag, converse wordings said again", ProofShape::kDag, {.repeats = true, .conversesAgain = true}, false, true},
      {"hub, converse wordings that do not word back", ProofShape::kHub, {.turnedNames = true}, false, false},
      {"dag, converse wordings that do not word back", ProofShape::kDag, {.turnedNames = true}, false, false},
      {"ladder, both and odd names", ProofShape::kLadder, {.oddNames = true, .repeats = true, .turnedNames = true}, false,
       false},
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
        bew::ProofList replayed;
        bew::ReplayProofWaves(*chosen, replayed);
        ASSERT_EQ(DescribeAll(replayed), waves) << c.what << " " << seed << ": " << chosen->text();
        bew::ProofList followed;
        if (bew::FollowProofWaves(*chosen, followed)) {
          ASSERT_EQ(DescribeAll(followed), waves) << c.what << " " << seed << ": " << chosen->text();
        } else {
          ASSERT_FALSE(c.paired) << c.what << " " << seed << ": " << chosen->text();
          ASSERT_EQ(followed.Count(), 0u);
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
// names): where a proof can be placed it is the waves' list, and the waves on numbers give it
// everywhere.
TEST_F(PlacedProofTest, SameListAsTheWavesOnMixedProtocols) {
  for (unsigned seed = 1; seed <= 10; ++seed) {
    bew::ConclusionList list;
    ASSERT_EQ(Read(testing_support::GeneratedProtocol(seed, 120), list), bew::ReadOutcome::kRead) << seed;
    for (const bew::Conclusion* chosen = list.First(); chosen; chosen = list.Next(chosen)) {
      const std::vector<std::string> waves = InWaves(*chosen);
      bew::ProofList replayed;
      bew::ReplayProofWaves(*chosen, replayed);
      ASSERT_EQ(DescribeAll(replayed), waves) << seed << ": " << chosen->text();
      bew::ProofList followed;
      if (bew::FollowProofWaves(*chosen, followed)) {
        ASSERT_EQ(DescribeAll(followed), waves) << seed << ": " << chosen->text();
      }
      bew::ProofList placed;
      if (!bew::PlaceProof(*chosen, placed)) continue;
      ASSERT_EQ(DescribeAll(placed), waves) << seed << ": " << chosen->text();
    }
  }
}

// Converse wordings that go round: the converse of a is b, of b is c, of c is a. A copy of a
// replaces the first copy of a or of b, so the chosen b leaves its own proof and c stands in it
// twice, as the waves have it; the waves on numbers and the program's proof give the same.
TEST_F(PlacedProofTest, ConverseWordingsGoingRoundAsTheWaves) {
  const std::string a = "Einige 'X' sind 'Y' sind 'Z'.", b = "Einige 'Y' sind 'Z' sind 'X'.",
                    c = "Einige 'Z' sind 'X' sind 'Y'.", p = "Alle 'P' sind 'X'.";
  ASSERT_EQ(bew::ConverseWording(a), b);
  ASSERT_EQ(bew::ConverseWording(b), c);
  ASSERT_EQ(bew::ConverseWording(c), a);
  testing_support::ProtocolText text;
  text.Header()
      .Premises({p})
      .Rule("Syllogismus Nr. 1 nach Regel 1.1", b, {p, p})
      .Rule("Syllogismus Nr. 2 nach Regel 1.1", c, {p})
      .Rule("Syllogismus Nr. 3 nach Regel 1.1", a, {c, b})   // both reasons find c
      .Rule("Syllogismus Nr. 4 nach Regel 1.1", b, {b, c});  // they find c and a
  bew::ConclusionList list;
  ASSERT_EQ(Read(text.Bytes(), list), bew::ReadOutcome::kRead);
  const std::string twice = "Syllogismus Nr. 2 nach Regel 1.1 | " + c + " | [" + p + "]";
  const std::vector<std::string> expected = {" | " + p + " | [-]", twice, twice};
  EXPECT_EQ(InWaves(*list.First()), expected);
  bew::ProofList walked;
  testing_support::PlainProofSearch walk;
  ASSERT_TRUE(bew::CollectProofInWaves(*list.First(), walked, walk, nullptr));
  EXPECT_EQ(DescribeAll(walked), expected);
  bew::ProofList replayed;
  bew::ReplayProofWaves(*list.First(), replayed);
  EXPECT_EQ(DescribeAll(replayed), expected);
  bew::ProofList collected;
  bew::IndexedProofSearch index;
  bew::CollectProof(*list.First(), collected, index);
  EXPECT_EQ(DescribeAll(collected), expected);
  bew::ProofList placed;
  EXPECT_FALSE(bew::PlaceProof(*list.First(), placed));
  bew::ProofList followed;
  EXPECT_FALSE(bew::FollowProofWaves(*list.First(), followed));
  EXPECT_EQ(followed.Count(), 0u);
}

// A sentence said again takes the place of the copy of the other statement that says it, also
// in a wave not yet walked: the P pushed for R gives way to the P pushed for Q in the same wave,
// so Q is not pushed again and stays below R. The list placed as if every statement had a
// sentence of its own, less the older copies of each sentence, would put Q above R.
TEST_F(PlacedProofTest, SentenceSaidAgainGivesWayInItsWave) {
  const std::string p = "Alle 'P' sind 'G'.", q = "Alle 'Q' sind 'G'.", r = "Alle 'R' sind 'G'.", s = "Alle 'S' sind 'G'.";
  testing_support::ProtocolText text;
  text.Header()
      .Premises({p})
      .Rule("Syllogismus Nr. 1 nach Regel 1.1", q, {p})
      .Rule("Syllogismus Nr. 2 nach Regel 1.1", p, {q})  // P said again
      .Rule("Syllogismus Nr. 3 nach Regel 1.1", r, {p})  // rests on the P said again
      .Rule("Syllogismus Nr. 4 nach Regel 1.1", s, {q, r});
  bew::ConclusionList list;
  ASSERT_EQ(Read(text.Bytes(), list), bew::ReadOutcome::kRead);
  const std::vector<std::string> expected = {
      " | " + p + " | [-]",
      "Syllogismus Nr. 3 nach Regel 1.1 | " + r + " | [" + p + "]",
      "Syllogismus Nr. 1 nach Regel 1.1 | " + q + " | [" + p + "]",
      "Syllogismus Nr. 4 nach Regel 1.1 | " + s + " | [" + q + "] [" + r + "]",
  };
  EXPECT_EQ(InWaves(*list.First()), expected);
  bew::ProofList followed;
  ASSERT_TRUE(bew::FollowProofWaves(*list.First(), followed));
  EXPECT_EQ(DescribeAll(followed), expected);
}

// Small protocols where a sentence is said again often: each statement rests on one to three of
// those shortly before it (named by sentence, so on the newest that says it), and about a third
// say the sentence of one before them. Copies of one sentence then stand in the same waves and
// replace each other there, and a copy of another statement of a class takes a place in a wave
// that one of the same class had.
TEST_F(PlacedProofTest, FollowedWavesAsTheWavesWhereSentencesAreSaidAgainOften) {
  auto text = [](size_t sentence) { return "Alle 'T" + std::to_string(sentence) + "' sind 'G'."; };
  for (unsigned seed = 1; seed <= 300; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    const size_t statements = 3 + pick(40);
    const size_t spans[] = {3, 8, 20, statements};
    const size_t span = spans[pick(4)];
    std::vector<size_t> says(statements);
    for (size_t i = 0; i < statements; ++i) says[i] = i > 1 && pick(3) == 0 ? says[1 + pick(i - 1)] : i;
    testing_support::ProtocolText protocol;
    protocol.Header().Premises({text(0)});
    for (size_t i = 1; i < statements; ++i) {
      std::vector<std::string> reasons;
      for (size_t k = 1 + pick(3); k > 0; --k) reasons.push_back(text(says[i - 1 - pick(std::min(i, span))]));
      protocol.Rule("Syllogismus Nr. " + std::to_string(i) + " nach Regel 1.1", text(says[i]), reasons);
    }
    bew::ConclusionList list;
    ASSERT_EQ(Read(protocol.Bytes(), list), bew::ReadOutcome::kRead) << seed;
    for (const bew::Conclusion* chosen = list.First(); chosen; chosen = list.Next(chosen)) {
      bew::ProofList followed;
      ASSERT_TRUE(bew::FollowProofWaves(*chosen, followed));
      ASSERT_EQ(DescribeAll(followed), InWaves(*chosen)) << seed << ": " << chosen->text();
    }
  }
}

// Thousands of small protocols dense with sentences said again by statements anywhere before
// them, some in the converse wording: each statement rests on one to three before it, mostly
// the one and the third before (a hub), else on any. Copies of one class then replace each other
// within a wave, in the wave being walked and across waves; the waves on numbers, the waves
// followed by their changes and the program's proof give the waves' list for every statement.
TEST_F(PlacedProofTest, WavesOnNumbersAsTheWavesWhereSentencesAreSaidAgainAnywhere) {
  auto text = [](size_t sentence, bool converse) {
    const std::string name = "T" + std::to_string(sentence);
    return converse ? "Alles an 'G' ist an '" + name + "'." : "Alle '" + name + "' sind 'G'.";
  };
  ASSERT_EQ(bew::ConverseWording(text(4, false)), text(4, true));
  ASSERT_EQ(bew::ConverseWording(text(4, true)), text(4, false));
  for (unsigned seed = 1; seed <= 2000; ++seed) {
    std::mt19937 random(seed);
    auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
    const size_t statements = 4 + pick(28);
    std::vector<std::string> said;
    for (size_t i = 0; i < statements; ++i) {
      const size_t kind = pick(6);
      if (i > 1 && kind < 2) {
        said.push_back(said[pick(i)]);
      } else if (i > 1 && kind == 2) {
        said.push_back(*bew::ConverseWording(said[pick(i)]));
      } else {
        said.push_back(text(i, false));
      }
    }
    testing_support::ProtocolText protocol;
    protocol.Header().Premises({said[0], said[1]});
    for (size_t i = 2; i < statements; ++i) {
      std::vector<std::string> reasons;
      for (size_t k = 1 + pick(3); k > 0; --k) {
        const size_t back = pick(3) == 0 ? 1 + pick(i) : (pick(2) == 0 ? 1 : std::min<size_t>(3, i));
        reasons.push_back(said[i - back]);
      }
      protocol.Rule("Syllogismus Nr. " + std::to_string(i) + " nach Regel 1.1", said[i], reasons);
    }
    bew::ConclusionList list;
    ASSERT_EQ(Read(protocol.Bytes(), list), bew::ReadOutcome::kRead) << seed;
    for (const bew::Conclusion* chosen = list.First(); chosen; chosen = list.Next(chosen)) {
      const std::vector<std::string> waves = InWaves(*chosen);
      bew::ProofList replayed;
      bew::ReplayProofWaves(*chosen, replayed);
      ASSERT_EQ(DescribeAll(replayed), waves) << seed << ": " << chosen->text();
      bew::ProofList followed;
      ASSERT_TRUE(bew::FollowProofWaves(*chosen, followed));
      ASSERT_EQ(DescribeAll(followed), waves) << seed << ": " << chosen->text();
      bew::ProofList collected;
      bew::IndexedProofSearch index;
      bew::CollectProof(*chosen, collected, index);
      ASSERT_EQ(DescribeAll(collected), waves) << seed << ": " << chosen->text();
    }
  }
}

// Sentences said again and converse wordings said again, on every shape at many sizes: the
// waves followed by their changes give the waves' list, from the deepest statement and others.
TEST_F(PlacedProofTest, FollowedWavesAsTheWavesAtManySizes) {
  const ProofShape shapes[] = {ProofShape::kChain, ProofShape::kHub, ProofShape::kLadder, ProofShape::kDag};
  const ShapeOptions options[] = {{.repeats = true}, {.conversesAgain = true}, {.repeats = true, .conversesAgain = true}};
  for (ProofShape shape : shapes) {
    for (const ShapeOptions& option : options) {
      for (int statements : {40, 250, 700}) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
          bew::ConclusionList list;
          ASSERT_EQ(Read(ShapedProtocol(shape, statements, seed, option), list), bew::ReadOutcome::kRead);
          int tried = 0;
          for (const bew::Conclusion* chosen = list.First(); chosen && tried < 3; chosen = list.Next(chosen), ++tried) {
            bew::ProofList followed;
            ASSERT_TRUE(bew::FollowProofWaves(*chosen, followed));
            ASSERT_EQ(DescribeAll(followed), InWaves(*chosen))
                << static_cast<int>(shape) << " " << statements << " " << seed << ": " << chosen->text();
          }
        }
      }
    }
  }
}

// Few pushes: a dot for every push, as the waves go. Many pushes: the waves give way after a
// dot for each push up to there, and the list is placed (a dot per 1024 statements) or the
// waves are made again on numbers (a dot per 2^20 pushes), without dots for every push.
TEST_F(PlacedProofTest, ManyPushesShowFewDotsFewPushesOneEach) {
  struct Case {
    const char* what;
    ProofShape shape;
    int statements;
    ShapeOptions options;
    bool dotPerPush;
  } cases[] = {
      {"chain of 300", ProofShape::kChain, 300, {}, true},
      {"chain of 300, sentences said again", ProofShape::kChain, 300, {.repeats = true}, true},
      {"hub of 3000", ProofShape::kHub, 3000, {}, false},
      {"hub of 300, sentences said again", ProofShape::kHub, 300, {.repeats = true}, false},
      {"hub of 300, converse wordings that do not word back", ProofShape::kHub, 300, {.turnedNames = true}, false},
  };
  for (const Case& c : cases) {
    bew::ConclusionList list;
    ASSERT_EQ(Read(ShapedProtocol(c.shape, c.statements, 1, c.options), list), bew::ReadOutcome::kRead);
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
    if (c.dotPerPush) {
      EXPECT_EQ(dots.size(), pushes) << c.what;
    } else {
      EXPECT_LT(dots.size(), pushes / 10) << c.what;
    }
  }
}

}  // namespace
