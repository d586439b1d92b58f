#include "beweis/console.h"
#include "beweis/driver.h"
#include "beweis/texts.h"
#include "platform/arguments.h"
#include "platform/exit_status.h"
#include "platform/process_start.h"
#include "platform/signals.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  platform::PrepareProcess();
  if (auto status = platform::AnswerArguments(argc, argv, {"beweis", bew::texts::kCommandLineHelp})) return *status;
  platform::InstallTerminationHandlers();
  int status;
  {
    platform::Terminal terminal;
    bew::TerminalConsole console(terminal);
    status = bew::RunBeweis(console);
  }
  return platform::FinishRun(status);
}
