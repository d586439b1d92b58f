#include "platform/file_names.h"

#include <dirent.h>
#include <sys/stat.h>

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

void ForEachEntry(const std::string& dir, const std::function<void(const std::string&, bool)>& each) {
  DIR* listing = ::opendir(dir.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isDirectory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      // What a link names, or a file system that does not say.
      struct stat st {};
      isDirectory = ::stat(JoinedPath(dir, name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    each(name, isDirectory);
  }
  ::closedir(listing);
}

std::string JoinedPath(const std::string& dir, const std::string& name) {
  if (dir.empty()) return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  const size_t end = path.find_last_not_of('/', slash);
  return end == std::string::npos ? "/" : path.substr(0, end + 1);
}

std::optional<std::string> MatchFileName(const std::string& dir, const std::string& name) {
  if (name.empty()) return std::nullopt;
  struct stat st {};
  if (::lstat(JoinedPath(dir, name).c_str(), &st) == 0) return name;
  std::optional<std::string> found;
  bool several = false;
  ForEachEntry(dir, [&](const std::string& entry, bool isDirectory) {
    if (several || isDirectory || !SameNameIgnoringCase(entry, name)) return;
    if (found) several = true;
    found = entry;
  });
  if (several) return std::nullopt;
  return found;
}

std::string MatchFilePath(const std::string& path) {
  const size_t slash = path.rfind('/');
  const std::string dir = DirectoryOf(path);
  const std::optional<std::string> match =
      MatchFileName(dir, slash == std::string::npos ? path : path.substr(slash + 1));
  if (!match) return path;
  return slash == std::string::npos ? *match : JoinedPath(dir, *match);
}

}  // namespace platform
