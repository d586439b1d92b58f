// Generated protocols: many statements resting on each other, repeated sentences, converse
// wordings, findings, and names that hold the texts of the sentence forms.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "beweis/wording.h"
#include "tests/beweis/fixtures.h"

namespace testing_support {

inline std::string GeneratedProtocol(unsigned seed, int entries) {
  static const std::string kNames[] = {"A", "B", "Hund", "Tier", "Alles an 'x", "' sind '", "ist an '",
                                       "' ist nicht an '", "Einige '", "Etwas an 'y' ist an 'z", "'", ""};
  static const std::string kForms[][2] = {
      {"Alles an '", "' ist nicht an '"}, {"Alles an '", "' ist an '"}, {"Alle '", "' sind nicht '"},
      {"Alle '", "' sind '"},            {"Einige '", "' sind nicht '"}, {"Einige '", "' sind '"},
      {"Etwas an '", "' ist an '"},      {"Etwas an '", "' ist nicht an '"}};
  std::mt19937 random(seed);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  auto sentence = [&] {
    const auto& form = kForms[pick(8)];
    return form[0] + kNames[pick(std::size(kNames))] + form[1] + kNames[pick(std::size(kNames))] + "'.";
  };
  std::vector<std::string> said;  // statements a reason may name
  // A reason names an earlier statement, now and then in its converse wording (when that still
  // finds it: with odd names the converse of the converse can be another sentence).
  auto reason = [&] {
    std::string s = said[said.size() - 1 - pick(std::min<size_t>(said.size(), 12 + pick(said.size())))];
    if (pick(3) == 0) {
      if (auto converse = bew::ConverseWording(s)) {
        if (auto back = bew::ConverseWording(*converse); back && *back == s) return *converse;
      }
    }
    return s;
  };
  ProtocolText p;
  p.Header().Premises({"Alle 'A' sind 'B'."}).Header();
  for (int i = 0; i < 3; ++i) {
    p.Naming(i + 1, kNames[i]);
    said.push_back("Alle '" + kNames[i] + "' sind '" + kNames[i] + "'.");
  }
  std::vector<std::string> premises;
  for (int i = 0; i < 6; ++i) premises.push_back(sentence());
  p.Premises(premises);
  said.insert(said.end(), premises.begin(), premises.end());
  for (int i = 0; i < entries; ++i) {
    switch (pick(10)) {
      case 0: {
        std::string name = kNames[pick(std::size(kNames))];
        p.Rule("Nach Regel 4.1a", "'" + name + "' ist inhaltsleer     d.h.: " + sentence(), {reason(), reason()}, true);
        said.push_back("'" + name + "' ist inhaltsleer");
        break;
      }
      case 1: {
        std::string finding = "'" + kNames[pick(3)] + "' und 'B' sind totalidentisch.";
        p.Finding(finding, 55, {reason(), sentence()});
        said.push_back(finding);
        break;
      }
      case 2:  // the same sentence once more
        p.Rule("Nach Regel 0.3 oder 3.2", said[pick(said.size())], {reason()});
        said.push_back(said.back());
        break;
      default: {
        std::string s = sentence();
        p.Rule("Syllogismus Nr. " + std::to_string(i) + " nach Regel 1.1", s, {reason(), reason()});
        said.push_back(s);
      }
    }
  }
  return p.Bytes();
}

/// The shapes of proof that matter for the order of its statements.
enum class ProofShape {
  kChain,   ///< each statement on the one before and a premise
  kHub,     ///< each statement on the one before and the third before: most are reached by
            ///< paths of many lengths, in waves that keep them apart (pushes grow as n^2)
  kLadder,  ///< each statement on the two before: many path lengths, which the waves merge
  kDag,     ///< each statement on one to three of the twenty before
};

struct ShapeOptions {
  bool oddNames = false;  ///< names that hold the texts of the sentence forms
  bool repeats = false;   ///< now and then a sentence said before, once more
  /// Sentences of three names whose converse wording is another sentence of the three, turned
  /// round, whose converse is a third: now and then a statement says the converse of one before.
  bool turnedNames = false;
  /// Now and then the converse wording of a sentence said before, one that words back: two
  /// statements of one wording class.
  bool conversesAgain = false;
};

/// A run of premises and `statements` conclusions in the shape; the newest has the deepest proof.
inline std::string ShapedProtocol(ProofShape shape, int statements, unsigned seed, ShapeOptions options = {}) {
  static const std::string kForms[][2] = {
      {"Alles an '", "' ist nicht an '"}, {"Alles an '", "' ist an '"}, {"Alle '", "' sind nicht '"},
      {"Alle '", "' sind '"},            {"Einige '", "' sind nicht '"}, {"Einige '", "' sind '"},
      {"Etwas an '", "' ist an '"},      {"Etwas an '", "' ist nicht an '"}};
  static const std::string kOdd[] = {"' sind '", "Alles an 'x", "ist an '", "' ist nicht an '", "Einige '", "'"};
  std::mt19937 random(seed);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  auto name = [&](const std::string& base) {
    return options.oddNames && pick(3) == 0 ? base + kOdd[pick(std::size(kOdd))] : base;
  };
  auto sentence = [&](const std::string& base) {
    // "Einige 'X' sind 'Y' sind 'Z'." has the converse wording "Einige 'Y' sind 'Z' sind 'X'.".
    if (options.turnedNames && pick(2) == 0) return "Einige '" + base + "' sind 'G' sind 'H'.";
    const auto& form = kForms[pick(8)];
    return form[0] + name(base) + form[1] + name("G") + "'.";
  };
  // Now and then in the converse wording, when that still finds the statement.
  auto wordedAs = [&](const std::string& s) {
    if (pick(3) == 0) {
      if (auto converse = bew::ConverseWording(s)) {
        if (auto back = bew::ConverseWording(*converse); back && *back == s) return *converse;
      }
    }
    return s;
  };
  std::vector<std::string> premises, said;
  for (int i = 0; i < 8; ++i) premises.push_back(sentence("P" + std::to_string(i)));
  ProtocolText p;
  p.Header().Naming(1, "G").Premises(premises);
  auto premise = [&] { return premises[pick(premises.size())]; };
  for (int i = 0; i < statements; ++i) {
    std::vector<std::string> reasons;
    auto back = [&](int k) { return i >= k ? said[static_cast<size_t>(i - k)] : premise(); };
    switch (shape) {
      case ProofShape::kChain: reasons = {back(1), premise()}; break;
      case ProofShape::kHub: reasons = {back(1), back(3)}; break;
      case ProofShape::kLadder: reasons = {back(1), back(2)}; break;
      case ProofShape::kDag:
        for (size_t k = 1 + pick(3); k > 0; --k) reasons.push_back(back(1 + static_cast<int>(pick(20))));
        break;
    }
    for (std::string& r : reasons) r = wordedAs(r);
    std::string s = options.repeats && i > 2 && pick(8) == 0 ? said[pick(said.size())] : sentence("S" + std::to_string(i));
    if (options.turnedNames && i > 2 && pick(6) == 0) {
      if (auto converse = bew::ConverseWording(said[pick(said.size())])) s = *converse;
    }
    if (options.conversesAgain && i > 2 && pick(6) == 0) {
      const std::string& earlier = said[pick(said.size())];
      if (auto converse = bew::ConverseWording(earlier); converse && bew::ConverseWording(*converse) == earlier) s = *converse;
    }
    p.Rule("Syllogismus Nr. " + std::to_string(i + 1) + " nach Regel 1.1", s, reasons);
    said.push_back(s);
  }
  return p.Bytes();
}

}  // namespace testing_support
