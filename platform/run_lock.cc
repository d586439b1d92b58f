#include "platform/run_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/textfile.h"

namespace platform {

RunLock::~RunLock() {
  if (fd_ >= 0) ::close(fd_);
}

RunLock::Outcome RunLock::Take(const std::string& path) {
  if (fd_ >= 0) return Outcome::kHeld;
  // Read-only, so that a file the run may not write can still carry the lock; O_NONBLOCK keeps a
  // FIFO from blocking the open.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) return Outcome::kUnavailable;
  if (!IsRegular(fd)) {
    ::close(fd);
    return Outcome::kUnavailable;
  }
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
