// The keyboard a terminal, the screen a pipe (`deduktion | tee log`): the line editor is off and
// the terminal's own line discipline reads the answers. Cursor keys typed there hand on their
// escape sequences; none of them may reach an answer, a journal or a protocol.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/beweis/fixtures.h"
#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Count;
using testing_support::Has;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::Tmux;
using testing_support::WriteFile;

// The program in a pane, its screen into screen.txt; its status once it ends.
void Start(const Tmux& tmux, const TempDir& dir, const std::string& binary) {
  WriteFile(dir.File("run.sh"), testing_support::ShellQuoted(binary) + " | cat > screen.txt\necho $? > status.txt\nsleep 60\n");
  tmux.Start(dir.Path(), 80, 25, "sh run.sh");
}

// Keys once the piped screen shows `text` `times` times.
bool KeysAfter(const Tmux& tmux, const TempDir& dir, const std::string& text, const std::string& keys,
               size_t times = 1) {
  if (!tmux.WaitFor([&](const std::string&) { return Count(ReadFile(dir.File("screen.txt")), text) >= times; }))
    return false;
  tmux.Keys(keys);
  return true;
}

bool FileHas(const Tmux& tmux, const std::string& path, const std::string& text) {
  return tmux.WaitFor([&](const std::string&) { return Has(ReadFile(path), text); });
}

TEST(PipedScreen, CursorKeysNeverEnterDeduktionsAnswers) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  Tmux tmux;
  Start(tmux, dir, DEDUKTION_BIN);
  ASSERT_TRUE(KeysAfter(tmux, dir, "Lexikon ? (J/N)", "j Enter")) << ReadFile(dir.File("screen.txt"));
  ASSERT_TRUE(KeysAfter(tmux, dir, "( H / D ) ?", "h Enter")) << ReadFile(dir.File("screen.txt"));
  ASSERT_TRUE(KeysAfter(tmux, dir, "(J/N)", "N Enter", 2)) << ReadFile(dir.File("screen.txt"));
  ASSERT_TRUE(KeysAfter(tmux, dir, "Anzahl der Begriffe =", "2 Enter")) << ReadFile(dir.File("screen.txt"));
  ASSERT_TRUE(KeysAfter(tmux, dir, "Begriff Nr. 1", "M e s c h Left Left n Enter")) << ReadFile(dir.File("screen.txt"));
  ASSERT_TRUE(KeysAfter(tmux, dir, "Begriff Nr. 2", "T i e r Up Home C-a Enter")) << ReadFile(dir.File("screen.txt"));
  EXPECT_TRUE(FileHas(tmux, dir.File("D-INTERN.MAT"), "Tier\r\n")) << ReadFile(dir.File("D-INTERN.MAT"));
  tmux.Keys("C-c");
  EXPECT_TRUE(Has(ReadFile(dir.File("D-INTERN.MAT")), "\r\nMeschn\r\nTier\r\n")) << ReadFile(dir.File("D-INTERN.MAT"));
  EXPECT_TRUE(FileHas(tmux, dir.File("D-PROTO.MAT"), "HEISST: Tier\r\n")) << ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_TRUE(Has(ReadFile(dir.File("D-PROTO.MAT")), "HEISST: Meschn\r\n")) << ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_FALSE(Has(ReadFile(dir.File("D-PROTO.MAT")), "\x1b"));
}

// beweis's question for the protocol's name is read the same way: the name typed with cursor
// keys on it is the name of the file there, and its list comes up.
TEST(PipedScreen, CursorKeysNeverEnterBeweisProtocolName) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  TempDir dir;
  testing_support::ProtocolText p;
  p.Header().Premises({"Alle 'P' sind 'Q'."});
  WriteFile(dir.File("D-PROTO.MAT"), p.Bytes());
  Tmux tmux;
  Start(tmux, dir, BEWEIS_BIN);
  ASSERT_TRUE(KeysAfter(tmux, dir, "Name der Protokolldatei:", "D - P R O T O Left Left Up Enter"))
      << ReadFile(dir.File("screen.txt"));
  EXPECT_TRUE(FileHas(tmux, dir.File("screen.txt"), "LISTE DER KONKLUSIONEN")) << ReadFile(dir.File("screen.txt"));
  tmux.Keys("Escape");
  EXPECT_TRUE(FileHas(tmux, dir.File("status.txt"), "0\n")) << ReadFile(dir.File("screen.txt"));
  EXPECT_FALSE(Has(ReadFile(dir.File("screen.txt")), "nicht gefunden")) << ReadFile(dir.File("screen.txt"));
}

}  // namespace
