// The state beweis keeps for its whole run: the console, the proof protocol and the proof under
// construction, and the one way to write to screen and protocol together.
#pragma once

#include <string_view>

#include "beweis/console.h"
#include "beweis/lists.h"
#include "platform/textfile.h"

namespace bew {

struct Session {
  Console* console = nullptr;
  platform::TextWriter proofProtocol;                ///< ProofProtocol, b-proto.mat
  const NodeList* proofUnderConstruction = nullptr;  ///< the ProofList, for ReportMemoryFull
};

/// The one session of the program.
extern Session session;

/// Ends the program with an exit status once everything has unwound (files closed, terminal
/// restored).
struct ProgramEnd {
  int status;
};

constexpr const char* kProofProtocolName = "b-proto.mat";

/// The console of the session.
inline Console& Screen() { return *session.console; }
/// WriteBoth: the text to the screen and then to the proof protocol.
void WriteBoth(std::string_view text);
/// A line end on the screen and in the proof protocol.
void WriteBothEnd();
inline void WriteBothLine(std::string_view text) {
  WriteBoth(text);
  WriteBothEnd();
}

}  // namespace bew
