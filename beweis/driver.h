// The frame of beweis from start to end: proof protocol, banner, help, the protocol's name,
// reading, the list screen; and the reaction to exhausted memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "beweis/console.h"
#include "beweis/lists.h"
#include "beweis/reader.h"
#include "beweis/session.h"

namespace bew {

/// The program run; returns the exit code (0, or 255 after a fatal failure). A protocol named on
/// the command line (UTF-8) is opened without asking.
int RunBeweis(Console& console, const std::string& protocolArgument = {});
/// The same with the files of `disk`.
int RunBeweis(Console& console, platform::Disk& disk, const std::string& protocolArgument = {});

/// ReadProtocolName: asks for the protocol's name; the name to open, or none for "ENDE".
std::optional<std::string> ReadProtocolName(Session& session);
/// The name to open for a typed answer (none for "ENDE"): upper case, ".mat" when it has no dot.
std::optional<std::string> ProtocolFileName(std::string answer);

/// The CP437 name to open for a typed name: the one file whose name differs in case alone.
std::string MatchedName(platform::Disk& disk, const std::string& name);
/// The CP437 name to open for a protocol named on the command line (UTF-8): the file of that
/// path when there is one, else the name as if typed.
std::string ProtocolOpenName(platform::Disk& disk, const std::string& argument);
/// The banner at the head of the screen and of every run's header in b-proto.mat.
std::vector<std::string> BannerLines();

/// Reads the opened protocol into the list and shows how that ended: a refusal, or the
/// sentence the protocol breaks at, each waiting for a key.
ReadOutcome ReadProtocol(Session& session, ProtocolLines& file, ConclusionList& list);

/// TwoDigits: the value's digits, a "0" before a single one.
std::string TwoDigits(int value);
/// The date line of the proof protocol.
std::string ProofDateLine();

/// ReportMemoryFull: the new-handler. Writes the proof gathered so far and the message, waits
/// for a key and ends the program with exit code 255.
void ReportMemoryFull();
/// Sets memory aside for ReportMemoryFull and installs it for the session (none: the handler
/// only ends the program). False when the reserve itself cannot be had.
bool InstallMemoryReport(Session* session);

}  // namespace bew
