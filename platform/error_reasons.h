// The system's reason for a failure, as the programs tell it on the error output: German, with
// the system's own text in brackets so that it can be looked up.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The reason for the error number `error` (errno), CP437: "Keine Berechtigung (Permission
/// denied)"; the system's text alone for a number without a German text.
std::string ErrorReason(int error);

class FileError;
/// The reason of a failed file operation: ErrorReason of its error number, or, without one (the
/// program's own refusal), its text.
std::string ErrorReason(const FileError& failure);

/// The one writer of the three programs' error output: the line (UTF-8) and a line end in one
/// write, so that it never mixes with another program's output.
void WriteErrorLine(std::string_view utf8);

/// Writes "<program>: <subject>: <reason>" as a line of the error output; `subject` is a file
/// name as the file system spells it (UTF-8), `reason` CP437.
void ReportFailure(std::string_view program, std::string_view subject, std::string_view reason);

/// "<program>: Standardausgabe nicht beschreibbar (<system's text>)" as a line of the error
/// output, for a screen whose write failed with `error`; nothing for a hang-up or a reader that
/// went away (EIO, EPIPE), where the user sees why, nor without an error number.
void ReportScreenNotWritable(std::string_view program, int error);

/// "<program>: <reason of ENOMEM>" as a line of the error output, without taking any memory:
/// for a run that ran out of it.
void ReportOutOfMemory(std::string_view program) noexcept;

}  // namespace platform
