// The protocol reader on any bytes, then the proof of the newest statement, each search also
// done without the index: nothing may crash, hang or differ.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "beweis/console.h"
#include "beweis/driver.h"
#include "beweis/proof.h"
#include "beweis/reader.h"
#include "beweis/session.h"
#include "tests/beweis/plain_search.h"

namespace {

// Of the list's statements or of a proof's copies.
template <class List>
std::string Describe(const List& list) {
  std::string all;
  for (auto* c = list.First(); c; c = list.Next(c)) {
    all += std::string(c->rule()) + "|" + std::string(c->text()) + "|";
    for (auto* l = c->reasons().First(); l; l = c->reasons().Next(l)) {
      all += l->target ? std::string(l->target->text()) + ";" : "-;";
    }
    all += "\n";
  }
  return all;
}

// Reads the bytes into the list; false when the reader refused or found a broken reason.
bool Read(bew::Session& session, const std::string& bytes, bew::ConclusionList& list) {
  bew::ProtocolLines lines;
  lines.OpenBytes(bytes);
  return bew::ReadProtocol(session, lines, list) == bew::ReadOutcome::kRead;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bew::NullConsole console;
  bew::Session session(console);
  session.Protocol().Open("/dev/null", platform::TextWriter::Mode::kAppend);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  bew::ConclusionList indexed;
  testing_support::PlainConclusionList plain;
  const bool read = Read(session, bytes, indexed);
  if (Read(session, bytes, plain) != read || Describe(indexed) != Describe(plain)) std::abort();
  if (!read || indexed.Empty()) return 0;
  bew::ProofList fast, slow;
  bew::IndexedProofSearch index;
  testing_support::PlainProofSearch walk;
  bew::CollectProof(*indexed.First(), fast, index);
  bew::CollectProofInWaves(*plain.First(), slow, walk, nullptr);
  if (Describe(fast) != Describe(slow)) std::abort();
  bew::BuildProof(session, *indexed.First());
  return 0;
}
