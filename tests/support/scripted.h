// In-process dialogue runs: a scripted keyboard and a recorded screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "deduktion/dialogue/session.h"

namespace testing_support {

/// A keyboard that types the given lines and then reports the end of input.
class ScriptedKeyboard : public ded::LineSource {
 public:
  explicit ScriptedKeyboard(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  bool ReadLine(std::string& line) override {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }
  bool EchoesInput() const override { return false; }
  size_t Consumed() const { return next_; }

 private:
  std::vector<std::string> lines_;
  size_t next_ = 0;
};

}  // namespace testing_support
