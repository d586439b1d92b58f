// Reading, echoing and recording the user's answers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "deduktion/dialogue/journal.h"

namespace ded {

class Session;

enum class AnswerKind { kWord, kInteger, kTextLine };
enum class Mark { kWith, kWithout };
enum class Source { kReplayable, kKeyboardOnly };

struct Answer {
  std::string text;        ///< word (trimmed) or text line (as typed)
  int number = 0;          ///< integer answers
  bool fromReplay = false; ///< taken from the task file
};

/// Reads one answer from the keyboard or, for a replayable reading while ReplayActive, from the
/// task file (echoed on the screen). An integer that is not a whole number in the 16-bit range is
/// refused with a hint and read again. Throws EndOfInput at the end of keyboard input and
/// platform::FileError when the task file ends.
///
/// `readingsLeft` (integers only): this reading and the integer readings that follow it in a row
/// (I, K, B: 3, 2, 1). A typed line of exactly that many whole numbers separated by blanks answers
/// them all: this reading takes the first, the next readings the others in turn without reading
/// the keyboard, each shown after its prompt as a piped answer is. So journal, protocol and the
/// screen from the next prompt on are those of the numbers typed one by one; only the first echo
/// shows the whole line, as it was typed.
Answer ReadAnswer(Session& session, AnswerKind kind, std::string_view prompt, Mark mark, Source source,
                  int readingsLeft = 1);

inline std::string ReadWord(Session& session, Source source, std::string_view prompt = {}, Mark mark = Mark::kWith) {
  return ReadAnswer(session, AnswerKind::kWord, prompt, mark, source).text;
}
inline int ReadInteger(Session& session, Source source, std::string_view prompt = {}, Mark mark = Mark::kWith) {
  return ReadAnswer(session, AnswerKind::kInteger, prompt, mark, source).number;
}
/// One of several integers read in a row; `readingsLeft` counts this one and those after it.
inline int ReadIntegerInRow(Session& session, Source source, int readingsLeft) {
  return ReadAnswer(session, AnswerKind::kInteger, {}, Mark::kWith, source, readingsLeft).number;
}

/// Asks for one of the letters (capital or small), journals the accepted answer as typed with
/// `record` and returns its capital. A refused answer is read again; `repeat` (if given) first
/// writes the question lines again.
char AskChoice(Session& session, std::string_view letters, Source source, journal::Recorder record,
               void (*repeat)(Session&) = nullptr);

/// The text without the blanks before and after it.
std::string TrimBlanks(std::string_view text);
/// A whole number in the 16-bit signed range, blanks around it allowed.
bool ParseInteger(std::string_view text, int& value);
/// The blank-separated parts of `text` when there are exactly `count` and each is a whole number
/// as ParseInteger takes it; empty otherwise.
std::vector<std::string> SplitIntegers(std::string_view text, size_t count);

}  // namespace ded
