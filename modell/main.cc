#include "modell/driver.h"
#include "platform/disk.h"
#include "platform/exit_status.h"
#include "platform/process_start.h"
#include "platform/signals.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  platform::PrepareProcess();
  const modell::ParsedArguments parsed = modell::ParseArguments(argc, argv);
  if (!parsed.options) return parsed.status;
  platform::InstallTerminationHandlers();
  int status;
  try {
    platform::Terminal terminal;
    platform::RealDisk disk;
    status = modell::Run(*parsed.options, terminal, disk);
  } catch (const platform::Interrupted& interrupted) {
    status = 128 + interrupted.Signal();
  } catch (const platform::TerminalGone&) {
    status = modell::kFailure;
  }
  return platform::FinishRun(status);
}
