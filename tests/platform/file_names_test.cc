// Built names find the one file that differs from them in letter case alone; the listing of a
// directory.
#include "platform/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/dirlist.h"
#include "tests/support/harness.h"

namespace {

using platform::MatchFileName;
using platform::SameNameIgnoringCase;
using testing_support::TempDir;
using testing_support::WriteFile;

TEST(SameNameIgnoringCase, AsciiAndLatinLettersFoldOtherBytesMustMatch) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  } cases[] = {
      {"PART.MAT", "part.mat", true},
      {"D-Proto.Mat", "d-proto.MAT", true},
      {"\xc3\x9c" "bung.DED", "\xc3\xbc" "bung.ded", true},            // Übung / übung
      {"\xc3\x84" "\xc3\x96" "\xc3\x9c.DED", "\xc3\xa4\xc3\xb6\xc3\xbc.ded", true},  // ÄÖÜ / äöü
      {"CAF\xc3\x89.DED", "caf\xc3\xa9.ded", true},                    // É / é
      {"STRA\xc3\x9f" "E.DED", "stra\xc3\x9f" "e.ded", true},          // ß stays ß
      {"STRASSE.DED", "stra\xc3\x9f" "e.ded", false},                  // not SS
      {"\xc3\x97.DED", "\xc3\xb7.ded", false},                         // × and ÷ are no letters
      {"Uebung.DED", "\xc3\xbc" "bung.DED", false},
      {"A.MAT", "A.MA", false},
      {"A.MAT", "A.MATX", false},
      {"A_MAT", "A.MAT", false},
      {"\xc3", "\xc3", true},                                          // a cut UTF-8 sequence compares as bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SameNameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(SameNameIgnoringCase(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

TEST(MatchFileName, ExactNameWinsOverEveryOtherCase) {
  TempDir dir;
  WriteFile(dir.File("PART.MAT"), "");
  WriteFile(dir.File("part.mat"), "");
  EXPECT_EQ(MatchFileName(dir.Path(), "part.mat"), "part.mat");
  EXPECT_EQ(MatchFileName(dir.Path(), "PART.MAT"), "PART.MAT");
}

TEST(MatchFileName, TheOneFileThatDiffersInCase) {
  TempDir dir;
  WriteFile(dir.File("part.mat"), "");
  WriteFile(dir.File("\xc3\x9c" "bung.DED"), "");  // Übung.DED, as typed on a Linux system
  std::filesystem::create_directory(dir.File("AUFGABE.DED"));
  EXPECT_EQ(MatchFileName(dir.Path(), "PART.MAT"), "part.mat");
  EXPECT_EQ(MatchFileName(dir.Path(), "\xc3\xbc" "bung.DED"), "\xc3\x9c" "bung.DED");
  EXPECT_EQ(MatchFileName(dir.Path(), "\xc3\x9c" "BUNG.DED"), "\xc3\x9c" "bung.DED");
  // A directory is no file to read; without another candidate there is no match.
  EXPECT_EQ(MatchFileName(dir.Path(), "aufgabe.ded"), std::nullopt);
}

TEST(MatchFileName, NoneWhenSeveralOrNoFileMatch) {
  TempDir dir;
  WriteFile(dir.File("Part.mat"), "");
  WriteFile(dir.File("part.MAT"), "");
  EXPECT_EQ(MatchFileName(dir.Path(), "PART.MAT"), std::nullopt);
  EXPECT_EQ(MatchFileName(dir.Path(), "ANDERS.MAT"), std::nullopt);
  EXPECT_EQ(MatchFileName(dir.Path(), ""), std::nullopt);
  EXPECT_EQ(MatchFileName(dir.File("fehlt"), "PART.MAT"), std::nullopt);
}

}  // namespace

namespace {

// A built path is matched in the directory it names, and comes back in the same directory.
// Where a file created under the path would stand: the lock of a run and the search for data
// files rely on it.
TEST(DirectoryOf, ThePartBeforeTheLastNameWithoutItsSlashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"D-INTERN.MAT", "."}, {"/D-INTERN.MAT", "/"}, {"a/b", "a"}, {"a//b", "a"},
      {"/usr/bin/x", "/usr/bin"}, {"//x", "/"}, {"./x", "."}, {"a/b/", "a/b"},
  };
  for (const auto& [path, directory] : cases) EXPECT_EQ(platform::DirectoryOf(path), directory) << path;
}

TEST(MatchFilePath, TheFileNameIsMatchedInTheDirectoryOfThePath) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("sub"));
  WriteFile(dir.File("sub/aufgabe.ded"), "");
  WriteFile(dir.File("part.mat"), "");
  const std::string sub = dir.File("sub");
  struct Case {
    std::string built, opened;
  } cases[] = {
      {sub + "/AUFGABE.DED", sub + "/aufgabe.ded"},
      {sub + "//AUFGABE.DED", sub + "/aufgabe.ded"},  // doubled slashes name the same directory
      {sub + "/aufgabe.ded", sub + "/aufgabe.ded"},
      {sub + "/FEHLT.DED", sub + "/FEHLT.DED"},        // no match: the path as built
      {sub + "/", sub + "/"},                          // no file name to match
      {dir.File("PART.MAT"), dir.File("part.mat")},
      {dir.File("SUB"), dir.File("SUB")},              // a directory is no file to open
  };
  for (const Case& c : cases) EXPECT_EQ(platform::MatchFilePath(c.built), c.opened) << c.built;
}

// The listing shows every entry but "." and "..", a directory (or a link to one) in brackets.
TEST(DirectoryNames, DirectoriesAndLinksToThemInBrackets) {
  TempDir dir;
  std::filesystem::create_directory(dir.File("ORDNER"));
  WriteFile(dir.File("A.MAT"), "");
  WriteFile(dir.File("\xc3\x9c" "BUNG.DED"), "");  // Übung.DED: listed in CP437
  std::filesystem::create_directory_symlink(dir.File("ORDNER"), dir.File("VERWEIS"));
  std::filesystem::create_symlink(dir.File("FEHLT"), dir.File("TOT.MAT"));  // leads nowhere
  EXPECT_EQ(platform::DirectoryNames(dir.Path()),
            (std::vector<std::string>{"A.MAT", "TOT.MAT", "[ORDNER]", "[VERWEIS]", "\x9a" "BUNG.DED"}));
  EXPECT_EQ(platform::DirectoryNames(dir.File("FEHLT")), std::vector<std::string>{});
}

}  // namespace
