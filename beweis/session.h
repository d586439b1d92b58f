// What beweis keeps for one run: the console, the proof protocol and the proof under
// construction. The driver builds it and hands it to everything that shows or writes.
#pragma once

#include <string_view>

#include "beweis/console.h"
#include "beweis/lists.h"
#include "platform/textfile.h"

namespace bew {

class Session {
 public:
  explicit Session(Console& console) : console_(console) {}
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Console& Screen() { return console_; }
  /// ProofProtocol, b-proto.mat.
  platform::TextWriter& Protocol() { return proofProtocol_; }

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
  const TypedList<Conclusion>* proofUnderConstruction = nullptr;

 private:
  Console& console_;
  platform::TextWriter proofProtocol_;
};

}  // namespace bew
