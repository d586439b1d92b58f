// The real deduktion binary with every later phase as simple as it gets: banner, date line,
// code text question, end lines.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tests/support/harness.h"

namespace {

using testing_support::CrLf;
using testing_support::Exists;
using testing_support::MaskDates;
using testing_support::ReadFile;
using testing_support::RunProgram;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kBanner = CrLf({
    std::string(78, 'X'),
    "         Anwendungsprogramme f\x81r Kalvorik                                     ",
    std::string(37, ' ') + "von" + std::string(38, ' '),
});

std::string HeaderOf(const std::string& protocol) { return protocol.substr(0, kBanner.size()); }

}  // namespace

TEST(DeduktionStart, FirstStartCreatesProtocolWithBannerDateAndEndLines) {
  TempDir dir;
  // The shortest task that reaches the end lines: one concept, no premise kept, abandoned.
  auto run = RunProgram(DEDUKTION_BIN, dir.Path(), "j\nh\nN\n1\nA\nN\nN\nN\n1\n1\n0\nN\nN\nA\n");
  ASSERT_FALSE(run.timedOut);
  std::string protocol = ReadFile(dir.File("D-PROTO.MAT"));
  EXPECT_EQ(HeaderOf(protocol), kBanner);
  // Lines 4 and 5 are the free author and address lines; only their length is fixed.
  std::string rest = protocol.substr(kBanner.size());
  size_t line4 = rest.find("\r\n"), line5 = rest.find("\r\n", line4 + 2);
  EXPECT_EQ(line4, 78u);
  EXPECT_EQ(line5 - line4 - 2, 78u);
  rest = rest.substr(line5 + 2);
  const std::string head = CrLf({
      std::string(69, ' ') + "15.07.93 ",
      std::string(78, 'X'),
      "",
      "Datum und Uhrzeit:" + std::string(40, ' ') + "MM-DD-YYYY  hh:mm:ss",
      "",
  });
  EXPECT_EQ(MaskDates(rest).substr(0, head.size()), head);
  const std::string end = CrLf({"", " - ENDE - ", ""});
  ASSERT_GE(rest.size(), end.size());
  EXPECT_EQ(rest.substr(rest.size() - end.size()), end);
}
