/*
 * Reads the command line into a request, runs it on stdout or on a terminal console, and ends
 * through FinishRun.
 */
#include <variant>

#include "beweis/batch.h"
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
  const std::variant<bew::Request, int> read = bew::ReadRequest(argc, argv);
  // An int here is already the exit status, returned without FinishRun.
  if (const int* status = std::get_if<int>(&read)) return *status;
  const bew::Request& request = std::get<bew::Request>(read);
  platform::InstallTerminationHandlers();
  if (request.mode != bew::Request::Mode::kScreen) return platform::FinishRun(bew::RunWithoutScreen(request, stdout));
  int status;
  {
    // The block destroys the console, then the terminal it refers to, before FinishRun gets the
    // status.
    platform::Terminal terminal;
    bew::TerminalConsole console(terminal);
    status = bew::RunBeweis(console, request.protocol);
  }
  return platform::FinishRun(status);
}
