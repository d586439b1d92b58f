// The disks: a file written is read back the same on each, and a failure carries the file's name
// and the error number of the call that failed.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/disk.h"
#include "tests/support/harness.h"

namespace {

using platform::Disk;
using platform::FileError;
using platform::MemoryDisk;
using platform::RealDisk;
using platform::WriteMode;
using testing_support::ReadFile;
using testing_support::TempDir;

// Puts a bar after each line, so a file of two lines gives "eins|zwei|". A failed open gives its
// error number in angle brackets instead, so the caller's comparison shows the cause and no
// missing reader is used.
std::string ReadLines(Disk& disk, const std::string& path) {
  platform::Opened<platform::LineReader> opened = disk.OpenReader(path);
  if (!opened) return "<" + std::to_string(opened.failure->Error()) + ">";
  std::string all, line;
  while (opened.file->ReadLine(line)) all += line + "|";
  return all;
}

// Reads through the block interface into a buffer of the reported size. A file of 12 bytes takes
// four reads of 3, and a fifth that returns 0 ends the loop.
std::string ReadWhole(Disk& disk, const std::string& path) {
  platform::Opened<platform::BlockReader> opened = disk.OpenWhole(path);
  if (!opened) return "<" + std::to_string(opened.failure->Error()) + ">";
  std::string bytes(opened.file->Size(), '\0');
  size_t got = 0;
  while (size_t n = opened.file->Read(bytes.data() + got, 3)) got += n;  // small pieces on purpose
  // Cut to the bytes that really arrived, so a reader that delivers less than Size() shows up as a
  // shorter string.
  bytes.resize(got);
  return bytes;
}

// The same steps on both disks give the same files.
void WriteSteps(Disk& disk, const std::string& path) {
  {
    // Each writer has its own scope, so the first is closed and gone before the second opens the
    // same path to append.
    auto w = disk.OpenWriter(path, WriteMode::kReplace);
    w->Write("eins");
    w->EndLine();
    w->Close();
  }
  {
    auto w = disk.OpenWriter(path, WriteMode::kAppend);
    w->Write("zwei");
    w->EndLine();
    w->Write("halb");  // a line left open on a failing path is dropped
    w->Abandon();
  }
}

TEST(Disks, WhatIsWrittenReadsBackTheSameOnTheRealAndTheMemoryDisk) {
  TempDir dir;
  RealDisk real;
  MemoryDisk memory;
  const std::string realPath = dir.File("T.DED");
  WriteSteps(real, realPath);
  WriteSteps(memory, "T.DED");
  EXPECT_EQ(ReadFile(realPath), "eins\r\nzwei\r\n");
  // An assertion that ends the test, because the next line dereferences the pointer.
  ASSERT_NE(memory.Written("T.DED"), nullptr);
  EXPECT_EQ(*memory.Written("T.DED"), "eins\r\nzwei\r\n");
  EXPECT_EQ(ReadLines(real, realPath), "eins|zwei|");
  EXPECT_EQ(ReadLines(memory, "T.DED"), "eins|zwei|");
  EXPECT_EQ(ReadWhole(real, realPath), "eins\r\nzwei\r\n");
  EXPECT_EQ(ReadWhole(memory, "T.DED"), "eins\r\nzwei\r\n");
  {
    // No Close here: the line must be in the file once the writer has gone out of scope. Replacing
    // must also drop both earlier lines.
    auto w = memory.OpenWriter("T.DED", WriteMode::kReplace);
    w->Write("neu");
    w->EndLine();
  }
  EXPECT_EQ(ReadLines(memory, "T.DED"), "neu|");
}

// A file read in blocks goes on from any offset, the end included, on both disks.
TEST(Disks, AWholeFileReadsOnFromAnOffset) {
  TempDir dir;
  RealDisk real;
  MemoryDisk memory;
  WriteSteps(real, dir.File("T.DED"));
  WriteSteps(memory, "T.DED");
  for (auto [disk, path] : {std::pair<Disk*, std::string>{&real, dir.File("T.DED")}, {&memory, "T.DED"}}) {
    SCOPED_TRACE(path);
    platform::Opened<platform::BlockReader> opened = disk->OpenWhole(path);
    ASSERT_TRUE(opened);
    char bytes[16] = {};
    // The file has 4 + 2 + 4 + 2 = 12 bytes, fewer than the buffer holds, so the read comes back
    // short and leaves the position at the end.
    ASSERT_EQ(opened.file->Read(bytes, sizeof bytes), 12u);
    // Offset 6 is the first byte after "eins\r\n"; this goes back from the end of the file.
    opened.file->Seek(6);
    // Both arguments are evaluated before the string is built, so it copies what this Read has
    // just put into bytes.
    EXPECT_EQ(std::string(bytes, opened.file->Read(bytes, 4)), "zwei");
    opened.file->Seek(2);
    EXPECT_EQ(std::string(bytes, opened.file->Read(bytes, 3)), "ns\r");
    // Far past the 12 bytes: the seek itself is accepted, and the next read reports the end with
    // 0.
    opened.file->Seek(99);
    EXPECT_EQ(opened.file->Read(bytes, sizeof bytes), 0u);
  }
}

TEST(Disks, AFileThatCannotBeOpenedSaysWhichAndWhy) {
  TempDir dir;
  ASSERT_EQ(::mkdir(dir.File("SUB").c_str(), 0755), 0);
  // Nobody writes to this FIFO, and an ordinary blocking open for reading would wait for a writer.
  // The expected ENXIO means that the open returns at once.
  ASSERT_EQ(::mkfifo(dir.File("PIPE").c_str(), 0644), 0);
  RealDisk real;
  MemoryDisk memory;
  struct Case {
    Disk* disk;
    std::string path;
    int error;
  };
  const Case cases[] = {
      {&real, dir.File("FEHLT.DED"), ENOENT}, {&real, dir.File("SUB"), EISDIR},
      {&real, dir.File("PIPE"), ENXIO},       {&memory, "FEHLT.DED", ENOENT},
  };
  // Both ways of opening must fail alike, returning the failure in the result rather than throwing
  // it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    platform::Opened<platform::LineReader> lines = c.disk->OpenReader(c.path);
    ASSERT_FALSE(lines);
    EXPECT_EQ(lines.failure->Path(), c.path);
    EXPECT_EQ(lines.failure->Error(), c.error);
    platform::Opened<platform::BlockReader> whole = c.disk->OpenWhole(c.path);
    ASSERT_FALSE(whole);
    EXPECT_EQ(whole.failure->Path(), c.path);
    EXPECT_EQ(whole.failure->Error(), c.error);
  }
}

TEST(Disks, AFailingWriteCarriesItsErrorNumberThoughLaterCallsChangeErrno) {
  RealDisk real;
  // On Linux, every write to /dev/full fails with ENOSPC. Write and EndLine stand outside the try,
  // so the failure is expected to surface only at Flush.
  auto w = real.OpenWriter("/dev/full", WriteMode::kAppend);
  w->Write("x");
  w->EndLine();
  try {
    w->Flush();
    FAIL() << "a write to /dev/full succeeded";
  } catch (const FileError& failure) {
    // Cleared on purpose: the number must come from the exception, which took it when the call
    // failed, and not from errno as it is now.
    errno = 0;
    EXPECT_EQ(failure.Error(), ENOSPC);
    EXPECT_EQ(failure.Path(), "/dev/full");
  }
  try {
    // KEIN is never created, so the open has no directory to work in. Unlike OpenReader,
    // OpenWriter throws its failure.
    real.OpenWriter(std::string(TempDir().Path()) + "/KEIN/T.DED", WriteMode::kReplace);
    FAIL() << "a file in a missing directory opened";
  } catch (const FileError& failure) {
    EXPECT_EQ(failure.Error(), ENOENT);
  }
}

TEST(Disks, AMemoryDiskMatchesNamesApartFromCaseAndListsItsFiles) {
  MemoryDisk memory;
  memory.Put("AUFGABE.DED", "h\r\n");
  // These two names differ only in case, and neither is spelled "B.DED", which makes that name
  // ambiguous below.
  memory.Put("b.DED", "");
  memory.Put("B.ded", "");
  struct Case {
    std::string built, opened;
  };
  const Case cases[] = {
      {"aufgabe.ded", "AUFGABE.DED"},  // the one file apart from case
      {"AUFGABE.DED", "AUFGABE.DED"},  // the exact name
      {"B.DED", "B.DED"},              // two candidates: the name as built
      {"X.DED", "X.DED"},              // none
  };
  for (const Case& c : cases) EXPECT_EQ(memory.MatchName(c.built), c.opened) << c.built;
  // The order is by byte value, not by insertion: 'B' (0x42) comes before 'b' (0x62).
  EXPECT_EQ(memory.ListDirectory(), (std::vector<std::string>{"AUFGABE.DED", "B.ded", "b.DED"}));
  // The name is compared with the list apart from case; the disk itself holds no such file.
  EXPECT_TRUE(memory.DenotesOneOf("d-proto.mat", {"D-PROTO.MAT", "A.MAT"}));
  EXPECT_FALSE(memory.DenotesOneOf("AUFGABE.DED", {"D-PROTO.MAT", "A.MAT"}));
  EXPECT_TRUE(memory.Exists("AUFGABE.DED"));
  // Exists wants the exact spelling, unlike MatchName, which found this file under the same
  // lower-case name.
  EXPECT_FALSE(memory.Exists("aufgabe.ded"));
}

TEST(Disks, AReadOnlyDiskReadsTheRealFilesAndKeepsItsWritesToItself) {
  TempDir dir;
  // The real and the read-only disk are both given bare names here, so the test has to run inside
  // the temporary directory.
  testing_support::InDirectory here(dir.Path());
  ASSERT_TRUE(here.Entered());
  RealDisk real;
  WriteSteps(real, "T.DED");
  platform::ReadOnlyDisk readOnly;
  EXPECT_EQ(ReadLines(readOnly, "T.DED"), "eins|zwei|");
  {
    auto w = readOnly.OpenWriter("T.DED", WriteMode::kAppend);
    w->Write("drei");
    w->EndLine();
  }
  // Appending starts from what the read-only disk holds, which was nothing.
  EXPECT_EQ(ReadLines(readOnly, "T.DED"), "drei|");
  // The real file still has its two lines, although the same name was written through the
  // read-only disk.
  EXPECT_EQ(ReadFile("T.DED"), "eins\r\nzwei\r\n");
  // T.DED is now both a real file and one held by the read-only disk, yet it is listed once.
  EXPECT_EQ(readOnly.ListDirectory(), (std::vector<std::string>{"T.DED"}));
}

// Only a link, symbolic or hard, leads from an own file to another; a plain file that another
// name links to does not, nor a link to a file of the user's. A memory disk writes nowhere.
TEST(Disks, AnOwnFileLeadsToAnotherOnlyThroughALinkOfItsOwn) {
  TempDir dir;
  testing_support::InDirectory here(dir.Path());
  ASSERT_TRUE(here.Entered());
  testing_support::WriteFile("A.MAT", "Matrix\r\n");
  testing_support::WriteFile("D-PROTO.MAT", "Protokoll\r\n");
  testing_support::WriteFile("notizen.txt", "Notiz\r\n");
  ASSERT_EQ(::symlink("A.MAT", "E.MAT"), 0);
  // A hard link has no target to read: D.MAT and D-PROTO.MAT are two names of one file, so only
  // the file's identity can show the connection.
  ASSERT_EQ(::link("D-PROTO.MAT", "D.MAT"), 0);
  ASSERT_EQ(::symlink("notizen.txt", "I.MAT"), 0);
  ASSERT_EQ(::mkdir("sub", 0755), 0);
  // B-PROTO.MAT does not exist, so the answer has to come from the link's target, with "sub/.."
  // leading back to this directory. Writing through such a link would create the other file.
  ASSERT_EQ(::symlink("sub/../B-PROTO.MAT", "m-proto.mat"), 0);  // dangling, apart from case
  const struct {
    const char* name;
    bool leads;
  } cases[] = {
      {"E.MAT", true}, {"A.MAT", false}, {"D.MAT", true}, {"I.MAT", false}, {"m-proto.mat", true}, {"b-proto.mat", false},
  };
  RealDisk real;
  platform::ReadOnlyDisk readOnly;
  for (const auto& c : cases) {
    EXPECT_EQ(real.LeadsToAnotherOwnFile(c.name), c.leads) << c.name;
    // False even for the names that are links on the real disk, since nothing written here reaches
    // them.
    EXPECT_FALSE(readOnly.LeadsToAnotherOwnFile(c.name)) << c.name;
  }
  try {
    platform::RefuseLinkToAnotherOwnFile(real, "E.MAT");
    ADD_FAILURE() << "not refused";
  } catch (const FileError& refused) {
    EXPECT_EQ(refused.Path(), "E.MAT");
    // Zero because the refusal is a decision of the program and no system call failed.
    EXPECT_EQ(refused.Error(), 0);
  }
}

}  // namespace
