// A lock that one program run holds on a file of its working directory, so that a second run in
// the same directory finds it and stays away from the files.
#pragma once

#include <string>

namespace platform {

class RunLock {
 public:
  enum class Outcome {
    kHeld,         ///< this run holds the lock now
    kTaken,        ///< another process holds it
    kUnavailable,  ///< the file cannot be opened or locked: the run goes on without a lock
  };

  RunLock() = default;
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  /// Takes an exclusive lock on `path` (created empty when missing, never changed) without
  /// waiting. The system drops the lock when the process ends in any way, SIGKILL included, so a
  /// lock is never stale. When `path` is no regular file (a link to /dev/null, say), its
  /// directory carries the lock: the system shares a device's lock among all its users.
  Outcome Take(const std::string& path);

 private:
  int fd_ = -1;
};

}  // namespace platform
