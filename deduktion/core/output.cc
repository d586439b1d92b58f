#include "deduktion/core/output.h"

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
  // Written backwards into a small buffer: one string made, no conversion of its own.
  char item[16];
  char* const end = item + sizeof item;
  char* at = end;
  *--at = ' ';
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  *--at = value < 0 ? '-' : ' ';
  return std::string(at, end);
}

std::string Underline(size_t n) { return std::string(n, 'X'); }

}  // namespace ded
