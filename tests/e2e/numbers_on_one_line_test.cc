// Several integers read in a row (I, K, B; a VEL link; a field's row and column) typed on one
// line: the run is the run of the numbers typed one by one, but for the first echo.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/e2e/task_file_fixture.h"
#include "tests/support/harness.h"

namespace {

using namespace task_file_testing;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::RunResult;
using testing_support::TempDir;

// Four concepts; a VEL link, a premise and a field query, each given by `link`, `premise` and
// `field` (lines of the keyboard); the rest answered as usual.
Lines Task(const Lines& link, const Lines& premise, const Lines& field) {
  Lines keys = {"j", "h", "N", "4", "A", "B", "C", "D", "J", "1"};
  keys = Join(keys, link);
  keys = Join(keys, {"N", "N"});  // no ET links, no individuals
  keys = Join(keys, premise);
  keys = Join(keys, {"N", "J", "J", "J"});  // no more premises, right, complete protocol, fields
  keys = Join(keys, field);
  return Join(keys, {"N", "N", "N", "N"});  // no other field, no translation, no follow-up, not saved
}

struct TaskRun {
  RunResult result;
  std::string journal, protocol;
};

TaskRun RunTask(const Lines& keys) {
  TempDir dir;
  std::filesystem::copy_file(testing_support::ShippedCodeText(), dir.File("CODE.TXT"));
  TaskRun run{RunProgram(DEDUKTION_BIN, dir.Path(), Keys(keys)), ReadFile(dir.File("D-INTERN.MAT")),
          MaskDates(ReadFile(dir.File("D-PROTO.MAT")))};
  EXPECT_FALSE(run.result.timedOut);
  EXPECT_EQ(run.result.status, 0) << run.result.screen;
  return run;
}

std::vector<std::string> ScreenLines(const std::string& screen) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t end; (end = screen.find('\n', at)) != std::string::npos; at = end + 1) lines.push_back(screen.substr(at, end - at));
  lines.push_back(screen.substr(at));
  return lines;
}

TEST(NumbersOnOneLine, FillTheReadingsInARowAsIfTypedOneByOne) {
  const TaskRun single = RunTask(Task({"3", "1", "4"}, {"3", "1", "4"}, {"3", "1"}));
  const TaskRun joined = RunTask(Task({"3 1 4"}, {" 3  1 4 "}, {"3 1"}));
  ASSERT_NE(single.protocol.find("VEL-Eingabe Nr. 1 : C VEL A hei\xE1t: D"), std::string::npos) << single.protocol;
  EXPECT_EQ(joined.journal, single.journal);
  EXPECT_EQ(joined.protocol, single.protocol);
  // Line for line the same screen, but for the first echo of each row, which shows the line typed.
  // The date line may tick over between the two runs.
  const auto a = ScreenLines(MaskDates(single.result.screen)), b = ScreenLines(MaskDates(joined.result.screen));
  ASSERT_EQ(a.size(), b.size());
  std::vector<std::pair<std::string, std::string>> differing;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) differing.emplace_back(a[i], b[i]);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"? 3", "? 3 1 4"}, {"? 3", "?  3  1 4 "}, {"? 3", "? 3 1"}};
  EXPECT_EQ(differing, expected);
}

TEST(NumbersOnOneLine, AnyOtherLineIsRefusedAsBefore) {
  const TaskRun single = RunTask(Task({"3", "1", "4"}, {"3", "1", "4"}, {"3", "1"}));
  const std::string hint = "Bitte eine ganze Zahl von -32768 bis 32767 eingeben !";
  const char* const refused[] = {"3 1", "3 1 4 5", "3 x 4", "3,1,4", "3 1 99999"};
  for (const char* line : refused) {
    SCOPED_TRACE(line);
    // Refused where a premise begins; then the numbers one by one.
    const TaskRun run = RunTask(Task({"3", "1", "4"}, {line, "3", "1", "4"}, {"3", "1"}));
    EXPECT_EQ(run.journal, single.journal);
    EXPECT_EQ(CountOf(run.result.screen, hint), 1);
  }
  // A field takes two numbers on one line, not three; the last of a row takes one.
  const TaskRun field = RunTask(Task({"3", "1", "4"}, {"3", "1", "4"}, {"3 1 4", "3", "1 4", "1"}));
  EXPECT_EQ(field.journal, single.journal);
  EXPECT_EQ(CountOf(field.result.screen, hint), 2);
}

}  // namespace
