// Choosing between typing and replaying a task file, and saving the journal as a task file.
#pragma once

#include <string>
#include <string_view>

namespace ded {

class Session;
}  // namespace ded
namespace platform {
class Disk;
}
namespace ded {

/// Typing or replaying: leaves ReplayActive set with the task file open behind its leading lines.
void ChooseTaskSource(Session& session);
/// "Wollen Sie den Ablauf dieser Aufgabe abspeichern ?" and the copy of the journal.
void OfferSaveTask(Session& session);

/// True when a task file of that name (as the file system spells it) would be one of the files
/// of the three programs in the disk's current directory; such a name is refused.
bool DenotesOwnFile(platform::Disk& disk, const std::string& path);

/// The name rule: a name whose last part has no full stop gets ".DED".
std::string TaskFileName(std::string_view typed);

}  // namespace ded
