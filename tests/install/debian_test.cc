// The package as Debian's own checks see it (lintian, gzipped documentation, the licence), the
// examples beside CODE.TXT, a stripped install, and man pages that read well in German.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

// Drives the packaging and install tools through a shell and compares what they produce with the
// files of the source tree. Sh folds a command's exit status and output into one Shell value.
// BuildPackage makes the .deb from which two of the tests start, a third installs into a temporary
// prefix, and the last renders the man pages straight from the sources. ManPages, Programs and
// Examples supply the expected names, so the loops follow the build configuration and the data
// directory. Each test makes its own temporary directories, and none depends on another having
// run.
struct Shell {
  int status = -1;
  std::string out;  // standard output and error together
};

Shell Sh(const std::string& command, const TempDir& scratch) {
  // One fixed name serves all commands run with the same `scratch`: the redirection truncates the
  // file each time, so the output is read back before Sh returns.
  const std::string file = scratch.File("command.out");
  // Whatever the tools keep in a temporary directory (man-db's database copy) goes with `scratch`.
  const int raw = std::system(("export TMPDIR=" + testing_support::ShellQuoted(scratch.Path()) + "; " + command + " >" +
                                testing_support::ShellQuoted(file) + " 2>&1")
                                   .c_str());
  // The raw value is a wait status, not an exit code: on Linux 512 decodes to 2. A shell that did
  // not exit normally has no exit code and gives -1, which no check for 0 accepts.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(file)};
}

std::string Quoted(const std::string& path) { return testing_support::ShellQuoted(path); }

// A final newline adds no empty line, but empty lines inside are kept: "a\n\nb\n" gives "a", ""
// and "b".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The pages expected of this build; modell.1 joins them only where modell is built.
std::vector<std::string> ManPages() {
  std::vector<std::string> pages = {"deduktion.1", "beweis.1"};
#ifdef MODELL_BIN
  pages.push_back("modell.1");
#endif
  return pages;
}

std::vector<std::string> Programs() {
  std::vector<std::string> programs = {"deduktion", "beweis"};
#ifdef MODELL_BIN
  programs.push_back("modell");
#endif
  return programs;
}

// Read from the source tree at run time, so a new .DED file is checked without a change here. The
// extension is compared with its case, and the set gives a sorted order where directory iteration
// promises none.
std::set<std::string> Examples() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(std::string(SOURCE_DIR) + "/data"))
    if (entry.path().extension() == ".DED") names.insert(entry.path().filename().string());
  return names;
}

// Builds the package into `packages` and returns its path ("" on failure, with the reason added).
std::string BuildPackage(const TempDir& packages, const TempDir& scratch) {
  const Shell cpack = Sh(Quoted(CPACK_COMMAND) + " -G DEB --config " + Quoted(std::string(BUILD_DIR) + "/CPackConfig.cmake") +
                              " -B " + Quoted(packages.Path()), scratch);
  // EXPECT, not ASSERT: a fatal assertion returns without a value, which a function returning a
  // string does not allow. Callers stop on the empty path instead.
  EXPECT_EQ(cpack.status, 0) << cpack.out;
  // The first .deb found is taken, so `packages` must be a directory that no earlier run has
  // filled.
  for (const auto& entry : fs::directory_iterator(packages.Path()))
    if (entry.path().extension() == ".deb") return entry.path().string();
  ADD_FAILURE() << "no package: " << cpack.out;
  return "";
}

TEST(Debian, LintianFindsNoErrorOrWarning) {
  TempDir scratch, packages;
  // A missing lintian fails the test rather than skipping it.
  ASSERT_EQ(Sh("command -v lintian", scratch).status, 0) << "lintian is missing: bash tools/setup.sh test";
  const std::string deb = BuildPackage(packages, scratch);
  ASSERT_FALSE(deb.empty());
  const Shell lintian = Sh("lintian --no-tag-display-limit " + Quoted(deb), scratch);
  // rfind with position 0 can match only at the start of the line, so a tag text containing "E: "
  // further on does no harm, and lines with other prefixes pass.
  for (const std::string& line : Lines(lintian.out))
    EXPECT_TRUE(line.rfind("E: ", 0) != 0 && line.rfind("W: ", 0) != 0) << line;
  EXPECT_NE(lintian.status, 2) << lintian.out;  // 2: lintian itself could not run
}

TEST(Debian, PackageHoldsTheLicenceTheChangelogGzippedPagesAndTheExamples) {
  TempDir scratch, packages, root;
  const std::string deb = BuildPackage(packages, scratch);
  ASSERT_FALSE(deb.empty());
  // Unpacks the files only: nothing is registered with the system and no maintainer script runs.
  ASSERT_EQ(Sh("dpkg -x " + Quoted(deb) + " " + Quoted(root.Path()), scratch).status, 0);
  const std::string copyright = ReadFile(root.File("usr/share/doc/kalvorik/copyright"));
  EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
  EXPECT_NE(copyright.find("License: MIT\n"), std::string::npos);
  EXPECT_NE(ReadFile(std::string(SOURCE_DIR) + "/LICENSE").find("MIT License"), std::string::npos);

  // gzip -9n: no name and no time stamp in the header, so the package is the same on every build.
  for (const std::string& doc : {std::string("usr/share/doc/kalvorik/changelog.gz")}) {
    const std::string bytes = ReadFile(root.File(doc));
    // The fixed part of a gzip header is 10 bytes long; a longer file keeps the header reads below
    // in range.
    ASSERT_GT(bytes.size(), 10u) << doc;
    EXPECT_EQ(bytes.substr(0, 2), "\x1f\x8b") << doc;
    // The four zero bytes are built by count, because a literal of zeros would convert to an empty
    // string.
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << doc << ": time stamp";
    EXPECT_EQ(bytes[3] & 0x08, 0) << doc << ": file name";
  }
  const Shell changelog = Sh("gzip -dc " + Quoted(root.File("usr/share/doc/kalvorik/changelog.gz")), scratch);
  // The newest entry stands first, so raising the version without a changelog entry fails here.
  EXPECT_EQ(changelog.out.rfind(std::string("kalvorik (") + KALVORIK_VERSION + ") ", 0), 0u) << changelog.out;
  for (const std::string& page : ManPages()) {
    SCOPED_TRACE(page);
    EXPECT_FALSE(fs::exists(root.File("usr/share/man/man1/" + page)));
    const Shell unpacked = Sh("gzip -dc " + Quoted(root.File("usr/share/man/man1/" + page + ".gz")), scratch);
    EXPECT_EQ(unpacked.status, 0);
    // Sh merges standard error into the output, so even a warning from gzip would break this
    // equality.
    EXPECT_EQ(unpacked.out, ReadFile(std::string(SOURCE_DIR) + "/man/" + page));
  }
  for (const std::string& example : Examples())
    EXPECT_EQ(ReadFile(root.File("usr/share/kalvorik/" + example)), ReadFile(std::string(SOURCE_DIR) + "/data/" + example))
        << example;
  // One completion script serves all programs, installed once under each program's name.
  for (const std::string& program : Programs())
    EXPECT_EQ(ReadFile(root.File("usr/share/bash-completion/completions/" + program)),
              ReadFile(std::string(SOURCE_DIR) + "/completion/kalvorik.bash")) << program;
}

// The README's install: stripped programs that run, the examples beside CODE.TXT, and an
// example replayed from there by the installed deduktion.
TEST(Debian, StrippedInstallRunsAndReplaysAnInstalledExample) {
  // `prefix` alone is made under ExecutableBase(), since a program is run from it; `scratch` and
  // `work` only hold files.
  TempDir scratch, prefix{testing_support::ExecutableBase()}, work;
  const Shell install = Sh(Quoted(CMAKE_COMMAND) + " --install " + Quoted(BUILD_DIR) + " --prefix " +
                                Quoted(prefix.Path()) + " --strip", scratch);
  ASSERT_EQ(install.status, 0) << install.out;
  for (const char* program : {"bin/deduktion", "bin/beweis"}) {
    const Shell sections = Sh("readelf -S " + Quoted(prefix.File(program)), scratch);
    ASSERT_EQ(sections.status, 0) << sections.out;
    // Stripping removes .symtab and the debug sections. The .dynsym needed for dynamic linking
    // stays, and its name does not match this search.
    EXPECT_EQ(sections.out.find(".symtab"), std::string::npos) << program;
    EXPECT_EQ(sections.out.find(".debug_info"), std::string::npos) << program;
  }
  const std::set<std::string> examples = Examples();
  // Without this check an empty data directory would let the loop below pass with nothing
  // compared.
  ASSERT_FALSE(examples.empty());
  for (const std::string& example : examples)
    EXPECT_EQ(ReadFile(prefix.File("share/kalvorik/" + example)), ReadFile(std::string(SOURCE_DIR) + "/data/" + example))
        << example;
  EXPECT_EQ(ReadFile(prefix.File("share/doc/kalvorik/copyright")), ReadFile(std::string(SOURCE_DIR) + "/packaging/copyright"));
  // Where bash-completion loads a program's completion from: a file of the program's name.
  for (const std::string& program : Programs())
    EXPECT_EQ(ReadFile(prefix.File("share/bash-completion/completions/" + program)),
              ReadFile(std::string(SOURCE_DIR) + "/completion/kalvorik.bash")) << program;
  // `work` is empty and the example is named by its full path, so the replay can only read the
  // installed copy.
  const testing_support::RunResult run = testing_support::RunProgram(
      prefix.File("bin/deduktion"), work.Path(), "j\nd\n" + prefix.File("share/kalvorik/BARBARA.DED") + "\nJ\nJ\nN\nN\nN\nN\n");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.screen.find("Alle 'Grieche' sind 'sterblich'.\nweil:  Alle 'Grieche' sind 'Mensch'.\n"), std::string::npos)
      << run.screen;
}

// No word is split at a line end: a hyphen there ends a word only before "und" or "oder"
// ("Groß- und Kleinschreibung"). Each page names the other two programs under SIEHE AUCH.
TEST(Debian, ManPagesAreNotHyphenatedAndNameTheOtherPrograms) {
  TempDir scratch;
  for (const std::string& page : ManPages()) {
    SCOPED_TRACE(page);
    // Two widths put the line ends at different words, so a split that one width hides can show at
    // the other.
    for (int width : {80, 60}) {
      const Shell man = Sh("LC_ALL=C.UTF-8 MANWIDTH=" + std::to_string(width) + " MAN_KEEP_FORMATTING= man -l " +
                                Quoted(std::string(SOURCE_DIR) + "/man/" + page) + " 2>/dev/null", scratch);
      ASSERT_EQ(man.status, 0);
      const std::vector<std::string> lines = Lines(man.out);
      // Writing i + 1 < size() leaves out the last line, which has no successor, and stays correct
      // for empty output, where size() - 1 would wrap around.
      for (size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        // A hyphen can come out as ASCII or as U+2010, which is three bytes in UTF-8 and so needs
        // ends_with.
        const bool hyphen = line.size() >= 2 && (line.back() == '-' || line.ends_with("\u2010"));
        if (!hyphen) continue;
        // Drops the indentation. A line that is empty or all spaces is taken from 0, since substr
        // would throw for npos.
        std::string next = lines[i + 1].substr(lines[i + 1].find_first_not_of(' ') == std::string::npos
                                                   ? 0 : lines[i + 1].find_first_not_of(' '));
        // Only a lower-case start counts as the rest of a split word: "Schluss-" before
        // "folgerung" fails, before "oder " it passes. The cast keeps UTF-8 bytes from reaching
        // islower as negative values.
        const bool word = !next.empty() && std::islower(static_cast<unsigned char>(next[0]));
        EXPECT_TRUE(!word || next.rfind("und ", 0) == 0 || next.rfind("oder ", 0) == 0)
            << "width " << width << ": " << line << " / " << lines[i + 1];
      }
    }
    const std::string source = ReadFile(std::string(SOURCE_DIR) + "/man/" + page);
    const size_t seeAlso = source.find(".SH SIEHE AUCH");
    // The searches below start at this position, so a program named only earlier in the page does
    // not count.
    ASSERT_NE(seeAlso, std::string::npos);
    // modell is expected here even where it is not built, because the page sources are the same
    // for every build.
    for (const char* program : {"deduktion", "beweis", "modell"}) {
      if (page == std::string(program) + ".1") continue;
      EXPECT_NE(source.find(std::string(".BR ") + program + " (1)", seeAlso), std::string::npos) << program;
    }
  }
}

}  // namespace
