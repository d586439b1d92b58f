// In-process runs of beweis: a console that keeps an 80 by 25 screen, types scripted keys and
// lines, and records everything written.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "beweis/console.h"
#include "platform/terminal.h"

namespace testing_support {

class FakeConsole : public bew::Console {
 public:
  static constexpr int kLines = 25;

  explicit FakeConsole(std::vector<int> keys = {}, std::vector<std::string> lines = {})
      : keys_(std::move(keys)), lines_(std::move(lines)), screen_(kLines) {}

  void Write(std::string_view text) override {
    transcript_.append(text);
    std::string& line = screen_[line_ - 1];
    if (line.size() < column_ - 1 + text.size()) line.resize(column_ - 1 + text.size(), ' ');
    line.replace(column_ - 1, text.size(), text);
    column_ += text.size();
  }
  void EndLine() override {
    transcript_.push_back('\n');
    column_ = 1;
    if (++line_ > kLines) {
      screen_.erase(screen_.begin());
      screen_.emplace_back();
      line_ = kLines;
    }
  }
  void Clear() override {
    ++clears_;
    transcript_.append("<clear>\n");
    screen_.assign(kLines, std::string());
    line_ = 1;
    column_ = 1;
  }
  void MoveTo(int column, int line) override {
    column_ = static_cast<size_t>(column);
    line_ = line;
  }
  void WriteAt(int column, int line, std::string_view text) override {
    MoveTo(column, line);
    std::string keep = transcript_;
    Write(text);
    transcript_ = keep;  // the arrow is screen state, not part of the transcript
  }
  int ReadKey() override {
    ++keysRead_;
    snapshots_.push_back(screen_);
    if (nextKey_ >= keys_.size()) return platform::kKeyEscape;
    return keys_[nextKey_++];
  }
  bool ReadLine(std::string& line) override {
    if (nextLine_ >= lines_.size()) return false;
    line = lines_[nextLine_++];
    return true;
  }

  /// Screen line 1 to 25 as it stands, trailing blanks dropped.
  std::string ScreenLine(int line) const {
    std::string text = screen_[line - 1];
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  /// The row (1 to 20) whose line shows the arrow, or 0.
  int ArrowRow() const {
    for (int row = 1; row <= 20; ++row) {
      if (screen_[row + 1].rfind("->", 0) == 0) return row;
    }
    return 0;
  }
  const std::string& Transcript() const { return transcript_; }
  /// The screen as it stood when each key was read.
  const std::vector<std::vector<std::string>>& Snapshots() const { return snapshots_; }
  int Clears() const { return clears_; }
  bool KeysLeft() const { return nextKey_ < keys_.size(); }

 private:
  std::vector<int> keys_;
  size_t nextKey_ = 0;
  std::vector<std::string> lines_;
  size_t nextLine_ = 0;
  std::vector<std::string> screen_;
  int line_ = 1;
  size_t column_ = 1;
  int clears_ = 0;
  int keysRead_ = 0;
  std::string transcript_;
  std::vector<std::vector<std::string>> snapshots_;
};

}  // namespace testing_support
