#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "platform/signals.h"

int main() {
  platform::InstallTerminationHandlers();
  ded::ConsoleKeyboard keyboard;
  ded::ConsoleScreen screen;
  return ded::RunDeduktion(keyboard, screen);
}
