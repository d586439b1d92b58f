// A tmux server of its own with one pane: keys in, the captured screen out, and waits for what
// the pane shows rather than for fixed times.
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
  Tmux() : socket_("kalvorik-pane-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions)) {}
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
  /// The pane of the given size in `dir`, running a command.
  void Start(const std::string& dir, int columns, int lines, const std::string& command) const {
    Run("new-session -d -s pane -x " + std::to_string(columns) + " -y " + std::to_string(lines) + " -c " + dir +
        " '" + command + "'");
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
  void Type(const std::string& text) const { Run("send-keys -t pane -l '" + text + "'"); }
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
  /// Sends the keys once the pane with its scrollback shows `text` `times` times.
  bool KeysAfter(const std::string& text, const std::string& keys, size_t times = 1) const;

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

// How often `text` stands in a captured pane (overlaps counted).
inline size_t Count(const std::string& screen, const std::string& text) {
  size_t n = 0;
  for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) ++n;
  return n;
}

inline bool Tmux::KeysAfter(const std::string& text, const std::string& keys, size_t times) const {
  if (!WaitFor([&](const std::string& s) { return Count(s, text) >= times; }, 30, Capture::kHistory)) return false;
  // The prompt stands a moment before the program takes the terminal: keys typed in between
  // meet the terminal's own line discipline (its erase and end-of-file keys act there).
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Keys(keys);
  return true;
}

}  // namespace testing_support
