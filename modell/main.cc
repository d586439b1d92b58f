#include <cstdlib>
#include <new>

#include "modell/driver.h"
#include "platform/disk.h"
#include "platform/exit_status.h"
#include "platform/process_start.h"
#include "platform/signals.h"
#include "platform/terminal.h"

namespace {

// Out of memory, the run ends here rather than by unwinding: under a tight limit even the
// exception may find no memory. m-proto.mat takes a report in one write at its end, so none is
// left half written.
[[noreturn]] void OutOfMemory() {
  std::set_new_handler(nullptr);
  modell::ReportOutOfMemory();
  platform::RestoreTerminal();
  std::_Exit(modell::kFailure);
}

}  // namespace

int main(int argc, char** argv) {
  platform::PrepareProcess();
  std::set_new_handler(OutOfMemory);
  int status;
  try {
    const modell::ParsedArguments parsed = modell::ParseArguments(argc, argv);
    if (!parsed.options) return parsed.status;
    platform::InstallTerminationHandlers();
    platform::Terminal terminal;
    platform::RealDisk disk;
    status = modell::Run(*parsed.options, terminal, disk);
  } catch (const platform::Interrupted& interrupted) {
    status = 128 + interrupted.Signal();
  } catch (const platform::TerminalGone&) {
    status = modell::kFailure;
  } catch (const std::bad_alloc&) {
    modell::ReportOutOfMemory();
    status = modell::kFailure;
  }
  return platform::FinishRun(status);
}
