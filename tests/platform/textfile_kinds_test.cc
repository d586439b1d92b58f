// What the text files take: regular files (and devices for writing), never waiting on a FIFO;
// lines cut at kMaxFileLine in bounded memory.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "platform/textfile.h"
#include "tests/support/harness.h"

using platform::TextReader;
using platform::TextWriter;
using testing_support::TempDir;
using testing_support::WriteFile;

namespace {

enum class Kind { kRegular, kDirectory, kFifo, kNullDevice, kMissing };

// Needs a fresh directory: mkfifo fails on a name that exists, and kMissing relies on nothing
// being there. The null device ignores the directory.
std::string Make(const TempDir& dir, Kind kind) {
  const std::string path = dir.File("F.MAT");
  switch (kind) {
    case Kind::kRegular: WriteFile(path, "eins\r\n"); break;
    case Kind::kDirectory: std::filesystem::create_directory(path); break;
    case Kind::kFifo: EXPECT_EQ(::mkfifo(path.c_str(), 0644), 0); break;
    case Kind::kNullDevice: return "/dev/null";
    case Kind::kMissing: break;
  }
  return path;
}

struct KindCase {
  Kind kind;
  int readError;   // 0: opens for reading
  int writeError;  // 0: opens for writing
};

// A plain open of /dev/null for reading succeeds, so ENXIO there is the reader's own refusal. A
// missing file has 0 for writing because the writer creates it.
const KindCase kKinds[] = {
    {Kind::kRegular, 0, 0},           {Kind::kDirectory, EISDIR, EISDIR}, {Kind::kFifo, ENXIO, ENXIO},
    {Kind::kNullDevice, ENXIO, 0},    {Kind::kMissing, ENOENT, 0},
};

}  // namespace

TEST(TextFileKinds, OnlyUsableKindsOpenAndTheReasonIsInErrno) {
  for (const KindCase& c : kKinds) {
    for (auto mode : {TextWriter::Mode::kAppend, TextWriter::Mode::kReplace}) {
      SCOPED_TRACE(static_cast<int>(c.kind));
      // Each mode gets a new directory, since the writer creates the missing file and the next
      // round would find it. The reader goes before the writer for the same reason.
      TempDir dir;
      const std::string path = Make(dir, c.kind);
      TextReader reader;
      errno = 0;
      EXPECT_EQ(reader.Open(path), c.readError == 0);
      EXPECT_EQ(c.readError == 0 ? 0 : errno, c.readError);
      TextWriter writer;
      errno = 0;
      try {
        writer.Open(path, mode);
        // Reached only when Open did not throw, so a kind that should have been refused fails
        // here.
        EXPECT_EQ(c.writeError, 0);
        writer.Close();
      } catch (const platform::FileError&) {
        // Looks at errno and not at the exception: the reason must survive the throw and the
        // unwinding.
        EXPECT_EQ(errno, c.writeError);
      }
      // Opening and closing without writing a line empties the file in replace mode and leaves it
      // as it was in append mode.
      if (c.kind == Kind::kRegular) {
        EXPECT_EQ(testing_support::ReadFile(path), mode == TextWriter::Mode::kAppend ? "eins\r\n" : "");
      }
    }
  }
}

TEST(TextFileKinds, AFullDeviceStillOpensAndFailsOnWriting) {
  TextWriter writer;
  writer.Open("/dev/full", TextWriter::Mode::kReplace);
  // This only fills the buffer: an exception here would fail the test. The device refuses with
  // ENOSPC once Flush writes.
  writer.Line("x");
  EXPECT_THROW(writer.Flush(), platform::FileError);
}

TEST(TextFileLines, ALongLineIsCutAndItsRestDropped) {
  constexpr size_t kMax = platform::kMaxFileLine;
  struct Case {
    size_t length;
    const char* end;
  };
  const Case cases[] = {{kMax - 1, "\r\n"}, {kMax, "\r\n"}, {kMax + 1, "\r\n"}, {kMax, "\n"},
                        {3 * kMax + 7, "\r\n"}, {3 * kMax + 7, ""}, {(1 << 16) - 1, "\r\n"}, {1 << 16, "\r\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + (*c.end ? " ended" : " unended"));
    TempDir dir;
    std::string line(c.length, 'x');
    // A new letter every 1000 characters ('a' at 0, 'b' at 1000, 'a' again at 26000) shows pieces
    // out of place, which a row of x alone would hide.
    for (size_t i = 0; i < line.size(); i += 1000) line[i] = static_cast<char>('a' + i / 1000 % 26);
    WriteFile(dir.File("T.DED"), line + c.end + (*c.end ? "zwei\r\n" : ""));
    TextReader reader;
    ASSERT_TRUE(reader.Open(dir.File("T.DED")));
    std::string got;
    ASSERT_TRUE(reader.ReadLine(got));
    EXPECT_EQ(got, line.substr(0, kMax));
    if (*c.end) {
      ASSERT_TRUE(reader.ReadLine(got));
      EXPECT_EQ(got, "zwei");
    }
    EXPECT_FALSE(reader.ReadLine(got));
  }
}

// A line passed over may run through holes of a sparse file (skipped unread); the line end after
// a hole still ends it, and a hole up to the end of the file ends the last line.
TEST(TextFileLines, AHoleInsideALongLineIsPassedOverToTheLineEnd) {
  TempDir dir;
  // Ten bytes past the limit, so the cut comes before the hole and the hole lies wholly in the
  // part passed over.
  const std::string head(platform::kMaxFileLine + 10, 'x');
  const std::string path = dir.File("T.DED");
  for (const bool tailAfterHole : {true, false}) {
    SCOPED_TRACE(tailAfterHole ? "line end after the hole" : "hole to the end");
    WriteFile(path, head);
    std::filesystem::resize_file(path, head.size() + (8u << 20));  // an 8 MiB hole
    if (tailAfterHole) {
      // Append mode puts these bytes behind the hole. The "yy" still belongs to the first line and
      // must be dropped with it, so the next line read is "zwei".
      std::FILE* f = std::fopen(path.c_str(), "ab");
      ASSERT_NE(f, nullptr);
      std::fputs("yy\r\nzwei\r\n", f);
      std::fclose(f);
    }
    TextReader reader;
    ASSERT_TRUE(reader.Open(path));
    std::string line;
    ASSERT_TRUE(reader.ReadLine(line));
    EXPECT_EQ(line, head.substr(0, platform::kMaxFileLine));
    EXPECT_EQ(reader.ReadLine(line), tailAfterHole);
    if (tailAfterHole) {
      EXPECT_EQ(line, "zwei");
    }
  }
}
