#include "deduktion/core/output.h"

#include <cstdlib>

namespace ded {

std::string RecordingOutput::Text() const {
  std::string all;
  for (const auto& line : lines_) {
    all += line;
    all += '\n';
  }
  return all;
}

std::string NumberItem(int value) {
  std::string item = value < 0 ? "-" : " ";
  item += std::to_string(std::abs(value));
  item += ' ';
  return item;
}

std::string Underline(size_t n) { return std::string(n, 'X'); }

}  // namespace ded
