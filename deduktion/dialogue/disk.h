// Every file the dialogue opens, reads, writes or lists goes through a Disk: the real one, or
// one that reads the real files but creates, changes and writes nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "deduktion/core/output.h"
#include "platform/textfile.h"

namespace ded {

/// A file operation of the dialogue failed: the file's name and the system's error number
/// (0 when the failure was not the system's, such as a task file that ends too early).
class DiskError : public platform::FileError {
 public:
  DiskError(std::string fileName, int error, const std::string& what)
      : platform::FileError(what), fileName_(std::move(fileName)), error_(error) {}
  const std::string& FileName() const { return fileName_; }
  int Error() const { return error_; }

 private:
  std::string fileName_;
  int error_;
};

using WriteMode = platform::TextWriter::Mode;

/// A file being written, in CR LF lines.
class LineWriter {
 public:
  virtual ~LineWriter() = default;
  virtual void Write(std::string_view text) = 0;
  virtual void EndLine() = 0;
  /// Hands every buffered byte on.
  virtual void Flush() = 0;
  /// Hands every complete line on; an open line stays behind.
  virtual void FlushCompleteLines() = 0;
  virtual void Close() = 0;
  /// Closes on a failing path: complete lines stay, an open line is dropped; never throws.
  virtual void Abandon() noexcept = 0;
  /// The file of the real disk, which OutFile writes to without a virtual call per line (the
  /// protocol of a long evaluation is tens of thousands of lines).
  virtual platform::TextWriter* Direct() { return nullptr; }
};

/// A file being read, line by line (CR LF or LF).
class LineReader {
 public:
  virtual ~LineReader() = default;
  /// The next line without its end; false at the end of the file.
  virtual bool ReadLine(std::string& line) = 0;
};

class Disk {
 public:
  virtual ~Disk() = default;
  /// Throws DiskError when the file cannot be opened.
  virtual std::unique_ptr<LineWriter> OpenWriter(const std::string& path, WriteMode mode) = 0;
  /// nullptr when the file cannot be opened.
  virtual std::unique_ptr<LineReader> OpenReader(const std::string& path) = 0;
  /// The entries of the current directory, sorted, CP437, directories as "[name]".
  virtual std::vector<std::string> ListDirectory() = 0;
  /// The path to open for a built name (a DOS name was found whatever its case): itself when a
  /// file has exactly that name, else the one file whose name differs from it in letter case
  /// alone; itself when there is none or more than one.
  virtual std::string MatchName(const std::string& path);
};

/// The files of the current directory.
class RealDisk : public Disk {
 public:
  std::unique_ptr<LineWriter> OpenWriter(const std::string& path, WriteMode mode) override;
  std::unique_ptr<LineReader> OpenReader(const std::string& path) override;
  std::vector<std::string> ListDirectory() override;
};

/// Reads the real files; what the dialogue writes is kept here in memory and read back from
/// here, so the directory stays as it was. A file appended to starts from what this disk holds,
/// not from the real file. The listing shows the real directory only.
class ReadOnlyDisk : public Disk {
 public:
  std::unique_ptr<LineWriter> OpenWriter(const std::string& path, WriteMode mode) override;
  std::unique_ptr<LineReader> OpenReader(const std::string& path) override;
  std::vector<std::string> ListDirectory() override;

  /// The bytes written to a file (CR LF lines), or nullptr when it was never opened for writing.
  const std::string* Written(const std::string& path) const;

 private:
  std::map<std::string, std::string> files_;
};

/// An output file of the dialogue, opened through its disk; an Output of its own, so that the
/// engine writes the protocol with no step between.
class OutFile : public Output {
 public:
  explicit OutFile(Disk& disk) : disk_(&disk) {}
  void Open(const std::string& path, WriteMode mode);
  bool IsOpen() const { return file_ != nullptr; }
  /// True when the lines go to a file of the real disk.
  bool OnRealDisk() const { return direct_ != nullptr; }
  void Write(std::string_view text) final {
    if (direct_ != nullptr) return direct_->Write(text);
    if (!file_) ThrowClosed();
    file_->Write(text);
  }
  void EndLine() override {
    if (direct_ != nullptr) {
      // A line end may hand the buffer to the system, and so fail.
      try {
        direct_->EndLine();
      } catch (const platform::FileError& failure) {
        ThrowFailed(failure);
      }
      return;
    }
    if (!file_) ThrowClosed();
    file_->EndLine();
  }
  void Line(std::string_view text) {
    Write(text);
    EndLine();
  }
  void Flush();
  void FlushCompleteLines();
  void Close();
  void Abandon() noexcept;

 private:
  [[noreturn]] void ThrowClosed() const;
  /// The failure as a DiskError with this file's name and errno.
  [[noreturn]] void ThrowFailed(const platform::FileError& failure) const;

  Disk* disk_;
  std::unique_ptr<LineWriter> file_;
  platform::TextWriter* direct_ = nullptr;
  std::string path_;
};

/// An input file of the dialogue, opened through its disk.
class InFile {
 public:
  explicit InFile(Disk& disk) : disk_(&disk) {}
  /// False when the file cannot be opened.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  bool ReadLine(std::string& line);
  void Close() { file_.reset(); }
  const std::string& Path() const { return path_; }

 private:
  Disk* disk_;
  std::unique_ptr<LineReader> file_;
  std::string path_;
};

}  // namespace ded
