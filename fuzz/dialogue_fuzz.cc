// The whole dialogue of deduktion on any typed lines, in-process, in a directory of its own:
// nothing may crash or hang, the protocol keeps what earlier starts wrote and grows by whole
// CR LF lines only, and the journal holds whole lines.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "deduktion/core/output.h"
#include "deduktion/core/relation.h"
#include "deduktion/dialogue/flow.h"
#include "deduktion/dialogue/session.h"
#include "tests/support/scripted.h"

namespace {

std::string Slurp(const char* name) {
  std::ifstream f(name, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

bool WholeLines(const std::string& text) {
  if (text.empty()) return true;
  if (text.size() < 2 || text.compare(text.size() - 2, 2, "\r\n") != 0) return false;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if (at == 0 || text[at - 1] != '\r') return false;
  return true;
}

// A working directory under /tmp for the whole fuzzing process, with a CODE.TXT. The fuzzer's
// own files are named relative to where it started, so each input goes there and back.
class WorkingDirectory {
 public:
  WorkingDirectory() {
    char* here = ::getcwd(nullptr, 0);
    if (!here) std::abort();
    home_ = here;
    std::free(here);
    char pattern[] = "/tmp/kalvorik-dialogue-fuzz-XXXXXX";
    if (!::mkdtemp(pattern)) std::abort();
    path_ = pattern;
    std::ofstream(path_ + "/CODE.TXT", std::ios::binary) << "Der CODE: 4 hei\xE1t \"Alle S sind P\".\r\n";
  }
  ~WorkingDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;
  void Enter() const {
    if (::chdir(path_.c_str()) != 0) std::abort();
  }
  void Leave() const {
    if (::chdir(home_.c_str()) != 0) std::abort();
  }

 private:
  std::string home_, path_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const WorkingDirectory directory;
  // Typed lines, CP437 as the console hands them over; no "/" so that no file name leaves the
  // working directory.
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == '\n') {
      lines.emplace_back();
    } else {
      lines.back().push_back(c == '/' ? '_' : c);
    }
  }
  if (lines.back().empty()) lines.pop_back();

  directory.Enter();
  std::string before = Slurp(ded::kProtocolName);
  if (before.size() > (1u << 20)) {
    std::filesystem::remove(ded::kProtocolName);
    before.clear();
  }
  testing_support::ScriptedKeyboard keyboard(std::move(lines));
  ded::NullOutput screen;
  const int status = ded::RunDeduktion(keyboard, screen);
  if (status != 0 && status != 1) std::abort();

  const std::string after = Slurp(ded::kProtocolName);
  if (after.compare(0, before.size(), before) != 0) std::abort();
  if (!WholeLines(after.substr(before.size()))) std::abort();
  if (!WholeLines(Slurp(ded::kJournalName))) std::abort();
  directory.Leave();
  return 0;
}
