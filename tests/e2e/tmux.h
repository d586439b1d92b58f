// A tmux server of its own with one pane named "beweis": keys in, the captured screen out, and
// waits for what the pane shows rather than for fixed times.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>

namespace testing_support {

class Tmux {
 public:
  // A server of its own for every session: a server just told to stop may still hold the socket.
  Tmux() : socket_("kalvorik-beweis-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions)) {}
  ~Tmux() { Run("kill-server"); }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  static bool Available() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

  std::string Run(const std::string& args) const {
    std::string command = "env -u TMUX tmux -L " + socket_ + " -f /dev/null " + args + " 2>/dev/null";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buf[4096];
      for (size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
      ::pclose(pipe);
    }
    return out;
  }
  /// The pane "beweis" of the given size in `dir`, running a command.
  void Start(const std::string& dir, int columns, int lines, const std::string& command) const {
    Run("new-session -d -s beweis -x " + std::to_string(columns) + " -y " + std::to_string(lines) + " -c " + dir +
        " '" + command + "'");
  }
  std::string Screen() const { return Run("capture-pane -p -t beweis"); }
  /// The screen with the lines a narrow window wrapped joined again.
  std::string JoinedScreen() const { return Run("capture-pane -p -J -t beweis"); }
  void Keys(const std::string& keys) const { Run("send-keys -t beweis " + keys); }
  /// Text typed as it stands, not read as key names.
  void Type(const std::string& text) const { Run("send-keys -t beweis -l '" + text + "'"); }
  void Resize(int columns, int lines) const {
    Run("resize-window -t beweis -x " + std::to_string(columns) + " -y " + std::to_string(lines));
  }
  /// True while the pane shows the alternate screen.
  bool Alternate() const { return Run("display-message -p -t beweis '#{alternate_on}'") == "1\n"; }
  /// The pane's terminal device, to write past the program onto its screen.
  std::string PaneTty() const {
    std::string tty = Run("display-message -p -t beweis '#{pane_tty}'");
    if (!tty.empty() && tty.back() == '\n') tty.pop_back();
    return tty;
  }

  /// Waits until the pane shows what the test expects; false after the timeout.
  bool WaitFor(const std::function<bool(const std::string&)>& shown, int seconds = 30, bool joined = false) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (shown(joined ? JoinedScreen() : Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
  }

 private:
  static inline int sessions = 0;
  std::string socket_;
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

}  // namespace testing_support
