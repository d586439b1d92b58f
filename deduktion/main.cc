/*
 * Turns the command line into one run of the dialogue: a command line already answered ends the
 * process with its own status, otherwise the dialogue's result goes through FinishRun to the
 * shell.
 */
#include <string>

#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "deduktion/help_text.h"
#include "platform/arguments.h"
#include "platform/exit_status.h"
#include "platform/process_start.h"
#include "platform/signals.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  platform::PrepareProcess();
  platform::GrowHeapInLargeSteps();
  const platform::CommandLine line = platform::ReadCommandLine(argc, argv, {"deduktion", ded::kHelpText}, {}, 1);
  if (line.answered) return *line.answered;
  platform::InstallTerminationHandlers();
  int status;
  {
    // Keyboard and screen are built on the terminal, so it comes first and is destroyed last; the
    // block ends all three before FinishRun.
    platform::Terminal terminal;
    ded::ConsoleKeyboard keyboard(terminal);
    ded::ConsoleScreen screen(terminal);
    status = ded::RunDeduktion(keyboard, screen, line.operands.empty() ? std::string() : line.operands.front(), &screen);
  }
  return platform::FinishRun(status);
}
