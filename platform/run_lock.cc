#include "platform/run_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/file_names.h"
#include "platform/textfile.h"

namespace platform {

namespace {

// A descriptor to lock for `path`: the file itself when it is a regular one, else the directory
// it stands in. A device's lock is shared by every process on the system that uses it, so two
// runs elsewhere whose files both lead to /dev/null would meet; the directory still keeps a
// second run of this directory away.
int LockTarget(const std::string& path) {
  // A FIFO is not opened at all (see IsFifo).
  if (!IsFifo(path)) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0 || IsRegular(fd)) return fd;
    ::close(fd);
  }
  return ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

RunLock::~RunLock() {
  if (fd_ >= 0) ::close(fd_);
}

RunLock::Outcome RunLock::Take(const std::string& path) {
  if (fd_ >= 0) return Outcome::kHeld;
  // Read-only, so that a file the run may not write can still carry the lock.
  const int fd = LockTarget(path);
  if (fd < 0) return Outcome::kUnavailable;
  int result;
  do {
    result = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    return taken ? Outcome::kTaken : Outcome::kUnavailable;
  }
  fd_ = fd;
  return Outcome::kHeld;
}

}  // namespace platform
