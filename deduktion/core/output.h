// The two outputs of deduktion (screen and protocol), with the "line left open" behaviour.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fixed_lines.h"

namespace ded {

/// A line-oriented output. Text written without a line end stays open and is continued by the
/// next text written to the same output.
class Output {
 public:
  virtual ~Output() = default;
  /// Continues the open line.
  virtual void Write(std::string_view text) = 0;
  /// Ends the open line (an empty line when nothing is open).
  virtual void EndLine() = 0;
  /// Makes what was written visible: a screen holds its text back until then (or until the
  /// program waits for a key); other outputs hand it on as written.
  virtual void Show() {}
  /// A whole line: the text, then the line end.
  virtual void Line(std::string_view text) {
    Write(text);
    EndLine();
  }
  void EmptyLine() { EndLine(); }
  /// Whole lines of constant text, the first continuing the open line. A screen shows the UTF-8
  /// the compiler worked out for them; other outputs take them line by line.
  virtual void WriteLines(const platform::FixedLines& lines);
};

/// An output held in memory, for tests and for comparing whole sections.
class RecordingOutput : public Output {
 public:
  void Write(std::string_view text) override {
    open_.append(text);
    hasOpen_ = true;
  }
  void EndLine() override {
    lines_.push_back(open_);
    open_.clear();
    hasOpen_ = false;
  }
  /// Completed lines.
  const std::vector<std::string>& Lines() const { return lines_; }
  /// The open line ("" when none).
  const std::string& Open() const { return open_; }
  bool HasOpenLine() const { return hasOpen_; }
  /// All completed lines, each followed by "\n".
  std::string Text() const;
  void Clear() {
    lines_.clear();
    open_.clear();
    hasOpen_ = false;
  }

 private:
  std::vector<std::string> lines_;
  std::string open_;
  bool hasOpen_ = false;
};

/// An output that drops everything (the screen of a benchmark).
class NullOutput : public Output {
 public:
  void Write(std::string_view) override {}
  void EndLine() override {}
};

/// A number as an item of a line: a blank (or "-"), the digits and one trailing blank.
std::string NumberItem(int value);
/// The same, written into `room` (no string made: a file's line of one number); the view
/// points into `room`.
std::string_view NumberItemIn(int value, char (&room)[16]);
/// A line of n capital X.
std::string Underline(size_t n);

}  // namespace ded
