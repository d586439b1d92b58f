// beweis without the screen: the command line, the list of the last run's statements and the
// proof of one of them on standard output (as text or LaTeX), for scripts and handed-in proofs.
#pragma once

#include <cstdio>
#include <string>
#include <variant>

#include "beweis/proof.h"

namespace bew {

/// What the command line asks beweis to do.
struct Request {
  enum class Mode { kScreen, kList, kProof };
  enum class Format { kText, kLatex };
  Mode mode = Mode::kScreen;
  Format format = Format::kText;
  long statement = 0;    ///< kProof: the statement's number in the list, from 1
  std::string protocol;  ///< the protocol named on the command line (UTF-8); "" for none
};

/// The request of a command line, or the exit status when the line was answered (help,
/// version) or refused.
std::variant<Request, int> ReadRequest(int argc, const char* const* argv);

/// Runs a kList or kProof request: the list or the proof on `out` (UTF-8), the proof also
/// appended to b-proto.mat as ENTER appends it; failures as one line on standard error. Returns
/// the exit status.
int RunWithoutScreen(const Request& request, std::FILE* out);

/// The proof as a LaTeX document for pdflatex: one item per entry, with its statement, its
/// rule (or "Prämisse", "Logischer Grundsatz") and the numbers of the items it rests on.
std::string LatexProof(const Conclusion& chosen, const ProofList& proof);

}  // namespace bew
