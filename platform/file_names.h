// Names that differ only in letter case: a DOS name was found whatever its case, so a name built
// by a program also finds the one file whose name differs from it in case alone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The names are equal apart from letter case: ASCII letters and the Latin-1 letters in UTF-8
/// (Ä/ä, Ö/ö, Ü/ü, É/é, ...). ß has no capital partner here (not "SS", not U+1E9E); every other
/// byte must be equal.
bool SameNameIgnoringCase(std::string_view a, std::string_view b);

/// The entry of `dir` to open for the built name `name` (both as the file system spells them,
/// UTF-8): `name` when an entry of exactly that name exists, else the one file whose name equals
/// `name` apart from letter case; empty when there is none or more than one.
std::optional<std::string> MatchFileName(const std::string& dir, const std::string& name);

/// The path to open for the built path `path` (UTF-8, relative to the working directory or
/// absolute): its file name matched in its directory as MatchFileName does; `path` itself when
/// there is no single match, so that opening it fails as before under the name the user knows.
std::string MatchFilePath(const std::string& path);

/// Calls `each` with the name of every entry of `dir` but "." and "..", and whether it is a
/// directory (a link to one counting as one); nothing when `dir` cannot be read.
void ForEachEntry(const std::string& dir, const std::function<void(const std::string&, bool)>& each);
/// `name` in the directory `dir` ("" for the working directory).
std::string JoinedPath(const std::string& dir, const std::string& name);
/// The directory `path` lies in: "." for a bare name, "/" at the top.
std::string DirectoryOf(const std::string& path);

}  // namespace platform
