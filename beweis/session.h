// What beweis keeps for one run: the console, the disk, the proof protocol and the proof under
// construction. The driver builds it and hands it to everything that shows or writes.
#pragma once

#include <string_view>

#include "beweis/console.h"
#include "beweis/lists.h"
#include "platform/disk.h"

namespace bew {

class Session {
 public:
  /// The files of the real disk.
  explicit Session(Console& console) : Session(console, realDisk_) {}
  Session(Console& console, platform::Disk& disk) : console_(console), disk_(disk), proofProtocol_(disk) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Console& Screen() { return console_; }
  platform::Disk& Disk() { return disk_; }
  /// ProofProtocol, b-proto.mat.
  platform::DiskFile& Protocol() { return proofProtocol_; }

  /// WriteBoth: the text to the screen and then to the proof protocol.
  void WriteBoth(std::string_view text) {
    console_.Write(text);
    proofProtocol_.Write(text);
  }
  /// A line end on the screen and in the proof protocol.
  void WriteBothEnd() {
    console_.EndLine();
    proofProtocol_.EndLine();
  }
  void WriteBothLine(std::string_view text) {
    WriteBoth(text);
    WriteBothEnd();
  }

  /// The ProofList while one is built, for the report of exhausted memory.
  const ProofList* proofUnderConstruction = nullptr;

 private:
  Console& console_;
  platform::RealDisk realDisk_;
  platform::Disk& disk_;
  platform::DiskFile proofProtocol_;
};

}  // namespace bew
