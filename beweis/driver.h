// The frame of beweis from start to end: proof protocol, banner, help, the protocol's name,
// reading, the list screen; and the reaction to exhausted memory.
#pragma once

#include <optional>
#include <string>

#include "beweis/console.h"
#include "beweis/lists.h"
#include "beweis/reader.h"
#include "beweis/session.h"

namespace bew {

/// The program run; returns the exit code (0, or 255 after a fatal failure).
int RunBeweis(Console& console);
/// The same with the files of `disk`.
int RunBeweis(Console& console, platform::Disk& disk);

/// ReadProtocolName: asks for the protocol's name; the name to open, or none for "ENDE".
std::optional<std::string> ReadProtocolName(Session& session);
/// The name to open for a typed answer (none for "ENDE"): upper case, ".mat" when it has no dot.
std::optional<std::string> ProtocolFileName(std::string answer);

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
