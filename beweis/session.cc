/*
 * Sends text and line ends to the screen first, then to the proof protocol.
 */
#include "beweis/session.h"

namespace bew {

Session session;

void WriteBoth(std::string_view text) {
  Screen().Write(text);
  session.proofProtocol.Write(text);
}

void WriteBothEnd() {
  Screen().EndLine();
  session.proofProtocol.EndLine();
}

}  // namespace bew
