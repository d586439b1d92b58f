// Constant lines on deduktion's outputs: the console's screen shows the UTF-8 worked out for
// them, the other outputs take them line by line, and both read as the same lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deduktion/core/output.h"
#include "deduktion/dialogue/session.h"
#include "platform/cp437.h"
#include "platform/cp437_literal.h"
#include "platform/fixed_lines.h"
#include "platform/terminal.h"

namespace {

using namespace platform::literals;

constexpr std::string_view kQuestion = "Mehr Prämissen ? (J/N)"_cp;
constexpr std::string_view kHint = "Geben Sie nacheinander I, K, B .";
constexpr platform::FixedLines kBlock = platform::kFixedLines<kQuestion, platform::kEmptyLine, kHint>;

// The same writes to any output: a line left open, the block continuing it, a prompt after it.
void WriteAround(ded::Output& out) {
  out.Write("? J");
  out.WriteLines(kBlock);
  out.Write("? ");
}

TEST(FixedLinesOnOutputs, TheConsoleShowsWhatTheLinesReadAsAndTheLineAfterThemIsOpen) {
  ded::RecordingOutput recorded;
  WriteAround(recorded);
  EXPECT_EQ(recorded.Lines(), (std::vector<std::string>{"? J" + std::string(kQuestion), "", std::string(kHint)}));
  EXPECT_EQ(recorded.Open(), "? ");

  std::string sent;
  platform::Terminal::Setup setup;
  setup.screen = [&sent](std::string_view bytes) { sent.append(bytes); };
  platform::Terminal terminal(std::move(setup));
  ded::ConsoleScreen screen(terminal);
  WriteAround(screen);
  EXPECT_EQ(terminal.OpenLine(), "? ");
  screen.Show();
  std::string shown;
  for (const std::string& line : recorded.Lines()) shown += platform::Cp437ToUtf8(line) + "\n";
  EXPECT_EQ(sent, shown + "? ");
}

}  // namespace
