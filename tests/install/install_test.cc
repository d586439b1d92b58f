// The installed tree and the Debian package: both programs, CODE.TXT under share/kalvorik, a man
// page each; the package unpacked anywhere runs.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "platform/cp437.h"
#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

// Installs the build into temporary prefixes and unpacks the Debian package, then runs the
// programs found there and compares their output and data files with the source tree. RunShell
// runs the tools and keeps standard output apart from standard error, so that a test can demand
// silence on the latter. RunInstalled starts a program in an empty directory, and ShowsCodeText
// judges what deduktion prints when fed kShowCodeText. Each test makes its own directories and
// installs or packages for itself, so their order does not matter.
struct ShellResult {
  int status = -1;
  std::string out, err;
};

std::string Quoted(const std::string& path) { return testing_support::ShellQuoted(path); }

// Runs a shell command, its output collected in `scratch`.
ShellResult RunShell(const std::string& command, const TempDir& scratch) {
  // Both names are fixed, so the next command with the same `scratch` overwrites them; the result
  // carries copies of the contents.
  const std::string out = scratch.File("command.out"), err = scratch.File("command.err");
  // Whatever the tools keep in a temporary directory (man-db's database copy) goes with `scratch`.
  const int raw = std::system(("export TMPDIR=" + Quoted(scratch.Path()) + "; " + command + " >" + Quoted(out) + " 2>" +
                                Quoted(err))
                                   .c_str());
  // Only a normal exit has an exit code; anything else becomes -1 and fails the checks for 0.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
}

// An installed program started in an empty directory of its own, as a user would.
RunResult RunInstalled(const std::string& program, const std::string& input, const std::vector<std::string>& arguments = {}) {
  // New for each call, so no CODE.TXT from an earlier run can lie in the working directory.
  TempDir work;
  return RunProgram(program, work.Path(), input, testing_support::RunOptions{.timeoutSeconds = 30, .arguments = arguments});
}

// Only the last component of the path counts: "usr/bin/beweis" and an absolute path both give a
// line starting "beweis (kalvorik) ". Callers compare the whole output with it, so extra text
// fails.
std::string Version(const std::string& program) {
  return fs::path(program).filename().string() + " (kalvorik) " + KALVORIK_VERSION + "\n";
}

const char* const kManPages[] = {"deduktion.1", "beweis.1"};

// "N" to the first question, then the Return after the code text; the input ends after it.
const char kShowCodeText[] = "N\n\n";

// The screen shows every line of the code text `cp437` (CR LF lines) in order, as UTF-8.
::testing::AssertionResult ShowsCodeText(const std::string& screen, const std::string& cp437) {
  // Each search starts where the last match left off, which is what enforces the order of the
  // lines.
  size_t at = 0;
  for (const std::string& line : testing_support::SplitCrLf(cp437)) {
    // The newline is part of the search text, so a match must reach the end of a screen line; it
    // may begin after other text, such as a prompt.
    const size_t found = screen.find(platform::Cp437ToUtf8(line) + "\n", at);
    if (found == std::string::npos) return ::testing::AssertionFailure() << "missing: " << line << "\n" << screen;
    // Advances by the CP437 length, which is never more than the UTF-8 length, so the position
    // cannot pass the match. "f\x81r" is 3 bytes in CP437 and 4 on the screen: `at` then stands on
    // the "r".
    at = found + line.size();
  }
  return ::testing::AssertionSuccess();
}

TEST(Install, PrefixHoldsProgramsCodeTextAndManPages) {
  TempDir scratch, prefix{testing_support::ExecutableBase()};
  const ShellResult install = RunShell(Quoted(CMAKE_COMMAND) + " --install " + Quoted(BUILD_DIR) + " --prefix " +
                                Quoted(prefix.Path()), scratch);
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  for (const char* program : {"bin/deduktion", "bin/beweis"}) {
    const fs::path path = prefix.File(program);
    ASSERT_TRUE(fs::is_regular_file(path)) << program;
    // The execute bit for others: users who neither own the file nor belong to its group must be
    // able to start it.
    EXPECT_NE(fs::status(path).permissions() & fs::perms::others_exec, fs::perms::none) << program;
    const RunResult run = RunInstalled(path.string(), "", {"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screen, Version(path.string()));
  }
  EXPECT_EQ(ReadFile(prefix.File("share/kalvorik/CODE.TXT")), ReadFile(testing_support::ShippedCodeText()));
  for (const char* page : kManPages)
    EXPECT_EQ(ReadFile(prefix.File(std::string("share/man/man1/") + page)),
              ReadFile(std::string(SOURCE_DIR) + "/man/" + page)) << page;
}

// The installed deduktion started where there is no CODE.TXT shows the installed one; a copy in
// the working directory still wins.
TEST(Install, DeduktionShowsTheInstalledCodeTextUnlessTheDirectoryHasOne) {
  TempDir scratch, prefix{testing_support::ExecutableBase()};
  const ShellResult install = RunShell(Quoted(CMAKE_COMMAND) + " --install " + Quoted(BUILD_DIR) + " --prefix " +
                                Quoted(prefix.Path()), scratch);
  ASSERT_EQ(install.status, 0) << install.out << install.err;
  const std::string program = prefix.File("bin/deduktion");
  // The working directory is empty, so the text shown can only come from the installed tree.
  const RunResult installed = RunInstalled(program, kShowCodeText);
  EXPECT_TRUE(ShowsCodeText(installed.screen, ReadFile(testing_support::ShippedCodeText())));
  // The script runs out while the program still wants input, so this message is expected, and
  // nothing else may stand on standard error.
  EXPECT_EQ(installed.errors, "deduktion: Eingabe beendet\n");

  TempDir work;
  // \x81 is ü in CP437, so this also tests the conversion of a local file; the escape ends at the
  // "r", which is no hex digit.
  const std::string own = testing_support::CrLf({"Unser eigener Code", "f\x81r diese Aufgabe"});
  testing_support::WriteFile(work.File("CODE.TXT"), own);
  // RunProgram is called directly, because RunInstalled would start in an empty directory without
  // this CODE.TXT.
  const RunResult local = RunProgram(program, work.Path(), kShowCodeText, 30);
  EXPECT_TRUE(ShowsCodeText(local.screen, own));
  // ShowsCodeText tolerates other text between the lines, so the absence of the installed text
  // needs a check of its own.
  EXPECT_EQ(local.screen.find("UNSER CODE"), std::string::npos) << local.screen;
}

TEST(Install, ManPagesRenderWithoutWarnings) {
  TempDir scratch;
  for (const char* page : kManPages) {
    SCOPED_TRACE(page);
    // --warnings makes the formatter report faults in the page on standard error, which must
    // therefore stay empty below. The UTF-8 locale lets a heading such as RÜCKGABEWERT come out as
    // the bytes searched for.
    const ShellResult man = RunShell("LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l " +
                              Quoted(std::string(SOURCE_DIR) + "/man/" + page), scratch);
    EXPECT_EQ(man.status, 0) << man.err;
    EXPECT_EQ(man.err, "");
    for (const char* section : {"NAME", "BESCHREIBUNG", "DATEIEN", "RÜCKGABEWERT", "BEISPIEL"})
      EXPECT_NE(man.out.find(section), std::string::npos) << section;
  }
}

TEST(Package, DebianPackageListsTheTreeAndRunsUnpacked) {
  TempDir scratch, packages, root{testing_support::ExecutableBase()};
  const ShellResult cpack = RunShell(Quoted(CPACK_COMMAND) + " -G DEB --config " + Quoted(std::string(BUILD_DIR) + "/CPackConfig.cmake") +
                              " -B " + Quoted(packages.Path()), scratch);
  ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(packages.Path()))
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  ASSERT_FALSE(deb.empty()) << cpack.out;
  // Debian names a package file name_version_architecture.deb; the architecture is left open so
  // that the test holds on any machine.
  EXPECT_EQ(fs::path(deb).filename().string().rfind(std::string("kalvorik_") + KALVORIK_VERSION + "_", 0), 0u) << deb;

  const ShellResult contents = RunShell("dpkg-deb -c " + Quoted(deb), scratch);
  ASSERT_EQ(contents.status, 0) << contents.err;
  // The space before and the newline after turn each search into a match of the whole path as
  // listed, so a longer name with the same beginning does not count.
  for (const char* file : {"./usr/bin/deduktion", "./usr/bin/beweis", "./usr/share/kalvorik/CODE.TXT",
                           "./usr/share/man/man1/deduktion.1.gz", "./usr/share/man/man1/beweis.1.gz"})
    EXPECT_NE(contents.out.find(std::string(" ") + file + "\n"), std::string::npos) << file << "\n" << contents.out;

  // What the system must hold: the C and C++ runtime (and the sanitizers' when built with them).
  const ShellResult depends = RunShell("dpkg-deb -f " + Quoted(deb) + " Depends", scratch);
  ASSERT_EQ(depends.status, 0) << depends.err;
  EXPECT_NE(depends.out.find("libc6"), std::string::npos) << depends.out;
  // The known names are cut out and the remainder may hold only versions and punctuation. "libc6
  // (>= 2.38), libasan8" leaves " (>= 2.38), 8", which passes; the "l" of any other library would
  // not.
  std::string rest = depends.out;
  for (const char* known : {"libc6", "libgcc-s1", "libstdc++6", "libasan", "libubsan"}) {
    // Searches from the start again after each cut, since erasing shifts the text; every cut
    // shortens it, so the loop ends.
    for (size_t at = rest.find(known); at != std::string::npos; at = rest.find(known)) rest.erase(at, std::string(known).size());
  }
  for (char c : rest) EXPECT_TRUE(c == ',' || c == ' ' || c == '\n' || c == '(' || c == ')' || c == '>' || c == '=' ||
                                  c == '.' || c == '~' || std::isdigit(static_cast<unsigned char>(c)))
      << "unexpected dependency in: " << depends.out;

  const ShellResult unpack = RunShell("dpkg -x " + Quoted(deb) + " " + Quoted(root.Path()), scratch);
  ASSERT_EQ(unpack.status, 0) << unpack.err;
  for (const char* program : {"usr/bin/deduktion", "usr/bin/beweis"}) {
    // Run straight from the unpacked tree, without the package being installed on the system.
    const RunResult run = RunInstalled(root.File(program), "", {"--version"});
    EXPECT_EQ(run.status, 0) << program;
    EXPECT_EQ(run.screen, Version(program));
  }
  EXPECT_EQ(ReadFile(root.File("usr/share/kalvorik/CODE.TXT")), ReadFile(testing_support::ShippedCodeText()));
  // The tree lies in a temporary directory unknown at build time, so deduktion must find CODE.TXT
  // without relying on a fixed install path.
  EXPECT_TRUE(ShowsCodeText(RunInstalled(root.File("usr/bin/deduktion"), kShowCodeText).screen,
                            ReadFile(testing_support::ShippedCodeText())));
}

}  // namespace
