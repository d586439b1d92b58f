// The program modell: its command line, the input (journal or task file), the decisions, the
// report on the screen and in m-proto.mat or the JSON document, and the exit status.
#pragma once

#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "modell/engine.h"
#include "modell/report.h"
#include "modell/task.h"
#include "modell/venn.h"

namespace platform {
class Disk;
class Terminal;
}

namespace modell {

constexpr int kDone = 0;
constexpr int kFailure = 1;
constexpr int kBadArguments = 2;
constexpr int kSoundnessFault = 3;

/// What the command line asks for.
struct Options {
  std::string taskFile;  ///< as typed (UTF-8); empty: the journal D-INTERN.MAT
  bool json = false;
  std::vector<Statement> questions;  ///< one per bit asked
  std::string svgFile;               ///< as typed (UTF-8); empty: no picture
  bool existentialImport = false;    ///< --existenz: every concept has an element
};

/// Reads the arguments; help and version are answered here. Either the options or the exit
/// status to end with (a reason line on standard error for a wrong argument).
struct ParsedArguments {
  std::optional<Options> options;
  int status = kDone;
};
ParsedArguments ParseArguments(int argc, const char* const* argv);

/// The answers of a journal or task file, one a line (CP437); throws InputError.
struct InputError {
  std::string fileName;  ///< as the user knows it (UTF-8)
  int error = 0;         ///< errno, or 0
  bool missing = false;
};
std::vector<std::string> ReadAnswers(platform::Disk& disk, const std::string& fileName);
std::vector<std::string> ReadAnswers(const std::string& fileName);  ///< on the real disk
/// The file a typed task name stands for: ".DED" added as deduktion adds it, then the one
/// name apart from case when no file has the exact name.
std::string TaskFilePath(platform::Disk& disk, const std::string& typed);

/// The figures of the picture (--svg): the consistency model, or that there is none; then for
/// each question its countermodel, or that it follows.
std::vector<Figure> PictureFigures(const Report& report, const Consistency& consistency,
                                   const std::vector<std::pair<Statement, Answer>>& answered);

struct Replayed;

/// The calls an audit left for later (Engine::MakeWaitingCalls), made on a thread of their own
/// while the first question is typed, so that it is answered at once; the engine is the thread's
/// alone until Wait. Leaving the prompt (the destructor) sets `leaving`, which the engine's stop
/// is to ask: the calls end at its next look instead of all being made for nothing. With no
/// thread to be had the first question makes them, as it would anyway.
class WaitingCalls {
 public:
  WaitingCalls(Engine& engine, std::atomic<bool>& leaving);
  ~WaitingCalls();
  WaitingCalls(const WaitingCalls&) = delete;
  WaitingCalls& operator=(const WaitingCalls&) = delete;

  /// Before the engine is asked: rethrows what ended the calls (Stopped on a signal).
  void Wait();

 private:
  void Join();

  std::atomic<bool>& leaving_;
  std::exception_ptr failure_;  // before the thread, which may set it
  std::thread thread_;
};

/// The reason line for a run that ran out of memory (the run then ends with kFailure).
void ReportOutOfMemory() noexcept;

/// The whole run after the arguments, on `terminal`, with the files of the disk; the exit status.
int Run(const Options& options, platform::Terminal& terminal, platform::Disk& disk);
int Run(const Options& options, platform::Terminal& terminal);  ///< on the real disk
/// Everything after the replay: the decisions, the report (m-proto.mat on the disk) or the JSON
/// document, the status. `source` is the file the task came from (UTF-8).
int Decide(const Options& options, const Replayed& replayed, const std::string& source, platform::Terminal& terminal,
           platform::Disk& disk);
/// The same on the real disk.
int Decide(const Options& options, const Replayed& replayed, const std::string& source, platform::Terminal& terminal);

}  // namespace modell
