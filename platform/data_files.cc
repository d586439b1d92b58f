#include "platform/data_files.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "platform/project.h"

namespace platform {
namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string ExecutablePath() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : self.string();
}

std::string FindDataFile(const std::string& name, const std::string& executable, const std::string& project) {
  if (IsFile(name) || executable.empty()) return name;
  // /proc/self/exe is already free of symbolic links, so the parent of its directory is "..".
  const std::filesystem::path installed =
      std::filesystem::path(executable).parent_path().parent_path() / "share" / project / name;
  return IsFile(installed) ? installed.string() : name;
}

std::string FindDataFile(const std::string& name) {
  return FindDataFile(name, ExecutablePath(), std::string(ProjectName()));
}

}  // namespace platform
