// The pane helper leaves nothing behind: no process a pane started, no server, no socket.
#include <gtest/gtest.h>

#include "tests/e2e/tmux.h"
#include "tests/support/harness.h"

namespace {

using testing_support::Exists;
using testing_support::SessionProcesses;
using testing_support::TempDir;
using testing_support::Tmux;

TEST(TmuxPane, EndingLeavesNoProcessAndNoSocket) {
  if (!Tmux::Available()) GTEST_SKIP() << "tmux is not installed (tools/setup.sh)";
  struct Case {
    const char* name;
    const char* script;  // run by sh in the pane; "started" once everything it starts runs
  } cases[] = {
      {"a child in the foreground", "sleep 60 &\necho > started\nwait\n"},
      {"a stopped child", "sleep 60 &\nkill -STOP $!\necho > started\nwait\n"},
      {"hangup and termination ignored", "trap '' HUP TERM\nsleep 60 &\necho > started\nwait\n"},
      {"a child in a process group of its own", "set -m\nsleep 60 &\necho > started\nwait\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    testing_support::WriteFile(dir.File("run.sh"), c.script);
    std::string socket;
    pid_t pane = 0;
    {
      Tmux tmux;
      tmux.Start(dir.Path(), 80, 25, "sh run.sh");
      ASSERT_TRUE(tmux.WaitFor([&](const std::string&) { return Exists(dir.File("started")); })) << tmux.Screen();
      ASSERT_EQ(tmux.Panes().size(), 1u);
      pane = tmux.Panes()[0];
      ASSERT_GE(SessionProcesses(pane).size(), 2u);  // the shell and its child
      socket = tmux.Socket();
      ASSERT_TRUE(Exists(socket));
    }
    EXPECT_TRUE(SessionProcesses(pane).empty());
    EXPECT_FALSE(Exists(socket));
  }
}

}  // namespace
