// Test harness: temporary working directories, running the real binaries with a scripted
// keyboard, reading files byte for byte.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

/// A fresh directory under $TMPDIR (else /tmp), removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  /// A fresh directory under `base` instead.
  explicit TempDir(const std::string& base);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  /// path_ + "/" + name
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// Where a directory goes whose programs a test runs: $TMPDIR (else /tmp) like every TempDir,
/// unless programs may not run from there (a file system mounted noexec); then the directory of
/// the test binary, which runs.
std::string ExecutableBase();

/// `dir` as the working directory until Leave() or the end of the object; then the one before
/// comes back (tests that run the dialogue in-process, which opens its files by bare name).
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir);
  ~InDirectory() { Leave(); }
  InDirectory(const InDirectory&) = delete;
  InDirectory& operator=(const InDirectory&) = delete;
  /// False when the working directory could not be noted or changed.
  bool Entered() const { return entered_; }
  /// Back to the directory before; false when that fails.
  bool Leave();

 private:
  std::string previous_;
  bool entered_ = false;
  bool left_ = false;
};

struct RunResult {
  int status = -1;       ///< exit status, or 128 + signal when killed by a signal
  int killedBy = 0;      ///< the signal that ended the program (WIFSIGNALED), else 0
  bool timedOut = false;
  std::string screen;    ///< everything written to standard output (UTF-8)
  std::string errors;    ///< standard error
};

struct RunOptions {
  int timeoutSeconds = 30;
  bool keepInputOpen = false;  ///< the keyboard pipe stays open after the input (a waiting user)
  int signal = 0;              ///< a signal sent to the program ...
  int signalAfterMs = 0;       ///< ... this long after the start
  size_t signalAfterScreenBytes = 0;  ///< ... or, when not 0, once the screen has shown this much
  int userId = -1;             ///< when not -1, the program runs as this user (and group of that number)
  long fileSizeLimit = -1;     ///< when not -1, no file can grow past this many bytes (a disk that fills)
  std::vector<std::string> arguments{};  ///< the program's command-line arguments
  std::vector<int> closedStreams{};      ///< of the descriptors 0, 1, 2: those the program starts without
  bool fileSizeSignal = false;  ///< with fileSizeLimit: SIGXFSZ keeps its default action (as after `ulimit -f`)
  /// Signals the program starts with blocked, as a parent that blocks them would leave it; else
  /// none is blocked, whatever the test runner's mask.
  std::vector<int> blockedSignals{};
};

/// Runs a binary in `dir` with `input` as its keyboard (a pipe that closes after the input).
RunResult RunProgram(const std::string& binary, const std::string& dir, const std::string& input,
                     const RunOptions& options);
inline RunResult RunProgram(const std::string& binary, const std::string& dir, const std::string& input,
                            int timeoutSeconds = 30) {
  RunOptions options;
  options.timeoutSeconds = timeoutSeconds;
  return RunProgram(binary, dir, input, options);
}

/// The processes of a session (those still running: zombies are left out).
std::vector<pid_t> SessionProcesses(pid_t session);
/// Kills every process of the session and waits until none runs; false when some still run
/// after `seconds`.
bool EndSession(pid_t session, int seconds = 10);
/// True while the process exists and is not a zombie.
bool Running(pid_t pid);

/// How many processes wait for a flock lock on the file at `path` (from /proc/locks).
size_t LockWaiters(const std::string& path);
/// Waits until at least `count` processes wait for a lock on the file; false after `seconds`.
/// A test that holds a lock learns so that the program got as far as the lock, however busy
/// the machine is.
bool WaitForLockWaiters(const std::string& path, size_t count, int seconds = 60);

/// Whole file as bytes ("" when missing).
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);
/// Every entry of the directory, by name, with its bytes.
std::map<std::string, std::string> Contents(const TempDir& dir);

/// The lines of a CR LF text (a last line without CR LF kept as it stands).
std::vector<std::string> SplitCrLf(const std::string& text);
/// Lines joined with CR LF, each line ended.
std::string CrLf(const std::vector<std::string>& lines);
/// Replaces the date and time of every "Datum und Uhrzeit" line with a fixed mask.
std::string MaskDates(const std::string& text);
/// The bytes as a UTF-8 string (from CP437), for readable failure messages.
std::string Readable(const std::string& cp437);
/// The length in characters (not bytes) of the longest line of a UTF-8 text.
size_t LongestLine(const std::string& utf8);

/// `text` as one word of a shell command, whatever it holds (a checkout under a path with blanks
/// or quotes).
std::string ShellQuoted(const std::string& text);

/// The path of the CODE.TXT that ships with the project.
std::string ShippedCodeText();

}  // namespace testing_support
