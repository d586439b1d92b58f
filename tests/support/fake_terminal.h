// In-process terminals for tests: keys fed as bytes through a pipe, the screen's bytes recorded
// and played on a small screen model (the control sequences the programs send), so a test reads
// the rows a user would see without a real terminal.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "platform/terminal.h"

namespace testing_support {

/// The rows a terminal shows for the bytes sent to it: UTF-8 text (one column a character), CR,
/// LF (as CR LF, the terminal's own output setting), ESC [ K, ESC [ n C, ESC [ H, ESC [ l ; c H,
/// ESC [ 2 J and the alternate page ESC [ ? 1049 h / l. Other sequences are taken and dropped.
/// Rows that scroll off the top of the main page are kept as its history.
class ScreenModel {
 public:
  ScreenModel(int columns, int lines) : columns_(columns), lines_(lines), main_(Blank()), alternate_(Blank()) {}

  void Play(std::string_view bytes) {
    for (char c : bytes) Byte(static_cast<unsigned char>(c));
  }
  /// Row 1 to `lines` of the page shown now, trailing blanks dropped.
  std::string Row(int line) const { return Trimmed(Page()[static_cast<size_t>(line - 1)]); }
  /// The page shown now, one row a line, trailing blanks and empty last rows dropped.
  std::string Text() const {
    std::string text;
    for (const auto& row : Page()) text += Trimmed(row) + "\n";
    while (text.size() >= 2 && text.substr(text.size() - 2) == "\n\n") text.pop_back();
    return text == "\n" ? "" : text;
  }
  /// The main page's rows scrolled away, then its rows now (as a terminal's scroll-back shows).
  std::string History() const {
    std::string text;
    for (const std::string& row : history_) text += row + "\n";
    for (const auto& row : main_) text += Trimmed(row) + "\n";
    return text;
  }
  bool OnAlternatePage() const { return onAlternate_; }
  int CursorLine() const { return line_ + 1; }
  int CursorColumn() const { return column_ + 1; }

 private:
  using Grid = std::vector<std::vector<std::string>>;  // one UTF-8 character a cell

  Grid Blank() const { return Grid(static_cast<size_t>(lines_), std::vector<std::string>(static_cast<size_t>(columns_), " ")); }
  const Grid& Page() const { return onAlternate_ ? alternate_ : main_; }
  Grid& Page() { return onAlternate_ ? alternate_ : main_; }
  static std::string Trimmed(const std::vector<std::string>& row) {
    std::string text;
    for (const std::string& cell : row) text += cell;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }

  void NewLine() {
    column_ = 0;
    if (line_ + 1 < lines_) {
      ++line_;
      return;
    }
    Grid& page = Page();
    if (!onAlternate_) history_.push_back(Trimmed(page.front()));
    page.erase(page.begin());
    page.emplace_back(static_cast<size_t>(columns_), " ");
  }
  void Put(const std::string& character) {
    if (column_ >= columns_) NewLine();
    Page()[static_cast<size_t>(line_)][static_cast<size_t>(column_)] = character;
    ++column_;
  }
  void Sequence(const std::string& params, char final) {
    auto number = [&](size_t index, int fallback) {
      std::vector<std::string> parts(1);
      for (char c : params) {
        if (c == ';') parts.emplace_back();
        else parts.back() += c;
      }
      if (index >= parts.size() || parts[index].empty() || parts[index][0] == '?') return fallback;
      return std::stoi(parts[index]);
    };
    if (params == "?1049" && (final == 'h' || final == 'l')) {
      onAlternate_ = final == 'h';
      if (onAlternate_) alternate_ = Blank();
      return;
    }
    switch (final) {
      case 'K':
        for (int c = column_; c < columns_; ++c) Page()[static_cast<size_t>(line_)][static_cast<size_t>(c)] = " ";
        break;
      case 'C': column_ = std::min(columns_ - 1, column_ + number(0, 1)); break;
      case 'H':
        line_ = std::clamp(number(0, 1), 1, lines_) - 1;
        column_ = std::clamp(number(1, 1), 1, columns_) - 1;
        break;
      case 'J':
        if (number(0, 0) == 2) Page() = Blank();
        break;
      default: break;
    }
  }
  void Byte(unsigned char b) {
    if (state_ == State::kEscape) {
      state_ = b == '[' ? State::kCsi : State::kText;
      params_.clear();
      return;
    }
    if (state_ == State::kCsi) {
      if (b >= 0x20 && b <= 0x3f) {
        params_.push_back(static_cast<char>(b));
      } else {
        state_ = State::kText;
        Sequence(params_, static_cast<char>(b));
      }
      return;
    }
    if (!pending_.empty() || b >= 0xC0) {
      if (b >= 0xC0) pending_.clear();
      pending_.push_back(static_cast<char>(b));
      const unsigned char lead = static_cast<unsigned char>(pending_[0]);
      const size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
      if (pending_.size() == size) {
        Put(pending_);
        pending_.clear();
      }
      return;
    }
    if (b == 0x1b) {
      state_ = State::kEscape;
    } else if (b == '\r') {
      column_ = 0;
    } else if (b == '\n') {
      NewLine();
    } else if (b >= 0x20) {
      Put(std::string(1, static_cast<char>(b)));
    }
  }

  enum class State { kText, kEscape, kCsi } state_ = State::kText;
  int columns_, lines_;
  int line_ = 0, column_ = 0;
  bool onAlternate_ = false;
  Grid main_, alternate_;
  std::vector<std::string> history_;
  std::string params_, pending_;
};

/// A platform::Terminal whose keys are `keys` (bytes as a terminal or a pipe hands them on; the
/// input ends after them) and whose screen is recorded: the bytes as sent, and the rows shown.
class FakeTerminal {
 public:
  struct Kind {
    bool inputIsTerminal;
    bool outputIsTerminal;
    platform::TerminalSize size;
    /// A terminal of this kind on `input`, its screen bytes handed to `screen`.
    std::unique_ptr<platform::Terminal> Make(int input, std::function<void(std::string_view)> screen) const {
      platform::Terminal::Setup setup;
      setup.input = input;
      setup.inputIsTerminal = inputIsTerminal;
      setup.outputIsTerminal = outputIsTerminal;
      setup.size = size;
      setup.screen = std::move(screen);
      return std::make_unique<platform::Terminal>(std::move(setup));
    }
  };
  /// Keyboard and screen both a terminal of 80 by 25.
  static constexpr Kind kTerminal{true, true, {80, 25}};

  explicit FakeTerminal(std::string_view keys, Kind kind = kTerminal) : screen_(kind.size.columns, kind.size.lines) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    EXPECT_LE(keys.size(), 60000u) << "a pipe holds what is typed ahead";
    size_t done = 0;
    while (done < keys.size()) {
      const ssize_t n = ::write(fds[1], keys.data() + done, keys.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::close(fds[1]);
    input_ = fds[0];
    terminal_ = kind.Make(input_, [this](std::string_view bytes) {
      sent_.append(bytes);
      screen_.Play(bytes);
    });
  }
  ~FakeTerminal() {
    terminal_.reset();
    ::close(input_);
  }
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  platform::Terminal& Terminal() { return *terminal_; }
  /// Every byte sent to the screen so far (flushed).
  const std::string& Sent() const { return sent_; }
  const ScreenModel& Screen() const { return screen_; }

 private:
  int input_ = -1;
  std::string sent_;
  ScreenModel screen_;
  std::unique_ptr<platform::Terminal> terminal_;
};

/// A terminal for a program that runs on a thread of its own while the test types and looks, as
/// a user at a window would: keys go in when the test types them, and the test waits for what
/// the screen shows. The input ends with EndInput (or at the end of the object).
class LiveTerminal {
 public:
  explicit LiveTerminal(FakeTerminal::Kind kind = FakeTerminal::kTerminal) : screen_(kind.size.columns, kind.size.lines) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    input_ = fds[0];
    typing_ = fds[1];
    terminal_ = kind.Make(input_, [this](std::string_view bytes) {
      std::lock_guard<std::mutex> hold(mutex_);
      sent_.append(bytes);
      screen_.Play(bytes);
    });
  }
  ~LiveTerminal() {
    EndInput();
    if (program_.joinable()) program_.join();
    terminal_.reset();
    ::close(input_);
  }
  LiveTerminal(const LiveTerminal&) = delete;
  LiveTerminal& operator=(const LiveTerminal&) = delete;

  /// Runs `program` on the terminal, on a thread of its own.
  void Start(std::function<int(platform::Terminal&)> program) {
    program_ = std::thread([this, program = std::move(program)] { status_ = program(*terminal_); });
  }
  void Type(std::string_view keys) {
    size_t done = 0;
    while (typing_ >= 0 && done < keys.size()) {
      const ssize_t n = ::write(typing_, keys.data() + done, keys.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  void EndInput() {
    if (typing_ >= 0) ::close(typing_);
    typing_ = -1;
  }
  /// True once `shown` holds for the screen, within `seconds`.
  bool WaitFor(const std::function<bool(const ScreenModel&)>& shown, int seconds = 20) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      {
        std::lock_guard<std::mutex> hold(mutex_);
        if (shown(screen_)) return true;
      }
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  /// True once the bytes sent to the screen hold `text`, within `seconds`.
  bool WaitForSent(const std::string& text, int seconds = 20) {
    return WaitFor([&](const ScreenModel&) { return sent_.find(text) != std::string::npos; }, seconds);
  }
  /// Waits until the program has ended; its status.
  int Finish() {
    EndInput();
    if (program_.joinable()) program_.join();
    return status_;
  }
  /// The screen model now (a copy, taken under the lock).
  ScreenModel Screen() {
    std::lock_guard<std::mutex> hold(mutex_);
    return screen_;
  }
  std::string Sent() {
    std::lock_guard<std::mutex> hold(mutex_);
    return sent_;
  }
  /// How many bytes were sent to the screen; to be called inside WaitFor's test only.
  size_t SentSize() const { return sent_.size(); }

 private:
  int input_ = -1, typing_ = -1;
  std::mutex mutex_;
  std::string sent_;
  ScreenModel screen_;
  std::unique_ptr<platform::Terminal> terminal_;
  std::thread program_;
  int status_ = -1;
};

}  // namespace testing_support
