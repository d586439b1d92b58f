// The quick ways of reading against the plain ones they stand for: the first pass over blocks
// against reading line by line, the converse wording found at the apostrophes against the
// wording found by searching, and the index over many statements.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "beweis/lists.h"
#include "beweis/reader.h"
#include "beweis/wording.h"
#include "tests/beweis/beweis_fixture.h"
#include "tests/beweis/fake_console.h"
#include "tests/beweis/generated.h"
#include "tests/beweis/plain_search.h"
#include "tests/support/harness.h"

namespace {

using testing_support::BeweisTest;
using testing_support::DescribeAll;

// ---- First pass -------------------------------------------------------------------------------

struct RunFound {
  bool found = false;
  bool complete = false;
  uint64_t dateLine = 0;
  int dateLines = 0;
  bool operator==(const RunFound&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RunFound& run) {
  return out << "found " << run.found << " complete " << run.complete << " at " << run.dateLine << " dots "
             << run.dateLines;
}

bool Has(const std::string& line, const char* text) { return line.find(text) != std::string::npos; }

// The first pass as it reads: line by line.
RunFound PlainFirstPass(const std::string& bytes) {
  bew::ProtocolLines lines;
  lines.OpenBytes(bytes);
  RunFound run;
  std::string line;
  uint64_t start = 0;
  while (lines.Next(line)) {
    if (Has(line, "Datum und Uhrzeit")) {
      ++run.dateLines;
      run.dateLine = start;
      run.found = run.complete = true;
    }
    if (Has(line, "( unprotokolliert )")) run.complete = false;
    start = lines.Offset();
  }
  return run;
}

int dateLines = 0;

RunFound BlockFirstPass(bew::ProtocolLines& lines) {
  dateLines = 0;
  const bew::LastRun last = bew::FindLastRun(lines, [] { ++dateLines; });
  return RunFound{last.found, last.complete, last.dateLine, dateLines};
}

RunFound BlockFirstPass(const std::string& bytes, size_t blockSize) {
  bew::ProtocolLines lines;
  lines.OpenBytes(bytes);
  lines.SetBlockSize(blockSize);
  return BlockFirstPass(lines);
}

const std::string kDate = "Datum und Uhrzeit";
const std::string kOff = "( unprotokolliert )";
const size_t kBlockSizes[] = {1, 2, 7, 17, 18, 19, 20, 64, 199, 200, size_t(1) << 18};

TEST(FindLastRun, GivesWhatReadingLineByLineGives) {
  const std::string x199(199, 'x');
  const std::string cases[] = {
      "",
      kDate,
      "a\r\n" + kDate + "\r\nb\r\n",
      "a\n" + kDate + "\nb\n" + kDate + " und " + kDate + "\nc",
      kDate + "\r\n" + kOff + "\r\n",
      kOff + "\r\n" + kDate + "\r\n",
      kDate + " " + kOff + "\r\n",
      kOff + " " + kDate + "\r\n",
      kDate + "\r\n" + kOff + kDate + "\r\n",
      // Over-long lines are cut every 199 characters: a text across a cut is in no piece.
      std::string(190, 'x') + kDate + "\r\n",
      std::string(182, 'x') + kDate + "\r\n",
      std::string(183, 'x') + kDate + "\r\n",
      x199 + kDate + "\r\n",
      x199 + x199 + std::string(5, 'x') + kDate + kOff + "\r\n",
      kDate + std::string(300, 'x') + kOff + "\r\n",
      kDate + std::string(190, 'x') + kOff + "\r\n",
      kDate + std::string(170, 'x') + kDate + std::string(20, 'x') + kDate + "\r\n",
      // The CR of a line end counts to no piece; a lone CR is a character.
      std::string(198, 'x') + "\r\n" + kDate + "\r\n",
      std::string(199, 'x') + "\r\n" + kDate + "\r\n",
      std::string(200, 'x') + "\n" + std::string(190, 'x') + "\r" + kDate + "\n",
      std::string(181, 'x') + kDate + "\r" + kDate + "\n",
      std::string(400, 'x') + kDate,
      kDate + "\r\n" + std::string(500, 'y') + kOff.substr(0, 9) + "\r\n" + kOff.substr(9) + "\r\n",
  };
  for (const std::string& bytes : cases) {
    const RunFound plain = PlainFirstPass(bytes);
    for (size_t block : kBlockSizes) EXPECT_EQ(BlockFirstPass(bytes, block), plain) << bytes.size() << " " << block;
  }
}

TEST(FindLastRun, GivesWhatReadingLineByLineGivesOnMixedBytes) {
  const std::string pieces[] = {kDate, kOff, "\r\n", "\n", "\r", "x", std::string(60, 'x'), std::string(199, 'x'),
                                kDate.substr(0, 8), kDate.substr(8), kOff.substr(0, 5), kOff.substr(5), "U", "(", " "};
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    std::string bytes;
    for (int n = static_cast<int>(random() % 25); n > 0; --n) bytes += pieces[random() % std::size(pieces)];
    const RunFound plain = PlainFirstPass(bytes);
    for (size_t block : kBlockSizes) ASSERT_EQ(BlockFirstPass(bytes, block), plain) << round << " " << block;
  }
}

TEST(FindLastRun, ReadsAFileInBlocks) {
  testing_support::TempDir dir;
  std::string bytes;
  for (int i = 0; i < 300; ++i) {
    bytes += std::string(static_cast<size_t>(i % 230), 'x') + (i % 7 == 0 ? kDate : "Alle 'A' sind 'B'.");
    bytes += i % 50 == 3 ? " " + kOff + "\r\n" : "\r\n";
  }
  testing_support::WriteFile(dir.File("P.MAT"), bytes);
  const RunFound plain = PlainFirstPass(bytes);
  ASSERT_TRUE(plain.found);
  for (size_t block : {size_t(13), size_t(4096), size_t(1) << 18}) {
    bew::ProtocolLines lines;
    ASSERT_TRUE(lines.Open(dir.File("P.MAT")));
    lines.SetBlockSize(block);
    EXPECT_EQ(BlockFirstPass(lines), plain) << block;
  }
}

using SecondPassTest = BeweisTest;

// The run begins with the piece after the one that holds the date, also within its line.
TEST_F(SecondPassTest, BeginsBehindTheDatePiece) {
  const std::string bytes = "Begriff Nr. 1 \r\nHEISST: Alt\r\n" + kDate + std::string(182, ' ') + "HEISST: Neu\r\n" +
                            "Begriff Nr. 2 \r\nHEISST: Mensch\r\n";
  bew::ConclusionList list;
  ASSERT_EQ(Read(bytes, list), bew::ReadOutcome::kRead);
  EXPECT_EQ(testing_support::Texts(list),
            (std::vector<std::string>{"Alle 'Mensch' sind 'Mensch'.", "Alle 'Neu' sind 'Neu'."}));
}

// Reading the whole file once, starting over at every date line, against reading only what
// follows the last date piece (found line by line): runs that break, runs left incomplete, date
// lines inside an entry and in the middle of a long line.
TEST(OnePass, ReadsWhatTheLastRunAloneGives) {
  const std::string date = kDate + ":" + std::string(40, ' ') + "07-01-1994  09:05:00";
  auto rule = [](int n, const std::string& to, const std::string& on) {
    return "Syllogismus Nr. " + std::to_string(n) + " nach Regel 1.1\r\n\r\nAlle '" + to + "' sind 'G'.\r\nweil:  Alle '" +
           on + "' sind 'G'.\r\nund:   Alle '" + on + "' sind 'G'.\r\n\r\n";
  };
  const std::string pieces[] = {
      date + "\r\n\r\n",
      std::string(199, 'x') + date + "\r\n",
      "Die PR\x8eMISSEN:\r\nXXXXXXXXXXXXXX\r\n\r\nAlle 'A' sind 'G'.\r\nAlle 'B' sind 'G'.\r\n\r\n",
      rule(1, "C", "A"),
      rule(2, "D", "C"),
      rule(3, "E", "Z"),  // rests on a statement no run has: the run breaks
      "Syllogismus Nr. 4 nach Regel 1.1\r\n\r\nAlle 'F' sind 'G'.\r\nweil:  Alle 'A' sind 'G'.\r\n" + date + "\r\n",
      "Begriff Nr. 1 \r\nHEISST: H\r\n\r\n",
      "Nach Regel 4.0a folgt nun ( unprotokolliert ), dass A\r\n",
  };
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    for (int n = static_cast<int>(random() % 12); n > 0; --n) bytes += pieces[random() % std::size(pieces)];
    const RunFound last = PlainFirstPass(bytes);
    auto read = [](const std::string& file, std::vector<std::string>& described, size_t& dots) {
      bew::ProtocolLines lines;
      lines.OpenBytes(file);
      bew::ConclusionList list;
      testing_support::FakeConsole console;
      const bew::ReadResult result = bew::ProtocolReader(lines, list, console);
      described = DescribeAll(list);
      dots = console.Transcript().size();
      return std::pair(result.outcome, result.brokenAt);
    };
    std::vector<std::string> whole, alone;
    size_t wholeDots = 0, aloneDots = 0;
    const auto got = read(bytes, whole, wholeDots);
    const auto wanted = read(bytes.substr(last.found ? last.dateLine : 0), alone, aloneDots);
    ASSERT_EQ(got, wanted) << round;
    ASSERT_EQ(whole, alone) << round;
    // One dot for each date line before it, then as many as reading the run alone.
    ASSERT_EQ(wholeDots, aloneDots + (last.found ? last.dateLines - 1 : 0)) << round;
  }
}

// ---- Converse wording -------------------------------------------------------------------------

// The converse wording by searching the sentence for each form's texts, as the forms are told
// (which forms deduktion writes, the contract test holds against deduktion's sentences).
std::optional<std::string> SearchedConverse(std::string_view a) {
  for (const bew::WordingPair& form : bew::kWordingPairs) {
    const size_t first = a.find(form.prefix);
    const size_t second = a.find(form.middle);
    if (first == std::string_view::npos || second == std::string_view::npos) continue;
    auto between = [&](size_t from, size_t to) { return from < to ? a.substr(from, to - from) : std::string_view(); };
    const std::string_view x = between(first + form.prefix.size(), second + 1);
    const std::string_view y = between(second + form.middle.size(), a.size() - 1);
    return std::string(form.conversePrefix) + std::string(y) + std::string(form.converseMiddle) + std::string(x) + ".";
  }
  return std::nullopt;
}

TEST(ConverseWording, AsFoundBySearchingTheSentence) {
  const std::string pieces[] = {"Alles an '", "' ist nicht an '", "' ist an '", "Alle '", "' sind nicht '",
                                "' sind '",   "Einige '",         "Etwas an '", "'",      " ",
                                "A",          "Hund",             ".",          "an '",   "e '",
                                "n '",        "' i",              "' s",        "Alles",  "' ist"};
  std::mt19937 random(5);
  for (int round = 0; round < 20000; ++round) {
    std::string sentence;
    for (int n = static_cast<int>(random() % 10); n > 0; --n) sentence += pieces[random() % std::size(pieces)];
    ASSERT_EQ(bew::ConverseWording(sentence), SearchedConverse(sentence)) << sentence;
  }
  const std::string manyQuotes = "Alle '" + std::string(80, '\'') + "' sind 'B" + std::string(40, '\'') + "'.";
  EXPECT_EQ(bew::ConverseWording(manyQuotes), SearchedConverse(manyQuotes));
}

// ---- Index ------------------------------------------------------------------------------------

// Enough statements for the index to grow several times and to fill more than one block.
TEST(ConclusionListIndex, FindsTheNewestOfManyStatements) {
  bew::ConclusionList list;
  std::vector<const bew::Conclusion*> newest(6000, nullptr);
  const std::string longName(600, 'n');  // a text longer than the pieces statements share
  auto text = [&](size_t k) { return "Alle '" + std::to_string(k) + (k % 1000 == 0 ? longName : "") + "' sind 'G'."; };
  for (size_t i = 0; i < 15000; ++i) {
    const size_t k = i < 6000 ? i : (i * 7919) % 6000;  // later ones repeat earlier texts
    newest[k] = list.Add(i % 3 ? "Nach Regel 1.1" : "", text(k), {});
  }
  list.Add("", "", {});
  for (size_t k = 0; k < newest.size(); ++k) {
    const std::string sentence = text(k);
    ASSERT_EQ(list.FindConclusion(sentence), newest[k]) << k;
    ASSERT_EQ(list.FindConclusion(*bew::ConverseWording(sentence)), newest[k]) << k;
    ASSERT_EQ(std::string(newest[k]->text()), sentence);
  }
  EXPECT_EQ(list.FindConclusion("Alle '6001' sind 'G'."), nullptr);
  EXPECT_EQ(list.FindConclusion(""), list.First());
}

using IndexGrowthTest = BeweisTest;

TEST_F(IndexGrowthTest, LongProtocolsGiveThePlainSearchesLinks) {
  for (unsigned seed : {3u, 4u}) {
    const std::string protocol = testing_support::GeneratedProtocol(seed, 1500);
    bew::ConclusionList indexed;
    testing_support::PlainConclusionList plain;
    ASSERT_EQ(Read(protocol, indexed), bew::ReadOutcome::kRead);
    ASSERT_EQ(Read(protocol, plain), bew::ReadOutcome::kRead);
    ASSERT_GT(indexed.Count(), 1500u);
    EXPECT_EQ(DescribeAll(indexed), DescribeAll(plain)) << seed;
  }
}

}  // namespace

namespace {

using BlockReadTest = BeweisTest;

// Lines and date lines across the seams between the blocks read from the file: the list is the
// one read from the bytes in memory.
TEST_F(BlockReadTest, AFileReadInBlocksGivesTheListOfItsBytes) {
  std::string protocol = testing_support::GeneratedProtocol(9, 200);
  protocol = protocol + std::string(450, 'x') + "\r\n" + protocol.substr(0, protocol.size() / 2) +
             std::string(300, 'y') + "Datum und Uhrzeit\r\n" + protocol;  // three runs, long lines
  bew::ConclusionList fromBytes;
  ASSERT_EQ(Read(protocol, fromBytes), bew::ReadOutcome::kRead);
  testing_support::WriteFile(dir.File("P.MAT"), protocol);
  for (size_t block : {size_t(1), size_t(13), size_t(200), size_t(4096), size_t(1) << 16}) {
    bew::ConclusionList fromFile;
    bew::ProtocolLines lines;
    ASSERT_TRUE(lines.Open(dir.File("P.MAT")));
    lines.SetBlockSize(block);
    ASSERT_EQ(bew::ReadProtocol(session, lines, fromFile), bew::ReadOutcome::kRead) << block;
    EXPECT_EQ(DescribeAll(fromFile), DescribeAll(fromBytes)) << block;
  }
}

}  // namespace
