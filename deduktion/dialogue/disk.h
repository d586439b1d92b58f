// The dialogue's files on a platform::Disk: the protocol and the other output files as Outputs,
// the task file and the code text as line sources.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "deduktion/core/output.h"
#include "platform/disk.h"

namespace ded {

using platform::Disk;
using platform::WriteMode;

/// A task file being replayed ended before the dialogue did: the program's failure, not the
/// system's (no error number).
class TaskFileEnded : public platform::FileError {
 public:
  explicit TaskFileEnded(const std::string& path) : platform::FileError(path, 0, "task file ended: " + path) {}
};

/// An output file of the dialogue, opened through its disk; an Output of its own, so that the
/// engine writes the protocol with no step between.
class OutFile : public Output {
 public:
  explicit OutFile(Disk& disk) : disk_(&disk) {}
  void Open(const std::string& path, WriteMode mode);
  bool IsOpen() const { return file_ != nullptr; }
  void Write(std::string_view text) final {
    if (direct_ != nullptr) return direct_->Write(text);
    if (!file_) ThrowClosed();
    file_->Write(text);
  }
  /// A line end may hand the buffer to the system, and so throw its platform::FileError.
  void EndLine() override {
    if (direct_ != nullptr) return direct_->EndLine();
    if (!file_) ThrowClosed();
    file_->EndLine();
  }
  void Line(std::string_view text) override {
    Write(text);
    EndLine();
  }
  void Flush();
  void FlushCompleteLines();
  void Close();
  void Abandon() noexcept;
  /// Keeps readers out of the file until Unlock (see platform::LineWriter::LockOut).
  void LockOut() {
    if (file_) file_->LockOut();
  }
  void Unlock() {
    if (file_) file_->Unlock();
  }
  /// True once the file took bytes of this run, or when it is not open.
  bool TookBytes() const { return !file_ || file_->TookBytes(); }

 private:
  [[noreturn]] void ThrowClosed() const;

  Disk* disk_;
  std::unique_ptr<platform::LineWriter> file_;
  platform::TextWriter* direct_ = nullptr;
  std::string path_;
};

/// An input file of the dialogue, opened through its disk.
class InFile {
 public:
  explicit InFile(Disk& disk) : disk_(&disk) {}
  /// False when the file cannot be opened; OpenFailure() says why.
  bool Open(const std::string& path);
  bool IsOpen() const { return file_ != nullptr; }
  /// Throws platform::FileError when the file cannot be read.
  bool ReadLine(std::string& line);
  void Close() { file_.reset(); }
  const std::string& Path() const { return path_; }
  /// Why the last Open failed: the file's name and the error number.
  const platform::FileError& OpenFailure() const { return *failure_; }

 private:
  Disk* disk_;
  std::unique_ptr<platform::LineReader> file_;
  std::optional<platform::FileError> failure_;
  std::string path_;
};

}  // namespace ded
