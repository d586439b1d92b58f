/*
 * Answers a command line without a screen, either with a numbered list of the last run's
 * statements or with the proof of one of them. ReadRequest turns the arguments into a Request or
 * an exit status, and RunWithoutScreen maps what Run throws to exit statuses. Run reads the
 * protocol into a ConclusionList, then prints the list itself or hands the chosen statement to
 * AppendProof. Both ways write through one Output, which remembers its first error, and both end
 * in Finish, so a failed write changes the exit status.
 */
#include "beweis/batch.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "beweis/driver.h"
#include "beweis/reader.h"
#include "beweis/texts.h"
#include "beweis/wording.h"
#include "platform/arguments.h"
#include "platform/cp437.h"
#include "platform/error_reasons.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/textfile.h"

namespace bew {

namespace {

// An unreadable protocol, one without a complete run and an unwritable standard output end with
// kFailed; a statement number past the end of the list ends with kBadArgument; a broken protocol,
// a failing b-proto.mat and exhausted memory end with kFatal.
constexpr int kFailed = 1;
constexpr int kBadArgument = 2;
constexpr int kFatal = 255;

const platform::ProgramTexts kTexts = {texts::kProgramName, texts::kCommandLineHelp};

// Standard output in blocks of its own writes, which wait where an output another program left
// non-blocking takes nothing for a moment; the first failure is kept for Finish.
class Output {
 public:
  explicit Output(std::FILE* file) : file_(file) {}
  // A run that ends by an exception still shows what it produced.
  ~Output() { Send(); }
  // A copy would hold the same pending bytes and send them a second time from its destructor.
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;
  void Put(std::string_view bytes) {
    pending_ += bytes;
    if (pending_.size() >= kBlock) Send();
  }
  void Send() {
    if (error_ == 0 && !pending_.empty()) {
      // Cleared first so that a failed fflush is not reported with a stale errno; EIO stands in
      // when it sets none.
      errno = 0;
      // The stream is flushed before writing straight to its descriptor, so bytes already buffered
      // in it keep their place ahead of these.
      error_ = std::fflush(file_) == 0 ? platform::WriteFully(::fileno(file_), pending_) : (errno != 0 ? errno : EIO);
    }
    // Dropped after an error too: later output is discarded at each full block instead of piling
    // up in memory.
    pending_.clear();
  }
  int Error() const { return error_; }

 private:
  static constexpr size_t kBlock = size_t{1} << 16;
  std::FILE* file_;
  std::string pending_;
  int error_ = 0;
};

// Writes CP437 text as UTF-8 lines to a stream; reads nothing (ESC for every key).
class StreamConsole : public Console {
 public:
  explicit StreamConsole(Output& out) : out_(out) {}
  void Write(std::string_view text) override { Put(platform::Cp437ToUtf8(text)); }
  void EndLine() override { Put("\n"); }
  void Clear() override {}
  void MoveTo(int, int) override {}
  void WriteAt(int, int, std::string_view) override {}
  int ReadKey() override { return platform::kKeyEscape; }
  bool ReadLine(std::string&) override { return false; }

 private:
  void Put(const std::string& bytes) { out_.Put(bytes); }
  Output& out_;
};

void Tell(std::string_view subject, std::string_view reason) {
  platform::ReportFailure(texts::kProgramName, subject, reason);
}

// A result that never reached its reader must not look like success.
int Finish(Output& out) {
  out.Send();
  const int error = out.Error();
  if (error == 0) return 0;
  Tell({}, std::string("Standardausgabe nicht beschreibbar (") + std::strerror(error) + ")");
  return kFailed;
}

// At most nine digits, so the value stays below 1,000,000,000 and fits even a 32-bit long. "007"
// gives 7; "0", "+5" and "" are refused. A refused text may already have changed value.
bool ParseNumber(const std::string& text, long& value) {
  if (text.empty() || text.size() > 9) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value > 0;
}

// The proof as b-proto.mat gets it after ENTER, preceded by the header a start writes there.
int AppendProof(platform::Disk& disk, const Conclusion& chosen, const Request& request, Output& out) {
  StreamConsole text(out);
  NullConsole none;
  // For LaTeX the session's screen is silent, so standard output gets only the document, while
  // b-proto.mat still receives the proof as text.
  Session session(request.format == Request::Format::kText ? static_cast<Console&>(text) : none, disk);
  try {
    platform::RefuseLinkToAnotherOwnFile(session.Disk(), std::string(texts::kProofProtocolName));
    session.Protocol().Open(std::string(texts::kProofProtocolName), platform::WriteMode::kAppend);
    session.Protocol().WriteInBlocks();
  } catch (const platform::FileError& failure) {
    Tell(texts::kProofProtocolName, platform::ErrorReason(failure));
    return kFatal;
  }
  // The header goes to the protocol alone; standard output starts with the proof.
  for (const std::string& line : BannerLines()) session.Protocol().Line(line);
  session.Protocol().EndLine();
  session.Protocol().Line(ProofDateLine());
  session.Protocol().EndLine();
  session.Protocol().Flush();
  ProofList proof;
  IndexedProofSearch search;
  CollectProof(chosen, proof, search);
  PrintProof(session, chosen, proof);
  // Closed before the result of standard output is looked at: a reader that went away does not
  // cost b-proto.mat its proof.
  session.Protocol().Close();
  if (request.format == Request::Format::kLatex) {
    const std::string latex = LatexProof(chosen, proof);
    out.Put(latex);
  }
  return Finish(out);
}

int Run(const Request& request, std::FILE* stream) {
  Output out(stream);
  platform::RealDisk disk;
  const std::string name =
      request.protocol.empty() ? MatchedName(disk, *ProtocolFileName({})) : ProtocolOpenName(disk, request.protocol);
  const std::string shown = platform::SystemPath(name);
  ProtocolLines file;
  if (!file.Open(disk, name)) {
    Tell(shown, platform::ErrorReason(file.OpenFailure().Error()));
    return kFailed;
  }
  ConclusionList list;
  NullConsole progress;
  const ReadResult read = ProtocolReader(file, list, progress);
  if (read.outcome == ReadOutcome::kRefused) {
    Tell(shown, texts::kNoCompleteRun);
    return kFailed;
  }
  if (read.outcome == ReadOutcome::kBroken) {
    Tell(shown, std::string(texts::kBrokenAt) + read.brokenAt);
    return kFatal;
  }
  long count = 0;
  for (const Conclusion* c = list.First(); c; c = list.Next(c)) ++count;
  if (request.mode == Request::Mode::kList) {
    // Numbers are right-aligned to the widest one: with 120 statements the width is 3, and number
    // 7 gets two leading spaces.
    const size_t width = std::to_string(count).size();
    long number = 0;
    // One buffer for every line, the number without a string of its own.
    std::string line;
    for (const Conclusion* c = list.First(); c; c = list.Next(c)) {
      char digits[24];
      // to_chars writes no terminating null, so the length comes from the pointer it returns; 24
      // characters hold any 64-bit long.
      const size_t length = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, ++number).ptr - digits);
      line.assign(width - length, ' ').append(digits, length).append("  ");
      platform::AppendCp437AsUtf8(line, c->text());
      line.push_back('\n');
      out.Put(line);
    }
    return Finish(out);
  }
  // Checked before AppendProof opens b-proto.mat, so a wrong number leaves that file alone. An
  // empty list refuses every number, as ParseNumber admits none below 1.
  if (request.statement > count) {
    Tell(shown, "keine Aussage Nr. " + std::to_string(request.statement) + " (der letzte Lauf hat " +
                    std::to_string(count) + ")");
    return kBadArgument;
  }
  const Conclusion* chosen = list.First();
  // Statement 1 takes no step, statement 3 takes two; the check above keeps the walk inside the
  // list.
  for (long n = 1; n < request.statement; ++n) chosen = list.Next(chosen);
  return AppendProof(disk, *chosen, request, out);
}

}  // namespace

std::variant<Request, int> ReadRequest(int argc, const char* const* argv) {
  const platform::CommandLine line = platform::ReadCommandLine(
      argc, argv, kTexts, {{"--liste", "-l", false}, {"--beweis", "-b", true}, {"--format", "-f", true}}, 1);
  if (line.answered) return *line.answered;
  Request request;
  bool formatGiven = false;
  for (const auto& [name, value] : line.options) {
    if (name == "--format") {
      if (value != "text" && value != "latex") return platform::RefuseArgument(kTexts, "--format " + value, "text oder latex");
      request.format = value == "latex" ? Request::Format::kLatex : Request::Format::kText;
      formatGiven = true;
      continue;
    }
    // kScreen doubles as "nothing chosen yet", so a repeated --liste is refused just like --liste
    // with --beweis. A repeated --format is accepted, and the last one counts.
    if (request.mode != Request::Mode::kScreen)
      return platform::RefuseArgument(kTexts, name, "nur eines von --liste und --beweis, einmal");
    if (name == "--liste") {
      request.mode = Request::Mode::kList;
    } else {
      if (!ParseNumber(value, request.statement))
        return platform::RefuseArgument(kTexts, "--beweis " + value, "N ist die Nummer einer Aussage, ab 1");
      request.mode = Request::Mode::kProof;
    }
  }
  // Tested after the loop, so --format may stand before or after --beweis.
  if (formatGiven && request.mode != Request::Mode::kProof)
    return platform::RefuseArgument(kTexts, "--format", "nur mit --beweis N");
  if (!line.operands.empty()) request.protocol = line.operands.front();
  return request;
}

int RunWithoutScreen(const Request& request, std::FILE* out) {
  try {
    return Run(request, out);
  } catch (const platform::Interrupted& interrupted) {
    // The shell's convention for a run ended by a signal: SIGINT, number 2, gives 130.
    return 128 + interrupted.Signal();
  } catch (const platform::FileError& error) {
    Tell(error.Path(), platform::ErrorReason(error.Error()));
    return kFatal;
  } catch (const std::bad_alloc&) {
    Tell({}, platform::ErrorReason(ENOMEM));
    return kFatal;
  }
}

}  // namespace bew
