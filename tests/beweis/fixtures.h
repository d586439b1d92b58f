// Protocol files written by hand, line by line in CP437, as deduktion lays them out.
#pragma once

#include <string>
#include <vector>

#include "platform/cp437_literal.h"

namespace testing_support {
using namespace platform::literals;

// Builds the bytes of a protocol in memory. The entry methods append through Line, which ends each
// line with CR LF, and return the builder, so calls chain in the order the entries are to stand.
// Nothing is checked or converted: names and sentences must arrive in CP437 already.
class ProtocolText {
 public:
  /// Banner, empty line, date line, empty line: the start of a run.
  ProtocolText& Header() {
    Line(std::string(78, 'X'));
    // The escape stops at the r because that is no hex digit; a letter from a to f there would be
    // read into it.
    Line("         Anwendungsprogramme f\x81r Kalvorik");
    Line(std::string(78, 'X'));
    Line("");
    Line("Datum und Uhrzeit:" + std::string(40, ' ') + "07-01-1994  09:05:00");
    return Line("");
  }
  ProtocolText& Naming(int number, const std::string& name) {
    Line("Begriff Nr. " + std::to_string(number) + " ");
    Line("HEISST: " + name);
    return Line("");
  }
  ProtocolText& Premises(const std::vector<std::string>& sentences) {
    Line(std::string("Die PRÄMISSEN:"_cp));
    // Fourteen X match the heading, in which the umlaut is a single CP437 byte.
    Line(std::string(14, 'X'));
    Line("");
    for (const auto& s : sentences) Line(s);
    Line("");
    return Line("");
  }
  /// A rule entry: rule line, empty line, conclusion, reasons, empty line.
  ProtocolText& Rule(const std::string& rule, const std::string& conclusion, const std::vector<std::string>& reasons,
                     bool underline = false) {
    Line(rule);
    Line("");
    Line(conclusion);
    if (underline) Line(std::string(76, 'X'));
    Reasons(reasons);
    return Line("");
  }
  // Unlike Rule, no empty line parts the sentence from what follows, and the caller picks the
  // underline's length.
  ProtocolText& Finding(const std::string& finding, size_t underline, const std::vector<std::string>& reasons) {
    Line(finding);
    Line(std::string(underline, 'X'));
    Reasons(reasons);
    return Line("");
  }
  // With A, B and C the entry states "Alle 'A' sind 'C'." and "Alle 'B' sind 'C'.".
  ProtocolText& Vel(int number, const std::string& a, const std::string& b, const std::string& c) {
    Line("VEL-Eingabe Nr. " + std::to_string(number) + " : " + a + " VEL " + b + " hei\xe1t: " + c);
    Line("Alle '" + a + "' sind '" + c + "'.");
    Line("Alle '" + b + "' sind '" + c + "'.");
    Line("");
    return Line("");
  }
  ProtocolText& Individual(const std::string& name) {
    Line("Begriff '" + name + "' ist ein Individuum");
    Line("Also gilt nach Regel 6.1a: Einige '" + name + "' sind '" + name + "'.");
    Line("");
    return Line("");
  }
  ProtocolText& Line(const std::string& line) {
    text_ += line + "\r\n";
    return *this;
  }
  const std::string& Bytes() const { return text_; }

 private:
  // Both lead-ins are seven characters wide, so the reasons line up; an empty list writes nothing.
  void Reasons(const std::vector<std::string>& reasons) {
    for (size_t i = 0; i < reasons.size(); ++i) Line((i == 0 ? "weil:  " : "und:   ") + reasons[i]);
  }
  std::string text_;
};

}  // namespace testing_support
