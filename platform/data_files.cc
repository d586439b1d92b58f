#include "platform/data_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_names.h"
#include "platform/project.h"

namespace platform {
namespace {

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

std::string ExecutablePath() {
  std::string self(256, '\0');
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size());
    if (n < 0) return std::string();
    if (static_cast<size_t>(n) < self.size()) {
      self.resize(static_cast<size_t>(n));
      return self;
    }
    self.resize(self.size() * 2);  // perhaps cut: read again with more room
  }
}

std::string FindDataFile(const std::string& name, const std::string& executable, const std::string& project) {
  if (IsFile(name) || executable.empty()) return name;
  // /proc/self/exe is already free of symbolic links, so the parent of its directory is "..".
  const std::string installed =
      JoinedPath(JoinedPath(JoinedPath(DirectoryOf(DirectoryOf(executable)), "share"), project), name);
  return IsFile(installed) ? installed : name;
}

std::string FindDataFile(const std::string& name) {
  return FindDataFile(name, ExecutablePath(), std::string(ProjectName()));
}

}  // namespace platform
