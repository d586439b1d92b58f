// The protocol reader on any bytes, then the proof of the newest statement, each search also
// done without the index: nothing may crash, hang or differ.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "beweis/console.h"
#include "beweis/proof.h"
#include "beweis/reader.h"
#include "beweis/session.h"
#include "tests/beweis/plain_search.h"

namespace {

std::string Describe(const bew::TypedList<bew::Conclusion>& list) {
  std::string all;
  for (auto* c = list.First(); c; c = list.Next(c)) {
    all += c->rule + "|" + c->text + "|";
    for (auto* l = c->reasons.First(); l; l = c->reasons.Next(l)) all += l->target ? l->target->text + ";" : "-;";
    all += "\n";
  }
  return all;
}

// Reads the bytes into the list; false when the reader refused or stopped with its fatal error.
bool Read(const std::string& bytes, bew::ConclusionList& list) {
  bew::ProtocolLines lines;
  lines.OpenBytes(bytes);
  try {
    return bew::ProtocolReader(lines, list) == bew::ReadOutcome::kRead;
  } catch (const bew::ProgramEnd&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bew::NullConsole console;
  bew::session.console = &console;
  if (!bew::session.proofProtocol.IsOpen()) {
    bew::session.proofProtocol.Open("/dev/null", platform::TextWriter::Mode::kAppend);
  }
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  bew::ConclusionList indexed;
  testing_support::PlainConclusionList plain;
  const bool read = Read(bytes, indexed);
  if (Read(bytes, plain) != read || Describe(indexed) != Describe(plain)) std::abort();
  if (!read || indexed.Empty()) return 0;
  bew::ProofList fast, slow;
  bew::IndexedProofSearch index;
  testing_support::PlainProofSearch walk;
  bew::CollectProof(*indexed.First(), fast, index);
  bew::CollectProof(*plain.First(), slow, walk);
  if (Describe(fast) != Describe(slow)) std::abort();
  bew::BuildProof(*indexed.First());
  return 0;
}
