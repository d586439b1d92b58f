#include "platform/textfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr size_t kBufferLimit = 1 << 16;
constexpr size_t kFirstRoom = 1 << 12;
constexpr size_t kBufferRoom = kBufferLimit + (1 << 12);
constexpr size_t kReadBlock = 1 << 16;

// Refuses what the programs cannot use as a file; errno says why. O_NONBLOCK is dropped again so
// that reads and writes on a device behave as usual (on a regular file it changes nothing).
bool UsableKind(int fd, bool devicesToo, struct stat& st) {
  if (::fstat(fd, &st) != 0) return false;
  if (S_ISREG(st.st_mode)) return true;
  if (!(devicesToo && S_ISCHR(st.st_mode))) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  return flags != -1 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

// Made right after the failing call, while errno is still its.
FileError Failure(const std::string& path, const char* action) {
  const int error = errno;
  return FileError(path, error, std::string(action) + " " + path + ": " + std::strerror(error));
}

}  // namespace

bool IsRegular(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFifo(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

int OpenRegularFile(const std::string& path) {
  if (IsFifo(path)) {
    errno = ENXIO;
    return -1;
  }
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (!UsableKind(fd, false, st)) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

TextWriter::~TextWriter() { Abandon(); }

void TextWriter::Open(const std::string& path, Mode mode) {
  Abandon();
  // O_TRUNC waits until the kind is known: a FIFO or a device is never truncated.
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (mode == Mode::kAppend ? O_APPEND : 0);
  if (IsFifo(path)) {
    errno = ENXIO;
    throw Failure(path, "cannot open");
  }
  fd_ = ::open(path.c_str(), flags, 0644);
  struct stat st {};
  if (fd_ >= 0 && !UsableKind(fd_, true, st)) {
    const int error = errno;
    ::close(fd_);
    fd_ = -1;
    errno = error;
  }
  if (fd_ < 0) throw Failure(path, "cannot open");
  path_ = path;
  buffer_.clear();
  lineStart_ = 0;
  regular_ = S_ISREG(st.st_mode);
  replacing_ = mode == Mode::kReplace && regular_;
  reach_ = replacing_ ? static_cast<uint64_t>(st.st_size) : 0;
  cut_ = false;
  written_ = 0;
}

void TextWriter::CutOld() noexcept {
  // A file that never reached past the bytes that count (one just made) has nothing to cut.
  if (!replacing_ || reach_ <= written_) return;
  struct stat st {};
  if (::fstat(fd_, &st) == 0 && static_cast<uint64_t>(st.st_size) > written_) {
    (void)!::ftruncate(fd_, static_cast<off_t>(written_));
  }
}

void TextWriter::Pending::Grow(size_t more) {
  // A small start for a small file; past it at once the room of a whole block, then doubled
  // (doubling all the way touched new memory at every step).
  const size_t next = capacity_ == 0 ? kFirstRoom : capacity_ < kBufferRoom ? kBufferRoom : 2 * capacity_;
  const size_t capacity = std::max(size_ + more, next);
  auto bigger = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) std::memcpy(bigger.get(), room_.get(), size_);
  room_ = std::move(bigger);
  capacity_ = capacity;
}

void TextWriter::Pending::Drop(size_t count) {
  if (count < size_) std::memmove(room_.get(), room_.get() + count, size_ - count);
  size_ -= std::min(count, size_);
}

void TextWriter::Write(std::string_view text) {
  if (fd_ < 0) throw FileError(path_, 0, "write to closed file " + path_);
  buffer_.Append(text);
}

void TextWriter::EndLine() {
  if (fd_ < 0) throw FileError(path_, 0, "write to closed file " + path_);
  buffer_.AppendLineEnd();
  lineStart_ = buffer_.size();
  if (!blocks_ && buffer_.size() >= kBufferLimit) FlushCompleteLines();
}

void TextWriter::WriteOut(size_t count) {
  // A lock that cannot be had (a file system without locks) leaves the single write. A device or
  // a FIFO carries none: its lock would be shared with every run anywhere that writes to it.
  struct BlockLock {
    int fd;
    explicit BlockLock(int lockFd) : fd(lockFd) {
      while (fd >= 0 && ::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
      }
    }
    ~BlockLock() {
      if (fd >= 0) ::flock(fd, LOCK_UN);
    }
  } lock(blocks_ && regular_ ? fd_ : -1);
  if (blocks_ && !replacing_) EndForeignLine();
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, buffer_.data() + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      FileError failure = Failure(path_, "cannot write");
      // A full disk took part of a line: take that part back, so the file ends on a whole line.
      const size_t lineEnd = std::string_view(buffer_.data(), done).rfind('\n');
      const size_t whole = lineEnd == std::string::npos ? 0 : lineEnd + 1;
      struct stat st {};
      if (replacing_) {
        reach_ = std::max<uint64_t>(reach_, written_ + done);
        written_ += whole;
        CutOld();
        (void)::lseek(fd_, static_cast<off_t>(written_), SEEK_SET);
      } else if (done > whole && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) &&
                 st.st_size >= static_cast<off_t>(done - whole)) {
        (void)!::ftruncate(fd_, st.st_size - static_cast<off_t>(done - whole));
      }
      buffer_.Drop(whole);
      lineStart_ = lineStart_ > whole ? lineStart_ - whole : 0;
      throw failure;
    }
    done += static_cast<size_t>(n);
  }
  written_ += count;
  // Cut once the first bytes stand in place, to a length that is not nothing: readers see the
  // new lines alone from then on.
  if (replacing_ && !cut_) {
    CutOld();
    cut_ = true;
  }
  buffer_.Drop(count);
  lineStart_ = lineStart_ > count ? lineStart_ - count : 0;
}

void TextWriter::EndForeignLine() {
  // A file whose last line has no end (an editor's, a write cut short) gets one first, so the
  // block starts on a line of its own; under the block's lock, so no other writer comes between.
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
  // The file is open for writing only: its last byte is read through a descriptor of its own.
  const int reader = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (reader < 0) return;
  char last = 0;
  const bool read = ::pread(reader, &last, 1, st.st_size - 1) == 1;
  ::close(reader);
  if (!read || last == '\n') return;
  const std::string_view end = last == '\r' ? "\n" : "\r\n";
  for (size_t done = 0; done < end.size();) {
    const ssize_t n = ::write(fd_, end.data() + done, end.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(path_, "cannot write");
    done += static_cast<size_t>(n);
  }
}

void TextWriter::Flush() {
  if (fd_ >= 0 && !buffer_.empty()) WriteOut(buffer_.size());
}

void TextWriter::FlushCompleteLines() {
  if (fd_ >= 0 && lineStart_ > 0) WriteOut(lineStart_);
}

void TextWriter::Close() {
  if (fd_ < 0) return;
  try {
    Flush();
  } catch (const FileError&) {
    CutOld();
    throw;
  }
  CutOld();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw Failure(path_, "cannot close");
}

void TextWriter::Abandon() noexcept {
  if (fd_ < 0) return;
  // A line still open is dropped: a stopped program leaves whole lines only.
  try {
    FlushCompleteLines();
  } catch (const FileError&) {
  }
  CutOld();
  ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  lineStart_ = 0;
}

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& path) {
  Close();
  path_ = path;
  fd_ = OpenRegularFile(path);
  openError_ = fd_ < 0 ? errno : 0;
  return fd_ >= 0;
}

bool TextReader::Fill() {
  if (buffer_.size() < kReadBlock) buffer_.resize(kReadBlock);
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), kReadBlock);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Failure(path_, "cannot read");
    buffer_.resize(static_cast<size_t>(n));
    next_ = 0;
    return n > 0;
  }
}

// A hole of a sparse file reads as NUL bytes, never a line end: a line passed over skips it
// unread (a 4 GiB hole took minutes to read under the sanitizers, now no time at all).
void TextReader::SkipHole() {
  const off_t here = ::lseek(fd_, 0, SEEK_CUR);
  if (here < 0) return;
  const off_t data = ::lseek(fd_, here, SEEK_DATA);
  if (data < 0 && errno == ENXIO) ::lseek(fd_, 0, SEEK_END);  // nothing but a hole up to the end
  else if (data < 0) ::lseek(fd_, here, SEEK_SET);
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (fd_ < 0) return false;
  bool any = false;
  for (;;) {
    if (next_ == buffer_.size()) {
      if (line.size() >= kMaxFileLine) SkipHole();
      if (!Fill()) break;
    }
    any = true;
    const char* start = buffer_.data() + next_;
    const size_t available = buffer_.size() - next_;
    const void* lf = std::memchr(start, '\n', available);
    const size_t length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - start) : available;
    // Past the limit the rest of the line is passed over unstored.
    if (line.size() < kMaxFileLine) line.append(start, std::min(length, kMaxFileLine - line.size()));
    next_ += lf ? length + 1 : length;
    if (lf) break;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void TextReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  next_ = 0;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string SystemPath(std::string_view cp437Name) { return Cp437ToUtf8(cp437Name); }

}  // namespace platform
