// The follow-up question and its three outcomes.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "deduktion/dialogue/follow_up.h"
#include "tests/dialogue/eval_fixture.h"

namespace {

using ded::FollowUp;
using testing_support::DialogueTest;
using Lines = std::vector<std::string>;

// The umlauts are single CP437 bytes (\x84, \x81), because the expected screen lines are compared
// byte for byte.
const std::string kMore = "Wollen Sie weitere Pr\x84missen einf\x81hren ? (J/N)";
const std::string kConcepts = "Bringen Sie dabei zus\x84tzliche Begriffe ins Spiel ? (J/N)";
const std::string kHowMany = "Wieviele zus\x84tzliche Begriffe bringen Sie ?";
// As long as "ZUSÄTZLICHE EINGABEN:", 11 + 1 + 9 = 21 characters; the trailing blank that one of
// the two headings has is not underlined.
const std::string kUnderline(21, 'X');

struct Case {
  // Also becomes the suffix of the test name, so gtest needs it unique and made of letters, digits
  // and underscores.
  const char* what;
  Lines typed;
  FollowUp::Kind kind;
  std::optional<int> count;
  Lines screen;
  Lines protocol;
  Lines journal;
};

// gtest finds this through argument-dependent lookup; without it a failing case would be shown as
// raw bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class FollowUpQuestion : public DialogueTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FollowUpQuestion, OutcomeScreenProtocolAndJournal) {
  const Case& c = GetParam();
  Concepts({"A", "B", "C"});
  Type(c.typed);
  FollowUp result = ded::AskFollowUp(*session);
  EXPECT_TRUE(AllTyped());
  EXPECT_EQ(result.kind, c.kind);
  EXPECT_EQ(result.count, c.count);
  EXPECT_EQ(screen_.Lines(), c.screen);
  EXPECT_EQ(protocol_.Lines(), c.protocol);
  // Refused answers such as "ja" and "y" stand on the screen but not here. The count is not
  // written by this question either: after "j", "J", "2" the journal ends with "J".
  EXPECT_EQ(Journal(), c.journal);
}

// A refused answer leads to a new "? " line without the question being shown again.
INSTANTIATE_TEST_SUITE_P(
    Answers, FollowUpQuestion,
    ::testing::Values(
        Case{"finished", {"ja", "N"}, FollowUp::kFinished, std::nullopt,
             {"", kMore, "? ja", "? N"}, {}, {"N"}},
        Case{"without_concepts", {"J", "y", "n"}, FollowUp::kWithoutConcepts, std::nullopt,
             {"", kMore, "? J", "", kConcepts, "? y", "? n"},
             {"", "ZUS\x8E" "TZLICHE EINGABEN: ", kUnderline, ""},
             {"J", "n"}},
        Case{"with_concepts", {"j", "J", "2"}, FollowUp::kWithConcepts, 2,
             {"", kMore, "? j", "", kConcepts, "? J", "", kHowMany, "? 2", ""},
             {"ZUS\x8E" "TZLICHE EINGABEN:", kUnderline, ""},
             {"j", "J"}},
        // The count is tested by the concept input that follows, not here.
        Case{"count_zero_handed_on", {"J", "J", "0"}, FollowUp::kWithConcepts, 0,
             {"", kMore, "? J", "", kConcepts, "? J", "", kHowMany, "? 0", ""},
             {"ZUS\x8E" "TZLICHE EINGABEN:", kUnderline, ""},
             {"J", "J"}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.what); });

}  // namespace
