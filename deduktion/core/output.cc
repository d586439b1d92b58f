#include "deduktion/core/output.h"

#include <algorithm>

namespace ded {

void Output::WriteLines(const platform::FixedLines& lines) {
  std::string_view rest = lines.cp437;
  while (!rest.empty()) {
    // Every line ends with '\n' (kFixedLines makes them so); a text without one is written open.
    const size_t end = std::min(rest.find('\n'), rest.size());
    if (end > 0) Write(rest.substr(0, end));
    if (end == rest.size()) break;
    EndLine();
    rest.remove_prefix(end + 1);
  }
}

std::string RecordingOutput::Text() const {
  std::string all;
  for (const auto& line : lines_) {
    all += line;
    all += '\n';
  }
  return all;
}

std::string_view NumberItemIn(int value, char (&room)[16]) {
  // Written backwards from the end of the room.
  char* const end = room + sizeof room;
  char* at = end;
  *--at = ' ';
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    *--at = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  *--at = value < 0 ? '-' : ' ';
  return std::string_view(at, static_cast<size_t>(end - at));
}

std::string NumberItem(int value) {
  char room[16];
  return std::string(NumberItemIn(value, room));
}

std::string Underline(size_t n) { return std::string(n, 'X'); }

}  // namespace ded
