// The list screen: pages of 20, the arrow, wrapping at both ends of the list.
#include <gtest/gtest.h>

#include "beweis/list_screen.h"
#include "tests/beweis/beweis_fixture.h"

namespace {

using bew::ConclusionList;
using testing_support::BeweisTest;

constexpr int kUp[] = {0, 72}, kDown[] = {0, 80}, kPgUp[] = {0, 73}, kPgDn[] = {0, 81};

class ListScreenTest : public BeweisTest {
 protected:
  // Statements "S1" (the newest, first) to "S<count>".
  void Fill(int count) {
    // Counts down because the list puts each new statement in front: S1 is added last and so
    // stands first.
    for (int i = count; i >= 1; --i) {
      list.Add("", "S" + std::to_string(i), {nullptr});
    }
  }
  // Runs the screen on the keys (then ESC) and tells the page and the arrow before ESC.
  struct Seen {
    std::string firstRow, lastRow;
    int arrowRow;
    bool operator==(const Seen&) const = default;
  };
  // Only the last snapshot is looked at, so earlier runs on the same console and list do not
  // disturb a case.
  Seen Run(std::vector<std::vector<int>> strokes) {
    std::vector<int> keys;
    for (auto& s : strokes) keys.insert(keys.end(), s.begin(), s.end());
    Keys(keys);
    bew::ConclusionScreen(session, list);
    const auto& screen = console.Snapshots().back();
    // Row n of a page is screen[n + 1], below the heading and an empty line. The first three
    // columns belong to the arrow, and the min keeps substr from throwing on a shorter line.
    Seen seen{screen[2].substr(std::min<size_t>(3, screen[2].size())), "", 0};
    // Searched from the bottom, so a page that is not full gives its last filled row: S45 in row 5
    // on the third page of 45.
    for (int row = 20; row >= 1 && seen.lastRow.empty(); --row) {
      if (screen[row + 1].size() > 3) seen.lastRow = screen[row + 1].substr(3);
    }
    // The arrow's row stays 0 when no line begins with the arrow.
    for (int row = 1; row <= 20; ++row) {
      if (screen[row + 1].rfind("->", 0) == 0) seen.arrowRow = row;
    }
    return seen;
  }
  static std::vector<int> K(const int (&key)[2]) { return {key[0], key[1]}; }
  ConclusionList list;
};

TEST_F(ListScreenTest, PagingThroughFortyFive) {
  // Paging forward starts pages at S1, S21 and S41, but going back over the start shows the last
  // full twenty, S26 to S45, not the short third page. Moving backward leaves the arrow in row 20,
  // moving forward in row 1. Twenty times down is nineteen steps to row 20 and one that turns the
  // page.
  Fill(45);
  struct Case {
    const char* what;
    std::vector<std::vector<int>> keys;
    Seen seen;
  } cases[] = {
      {"start", {}, {"S1", "S20", 1}},
      {"PgDn", {K(kPgDn)}, {"S21", "S40", 1}},
      {"PgDn twice", {K(kPgDn), K(kPgDn)}, {"S41", "S45", 1}},
      {"PgDn on the third page", {K(kPgDn), K(kPgDn), K(kPgDn)}, {"S1", "S20", 1}},
      {"PgUp on the first page", {K(kPgUp)}, {"S26", "S45", 20}},
      {"PgUp on the second page", {K(kPgDn), K(kPgUp)}, {"S1", "S20", 20}},
      {"down within the page", {K(kDown), K(kDown)}, {"S1", "S20", 3}},
      {"down on row 20", std::vector<std::vector<int>>(20, K(kDown)), {"S21", "S40", 1}},
      {"up on row 1 of the second page", {K(kPgDn), K(kUp)}, {"S1", "S20", 20}},
      {"up on the first entry", {K(kUp)}, {"S26", "S45", 20}},
      {"down past the last entry", {K(kPgUp), K(kDown)}, {"S1", "S20", 1}},
      {"letters act as the keys", {{'P'}, {'P'}, {'H'}, {'Q'}}, {"S21", "S40", 1}},
      {"other keys do nothing", {{'x'}, {0, 59}, K(kDown)}, {"S1", "S20", 2}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.keys), c.seen) << c.what;
    // No key may be left over, or the screen would have ended before it had read the whole case.
    EXPECT_FALSE(console.KeysLeft()) << c.what;
  }
}

TEST_F(ListScreenTest, FiveWrapAround) {
  Fill(5);
  // Five times down and once up. Snapshot n shows the screen after n codes, so the even ones stand
  // after whole keys.
  Keys({0, 80, 0, 80, 0, 80, 0, 80, 0, 80, 0, 72});
  bew::ConclusionScreen(session, list);
  const auto& shots = console.Snapshots();
  ASSERT_EQ(shots.size(), 13u);  // two codes per key, then ESC
  auto arrow = [&](size_t shot) {
    for (int row = 1; row <= 20; ++row) {
      if (shots[shot][row + 1].rfind("->", 0) == 0) return row;
    }
    return 0;
  };
  EXPECT_EQ(arrow(8), 5);   // on the fifth
  EXPECT_EQ(arrow(10), 1);  // down on the fifth: back to the first
  EXPECT_EQ(arrow(12), 5);  // up on the first: the fifth
  EXPECT_EQ(console.Clears(), 3);  // the page was drawn at the start and after each wrap
}

TEST_F(ListScreenTest, PageLayout) {
  Fill(1);
  // Added after S1, so the long text takes the first row; 76 of its 100 letters fit behind the
  // three arrow columns.
  list.Add("", std::string(100, 'a'), {nullptr});
  Keys({});
  bew::ConclusionScreen(session, list);
  const auto& screen = console.Snapshots().back();
  EXPECT_EQ(screen[0], "LISTE DER KONKLUSIONEN");
  EXPECT_EQ(screen[1], "");
  EXPECT_EQ(screen[2], "->" + std::string(" ") + std::string(76, 'a'));
  EXPECT_EQ(screen[2].size(), 79u);
  EXPECT_EQ(screen[3], "   S1");
  EXPECT_EQ(screen[23], "\x18 \x19 PgUp PgDn  Cursor bewegen    ENTER  Wahl    ESC  Programmende");
}

TEST_F(ListScreenTest, EmptyListOnlyEndsWithEsc) {
  // Five codes and the ESC make the six snapshots. ENTER finds nothing to prove, and no key draws
  // the page again.
  Keys({13, 0, 80, 0, 81});
  bew::ConclusionScreen(session, list);
  EXPECT_EQ(console.Snapshots().size(), 6u);
  EXPECT_EQ(console.Snapshots().back()[0], "LISTE DER KONKLUSIONEN");
  EXPECT_EQ(console.Snapshots().back()[23].substr(0, 4), "\x18 \x19 ");
  EXPECT_EQ(console.Clears(), 1);
  EXPECT_EQ(ProofProtocol(), "");
}

TEST_F(ListScreenTest, AfterAProofTheArrowStandsOnTheSameStatement) {
  Fill(30);
  // PgDn goes to S21 and two steps down to S23 in row 3, which is screen[4]; 13 is ENTER.
  Keys({0, 81, 0, 80, 0, 80, 13, 'x'});
  bew::ConclusionScreen(session, list);
  const auto& screen = console.Snapshots().back();
  EXPECT_EQ(screen[4], "-> S23");
  EXPECT_NE(ProofProtocol().find("BEWEIS F\x9aR:   S23\r\n"), std::string::npos);
}

}  // namespace
