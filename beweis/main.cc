#include "beweis/console.h"
#include "beweis/driver.h"
#include "beweis/help_text.h"
#include "platform/arguments.h"
#include "platform/exit_status.h"
#include "platform/signals.h"

int main(int argc, char** argv) {
  if (auto status = platform::AnswerArguments(argc, argv, {"beweis", bew::kHelpText})) return *status;
  platform::InstallTerminationHandlers();
  bew::InstallMemoryReport();
  int status;
  {
    bew::TerminalConsole console;
    status = bew::RunBeweis(console);
  }
  return platform::FinishRun(status);
}
