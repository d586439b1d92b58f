#include "deduktion/dialogue/answers.h"

#include <algorithm>
#include <iterator>

#include "deduktion/dialogue/session.h"
#include "deduktion/dialogue/texts.h"

namespace ded {

namespace {

std::string NextTaskLine(Session& session) {
  std::string line;
  if (!session.taskFile.ReadLine(line)) throw TaskFileEnded(session.taskFile.Path());
  return line;
}

// Into `line`, whose room the readings share.
void NextKeyboardLine(Session& session, std::string_view prompt, Mark mark, std::string& line) {
  if (!prompt.empty()) session.Screen().Write(prompt);
  if (mark == Mark::kWith) session.Screen().Write("? ");
  // Only a reading that may wait hands every line on: answers piped in ahead cost no write each,
  // and a stop or a reader still finds every line that came before a wait. A file's first lines
  // go at once, so a file that takes nothing (a full disk) stops the dialogue there.
  if (session.keyboard->LineReady()) {
    session.FlushFirstLines();
  } else {
    session.FlushFiles();
  }
  if (!session.keyboard->ReadLine(line)) throw EndOfInput();
  // A terminal has echoed the line and moved on; a piped answer is shown as if typed.
  if (!session.keyboard->EchoesInput()) {
    session.Screen().Line(line);
  } else if (session.review) {
    session.review->Echoed(line);
  }
}

// An answer typed ahead on an earlier line: shown after its prompt as a piped answer is.
std::string TypedAheadLine(Session& session, std::string_view prompt, Mark mark) {
  std::string line = std::move(session.typedAhead.front());
  session.typedAhead.erase(session.typedAhead.begin());
  if (!prompt.empty()) session.Screen().Write(prompt);
  if (mark == Mark::kWith) session.Screen().Write("? ");
  session.Screen().Line(line);
  return line;
}

}  // namespace

std::vector<std::string> SplitIntegers(std::string_view text, size_t count) {
  std::vector<std::string> parts;
  size_t at = 0;
  for (;;) {
    at = text.find_first_not_of(' ', at);
    if (at == std::string_view::npos) break;
    const size_t end = std::min(text.find(' ', at), text.size());
    int value = 0;
    if (parts.size() == count || !ParseInteger(text.substr(at, end - at), value)) return {};
    parts.emplace_back(text.substr(at, end - at));
    at = end;
  }
  if (parts.size() != count) return {};
  return parts;
}

std::string TrimBlanks(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return std::string(text.substr(b, e - b + 1));
}

bool ParseInteger(std::string_view text, int& value) {
  // Trimmed in place: every integer answer passes here.
  std::string_view t = text;
  const size_t first = t.find_first_not_of(' ');
  t = first == std::string_view::npos ? std::string_view() : t.substr(first, t.find_last_not_of(' ') - first + 1);
  size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  if (i == t.size()) return false;
  long v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    v = v * 10 + (t[i] - '0');
    if (v > 32768) return false;
  }
  if (negative) v = -v;
  if (v < -32768 || v > 32767) return false;
  value = static_cast<int>(v);
  return true;
}

Answer ReadAnswer(Session& session, AnswerKind kind, std::string_view prompt, Mark mark, Source source,
                  int readingsLeft) {
  Answer answer;  // one object for every return, built in place
  std::string line;
  for (;;) {
    answer = Answer();
    const bool replay = source == Source::kReplayable && session.replayActive;
    if (replay) {
      line = NextTaskLine(session);
      answer.fromReplay = true;
    } else if (kind == AnswerKind::kInteger && !session.typedAhead.empty()) {
      line = TypedAheadLine(session, prompt, mark);
    } else {
      NextKeyboardLine(session, prompt, mark, line);
      if (kind == AnswerKind::kInteger && ParseInteger(line, answer.number)) return answer;
      if (kind == AnswerKind::kInteger && readingsLeft > 1) {
        std::vector<std::string> numbers = SplitIntegers(line, static_cast<size_t>(readingsLeft));
        if (!numbers.empty()) {
          line = std::move(numbers.front());
          session.typedAhead.assign(std::make_move_iterator(numbers.begin() + 1), std::make_move_iterator(numbers.end()));
        }
      }
    }
    switch (kind) {
      case AnswerKind::kWord:
        answer.text = TrimBlanks(line);
        break;
      case AnswerKind::kTextLine:
        answer.text = std::move(line);
        break;
      case AnswerKind::kInteger:
        if (!ParseInteger(line, answer.number)) {
          // The refused line is echoed like an accepted one, after the prompt it answers.
          if (replay) session.Screen().Line(std::string(prompt) + line);
          session.Screen().Line(texts::kIntegerHint);
          continue;
        }
        break;
    }
    if (replay) {
      if (kind == AnswerKind::kInteger) {
        session.Screen().Line(std::string(prompt) + NumberItem(answer.number));
      } else {
        if (!prompt.empty()) session.Screen().Line(prompt);
        session.Screen().Line(answer.text);
      }
    }
    return answer;
  }
}

char AskChoice(Session& session, std::string_view letters, Source source, journal::Recorder record,
               void (*repeat)(Session&)) {
  for (;;) {
    std::string answer = ReadWord(session, source);
    if (answer.size() == 1) {
      char c = answer[0];
      char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (letter && letters.find(upper) != std::string_view::npos) {
        record(session, answer);
        return upper;
      }
    }
    if (repeat) repeat(session);
  }
}

}  // namespace ded
