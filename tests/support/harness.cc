/*
 * Gives tests throwaway directories, runs programs with scripted input, and offers helpers that
 * watch processes and locks or compare text. RunProgram prepares the child's streams, limits,
 * signals and user between fork and execv; then one poll loop feeds the input, collects both
 * outputs, sends the requested signal and enforces the timeout, before the child is reaped. For
 * another user it first copies the binary into a temporary directory that user can enter. The
 * process and lock helpers read /proc and so depend on Linux; those that wait look again at short
 * intervals until a deadline.
 */
#include "tests/support/harness.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <poll.h>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/cp437.h"

namespace testing_support {

namespace {

// Under TMPDIR when set, so that a run can look afterwards at what its tests left there.
std::string TemporaryBase() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset; otherwise the directories would be made directly under the
  // root.
  return base && *base ? base : "/tmp";
}

}  // namespace

TempDir::TempDir() : TempDir(TemporaryBase()) {}

TempDir::TempDir(const std::string& base) {
  std::string pattern = base + "/kalvorik-test-XXXXXX";
  // mkdtemp writes the chosen name over the six X in place, so the pattern must be a modifiable
  // string; the result points into it and is copied before the pattern goes.
  char* made = ::mkdtemp(pattern.data());
  if (!made) throw std::runtime_error("mkdtemp failed");
  path_ = made;
}

std::string ExecutableBase() {
  const std::string base = TemporaryBase();
  struct statvfs fs {};
  // If the file system can't be queried, the usual base is taken as well.
  if (::statvfs(base.c_str(), &fs) != 0 || (fs.f_flag & ST_NOEXEC) == 0) return base;
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? base : self.parent_path().string();
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken its own rights to the directory away, and without them remove_all could
  // not list it. Errors go to ec, because a destructor must not throw.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

InDirectory::InDirectory(const std::string& dir) {
  // With a null buffer getcwd allocates the result itself, hence the free below. If it fails, the
  // directory is not changed, previous_ stays empty and Leave reports false.
  char* here = ::getcwd(nullptr, 0);
  if (!here) return;
  previous_ = here;
  std::free(here);
  entered_ = ::chdir(dir.c_str()) == 0;
}

bool InDirectory::Leave() {
  // Only the first call changes the directory, so the destructor does nothing after an explicit
  // Leave. A repeated call returns true even when the first one failed.
  if (left_) return true;
  left_ = true;
  return !previous_.empty() && ::chdir(previous_.c_str()) == 0;
}

namespace {

// Another user may not be able to reach the build tree (a checkout under a directory only its
// owner may enter), so that user runs a copy of the binary from a directory anyone may enter.
class ReachableCopy {
 public:
  explicit ReachableCopy(const std::string& binary) : dir_(ExecutableBase()) {
    namespace fs = std::filesystem;
    // mkdtemp creates the directory for its owner alone, so the others need read and execute
    // rights before they can reach the copy.
    fs::permissions(dir_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
    path_ = dir_.File(fs::path(binary).filename().string());
    fs::copy_file(binary, path_);
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
  }
  const std::string& Path() const { return path_; }

 private:
  TempDir dir_;
  std::string path_;
};

}  // namespace

RunResult RunProgram(const std::string& binary, const std::string& dir, const std::string& input,
                     const RunOptions& options) {
  // Lives until the function returns, so the copied binary is removed only after the child has
  // been reaped.
  std::optional<ReachableCopy> copy;
  if (options.userId != -1) copy.emplace(binary);
  const std::string& program = copy ? copy->Path() : binary;
  // The entries point into program and options.arguments, which must stay unchanged until execv.
  // The list is complete before the fork, so the child need not build it.
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : options.arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int in[2], out[2], err[2];
  if (::pipe(in) || ::pipe(out) || ::pipe(err)) throw std::runtime_error("pipe failed");
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // The originals must go once they are duplicated: a child that kept in[1] would hold its own
    // input open and never see it end.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    // Comes after dup2, which would otherwise open these descriptors again.
    for (int fd : options.closedStreams) ::close(fd);
    // The child reports a failed setup through its exit status: 126 for the directory, 125 for the
    // size limit or the user, 127 when execv fails.
    if (::chdir(dir.c_str()) != 0) ::_exit(126);
    if (options.fileSizeLimit != -1) {
      // Writes past the limit fail with EFBIG instead of ending the program.
      ::signal(SIGXFSZ, options.fileSizeSignal ? SIG_DFL : SIG_IGN);
      // The hard limit is set too, so an unprivileged program cannot raise it again.
      rlimit limit{static_cast<rlim_t>(options.fileSizeLimit), static_cast<rlim_t>(options.fileSizeLimit)};
      if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
    }
    // The signal mask passes through fork and execv, so it is replaced outright; an empty list
    // unblocks everything the test runner had blocked.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int sig : options.blockedSignals) sigaddset(&blocked, sig);
    ::sigprocmask(SIG_SETMASK, &blocked, nullptr);
    if (options.userId != -1) {
      const auto id = static_cast<uid_t>(options.userId);
      // The user changes last, because dropping root first would take away the right to change the
      // groups.
      if (::setgroups(0, nullptr) != 0 || ::setgid(id) != 0 || ::setuid(id) != 0) ::_exit(125);
    }
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  ::signal(SIGPIPE, SIG_IGN);
  RunResult result;
  size_t written = 0;
  int inFd = in[1];
  int heldOpen = -1;  // the write end kept while the "user" waits
  // Without input the pipe closes at once and the program reads end of input, unless keepInputOpen
  // makes it wait. With input the descriptor is non-blocking: a long write could otherwise block
  // here while the child blocks on output nobody reads.
  if (input.empty()) {
    if (options.keepInputOpen) heldOpen = inFd; else ::close(inFd);
    inFd = -1;
  } else {
    ::fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  const auto start = std::chrono::steady_clock::now();
  auto deadline = start + std::chrono::seconds(options.timeoutSeconds);
  // No signal requested counts as already sent.
  bool signalled = options.signal == 0;
  bool outOpen = true, errOpen = true;
  // Runs until both outputs reach their end, not until the program exits; a descendant that still
  // holds one open keeps the loop going up to the timeout.
  while (outOpen || errOpen) {
    pollfd fds[3];
    int n = 0;
    if (outOpen) fds[n++] = {out[0], POLLIN, 0};
    if (errOpen) fds[n++] = {err[0], POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    const auto now = std::chrono::steady_clock::now();
    // A byte threshold, when given, replaces the delay in milliseconds.
    const bool due = options.signalAfterScreenBytes > 0
                         ? result.screen.size() >= options.signalAfterScreenBytes
                         : now - start >= std::chrono::milliseconds(options.signalAfterMs);
    if (!signalled && due) {
      ::kill(pid, options.signal);
      signalled = true;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(pid, SIGKILL);
      break;
    }
    // While a signal is outstanding, poll wakes every 5 ms so that it goes out close to its time;
    // afterwards a second at most is enough.
    long wait = std::min<long>(left.count(), signalled ? 1000 : 5);
    if (::poll(fds, static_cast<nfds_t>(n), static_cast<int>(wait)) < 0) continue;
    for (int i = 0; i < n; ++i) {
      // A hang-up sets revents too, so the read below returns 0 and marks that stream as ended.
      if (!fds[i].revents) continue;
      if (fds[i].fd == inFd) {
        ssize_t w = ::write(inFd, input.data() + written, input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        // SIGPIPE is ignored, so a program that ended without reading its input shows up here as w
        // < 0, and the rest of the input is dropped.
        if (w < 0 || written == input.size()) {
          if (options.keepInputOpen) heldOpen = inFd; else ::close(inFd);
          inFd = -1;
        }
        continue;
      }
      char buf[65536];
      ssize_t r = ::read(fds[i].fd, buf, sizeof buf);
      if (r <= 0) {
        if (fds[i].fd == out[0]) outOpen = false; else errOpen = false;
      } else {
        (fds[i].fd == out[0] ? result.screen : result.errors).append(buf, static_cast<size_t>(r));
      }
    }
  }
  if (inFd >= 0) ::close(inFd);
  if (heldOpen >= 0) ::close(heldOpen);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Killed by SIGKILL (9) gives 137. A program can also exit with 137 itself, so killedBy tells
  // the two apart.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.killedBy = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  return result;
}

namespace {

// The state and the session of a process from /proc/<pid>/stat; the command name stands in
// brackets and may itself hold spaces and brackets.
bool ProcessStat(pid_t pid, char& state, pid_t& session) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(f, line)) return false;
  // The last bracket ends the name: in "42 (a) b) S 1 42 40" the fields after it are state S,
  // parent 1, group 42 and session 40.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(line.substr(close + 1));
  long parent = 0, group = 0, sessionId = 0;
  if (!(rest >> state >> parent >> group >> sessionId)) return false;
  session = static_cast<pid_t>(sessionId);
  return true;
}

}  // namespace

bool Running(pid_t pid) {
  char state = 0;
  pid_t session = 0;
  // A zombie keeps its /proc entry until its parent reaps it, so an existing entry is not enough.
  return ProcessStat(pid, state, session) && state != 'Z' && state != 'X';
}

std::vector<pid_t> SessionProcesses(pid_t session) {
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    const std::string name = entry.path().filename().string();
    // Only names made up of digits are processes; this also keeps stol from throwing on the other
    // entries.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    char state = 0;
    pid_t of = 0;
    // A process that ended since the directory was read has no stat file any more and is passed
    // over.
    if (ProcessStat(pid, state, of) && of == session && state != 'Z' && state != 'X') found.push_back(pid);
  }
  return found;
}

bool EndSession(pid_t session, int seconds) {
  // Sessions 0 and 1 belong to the kernel's threads and to init, so nothing is killed for them.
  if (session <= 1) return true;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    // Listed afresh each round, since a process may have forked between the listing and its kill.
    std::vector<pid_t> left = SessionProcesses(session);
    if (left.empty()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    // The leader last: its end hangs the terminal up, which would signal the others first.
    std::stable_partition(left.begin(), left.end(), [&](pid_t pid) { return pid != session; });
    for (pid_t pid : left) ::kill(pid, SIGKILL);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

size_t LockWaiters(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return 0;
  // A waiter's line: "3: -> FLOCK  ADVISORY  WRITE <pid> <major>:<minor>:<inode> 0 EOF", the
  // device numbers in hexadecimal.
  char file[64];
  // The blanks at both ends make the match exact: inode 12 on device 8:1 gives " 08:01:12 ", which
  // is not found in a line for inode 123.
  std::snprintf(file, sizeof file, " %02x:%02x:%llu ", ::major(st.st_dev), ::minor(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  std::ifstream locks("/proc/locks");
  size_t waiters = 0;
  for (std::string line; std::getline(locks, line);) {
    // The added blank lets the number match even at the very end of a line.
    if (line.find(" -> FLOCK ") != std::string::npos && (line + " ").find(file) != std::string::npos) ++waiters;
  }
  return waiters;
}

bool WaitForLockWaiters(const std::string& path, size_t count, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  // More waiters than asked for are enough, and a count of 0 returns at once.
  while (LockWaiters(path) < count) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  // The stream closes on return, so the bytes can be read back by the test's next step.
  f << bytes;
}

bool Exists(const std::string& path) { return std::filesystem::exists(path); }

std::map<std::string, std::string> Contents(const TempDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  return files;
}

std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    // "a\r\n\r\nb" gives "a", "" and "b". After a final CR LF start equals the size, so no extra
    // empty line follows; without one it passes the size and the loop ends as well.
    start = end + 2;
  }
  return lines;
}

std::string CrLf(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\r\n";
  return all;
}

std::string MaskDates(const std::string& text) {
  static const std::regex date(R"((Datum und Uhrzeit:\s+)\d\d-\d\d-\d{4}  \d\d:\d\d:\d\d)");
  static const std::regex proofDate(R"((DATUM UND UHRZEIT\s+)\d\d\.\d\d\.\d+   \d\d:\d\d)");
  // $1 puts the label and its spacing back unchanged, so differences there still show in a
  // comparison.
  std::string masked = std::regex_replace(text, date, "$1MM-DD-YYYY  hh:mm:ss");
  return std::regex_replace(masked, proofDate, "$1DD.MM.YYYY   hh:mm");
}

std::string Readable(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }

size_t LongestLine(const std::string& utf8) {
  size_t longest = 0, length = 0;
  for (char c : utf8) {
    if (c == '\n') {
      longest = std::max(longest, length);
      // Bytes of the form 10xxxxxx continue a UTF-8 character, so a two-byte letter counts once. A
      // CR counts as a character.
      length = 0;
    } else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
      ++length;
    }
  }
  // Takes in a last line that has no line end.
  return std::max(longest, length);
}

std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  // Nothing can be escaped inside single quotes, so each quote closes the word, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string ShippedCodeText() { return std::string(SOURCE_DIR) + "/data/CODE.TXT"; }

}  // namespace testing_support
