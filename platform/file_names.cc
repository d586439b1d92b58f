#include "platform/file_names.h"

#include <filesystem>
#include <system_error>

namespace platform {
namespace {

// Latin-1 letters in UTF-8 are C3 80..C3 9E (capitals) and C3 A0..C3 BE (small), 0x20 apart,
// except × (C3 97) and ÷ (C3 B7); ß (C3 9F) and ÿ (C3 BF) have no partner in that block.
bool IsLatin1Capital(unsigned char second) { return second >= 0x80 && second <= 0x9e && second != 0x97; }

// The next character of `s` from `i`, small, as one or two bytes; advances `i`.
std::string_view Folded(std::string_view s, size_t& i, char (&buffer)[2]) {
  const auto c = static_cast<unsigned char>(s[i]);
  if (c >= 'A' && c <= 'Z') {
    buffer[0] = static_cast<char>(c + 0x20);
    ++i;
    return {buffer, 1};
  }
  if (c == 0xc3 && i + 1 < s.size()) {
    const auto second = static_cast<unsigned char>(s[i + 1]);
    buffer[0] = s[i];
    buffer[1] = static_cast<char>(IsLatin1Capital(second) ? second + 0x20 : second);
    i += 2;
    return {buffer, 2};
  }
  buffer[0] = s[i];
  ++i;
  return {buffer, 1};
}

}  // namespace

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  char left[2], right[2];
  while (i < a.size() && j < b.size()) {
    if (Folded(a, i, left) != Folded(b, j, right)) return false;
  }
  return i == a.size() && j == b.size();
}

std::optional<std::string> MatchFileName(const std::string& dir, const std::string& name) {
  namespace fs = std::filesystem;
  if (name.empty()) return std::nullopt;
  std::error_code ec;
  if (fs::exists(fs::symlink_status(fs::path(dir) / name, ec))) return name;
  std::optional<std::string> found;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    std::error_code typeError;
    if (!SameNameIgnoringCase(entry, name) || it->is_directory(typeError)) continue;
    if (found) return std::nullopt;
    found = entry;
  }
  return found;
}

std::string MatchFilePath(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path built(path);
  const fs::path dir = built.has_parent_path() ? built.parent_path() : fs::path(".");
  const std::optional<std::string> match = MatchFileName(dir.string(), built.filename().string());
  if (!match) return path;
  return built.has_parent_path() ? (dir / *match).string() : *match;
}

}  // namespace platform
