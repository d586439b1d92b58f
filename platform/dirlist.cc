/*
 * Turns directory entries into sorted CP437 names and lays names out in padded columns for a
 * screen of fixed width.
 */
#include "platform/dirlist.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/file_names.h"

namespace platform {

std::vector<std::string> DirectoryNames(const std::string& dir) {
  std::vector<std::string> names;
  ForEachEntry(dir, [&](const std::string& entry, bool isDirectory) {
    std::string name = Utf8ToCp437(entry);
    if (isDirectory) name = "[" + name + "]";
    names.push_back(std::move(name));
  });
  // The brackets are already on, so directories sort under "[".
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ColumnLayout(const std::vector<std::string>& names, size_t width) {
  std::vector<std::string> lines;
  if (names.empty()) return lines;
  size_t longest = 0;
  for (const auto& n : names) longest = std::max(longest, n.size());
  const size_t column = longest + 2;
  // The last column needs no gap, hence width + 2: with 80 and a longest name of 39, 82 / 41 gives
  // two columns.
  const size_t perLine = std::max<size_t>(1, (width + 2) / column);
  std::string line;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i % perLine == 0 && i > 0) {
      lines.push_back(line);
      line.clear();
    }
    line += names[i];
    if ((i + 1) % perLine != 0 && i + 1 < names.size()) line.append(column - names[i].size(), ' ');
  }
  lines.push_back(line);
  return lines;
}

}  // namespace platform
