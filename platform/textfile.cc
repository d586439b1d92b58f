#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/cp437.h"

namespace platform {
namespace {

constexpr size_t kBufferLimit = 1 << 16;

std::string Reason(const std::string& path, const char* action) {
  return std::string(action) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

TextWriter::~TextWriter() { Abandon(); }

void TextWriter::Open(const std::string& path, Mode mode) {
  Abandon();
  int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::kAppend ? O_APPEND : O_TRUNC);
  fd_ = ::open(path.c_str(), flags, 0644);
  if (fd_ < 0) throw FileError(Reason(path, "cannot open"));
  path_ = path;
  buffer_.clear();
  lineStart_ = 0;
}

void TextWriter::Write(std::string_view text) {
  if (fd_ < 0) throw FileError("write to closed file " + path_);
  buffer_.append(text);
}

void TextWriter::EndLine() {
  Write("\r\n");
  lineStart_ = buffer_.size();
  if (buffer_.size() >= kBufferLimit) FlushCompleteLines();
}

void TextWriter::WriteOut(size_t count) {
  size_t done = 0;
  while (done < count) {
    ssize_t n = ::write(fd_, buffer_.data() + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      std::string reason = Reason(path_, "cannot write");
      // A full disk took part of a line: take that part back, so the file ends on a whole line.
      const size_t lineEnd = done == 0 ? std::string::npos : buffer_.rfind('\n', done - 1);
      const size_t whole = lineEnd == std::string::npos ? 0 : lineEnd + 1;
      struct stat st {};
      if (done > whole && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) &&
          st.st_size >= static_cast<off_t>(done - whole)) {
        (void)!::ftruncate(fd_, st.st_size - static_cast<off_t>(done - whole));
      }
      buffer_.erase(0, whole);
      lineStart_ = lineStart_ > whole ? lineStart_ - whole : 0;
      throw FileError(reason);
    }
    done += static_cast<size_t>(n);
  }
  buffer_.erase(0, count);
  lineStart_ = lineStart_ > count ? lineStart_ - count : 0;
}

void TextWriter::Flush() {
  if (fd_ >= 0 && !buffer_.empty()) WriteOut(buffer_.size());
}

void TextWriter::FlushCompleteLines() {
  if (fd_ >= 0 && lineStart_ > 0) WriteOut(lineStart_);
}

void TextWriter::Close() {
  if (fd_ < 0) return;
  Flush();
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) throw FileError(Reason(path_, "cannot close"));
}

void TextWriter::Abandon() noexcept {
  if (fd_ < 0) return;
  // A line still open is dropped: a stopped program leaves whole lines only.
  try {
    FlushCompleteLines();
  } catch (const FileError&) {
  }
  ::close(fd_);
  fd_ = -1;
  buffer_.clear();
  lineStart_ = 0;
}

TextReader::~TextReader() { Close(); }

bool TextReader::Open(const std::string& path) {
  Close();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  file_ = std::fopen(path.c_str(), "rb");
  path_ = path;
  return file_ != nullptr;
}

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (!file_) return false;
  bool any = false;
  for (;;) {
    int c = std::getc(file_);
    if (c == EOF) {
      if (std::ferror(file_)) throw FileError("cannot read " + path_);
      break;
    }
    any = true;
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
  if (any && !line.empty() && line.back() == '\r') line.pop_back();
  return any;
}

void TextReader::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string SystemPath(std::string_view cp437Name) { return Cp437ToUtf8(cp437Name); }

}  // namespace platform
