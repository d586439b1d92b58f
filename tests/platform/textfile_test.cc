/*
 * Runs the text writer, the text reader and the directory listing against the real file system and
 * compares whole contents, so a wrong line end or a leftover byte fails a test. The writer tests
 * open a path, add text with Write and Line, and read the file back by its path, often while the
 * writer is still open, which shows what has left its buffer so far. The reader and listing tests
 * prepare their files first and compare the lines or names that come back.
 */
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include "platform/dirlist.h"
#include "tests/support/harness.h"

using platform::TextReader;
using platform::TextWriter;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(TextWriter, AppendCreatesAndNeverTruncates) {
  TempDir dir;
  const std::string path = dir.File("P.MAT");
  {
    TextWriter w;
    w.Open(path, TextWriter::Mode::kAppend);
    w.Write("weil:  ");
    w.Line("Alle 'A' sind 'B'.");
    w.Close();
  }
  {
    TextWriter w;
    w.Open(path, TextWriter::Mode::kAppend);
    // An empty Line adds just CR LF. Had the second Open truncated the file, these two bytes would
    // be all that is left.
    w.Line("");
    w.Close();
  }
  EXPECT_EQ(ReadFile(path), "weil:  Alle 'A' sind 'B'.\r\n\r\n");
}

TEST(TextWriter, ReplaceStartsAfresh) {
  TempDir dir;
  const std::string path = dir.File("A.MAT");
  WriteFile(path, "old contents\r\n");
  TextWriter w;
  w.Open(path, TextWriter::Mode::kReplace);
  w.Line(" 1 ");
  w.Close();
  EXPECT_EQ(ReadFile(path), " 1 \r\n");
}

// A replaced file is written over in place: from its first bytes handed on it holds the new
// lines alone, and at the end nothing of the old file is left, whichever way the writer ends.
TEST(TextWriter, ReplacedFileHoldsTheNewLinesAloneFromTheFirstFlush) {
  enum class End { kClose, kAbandon, kNothingWritten };
  struct Case {
    const char* what;
    std::string old;
    End end;
    std::string whenFlushed, atTheEnd;
  } cases[] = {
      {"longer old file", "old contents, longer\r\nand more\r\n", End::kClose, "one\r\n", "one\r\ntwo\r\n"},
      {"shorter old file", "x\r\n", End::kClose, "one\r\n", "one\r\ntwo\r\n"},
      {"old file of the same length", "abc\r\n", End::kClose, "one\r\n", "one\r\ntwo\r\n"},
      {"abandoned with an open line", "old contents, longer\r\nand more\r\n", End::kAbandon, "one\r\n",
       "one\r\ntwo\r\n"},
      {"nothing written", "old contents\r\n", End::kNothingWritten, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const std::string path = dir.File("D-INTERN.MAT");
    WriteFile(path, c.old);
    TextWriter w;
    w.Open(path, TextWriter::Mode::kReplace);
    // Open and Close alone must already empty the old file; whenFlushed plays no part in this
    // case.
    if (c.end == End::kNothingWritten) {
      w.Close();
      EXPECT_EQ(ReadFile(path), c.atTheEnd);
      continue;
    }
    w.Line("one");
    w.Flush();
    // Read before Close: with the longer old file, a tail left behind the five new bytes would
    // show here.
    EXPECT_EQ(ReadFile(path), c.whenFlushed);
    w.Line("two");
    if (c.end == End::kAbandon) {
      // "half" is missing from the expected text: Abandon still hands on the finished line "two"
      // but drops the line left open.
      w.Write("half");
      w.Abandon();
    } else {
      w.Close();
    }
    EXPECT_EQ(ReadFile(path), c.atTheEnd);
  }
}

TEST(TextWriter, FullDiskIsReportedNotIgnored) {
  TextWriter w;
  // On Linux this device opens normally and fails each write for lack of space, so the error has
  // to come from writing, not from Open.
  w.Open("/dev/full", TextWriter::Mode::kAppend);
  w.Line("a line that cannot be written");
  EXPECT_THROW(w.Flush(), platform::FileError);
}

TEST(TextWriter, CompleteLinesOnlyLeaveTheOpenLineBehind) {
  TempDir dir;
  const std::string path = dir.File("P.MAT");
  TextWriter w;
  w.Open(path, TextWriter::Mode::kAppend);
  w.Line("one");
  w.Write("weil:  ");
  // "weil:  " stays in the writer, and the next Line completes it to "weil:  two".
  w.FlushCompleteLines();
  EXPECT_EQ(ReadFile(path), "one\r\n");
  w.Line("two");
  w.Close();
  EXPECT_EQ(ReadFile(path), "one\r\nweil:  two\r\n");
}

TEST(TextReader, AcceptsCrLfAndLfAlone) {
  TempDir dir;
  const std::string path = dir.File("T.DED");
  // Four lines: one ended by CR LF, one by LF, an empty one, and a last one without any line end.
  WriteFile(path, "j\r\nh\n\r\nlast");
  TextReader r;
  ASSERT_TRUE(r.Open(path));
  std::vector<std::string> lines;
  std::string line;
  while (r.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"j", "h", "", "last"}));
  EXPECT_FALSE(TextReader().Open(dir.File("MISSING.DED")));
  EXPECT_FALSE(TextReader().Open(dir.Path()));  // a directory is not a text file
}

TEST(DirectoryListing, NamesInCompactColumns) {
  TempDir dir;
  // Created out of order, since the names are expected back sorted.
  for (const char* name : {"B.DED", "A.MAT", "LANGERNAME.TXT"}) WriteFile(dir.File(name), "");
  auto names = platform::DirectoryNames(dir.Path());
  EXPECT_EQ(names, (std::vector<std::string>{"A.MAT", "B.DED", "LANGERNAME.TXT"}));
  // The longest name has 14 characters, and two blanks make each column 16 wide. Three columns
  // take 16 + 16 + 14 = 46 of 80; in a width of 20 not even two fit.
  EXPECT_EQ(platform::ColumnLayout(names, 80), (std::vector<std::string>{"A.MAT           B.DED           LANGERNAME.TXT"}));
  EXPECT_EQ(platform::ColumnLayout(names, 20), (std::vector<std::string>{"A.MAT", "B.DED", "LANGERNAME.TXT"}));
  std::vector<std::string> many(9, "NAME.MAT");
  auto lines = platform::ColumnLayout(many, 80);
  ASSERT_EQ(lines.size(), 2u);  // eight columns of ten characters fit in 80
  EXPECT_LE(lines[0].size(), 80u);
}
