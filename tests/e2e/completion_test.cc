// Bash completion of the three programs: options, then task files for deduktion and modell and
// protocols for beweis (any letter case of the suffix), and directories.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include "tests/support/harness.h"

namespace {

using testing_support::ReadFile;
using testing_support::ShellQuoted;
using testing_support::TempDir;
using testing_support::WriteFile;

// The completions bash offers for the words typed (the last one is being completed), run in
// `dir` with the project's completion script. The locale is fixed: one the machine lacks would
// add bash's warning to what it offers.
std::set<std::string> Complete(const TempDir& dir, const std::vector<std::string>& words) {
  std::string command = "cd " + ShellQuoted(dir.Path()) + " && LC_ALL=C.UTF-8 bash --norc --noprofile -c 'source \"$0\"; COMP_WORDS=(\"$@\"); "
                        "COMP_CWORD=$(($# - 1)); _kalvorik; printf \"%s\\n\" \"${COMPREPLY[@]}\"' " +
                        ShellQuoted(std::string(SOURCE_DIR) + "/completion/kalvorik.bash");
  for (const std::string& word : words) command += " " + ShellQuoted(word);
  command += " >" + ShellQuoted(dir.File("completions.out")) + " 2>&1";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFile(dir.File("completions.out"));
  std::set<std::string> offered;
  std::istringstream in(ReadFile(dir.File("completions.out")));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) offered.insert(line);
  return offered;
}

TEST(Completion, OptionsThenTheFilesEachProgramReads) {
  struct Case {
    std::vector<std::string> words;
    std::set<std::string> offered;
  };
  const Case cases[] = {
      {{"deduktion", ""}, {"ERSTE.DED", "zweite.ded", "Mit Blank.DED", "arbeit"}},
      {{"/usr/bin/deduktion", "z"}, {"zweite.ded"}},
      {{"deduktion", "--"}, {"--help", "--version"}},
      {{"modell", ""}, {"ERSTE.DED", "zweite.ded", "Mit Blank.DED", "arbeit"}},
      {{"modell", "--j"}, {"--json"}},
      {{"modell", "-f", ""}, {}},
      {{"modell", "ERSTE.DED", "--"}, {"--help", "--version", "--json", "--frage", "--existenz", "--svg"}},
      {{"modell", "--e"}, {"--existenz"}},
      {{"modell", "--svg", ""}, {"bild.svg", "arbeit"}},
      {{"beweis", ""}, {"D-PROTO.MAT", "b-proto.mat", "arbeit"}},
      {{"beweis", "--l"}, {"--liste"}},
      {{"beweis", "--beweis", ""}, {}},
      {{"beweis", "-b", "3", "--format", ""}, {"text", "latex"}},
      {{"beweis", "--format", "l"}, {"latex"}},
  };
  TempDir dir;
  for (const char* file : {"ERSTE.DED", "zweite.ded", "Mit Blank.DED", "D-PROTO.MAT", "b-proto.mat", "CODE.TXT", "notiz", "bild.svg"})
    WriteFile(dir.File(file), "");
  std::filesystem::create_directory(dir.File("arbeit"));
  for (const Case& c : cases) {
    std::string typed;
    for (const std::string& word : c.words) typed += word + " ";
    SCOPED_TRACE(typed);
    EXPECT_EQ(Complete(dir, c.words), c.offered);
  }
}

}  // namespace
