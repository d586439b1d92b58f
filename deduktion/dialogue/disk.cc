/*
 * Opens, flushes and closes the dialogue's files through the disk object. The writer is owned by
 * file_, while direct_ is a borrowed shortcut into it that may be null, so the two have to be set
 * and cleared together.
 */
#include "deduktion/dialogue/disk.h"

namespace ded {

void OutFile::Open(const std::string& path, WriteMode mode) {
  // Opening over a file still open abandons the old writer instead of closing it.
  if (file_) Abandon();
  file_ = disk_->OpenWriter(path, mode);
  direct_ = file_->Direct();
  path_ = path;
}

void OutFile::ThrowClosed() const { throw platform::FileError(path_, 0, "write to closed file " + path_); }

void OutFile::Flush() {
  if (file_) file_->Flush();
}

void OutFile::FlushCompleteLines() {
  if (file_) file_->FlushCompleteLines();
}

void OutFile::Close() {
  if (!file_) return;
  direct_ = nullptr;
  // Moved to a local first, so this object already counts as closed even if Close throws.
  std::unique_ptr<platform::LineWriter> file = std::move(file_);
  file->Close();
}

void OutFile::Abandon() noexcept {
  if (!file_) return;
  direct_ = nullptr;
  file_->Abandon();
  file_.reset();
}

bool InFile::Open(const std::string& path) {
  path_ = path;
  platform::Opened<platform::LineReader> opened = disk_->OpenReader(path);
  file_ = std::move(opened.file);
  failure_ = std::move(opened.failure);
  return file_ != nullptr;
}

// A file that is not open reads like one at its end: false, without an exception.
bool InFile::ReadLine(std::string& line) { return file_ && file_->ReadLine(line); }

}  // namespace ded
