// modell in the installed tree and the package, with its man page, where it is built.
#include <gtest/gtest.h>

#ifdef MODELL_BIN

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/harness.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFile;
using testing_support::TempDir;

// Installs the build and then packages and unpacks it, running modell from both trees and
// searching the package listing and the rendered man page. Shell carries every command and returns
// its exit status, with the output on request. The package must be built before it can be listed,
// queried and unpacked, so those steps are fatal assertions that end the test at the first
// failure.
std::string Quoted(const std::string& path) { return testing_support::ShellQuoted(path); }

// `out` is replaced, not appended to, and holds standard output and error together; a null pointer
// leaves the output unread.
int Shell(const std::string& command, const TempDir& scratch, std::string* out = nullptr) {
  const std::string file = scratch.File("command.out");
  // Whatever the tools keep in a temporary directory (man-db's database copy) goes with `scratch`.
  const int raw = std::system(("export TMPDIR=" + Quoted(scratch.Path()) + "; " + command + " >" + Quoted(file) + " 2>&1").c_str());
  if (out) *out = ReadFile(file);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

TEST(ModellInstall, TheProgramAndItsManPageAreInstalledAndPackaged) {
  TempDir scratch, prefix{testing_support::ExecutableBase()}, packages, root{testing_support::ExecutableBase()};
  std::string out;
  // The message is streamed only after Shell has returned, so `out` already holds this command's
  // output.
  ASSERT_EQ(Shell(Quoted(CMAKE_COMMAND) + " --install " + Quoted(BUILD_DIR) + " --prefix " + Quoted(prefix.Path()),
                  scratch, &out), 0) << out;
  EXPECT_EQ(Shell(Quoted(prefix.File("bin/modell")) + " --version", scratch, &out), 0);
  // Compares everything printed, so a warning on standard error fails too.
  EXPECT_EQ(out, std::string("modell (kalvorik) ") + KALVORIK_VERSION + "\n");
  EXPECT_EQ(ReadFile(prefix.File("share/man/man1/modell.1")), ReadFile(std::string(SOURCE_DIR) + "/man/modell.1"));

  ASSERT_EQ(Shell(Quoted(CPACK_COMMAND) + " -G DEB --config " + Quoted(std::string(BUILD_DIR) + "/CPackConfig.cmake") + " -B " +
                      Quoted(packages.Path()), scratch, &out), 0) << out;
  std::string deb;
  for (const auto& entry : fs::directory_iterator(packages.Path()))
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  ASSERT_FALSE(deb.empty());
  ASSERT_EQ(Shell("dpkg-deb -c " + Quoted(deb), scratch, &out), 0);
  for (const char* file : {" ./usr/bin/modell\n", " ./usr/share/man/man1/modell.1.gz\n"})
    EXPECT_NE(out.find(file), std::string::npos) << file << out;
  // The solver is linked in: the package needs no library beyond the C and C++ runtime for it.
  ASSERT_EQ(Shell("dpkg-deb -f " + Quoted(deb) + " Depends", scratch, &out), 0);
  EXPECT_EQ(out.find("cadical"), std::string::npos) << out;
  ASSERT_EQ(Shell("dpkg -x " + Quoted(deb) + " " + Quoted(root.Path()), scratch), 0);
  EXPECT_EQ(Shell(Quoted(root.File("usr/bin/modell")) + " -V", scratch, &out), 0) << out;
}

TEST(ModellInstall, TheManPageRendersWithoutWarnings) {
  TempDir scratch;
  std::string out;
  const std::string page = std::string(SOURCE_DIR) + "/man/modell.1";
  // The braces keep the redirections apart: inside, standard error takes the place of standard
  // output and the page is discarded; outside, Shell's own redirection collects what is left, the
  // warnings alone.
  EXPECT_EQ(Shell("{ LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man --warnings -l " + Quoted(page) + " 2>&1 >/dev/null; }",
                  scratch, &out), 0);
  EXPECT_EQ(out, "");
  // A second run for the page itself, which the first one threw away.
  EXPECT_EQ(Shell("LC_ALL=C.UTF-8 MANWIDTH=80 MAN_KEEP_FORMATTING= man -l " + Quoted(page), scratch, &out), 0);
  // The option names must appear with plain ASCII hyphens, as a user would type them.
  for (const char* section : {"NAME", "BESCHREIBUNG", "OPTIONEN", "DATEIEN", "RÜCKGABEWERT", "BEISPIEL", "--json", "--existenz",
                              "m-proto.mat"})
    EXPECT_NE(out.find(section), std::string::npos) << section;
}

}  // namespace

#endif  // MODELL_BIN
