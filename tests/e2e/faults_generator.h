// Keyboard input for deduktion that mostly follows the dialogue, so that it gets deep (evaluation,
// field queries, follow-up, saving), with noise where a user could type anything: random lines,
// numbers in and out of range, huge lines, invalid UTF-8, control bytes, early end of input.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace faults {


class DialogueGenerator {
 public:
  /// `taskFile`: the name of a task file in the directory that may be replayed ("" for none).
  DialogueGenerator(std::uint64_t seed, std::string taskFile) : rng_(seed), taskFile_(std::move(taskFile)) {}

  std::string Generate() {
    lines_.clear();
    concepts_ = 0;
    CodeText();
    const bool replayed = Source();
    if (!replayed) {
      TaskText();
      Concepts(Int(1, 100) <= 8 ? Int(7, 20) : Int(1, 6));
    }
    for (int round = 0;; ++round) {
      if (!replayed || round > 0) {
        Declarations();
        if (!Premises()) break;
        Evaluation();
      }
      if (round >= 2 || !Chance(0.35)) break;
      Put(Yes());
      if (Chance(0.5)) {
        Put(Yes());
        Put(std::to_string(Int(1, 100) <= 85 ? Int(1, 3) : Int(-2, 25)));
        for (int i = 0, n = Int(1, 3); i < n; ++i) Put(Name());
        concepts_ = std::min(20, concepts_ + 2);
      } else {
        Put(No());
      }
    }
    Put(No());  // no further premises (or an answer that lands elsewhere)
    Save();
    // Answers for questions the generator did not foresee (warnings, refused numbers).
    if (Chance(0.5)) for (int i = Int(1, 8); i > 0; --i) lines_.push_back(Chance(0.7) ? No() : "1");
    return Join();
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  template <typename T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<size_t>(Int(0, static_cast<int>(v.size()) - 1))];
  }

  std::string Yes() { return Chance(0.5) ? "J" : "j"; }
  std::string No() { return Chance(0.5) ? "N" : "n"; }

  std::string NoiseLine() {
    switch (Int(0, 9)) {
      case 0: {
        std::string s;
        for (int i = 0, n = Int(0, 20); i < n; ++i) s.push_back(static_cast<char>(Int(0x20, 0x7E)));
        return s;
      }
      case 1:
        return Pick<std::string>({"0", "-1", "21", "256", "32767", "32768", "-32768", "-32769", "99999999999",
                                  " 3 ", "+4", "3x", "1 2", "--1", "-", "+", "0x10", "007"});
      case 2:
        return Pick<std::string>({"", " ", "   ", "ja", "y", "nein", "JJ", "jn", "\tJ", "J\t"});
      case 3:
        return Pick<std::string>({"\xff\xfe", "\xc3", "\xe2\x82", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                  "A\x80" "B", "\xc3\xa4\xc3", "\xf0\x9f\x98\x80"});
      case 4:
        return Pick<std::string>({std::string("\x01\x02\x1b[2J\x07", 8), std::string("a\0b", 3), "\x1b]0;x\x07",
                                  "a\rb", "\x7f\x08\x08", "\x1a", "\x0c"});
      case 5:
        return Pick<std::string>({"Äpfel", "Größe", "日本", "ENDE", "ende", "Datum", "'", "''", "\\", "%s%n%x"});
      case 6:
        if (Chance(0.2)) return std::string(static_cast<size_t>(Int(65530, 70000)), Chance(0.5) ? 'x' : ' ');
        if (Chance(0.3)) {
          std::string s;
          for (int i = 0; i < 34000; ++i) s += "\xc3\xa4";  // cut inside a character at the line limit
          return s;
        }
        return std::string(static_cast<size_t>(Int(100, 3000)), 'y');
      default:
        return std::to_string(Int(-3, 30));
    }
  }

  /// Sometimes a few noise lines before the intended answer.
  void Put(std::string line) {
    while (Chance(0.06)) lines_.push_back(NoiseLine());
    lines_.push_back(std::move(line));
  }

  std::string Number(int lo, int hi) {
    if (Chance(0.04)) return NoiseLine();
    std::string n = std::to_string(Int(1, 100) <= 92 ? Int(lo, hi) : Int(lo - 3, hi + 3));
    if (Chance(0.05)) n = " " + n + "  ";
    return n;
  }
  std::string Concept() { return Number(1, std::max(1, concepts_)); }

  std::string Name() {
    if (Chance(0.05)) return NoiseLine().substr(0, 4000);
    static const std::vector<std::string> names = {"Tier", "Hund", "Katze", "Lebewesen", "sterblich", "Mensch",
                                                   "Sokrates", "Äpfel", "Grün", "A", "B", "C", "x y", "  z  "};
    return Pick(names) + (Chance(0.3) ? std::to_string(Int(1, 99)) : "");
  }

  void CodeText() {
    if (Chance(0.7)) {
      Put(Yes());
    } else {
      Put(No());
      lines_.push_back(Chance(0.8) ? "" : NoiseLine());  // the Return after the code text
    }
  }

  /// True when the task comes from the task file, up to its evaluation.
  bool Source() {
    if (!taskFile_.empty() && Chance(0.5)) {
      Put(Chance(0.5) ? "D" : "d");
      if (Chance(0.3)) Put("GIBTESNICHT");
      Put(taskFile_);
      // Replay runs to the confirmation; the user confirms or not.
      Put(Chance(0.8) ? Yes() : No());
      concepts_ = 3;
      Evaluation();
      return true;
    }
    if (Chance(0.08)) {
      Put("D");
      Put("FEHLT");
      Put("");  // back to typing
      return false;
    }
    Put(Chance(0.5) ? "h" : "H");
    return false;
  }

  void TaskText() {
    if (Chance(0.6)) {
      Put(No());
      return;
    }
    Put(Yes());
    for (int i = 0, n = Int(0, 4); i < n; ++i) lines_.push_back(Chance(0.3) ? NoiseLine() : "Die Aufgabe " + std::to_string(i));
    lines_.push_back("ENDE");
  }

  void Concepts(int n) {
    Put(Chance(0.05) ? NoiseLine() : std::to_string(n));
    concepts_ = n;
    for (int i = 0; i < n; ++i) Put(Name());
  }

  void Links() {
    if (Chance(0.7)) {
      Put(No());
      return;
    }
    Put(Yes());
    const int count = Int(1, 3);
    Put(Number(0, count));
    for (int i = 0; i < count; ++i) {
      Put(Concept());
      Put(Concept());
      Put(Concept());
    }
  }

  void Declarations() {
    Links();  // VEL
    Links();  // ET
    if (Chance(0.75)) {
      Put(No());
      return;
    }
    Put(Yes());
    const int count = Int(1, 2);
    Put(Number(0, count));
    for (int i = 0; i < count; ++i) Put(Concept());
  }

  std::string Code() {
    if (Chance(0.6)) return std::to_string(1 << Int(0, 7));
    return Number(0, 255);
  }

  void Premise() {
    Put(Concept());
    Put(Concept());
    Put(Code());
  }

  /// False when the input abandons the program.
  bool Premises() {
    for (int i = 0, n = Int(1, std::max(1, 2 * concepts_)); i < n; ++i) {
      Premise();
      Put(i + 1 < n ? Yes() : No());
    }
    for (;;) {
      if (Chance(0.8)) {
        Put(Yes());
        return true;
      }
      Put(No());
      switch (Int(0, 9)) {
        case 0:
          Put("A");
          return false;
        case 1:
        case 2:
          Put("L");
          Premise();
          break;
        case 3:
        case 4:
          Put("H");
          Premise();
          break;
        default:
          Put("N");
          continue;
      }
      Put(No());  // no more premises
    }
  }

  void Evaluation() {
    Put(Chance(0.85) ? Yes() : (Chance(0.5) ? No() : NoiseLine().substr(0, 10)));  // complete protocol?
    while (Chance(0.3)) Put(Chance(0.7) ? No() : Yes());  // for abort questions that may come
    if (Chance(0.3)) {
      Put(Yes());
      for (;;) {
        Put(Concept());
        Put(Concept());
        if (!Chance(0.4)) break;
        Put(Yes());
      }
      Put(No());
    } else {
      Put(No());
    }
    Put(concepts_ <= 8 && Chance(0.2) ? Yes() : No());  // whole matrix
  }

  void Save() {
    if (Chance(0.4)) {
      Put(No());
      return;
    }
    Put(Yes());
    Put(Chance(0.8) ? "T" : Pick<std::string>({"t.ded", "T.DED", "FEHLT/T", "", "."}));
  }

  std::string Join() {
    if (Chance(0.25)) lines_.resize(static_cast<size_t>(Int(0, static_cast<int>(lines_.size()))));
    const bool crlf = Chance(0.1);
    std::string all;
    for (const auto& line : lines_) all += line + (crlf ? "\r\n" : "\n");
    if (!all.empty() && Chance(0.1)) all.pop_back();  // a last line without its line end
    return all;
  }

  std::mt19937_64 rng_;
  std::string taskFile_;
  std::vector<std::string> lines_;
  int concepts_ = 0;
};

}  // namespace faults
