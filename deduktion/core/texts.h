// Every text the rule families write to the screen and the protocol, by the step that writes it.
#pragma once

#include <string_view>

#include "platform/cp437_literal.h"

namespace ded::texts {
using namespace platform::literals;

// --- Entries: the opening of each reason line --------------------------------------------------
inline constexpr std::string_view kBecause = "weil:  ";
// Padded to the seven characters of kBecause, so that the text after either opening starts in the
// same column.
inline constexpr std::string_view kAnd = "und:   ";

// --- Family headings ---------------------------------------------------------------------------
inline constexpr std::string_view kSyllogismHeading = "ANWENDUNG DER SYLLOGISMENREGELN:";
inline constexpr std::string_view kVelHeading = "ANWENDUNG DER VEL-REGELN:";
inline constexpr std::string_view kEtHeading = "ANWENDUNG DER ET-REGELN:";
inline constexpr std::string_view kPeirceHeading = "ANWENDUNG DER PEIRCE-REGELN:";
inline constexpr std::string_view kIndividualHeading = "ANWENDUNG DER INDIVIDUENREGELN:";
// Neither half has a blank at its inner end, so what is written between them has to bring the
// spacing.
inline constexpr std::string_view kPassEndOpening = "**** DURCHLAUF";
inline constexpr std::string_view kPassEndClosing = "BEENDET ****";

// --- Rule lines --------------------------------------------------------------------------------
inline constexpr std::string_view kSyllogismOpening = "Syllogismus Nr.";
// Small n, because this continues the line begun by kSyllogismOpening and the number. The trailing
// blank separates the rule name, as in "nach Regel 1.1".
inline constexpr std::string_view kSyllogismRule = "nach Regel ";
// The blank at the end of this text and of kEtRule leaves room for a rule name; the texts from
// kRule18 on already contain their number.
inline constexpr std::string_view kVelRule = "Nach VEL-Regel ";
inline constexpr std::string_view kEtRule = "Nach ET-Regel ";
inline constexpr std::string_view kRule18 = "Nach Regel 1.8";
inline constexpr std::string_view kRule28a = "Nach Regel 2.8a";
inline constexpr std::string_view kRule28b = "Nach Regel 2.8b";
inline constexpr std::string_view kRule631a = "Nach Regel 6.31a";
inline constexpr std::string_view kRule632a = "Nach Regel 6.32a";
// One text names both rules, so the line does not tell which of the two applied.
inline constexpr std::string_view kRule03or32 = "Nach Regel 0.3 oder 3.2";
inline constexpr std::string_view kRule40a = "Nach Regel 4.0a";
inline constexpr std::string_view kRule40b = "Nach Regel 4.0b";
inline constexpr std::string_view kRule41a = "Nach Regel 4.1a";
inline constexpr std::string_view kRule41b = "Nach Regel 4.1b";

// --- Sentences of a cell (subject and predicate names are put between the parts) ---------------
inline constexpr std::string_view kAllOf = "Alles an '";
// The parts carry the quotation marks, not the names: an opening ends in one, a middle part closes
// the first name and opens the second, and kSentenceEnd closes the last. Joining kAll, A, kAre, B
// and kSentenceEnd gives: Alle 'A' sind 'B'.
inline constexpr std::string_view kAll = "Alle '";
inline constexpr std::string_view kSome = "Einige '";
inline constexpr std::string_view kSomethingOf = "Etwas an '";
// The singular verb agrees with kAllOf and kSomethingOf; the plural kAre and kAreNot agree with
// kAll and kSome.
inline constexpr std::string_view kIsNotIn = "' ist nicht an '";
inline constexpr std::string_view kIsIn = "' ist an '";
inline constexpr std::string_view kAre = "' sind '";
inline constexpr std::string_view kAreNot = "' sind nicht '";
inline constexpr std::string_view kSentenceEnd = "'.";

// --- Findings: total identity and individuals --------------------------------------------------
inline constexpr std::string_view kIdentityAnd = "' und '";
inline constexpr std::string_view kIdentityEnd = "' sind totalidentisch.";
inline constexpr std::string_view kIsIndividualEnd = "' ist ein Individuum.";

// --- Findings: empty and contradictory concepts, contradictory situations ----------------------
inline constexpr std::string_view kEmptyFinding = "' ist inhaltsleer     d.h.: ";
// The umlaut needs the _cp suffix: ü is one byte in CP437 but two in UTF-8. Pure ASCII texts have
// the same bytes in both and do without it.
inline constexpr std::string_view kContradictoryFinding = "' ist widersprüchlich     d.h.: "_cp;
inline constexpr std::string_view kEmptyState = "' ist inhaltsleer";
inline constexpr std::string_view kContradictoryState = "' ist widersprüchlich"_cp;
// The sentence breaks off after "dass " and ends with kEmptyNoticeEnd. Rule number 4.0a is also
// spelled out in kRule40a, so a renumbering has to change both.
inline constexpr std::string_view kEmptyNotice = "Nach Regel 4.0a folgt nun ( unprotokolliert ), dass ";
inline constexpr std::string_view kContradictoryNotice = "Nach Regel 4.0b folgt nun ( unprotokolliert ), dass ";
inline constexpr std::string_view kEmptyNoticeEnd = "Gattung und Inhaltsfremd zu allen anderen Begriffen wird.";
inline constexpr std::string_view kContradictoryNoticeEnd = "Art und Divers zu allen anderen Begriffen wird.";
inline constexpr std::string_view kContradictorySituation = "Die Begriffslage ist widersprüchlich !"_cp;

// --- Warnings ----------------------------------------------------------------------------------
inline constexpr std::string_view kContradictoryConceptWarning = "Ein Begriff ist widersprüchlich geworden !"_cp;
inline constexpr std::string_view kEmptyConceptWarning = "Ein Begriff ist inhaltsleer geworden !";
inline constexpr std::string_view kContradictorySituationWarning = "Die Begriffslage ist widersprüchlich geworden !"_cp;
inline constexpr std::string_view kEmptyAndContradictoryWarning =
    "Ein Begriff ist widersprüchlich und inhaltsleer zugleich geworden !"_cp;
// The letters shown here have to agree with the "JN" that AskWarning accepts and the 'J' it tests
// for.
inline constexpr std::string_view kAbortQuestion = "Wollen Sie abbrechen ? (J/N)";
inline constexpr std::string_view kAbortLine = "Abbruch der Analyse !";
// First line of both bulk announcements: it runs on into kBulkParticular or kBulkGeneral, so its
// wording has to fit both.
inline constexpr std::string_view kBulkOpening = "Nunmehr folgen ( unprotokolliert ) nach rein syllogistischen Regeln";
inline constexpr std::string_view kBulkParticular =
    "alle partikulären Beziehungen zwischen den beteidigten Begriffen und jeweils"_cp;
inline constexpr std::string_view kBulkParticularEnd = "den Begriffen zu sich selbst !";
inline constexpr std::string_view kBulkGeneral = "alle allgemeinen Beziehungen zwischen allen Begriffen !";

}  // namespace ded::texts
