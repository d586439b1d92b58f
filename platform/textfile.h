// Text files of CP437 bytes with CR LF line ends.
#pragma once

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <string_view>

namespace platform {

/// A file operation failed: the file's name, the error number the failing system call left
/// (0 when the failure is not the system's) and a text for the log.
class FileError : public std::runtime_error {
 public:
  FileError(std::string path, int error, const std::string& what)
      : std::runtime_error(what), path_(std::move(path)), error_(error) {}
  const std::string& Path() const noexcept { return path_; }
  int Error() const noexcept { return error_; }

 private:
  std::string path_;
  int error_;
};

/// Buffered writer of CR LF lines. Every failure throws FileError; nothing is dropped silently.
class TextWriter {
 public:
  enum class Mode {
    kAppend,   ///< create if missing, never truncate, write at the end
    kReplace,  ///< create, replacing any earlier file of that name
  };

  TextWriter() = default;
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  /// Opens the file; throws FileError when it cannot be opened. Only regular files and character
  /// devices (a terminal, /dev/null, /dev/full) are written to: a directory is refused with
  /// EISDIR, a FIFO or socket with ENXIO, never waited on.
  void Open(const std::string& path, Mode mode);
  bool IsOpen() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  /// Continues the current line.
  void Write(std::string_view text);
  /// Ends the current line with CR LF.
  void EndLine();
  void Line(std::string_view text) {
    Write(text);
    EndLine();
  }
  /// From now on lines stay in the buffer until Flush, which hands them on under an exclusive
  /// lock of the file: another process appending the same way never comes between them. A block
  /// written behind a last line without line end starts on a new line.
  void WriteInBlocks() { blocks_ = true; }
  /// Hands every buffered byte to the system.
  void Flush();
  /// Hands every complete line to the system; an open line stays behind.
  void FlushCompleteLines();
  /// Flushes and closes; throws FileError on failure.
  void Close();
  /// Closes on a failing path: writes the complete lines it can, drops an open line, never throws.
  void Abandon() noexcept;
  /// The bytes handed to the system since the open.
  uint64_t HandedOn() const { return written_; }
  /// The file opened is a regular one (only such a file carries a lock).
  bool Regular() const { return regular_; }

 private:
  void WriteOut(size_t count);
  // A replaced regular file ends where the new bytes end.
  void CutOld() noexcept;
  void EndForeignLine();

  // The bytes not yet handed on: the first size() of a room kept from one hand-over to the
  // next and touched only where it is written. Every line passes here: no more than a copy.
  class Pending {
   public:
    const char* data() const { return room_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    void Append(std::string_view text) {
      if (text.empty()) return;  // no room may have been made yet
      if (capacity_ - size_ < text.size()) Grow(text.size());
      std::memcpy(room_.get() + size_, text.data(), text.size());
      size_ += text.size();
    }
    void AppendLineEnd() {
      if (capacity_ - size_ < 2) Grow(2);
      room_[size_] = '\r';
      room_[size_ + 1] = '\n';
      size_ += 2;
    }
    // Takes away the first `count` bytes.
    void Drop(size_t count);

   private:
    void Grow(size_t more);
    std::unique_ptr<char[]> room_;
    size_t size_ = 0;
    size_t capacity_ = 0;
  };

  int fd_ = -1;
  std::string path_;
  Pending buffer_;
  size_t lineStart_ = 0;  // offset in buffer_ after the last CR LF
  bool blocks_ = false;
  // A regular file replaced: its old bytes are written over from the start, and what is left of
  // them is cut behind the first bytes written (or at the close when none were). Truncating to
  // nothing at the open made the file system write the file out at its close (ext4's guard for
  // files replaced that way): a rewritten file cost milliseconds.
  bool replacing_ = false;
  bool regular_ = false;
  uint64_t reach_ = 0;  // how far the file may reach: its size at the open, or a write cut short
  bool cut_ = false;
  uint64_t written_ = 0;  // handed on since the open
};

/// Longest line taken from a file, as from the keyboard: the rest of a longer line is dropped, so
/// a file without line ends costs a bounded amount of memory.
constexpr size_t kMaxFileLine = 65535;

/// Line reader that accepts CR LF and LF alone; lines are cut at kMaxFileLine bytes.
class TextReader {
 public:
  TextReader() = default;
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  /// Opens for reading; false when the file cannot be opened or is no regular file, OpenError()
  /// and errno telling why (no exception: callers decide).
  bool Open(const std::string& path);
  /// Why the last Open failed (its errno), 0 after one that worked.
  int OpenError() const { return openError_; }
  bool IsOpen() const { return fd_ >= 0; }
  /// The next line without its line end; false at the end of the file. Throws FileError on a read error.
  bool ReadLine(std::string& line);
  void Close();

 private:
  bool Fill();  // false at the end of the file
  void SkipHole();  // past the hole of a sparse file at the reading position

  int fd_ = -1;
  int openError_ = 0;
  std::string path_;
  std::string buffer_;
  size_t next_ = 0;  // first byte of buffer_ not yet taken
};

/// Opens an existing file for reading, without waiting for a writer (a FIFO would block the open):
/// the descriptor, or -1 with errno set, EISDIR for a directory and ENXIO for any other kind of
/// file that is not a regular one.
int OpenRegularFile(const std::string& path);

/// True for a regular file. Only such a file carries the programs' locks: a lock on a device
/// (/dev/null, /dev/full) would be held against every process on the system that uses it.
bool IsRegular(int fd);

/// True for a FIFO (a link to one included). The programs never open one, not even to learn its
/// kind: for a process elsewhere that waits at its other end the open would be that end for a
/// moment, and the process would go on to an end of file or a broken pipe.
bool IsFifo(const std::string& path);

/// True when a file (or anything else) of that name exists.
bool FileExists(const std::string& path);

/// A CP437 file name as the file system spells it (UTF-8).
std::string SystemPath(std::string_view cp437Name);

}  // namespace platform
