#include "beweis/console.h"
#include "beweis/driver.h"
#include "platform/signals.h"

int main() {
  platform::InstallTerminationHandlers();
  bew::TerminalConsole console;
  return bew::RunBeweis(console);
}
