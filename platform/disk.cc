/*
 * Carries out file access either on the file system, through TextWriter, TextReader and raw
 * descriptors, or on strings kept in a map by path. Opening returns a separate writer or reader
 * that does the further work. Writers in memory append directly to the map's string, while readers
 * there hold a copy. For reading, the memory disk looks among its own files first, then asks the
 * disk behind it, if any. DiskFile owns at most one writer from either.
 */
#include "platform/disk.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp437.h"
#include "platform/data_files.h"
#include "platform/dirlist.h"
#include "platform/file_identity.h"
#include "platform/file_names.h"

namespace platform {
namespace {

// The error number comes in by value, because building the message may itself change errno.
FileError OpenFailure(const std::string& path, int error) {
  return FileError(path, error, "cannot open " + path + ": " + std::strerror(error));
}

// Passes output on to a TextWriter and adds the lock that OpenWhole waits for; its descriptor is
// opened when first needed and kept until destruction.
class RealWriter final : public LineWriter {
 public:
  RealWriter(const std::string& path, WriteMode mode) { file_.Open(path, mode); }
  ~RealWriter() override {
    // Closing also releases a lock still held, so a destroyed writer does not keep readers out.
    if (lockFd_ >= 0) ::close(lockFd_);
  }
  void Write(std::string_view text) override { file_.Write(text); }
  void EndLine() override { file_.EndLine(); }
  void Flush() override { file_.Flush(); }
  void FlushCompleteLines() override { file_.FlushCompleteLines(); }
  void Close() override { file_.Close(); }
  void Abandon() noexcept override { file_.Abandon(); }
  void WriteInBlocks() override { file_.WriteInBlocks(); }
  void LockOut() override {
    if (locked_) return;
    // A descriptor of its own, so that the lock does not depend on the writer's.
    if (lockFd_ < 0 && file_.Regular()) {
      // Read access is enough for flock, and O_NONBLOCK keeps the open from waiting if the name
      // has become a FIFO.
      lockFd_ = ::open(file_.Path().c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
      // The name may lead elsewhere by now.
      if (lockFd_ >= 0 && !IsRegular(lockFd_)) {
        ::close(lockFd_);
        lockFd_ = -1;
      }
    }
    // A signal only restarts the wait. Any other failure, or having no descriptor, still ends with
    // locked_ set, so further calls return at once until Unlock.
    int result;
    do {
      result = lockFd_ >= 0 ? ::flock(lockFd_, LOCK_EX) : 0;
    } while (result != 0 && errno == EINTR);
    locked_ = true;
  }
  void Unlock() override {
    if (!locked_) return;
    if (lockFd_ >= 0) ::flock(lockFd_, LOCK_UN);
    locked_ = false;
  }
  TextWriter* Direct() override { return &file_; }
  bool TookBytes() const override { return file_.HandedOn() > 0; }

 private:
  TextWriter file_;
  int lockFd_ = -1;
  bool locked_ = false;
};

class RealReader final : public LineReader {
 public:
  bool Open(const std::string& path) { return file_.Open(path); }
  int OpenError() const { return file_.OpenError(); }
  bool ReadLine(std::string& line) override { return file_.ReadLine(line); }

 private:
  TextReader file_;
};

// Owns the descriptor and, with it, the shared lock OpenWhole took: closing ends both. done_ must
// match the descriptor's offset, since it decides how much may still be read.
class RealWhole final : public BlockReader {
 public:
  RealWhole(std::string path, int fd, uint64_t size) : path_(std::move(path)), fd_(fd), size_(size) {}
  ~RealWhole() override { ::close(fd_); }
  uint64_t Size() const override { return size_; }
  size_t Read(char* into, size_t count) override {
    if (done_ >= size_) return 0;
    // With a size of 100 and 90 bytes done, a request for 64 becomes 10, so bytes appended after
    // opening are not returned.
    count = static_cast<size_t>(std::min<uint64_t>(count, size_ - done_));
    for (;;) {
      const ssize_t n = ::read(fd_, into, count);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int error = errno;
        throw FileError(path_, error, "cannot read " + path_ + ": " + std::strerror(error));
      }
      done_ += static_cast<uint64_t>(n);
      if (n == 0) done_ = size_;  // shorter than it was: what there is
      return static_cast<size_t>(n);
    }
  }
  void Seek(uint64_t offset) override {
    offset = std::min(offset, size_);
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
      const int error = errno;
      throw FileError(path_, error, "cannot read " + path_ + ": " + std::strerror(error));
    }
    // Set only once lseek has succeeded, so a throw leaves count and offset in step.
    done_ = offset;
  }

 private:
  std::string path_;
  int fd_;
  uint64_t size_;
  uint64_t done_ = 0;
};

// Appends to a string it does not own, which must outlive it. std::map keeps its elements in
// place, so files added meanwhile do not disturb the reference.
class MemoryWriter final : public LineWriter {
 public:
  explicit MemoryWriter(std::string& bytes) : bytes_(bytes), lineStart_(bytes.size()) {}
  void Write(std::string_view text) override { bytes_.append(text); }
  void EndLine() override {
    bytes_.append("\r\n");
    lineStart_ = bytes_.size();
  }
  void Flush() override {}
  void FlushCompleteLines() override {}
  void Close() override {}
  // After "abc", EndLine and "de" the string has 7 bytes and lineStart_ is 5, so "de" goes.
  // Shrinking allocates nothing, which keeps noexcept true.
  void Abandon() noexcept override { bytes_.resize(lineStart_); }

 private:
  std::string& bytes_;
  size_t lineStart_;
};

class MemoryReader final : public LineReader {
 public:
  explicit MemoryReader(std::string bytes) : bytes_(std::move(bytes)) {}
  bool ReadLine(std::string& line) override {
    if (next_ >= bytes_.size()) return false;
    size_t end = bytes_.find('\n', next_);
    if (end == std::string::npos) end = bytes_.size();
    // One byte beyond the limit is taken so that a line of exactly kMaxFileLine characters
    // survives its CR: the CR goes first, then anything still too long is cut.
    line.assign(bytes_, next_, std::min(end - next_, kMaxFileLine + 1));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kMaxFileLine) line.resize(kMaxFileLine);
    // Skips the whole line, cut part included. After a last line without LF this lies beyond the
    // size, which the check at the top covers.
    next_ = end + 1;
    return true;
  }

 private:
  std::string bytes_;
  size_t next_ = 0;
};

class MemoryWhole final : public BlockReader {
 public:
  explicit MemoryWhole(std::string bytes) : bytes_(std::move(bytes)) {}
  uint64_t Size() const override { return bytes_.size(); }
  size_t Read(char* into, size_t count) override {
    count = std::min(count, bytes_.size() - next_);
    std::memcpy(into, bytes_.data() + next_, count);
    next_ += count;
    return count;
  }
  void Seek(uint64_t offset) override { next_ = static_cast<size_t>(std::min<uint64_t>(offset, bytes_.size())); }

 private:
  std::string bytes_;
  size_t next_ = 0;
};

}  // namespace

// ---- RealDisk ----------------------------------------------------------------------------------

std::unique_ptr<LineWriter> RealDisk::OpenWriter(const std::string& path, WriteMode mode) {
  return std::make_unique<RealWriter>(path, mode);
}

Opened<LineReader> RealDisk::OpenReader(const std::string& path) {
  auto reader = std::make_unique<RealReader>();
  if (!reader->Open(path)) return {nullptr, OpenFailure(path, reader->OpenError())};
  return {std::move(reader), std::nullopt};
}

Opened<BlockReader> RealDisk::OpenWhole(const std::string& path) {
  // A regular file only: a FIFO is never waited on.
  const int fd = OpenRegularFile(path);
  if (fd < 0) return {nullptr, OpenFailure(path, errno)};
  // deduktion holds its lock from the first line after a reading to the next reading; the
  // shared lock lasts until this reader is gone.
  (void)::flock(fd, LOCK_SH);
  // Measured after the wait for the lock, so lines a writer added while holding readers out are
  // counted.
  struct stat status {};
  const uint64_t size = ::fstat(fd, &status) == 0 ? static_cast<uint64_t>(status.st_size) : 0;
  return {std::make_unique<RealWhole>(path, fd, size), std::nullopt};
}

std::vector<std::string> RealDisk::ListDirectory() { return DirectoryNames(); }

bool RealDisk::Exists(const std::string& path) { return FileExists(path); }

std::string RealDisk::MatchName(const std::string& path) { return MatchFilePath(path); }

bool RealDisk::DenotesOneOf(const std::string& path, std::initializer_list<std::string_view> names) {
  // The qualifier is needed: the bare name would find this member and recurse without end.
  return platform::DenotesOneOf(path, names);
}

void RefuseLinkToAnotherOwnFile(Disk& disk, const std::string& name) {
  if (disk.LeadsToAnotherOwnFile(name)) throw FileError(name, 0, std::string(kLeadsToAnotherOwnFile));
}

bool RealDisk::LeadsToAnotherOwnFile(const std::string& name) { return platform::LeadsToAnotherOwnFile(name); }

std::string RealDisk::FindDataFile(const std::string& name) { return platform::FindDataFile(name); }

RunLock::Outcome RealDisk::TakeRunLock(RunLock& lock, const std::string& path) { return lock.Take(path); }

// ---- MemoryDisk --------------------------------------------------------------------------------

const std::string* MemoryDisk::Written(const std::string& path) const {
  // An empty file yields a pointer to an empty string; null means only that the name is not held
  // here.
  auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

std::unique_ptr<LineWriter> MemoryDisk::OpenWriter(const std::string& path, WriteMode mode) {
  // Creates the entry when it is new, so the file exists from opening on, even if nothing is
  // written, and hides one of that name on the disk behind.
  std::string& bytes = files_[path];
  if (mode == WriteMode::kReplace) bytes.clear();
  return std::make_unique<MemoryWriter>(bytes);
}

Opened<LineReader> MemoryDisk::OpenReader(const std::string& path) {
  if (const std::string* bytes = Written(path)) return {std::make_unique<MemoryReader>(*bytes), std::nullopt};
  if (readThrough_ != nullptr) return readThrough_->OpenReader(path);
  return {nullptr, OpenFailure(path, ENOENT)};
}

Opened<BlockReader> MemoryDisk::OpenWhole(const std::string& path) {
  if (const std::string* bytes = Written(path)) return {std::make_unique<MemoryWhole>(*bytes), std::nullopt};
  if (readThrough_ != nullptr) return readThrough_->OpenWhole(path);
  return {nullptr, OpenFailure(path, ENOENT)};
}

std::vector<std::string> MemoryDisk::ListDirectory() {
  if (readThrough_ != nullptr) return readThrough_->ListDirectory();
  std::vector<std::string> names;
  for (const auto& file : files_) names.push_back(Utf8ToCp437(file.first));
  return names;  // a map is sorted already
}

bool MemoryDisk::Exists(const std::string& path) {
  return Written(path) != nullptr || (readThrough_ != nullptr && readThrough_->Exists(path));
}

std::string MemoryDisk::MatchName(const std::string& path) {
  if (readThrough_ != nullptr) return readThrough_->MatchName(path);
  if (Written(path) != nullptr) return path;
  const std::string* match = nullptr;
  for (const auto& file : files_) {
    if (!SameNameIgnoringCase(file.first, path)) continue;
    // A second match makes the choice ambiguous. Holding only "a.txt", a request for "A.Txt" gives
    // "a.txt"; holding "A.TXT" as well, it gives "A.Txt" back unchanged.
    if (match != nullptr) return path;
    match = &file.first;
  }
  return match != nullptr ? *match : path;
}

bool MemoryDisk::DenotesOneOf(const std::string& path, std::initializer_list<std::string_view> names) {
  if (readThrough_ != nullptr) return readThrough_->DenotesOneOf(path, names);
  return std::any_of(names.begin(), names.end(), [&path](std::string_view name) { return SameNameIgnoringCase(path, name); });
}

bool MemoryDisk::LeadsToAnotherOwnFile(const std::string&) { return false; }

std::string MemoryDisk::FindDataFile(const std::string& name) {
  return readThrough_ != nullptr ? readThrough_->FindDataFile(name) : name;
}

RunLock::Outcome MemoryDisk::TakeRunLock(RunLock&, const std::string&) { return RunLock::Outcome::kHeld; }

// ---- DiskFile ----------------------------------------------------------------------------------

void DiskFile::Open(const std::string& path, WriteMode mode) {
  Abandon();
  // Stored before opening: if OpenWriter throws, no file is open and a later Write names this path
  // in its error.
  path_ = path;
  file_ = disk_->OpenWriter(path, mode);
}

LineWriter& DiskFile::Current() {
  if (!file_) throw FileError(path_, 0, "write to closed file " + path_);
  return *file_;
}

void DiskFile::Close() {
  if (!file_) return;
  // Moved out first, so file_ is already empty if Close throws: the writer is then destroyed on
  // the way out and a second Close does nothing.
  std::unique_ptr<LineWriter> file = std::move(file_);
  file->Close();
}

void DiskFile::Abandon() noexcept {
  if (!file_) return;
  file_->Abandon();
  file_.reset();
}

}  // namespace platform
