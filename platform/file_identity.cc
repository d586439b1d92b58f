#include "platform/file_identity.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_names.h"

namespace platform {
namespace {

struct Place {
  std::string directory;  // absolute, links resolved
  std::string name;
};

std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : std::string();
}

// Where a file created under `path` would stand; none when its directory does not exist.
std::optional<Place> PlaceOf(std::string path) {
  // The system follows at most 40 links in a row; a file that does not exist yet may be the
  // target of a dangling one.
  for (int hops = 0; hops < 40; ++hops) {
    char target[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
    if (n <= 0 || n == static_cast<ssize_t>(sizeof target)) break;
    std::string next(target, static_cast<size_t>(n));
    const size_t slash = path.rfind('/');
    if (next.front() != '/' && slash != std::string::npos) next = path.substr(0, slash + 1) + next;
    path = next;
  }
  const size_t slash = path.rfind('/');
  Place place;
  place.name = slash == std::string::npos ? path : path.substr(slash + 1);
  place.directory = RealPath(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash));
  if (place.directory.empty()) return std::nullopt;
  return place;
}

}  // namespace

bool DenotesOneOf(const std::string& path, std::initializer_list<std::string_view> names) {
  struct stat target {};
  const bool exists = ::stat(path.c_str(), &target) == 0;
  const std::optional<Place> place = PlaceOf(path);
  const std::string here = RealPath(".");
  for (std::string_view name : names) {
    struct stat own {};
    if (exists && ::stat(std::string(name).c_str(), &own) == 0 && own.st_dev == target.st_dev &&
        own.st_ino == target.st_ino)
      return true;
    if (place && place->directory == here && SameNameIgnoringCase(place->name, name)) return true;
  }
  return false;
}

bool LeadsToAnotherOwnFile(const std::string& name) {
  // Only a link leads elsewhere: a file of its own that another name links to is that name's
  // fault, and refused under that name.
  struct stat entry {};
  if (::lstat(name.c_str(), &entry) != 0 || (!S_ISLNK(entry.st_mode) && entry.st_nlink < 2)) return false;
  for (std::string_view other : kOwnFiles) {
    if (!SameNameIgnoringCase(name, other) && DenotesOneOf(name, {other})) return true;
  }
  return false;
}

}  // namespace platform
