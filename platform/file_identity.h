// Whether a name the user typed leads to one of a program's own files.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

/// True when writing to `path` would write one of the files `names` of the current directory:
/// where both exist, the same file (device and inode, through any link); otherwise a name equal
/// apart from letter case in the same directory, after following the links of the last part.
bool DenotesOneOf(const std::string& path, std::initializer_list<std::string_view> names);

/// The files the three programs keep under fixed names in the current directory.
inline constexpr std::string_view kOwnFiles[] = {"D-PROTO.MAT", "D-INTERN.MAT", "CODE.TXT", "A.MAT", "E.MAT",
                                                 "D.MAT",       "I.MAT",        "b-proto.mat", "m-proto.mat"};

/// True when `name` (one of kOwnFiles) is a link, symbolic or hard, by which writing it would
/// write another of them.
bool LeadsToAnotherOwnFile(const std::string& name);

}  // namespace platform
