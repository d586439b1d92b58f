// The proof as a LaTeX document for a plain pdflatex: the standard fonts and encoding only, so
// that nothing beyond a base TeX installation is needed and no font is generated on the fly.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "beweis/batch.h"
#include "beweis/texts.h"
#include "beweis/wording.h"
#include "platform/cp437.h"

namespace bew {

namespace {

// The letters of code page 437 that pdflatex builds from accents in its standard encoding
// (umlauts, ß, the accented Latin letters). Anything else CP437 holds (box drawing, Greek,
// mathematics) becomes "?", as text the terminal cannot hold does.
bool Composable(char32_t c) {
  static constexpr std::u32string_view kLetters =
      U"ÄÖÜäöüßÇçÉéâàåêëèïîìÅæÆôòûùÿáíóúñÑ";
  return kLetters.find(c) != std::u32string_view::npos;
}

// The UTF-8 bytes of one code point from `at`; `at` moves past them.
char32_t NextCodePoint(std::string_view utf8, size_t& at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(utf8[i]); };
  const unsigned char lead = byte(at);
  size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  if (at + length > utf8.size()) length = 1;
  char32_t c = length == 1 ? lead : lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) c = (c << 6) | (byte(at + i) & 0x3F);
  at += length;
  return c;
}

std::string Escaped(std::string_view cp437) {
  const std::string utf8 = platform::Cp437ToUtf8(cp437);
  std::string out;
  for (size_t at = 0; at < utf8.size();) {
    const size_t start = at;
    const char32_t c = NextCodePoint(utf8, at);
    switch (c) {
      case '\\': out += "$\\backslash$"; break;
      case '{': out += "\\{"; break;
      case '}': out += "\\}"; break;
      case '$': out += "\\$"; break;
      case '&': out += "\\&"; break;
      case '#': out += "\\#"; break;
      case '%': out += "\\%"; break;
      case '_': out += "\\_"; break;
      case '^': out += "\\^{}"; break;
      case '~': out += "\\~{}"; break;
      case '\'': out += "'{}"; break;  // no '' ligature between two names
      case '`': out += "`{}"; break;
      case '"': out += "{\\ttfamily\\char34}"; break;
      case '<': out += "$<$"; break;
      case '>': out += "$>$"; break;
      case '|': out += "$|$"; break;
      case '-': out += "-{}"; break;  // no -- or --- ligature
      case '!': out += "!{}"; break;  // no !` ligature
      case '?': out += "?{}"; break;
      default:
        if (c >= 0x20 && c < 0x7F) {
          out += static_cast<char>(c);
        } else if (Composable(c)) {
          out.append(utf8, start, at - start);
        } else {
          out += "?{}";
        }
    }
  }
  return out;
}

bool SameStatement(std::string_view a, std::string_view b) {
  if (a == b) return true;
  const std::optional<std::string> converse = ConverseWording(a);
  return converse && *converse == b;
}

}  // namespace

std::string LatexProof(const Conclusion& chosen, const ProofList& proof) {
  std::vector<const ProofEntry*> lines;
  for (const ProofEntry* entry = proof.First(); entry; entry = proof.Next(entry)) lines.push_back(entry);
  std::string doc =
      "\\documentclass[a4paper]{article}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\begin{document}\n"
      "\\section*{Beweis f\u00fcr: " + Escaped(chosen.text()) + "}\n"
      "\\begin{enumerate}\n";
  for (size_t i = 0; i < lines.size(); ++i) {
    const ProofEntry& entry = *lines[i];
    doc += "\\item " + Escaped(entry.text()) + "\\\\\n";
    const ReasonLink* first = entry.reasons().First();
    std::string note;
    if (!first) {
      note = Escaped(texts::kPrinciple);
    } else if (!first->target) {
      note = Escaped(texts::kPremise);
    } else {
      note = entry.rule().empty() ? std::string() : Escaped(entry.rule()) + "; ";
      note += "aus ";
      bool more = false;
      for (const ReasonLink* link = first; link; link = entry.reasons().Next(link)) {
        if (!link->target) continue;
        // The line it rests on stands above it, in the same or the converse wording.
        size_t found = i;
        for (size_t j = i; j-- > 0;) {
          const std::string_view line = lines[j]->text(), reason = link->target->text();
          if (&lines[j]->of == link->target || SameStatement(line, reason) || SameStatement(reason, line)) {
            found = j;
            break;
          }
        }
        note += more ? ", " : "";
        note += found < i ? std::to_string(found + 1) : Escaped(link->target->text());
        more = true;
      }
    }
    doc += "{\\small " + note + "}\n";
  }
  doc += "\\end{enumerate}\n\\end{document}\n";
  return doc;
}

}  // namespace bew
