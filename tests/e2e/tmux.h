// A tmux server of its own with one pane: keys in, the captured screen out, and waits for what
// the pane shows rather than for fixed times.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/support/harness.h"

namespace testing_support {

class Tmux {
 public:
  // A server of its own for every object, its socket in a directory of its own that goes with it.
  Tmux() : socket_(socketDir_.File("socket")) {}
  ~Tmux() { End(); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  static bool Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }
  const std::string& Socket() const { return socket_; }
  /// The sessions of the panes started so far (each pane's process leads one).
  const std::vector<pid_t>& Panes() const { return panes_; }

  std::string Run(const std::string& args) const {
    std::string command = "env -u TMUX tmux -S " + ShellQuoted(socket_) + " -f /dev/null " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
      ::pclose(pipe);
    }
    return out;
  }
  /// The pane of the given size in `dir`, running a command.
  void Start(const std::string& dir, int columns, int lines, const std::string& command) const {
    Run("new-session -d -s pane -x " + std::to_string(columns) + " -y " + std::to_string(lines) + " -c " +
        ShellQuoted(dir) + " " + ShellQuoted(command));
    // The pane's process leads a session of its own: everything it starts stays in that session.
    const std::string ids = Run("display-message -p -t pane '#{pid} #{pane_pid}'");
    long server = 0, pane = 0;
    if (std::sscanf(ids.c_str(), "%ld %ld", &server, &pane) == 2) {
      server_ = static_cast<pid_t>(server);
      panes_.push_back(static_cast<pid_t>(pane));
    }
  }
  /// Ends every process the panes started, then the server. A pane closed under a running
  /// program hangs its terminal up, and the SIGCONT of that hangup discards the SIGSTOP with
  /// which LeakSanitizer's tracer attaches at exit: the tracer then waits for a stop that never
  /// comes and the program spins for ever. Killed first, no program sees the hangup.
  void End() const {
    for (pid_t pane : panes_) EndSession(pane);
    panes_.clear();
    Run("kill-server");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server_ > 0 && Running(server_) && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    server_ = 0;
  }
  std::string Screen() const { return Run("capture-pane -p -t pane"); }
  /// The screen with the lines a narrow window wrapped joined again.
  std::string JoinedScreen() const { return Run("capture-pane -p -J -t pane"); }
  /// The screen with all it scrolled away above it.
  std::string History() const { return Run("capture-pane -p -S - -t pane"); }
  enum class Capture { kScreen, kJoined, kHistory };
  std::string Captured(Capture capture) const {
    switch (capture) {
      case Capture::kJoined: return JoinedScreen();
      case Capture::kHistory: return History();
      case Capture::kScreen: break;
    }
    return Screen();
  }
  void Keys(const std::string& keys) const { Run("send-keys -t pane " + keys); }
  /// Text typed as it stands, not read as key names.
  void Type(const std::string& text) const { Run("send-keys -t pane -l " + ShellQuoted(text)); }
  /// A line typed and ended with Enter.
  void TypeLine(const std::string& text) const { Type(text), Keys("Enter"); }
  void Resize(int columns, int lines) const {
    Run("resize-window -t pane -x " + std::to_string(columns) + " -y " + std::to_string(lines));
  }
  /// True while the pane shows the alternate screen.
  bool Alternate() const { return Run("display-message -p -t pane '#{alternate_on}'") == "1\n"; }
  /// The pane's terminal device, to write past the program onto its screen.
  std::string PaneTty() const {
    std::string tty = Run("display-message -p -t pane '#{pane_tty}'");
    if (!tty.empty() && tty.back() == '\n') tty.pop_back();
    return tty;
  }

  /// Waits until the pane shows what the test expects; false after the timeout.
  bool WaitFor(const std::function<bool(const std::string&)>& shown, int seconds = 30,
               Capture capture = Capture::kScreen) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (shown(Captured(capture))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
  }
  /// Waits until the program in the pane reads key by key, the terminal's own line editing and
  /// echo off; false after the timeout. Keys sent before would meet the line discipline.
  bool WaitForKeyByKey(int seconds = 30) const {
    const std::string tty = PaneTty();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
      termios modes{};
      const bool keyByKey = fd >= 0 && ::tcgetattr(fd, &modes) == 0 && (modes.c_lflag & ICANON) == 0;
      if (fd >= 0) ::close(fd);
      if (keyByKey) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  /// Sends the keys once the pane with its scrollback shows `text` `times` times and the program
  /// reads key by key.
  bool KeysAfter(const std::string& text, const std::string& keys, size_t times = 1) const;

 private:
  TempDir socketDir_;
  std::string socket_;
  // What End() must end; noted by Start(), which the tests call on a const pane.
  mutable pid_t server_ = 0;
  mutable std::vector<pid_t> panes_;
};

// Line n (from 1) of a captured pane.
inline std::string PaneLine(const std::string& screen, int n) {
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    start = screen.find('\n', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  return screen.substr(start, screen.find('\n', start) - start);
}

inline bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// How often `text` stands in a captured pane (overlaps counted).
inline size_t Count(const std::string& screen, const std::string& text) {
  size_t n = 0;
  for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) ++n;
  return n;
}

inline bool Tmux::KeysAfter(const std::string& text, const std::string& keys, size_t times) const {
  if (!WaitFor([&](const std::string& s) { return Count(s, text) >= times; }, 30, Capture::kHistory)) return false;
  // The prompt stands a moment before the program takes the terminal: keys typed in between
  // meet the terminal's own line discipline (its erase and end-of-file keys act there), however
  // long that moment lasts on a busy machine.
  if (!WaitForKeyByKey()) return false;
  Keys(keys);
  return true;
}

}  // namespace testing_support
