#include "beweis/driver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "beweis/list_screen.h"
#include "beweis/proof.h"
#include "beweis/texts.h"
#include "platform/clock.h"
#include "platform/dirlist.h"
#include "platform/cp437.h"
#include "platform/error_reasons.h"
#include "platform/textfile.h"
#include "platform/signals.h"
#include "platform/terminal.h"

namespace bew {

namespace {

constexpr size_t kBannerWidth = 71;
constexpr size_t kMemoryReserve = 1 << 20;

// What the new-handler needs: it is called from any allocation and takes no arguments, so this
// is the one piece of program state outside the session.
struct MemoryReport {
  char* reserve = nullptr;
  Session* session = nullptr;
  bool reporting = false;
} memoryReport;

std::string Framed(std::string_view text) {
  const size_t inner = kBannerWidth - 6;
  size_t left = text.size() < inner ? (inner - text.size()) / 2 : 0;
  std::string line = "***" + std::string(left, ' ') + std::string(text);
  if (line.size() < kBannerWidth - 3) line.append(kBannerWidth - 3 - line.size(), ' ');
  return line + "***";
}

void ShowLines(Console& screen, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    screen.Write(line);
    screen.EndLine();
  }
}

void ShowDirectory(Session& session) {
  Console& screen = session.Screen();
  ShowLines(screen, {"", ""});
  screen.MarkViewStart();  // the banner and the help above need not be read again
  ShowLines(screen, {texts::kFileNotFound, ""});
  for (const std::string& line : platform::ColumnLayout(session.Disk().ListDirectory())) ShowLines(screen, {line});
  ShowLines(screen, {"", texts::kAnyKey});
  screen.WaitForKey();
}

// No file of that name to read: the user is shown what there is.
bool NotAProtocol(int error) { return error == ENOENT || error == ENOTDIR || error == EISDIR || error == ENXIO; }

// The file is there but cannot be read now: the system's reason, on the screen and as the
// reason line.
void ShowOpenFailure(Session& session, const platform::FileError& failure) {
  Console& screen = session.Screen();
  const std::string reason = platform::ErrorReason(failure.Error());
  ShowLines(screen, {"", ""});
  screen.MarkViewStart();
  screen.Write(texts::kCannotOpen);
  ShowLines(screen, {reason, "", texts::kAnyKey});
  platform::ReportFailure(texts::kProgramName, failure.Path(), reason);
  screen.WaitForKey();
}

void WriteHeader(Session& session) {
  for (const std::string& line : BannerLines()) session.WriteBothLine(line);
  session.WriteBothEnd();
  session.Protocol().Line(ProofDateLine());
  session.Protocol().EndLine();
  for (std::string_view line : texts::kHelp) ShowLines(session.Screen(), {line});
}

void ShowRefusal(Console& screen) {
  ShowLines(screen, {"", "", texts::kNoCompleteRun, "", texts::kAnyKey, ""});
  screen.WaitForKey();
}

void ShowBroken(Session& session, std::string_view sentence) {
  session.WriteBothEnd();
  session.WriteBoth(texts::kBrokenAt);
  session.WriteBothLine(sentence);
  session.WriteBothEnd();
  for (std::string_view line : texts::kBrokenExplanation) session.WriteBothLine(line);
  session.Protocol().Flush();
  session.Screen().WaitForKey();
}

// The protocol named on the command line stands after the question as if typed.
std::optional<std::string> ProtocolToOpen(Session& session, const std::string& argument) {
  if (argument.empty()) return ReadProtocolName(session);
  session.Screen().Write(texts::kAskProtocolName);
  session.Screen().Write(platform::Utf8ToCp437(argument));
  session.Screen().EndLine();
  return ProtocolOpenName(session.Disk(), argument);
}

int Run(Session& session, const std::string& protocolArgument) {
  ConclusionList conclusions;
  try {
    platform::RefuseLinkToAnotherOwnFile(session.Disk(), std::string(texts::kProofProtocolName));
    session.Protocol().Open(std::string(texts::kProofProtocolName), platform::WriteMode::kAppend);
    // Each header and each proof lands as one block, whatever another beweis appends meanwhile.
    session.Protocol().WriteInBlocks();
  } catch (const platform::FileError& failure) {
    platform::WriteErrorLine(platform::Cp437ToUtf8(texts::kProofProtocolUnwritable));
    // The fixed message stays a line of its own; the system's reason follows as deduktion gives it.
    platform::ReportFailure(texts::kProgramName, texts::kProofProtocolName, platform::ErrorReason(failure));
    return 255;
  }
  OwnPage ownPage(session.Screen());
  session.Screen().Clear();
  WriteHeader(session);
  session.Protocol().Flush();  // a full disk shows itself before the user chooses anything
  if (std::optional<std::string> name = ProtocolToOpen(session, protocolArgument)) {
    ProtocolLines file;
    if (!file.Open(session.Disk(), protocolArgument.empty() ? MatchedName(session.Disk(), *name) : *name)) {
      if (NotAProtocol(file.OpenFailure().Error())) {
        ShowDirectory(session);
      } else {
        ShowOpenFailure(session, file.OpenFailure());
      }
    } else {
      switch (ReadProtocol(session, file, conclusions)) {
        case ReadOutcome::kRead:
          ConclusionScreen(session, conclusions);
          session.Screen().Clear();
          break;
        case ReadOutcome::kRefused:
          break;
        case ReadOutcome::kBroken:
          session.Protocol().Abandon();
          session.Screen().Flush();
          return 255;
      }
    }
  }
  session.Protocol().Close();
  session.Screen().Flush();
  return 0;
}

// Something the program cannot go on from; the message goes to the error output.
int Fail(Session& session, std::string_view message) {
  session.Screen().Restore();
  platform::WriteErrorLine(platform::Cp437ToUtf8(message));
  session.Protocol().Abandon();
  return 255;
}

}  // namespace

std::vector<std::string> BannerLines() {
  return {
      std::string(kBannerWidth, '*'),    Framed(texts::kBannerGroup), Framed(texts::kBannerEdition),
      Framed(""),                        Framed(texts::kBannerApplications), Framed(texts::kBannerLogic),
      std::string(texts::kBannerVersion), std::string(kBannerWidth, '*'),
  };
}

std::string MatchedName(platform::Disk& disk, const std::string& name) {
  // A DOS name was found whatever its case: the one file differing from it in case alone.
  const std::string built = platform::SystemPath(name);
  const std::string matched = disk.MatchName(built);
  return matched == built ? name : platform::Utf8ToCp437(matched);
}

std::string ProtocolOpenName(platform::Disk& disk, const std::string& argument) {
  const std::string name = platform::Utf8ToCp437(argument);
  if (disk.Exists(platform::SystemPath(name))) return name;
  // Otherwise its file name as a typed name: upper case, ".mat" without a full stop, any letter
  // case on disk; the directories as given.
  const size_t slash = name.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
  const std::optional<std::string> typed = ProtocolFileName(name.substr(directory.size()));
  return MatchedName(disk, typed && !typed->empty() ? directory + *typed : name);
}

ReadOutcome ReadProtocol(Session& session, ProtocolLines& file, ConclusionList& list) {
  Console& screen = session.Screen();
  screen.EndLine();
  screen.Write(texts::kWorking);
  const ReadResult result = ProtocolReader(file, list, screen);
  switch (result.outcome) {
    case ReadOutcome::kRead: screen.EndLine(); break;
    case ReadOutcome::kRefused: ShowRefusal(screen); break;
    case ReadOutcome::kBroken: ShowBroken(session, result.brokenAt); break;
  }
  return result.outcome;
}

std::string TwoDigits(int value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%02d", value);
  return digits;
}

std::string ProofDateLine() {
  platform::DateTime now = platform::Now();
  return std::string(texts::kDateLinePrefix) + std::string(36, ' ') + TwoDigits(now.day) + "." +
         TwoDigits(now.month) + "." + std::to_string(now.year) + "   " + TwoDigits(now.hour) + ":" +
         TwoDigits(now.minute);
}

std::optional<std::string> ProtocolFileName(std::string answer) {
  if (answer.empty()) answer = texts::kDefaultProtocolName;
  for (char& c : answer) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (answer == texts::kEndAnswer) return std::nullopt;
  if (answer.find('.') == std::string::npos) answer += ".mat";
  return answer;
}

std::optional<std::string> ReadProtocolName(Session& session) {
  session.Screen().Write(texts::kAskProtocolName);
  std::string answer;
  if (!session.Screen().ReadLine(answer)) return std::nullopt;  // the end of input ends like "ENDE"
  return ProtocolFileName(answer);
}

void ReportMemoryFull() {
  delete[] memoryReport.reserve;
  memoryReport.reserve = nullptr;
  std::set_new_handler(nullptr);  // running out again while reporting ends at once
  Session* session = memoryReport.session;
  if (!memoryReport.reporting && session) {
    memoryReport.reporting = true;
    try {
      if (session->proofUnderConstruction) PrintProofEntries(*session, *session->proofUnderConstruction);
      session->WriteBothEnd();
      session->WriteBoth(texts::kMemoryFull);
      session->WriteBothEnd();
      session->WriteBothEnd();
      session->Protocol().Flush();
      session->Screen().WaitForKey();
    } catch (...) {
    }
  }
  if (session) {
    session->Protocol().Abandon();
    session->Screen().Restore();
  }
  platform::RestoreTerminal();
  std::_Exit(255);
}

bool InstallMemoryReport(Session* session) {
  if (!memoryReport.reserve) memoryReport.reserve = new (std::nothrow) char[kMemoryReserve];
  memoryReport.session = session;
  std::set_new_handler(ReportMemoryFull);
  return memoryReport.reserve != nullptr;
}

int RunBeweis(Console& console, const std::string& protocolArgument) {
  platform::RealDisk disk;
  return RunBeweis(console, disk, protocolArgument);
}

int RunBeweis(Console& console, platform::Disk& disk, const std::string& protocolArgument) {
  Session session(console, disk);
  if (!InstallMemoryReport(&session)) {
    // Not even the reserve fits: the message on the error output, before any file or the
    // full screen is touched.
    platform::WriteErrorLine(platform::Cp437ToUtf8(texts::kMemoryFull));
    return 255;
  }
  struct Uninstall {
    ~Uninstall() { memoryReport.session = nullptr; }
  } uninstall;
  try {
    return Run(session, protocolArgument);
  } catch (const platform::Interrupted& interrupted) {
    session.Protocol().Abandon();
    try {
      session.Screen().Flush();
    } catch (...) {
    }
    return 128 + interrupted.Signal();
  } catch (const platform::TerminalGone& gone) {
    session.Protocol().Abandon();
    platform::ReportScreenNotWritable(texts::kProgramName, gone.Error());
    return 1;
  } catch (const platform::FileError& error) {
    return Fail(session, std::string(texts::kErrorPrefix) + error.what());
  } catch (const std::bad_alloc&) {
    ReportMemoryFull();
  }
  return 255;
}

}  // namespace bew
