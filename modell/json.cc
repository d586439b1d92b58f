/*
 * Builds the answers of a run as an ordered tree of JSON values and prints it with a layout of its
 * own. WriteJson fills the tree from top to bottom, and the order in which it first assigns the
 * keys is the order in which they appear. Helpers turn models, statements and premises into
 * subtrees; Layout then walks the finished tree, with Listed and Inline deciding where lines
 * break.
 */
#include "modell/json.h"

#include <nlohmann/json.hpp>

#include "platform/cp437.h"

namespace modell {

namespace {

using Json = nlohmann::ordered_json;

// By default nlohmann's dump throws on strings that are not valid UTF-8, so CP437 text has to be
// converted before it enters the tree.
Json Text(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }

// An element with the bits of concepts 1 and 3 becomes [1, 3]. One in no concept becomes [] and is
// still listed, so the length of the outer list is the number of elements.
Json ModelJson(const Model& model, int n) {
  Json elements = Json::array();
  for (ConceptSet element : model.elements) {
    Json concepts = Json::array();
    for (int c = 1; c <= n; ++c) {
      if (element & Bit(c)) concepts.push_back(c);
    }
    elements.push_back(std::move(concepts));
  }
  return elements;
}

Json StatementJson(const Statement& st, const JsonTexts& texts) {
  Json out = {{"I", st.s}, {"K", st.p}, {"bit", st.bit}};
  // Calling an empty std::function throws, so the key is left out when no callback was given.
  if (texts.statement) out["text"] = Text(texts.statement(st));
  return out;
}

// These strings are part of the format that scripts read. Without a default label a compiler can
// warn when a new status has no name here.
const char* StatusName(AuditStatus status) {
  switch (status) {
    case AuditStatus::Derived: return "derived";
    case AuditStatus::FollowsNotDerived: return "follows";
    case AuditStatus::DoesNotFollow: return "does-not-follow";
    case AuditStatus::Unsound: return "unsound";
    case AuditStatus::Outdated: return "outdated";
  }
  return "";
}

Json PremiseJson(const Task& task, int number, const JsonTexts& texts) {
  // A premise number runs over all kinds together; RefOf splits it into the kind and the index
  // within that kind's own list, which is the one to use below.
  const PremiseRef ref = RefOf(task, number);
  const auto i = static_cast<size_t>(ref.index);
  Json out = {{"number", number}};
  const auto link = [&out](const char* kind, const Link& l) {
    out["kind"] = kind;
    out["A"] = l.At(1);
    out["B"] = l.At(2);
    out["C"] = l.At(3);
  };
  switch (ref.kind) {
    case PremiseKind::Relation: {
      const RelationPremise& r = task.Premises()[i];
      out["kind"] = "relation";
      out["I"] = r.i;
      out["K"] = r.k;
      out["B"] = r.b;
      break;
    }
    case PremiseKind::Vel: link("vel", task.VelLinks()[i]); break;
    case PremiseKind::Et: link("et", task.EtLinks()[i]); break;
    case PremiseKind::Individual:
      out["kind"] = "individual";
      out["concept"] = task.Individuals()[i];
      break;
  }
  if (texts.premise) out["text"] = Text(texts.premise(number));
  return out;
}

// The layout of the document: nlohmann's dump puts a value either on one line or each part on a
// line of its own. Here the members of the document stand one a line (source and complete share
// the first), the entries of its lists one a line, everything inside an entry on its line.

/// A value on one line, ", " and ": " between its parts.
void Inline(const Json& value, std::string& out) {
  if (value.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      if (!first) out += ", ";
      first = false;
      // The key goes through dump as well, to get its quotes and escapes.
      out += Json(key).dump() + ": ";
      Inline(member, out);
    }
    out += '}';
  } else if (value.is_array()) {
    out += '[';
    for (size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ", ";
      Inline(value[i], out);
    }
    out += ']';
  } else {
    out += value.dump();
  }
}

/// A list of entries, each on a line of its own.
void Listed(const Json& list, std::string& out) {
  // An empty list prints as [] on the line of its key, and the closing bracket follows the last
  // entry without a line break.
  out += '[';
  for (size_t i = 0; i < list.size(); ++i) {
    out += i > 0 ? ",\n    " : "\n    ";
    Inline(list[i], out);
  }
  out += ']';
}

std::string Layout(const Json& document) {
  std::string out = "{\n";
  bool first = true;
  for (const auto& [key, member] : document.items()) {
    // "complete" continues the line of the member before it, so it gets a comma and a space but no
    // line break or indent. If it came first it would be indented like any other member.
    if (!first) out += key == "complete" ? ", " : ",\n";
    if (first || key != "complete") out += "  ";
    first = false;
    out += Json(key).dump() + ": ";
    // Lists directly under the document are spread over lines; objects such as "consistency" and
    // "summary" stay on one.
    if (member.is_array()) {
      Listed(member, out);
    } else {
      Inline(member, out);
    }
  }
  return out + "\n}\n";
}

}  // namespace

std::string WriteJson(const Task& task, const Consistency& consistency, const Audit* audit,
                      const std::vector<std::pair<Statement, Answer>>& questions, const JsonTexts& texts,
                      const JsonRun* run, const Reading& reading) {
  const int n = task.ConceptCount();
  Json document = Json::object();
  if (run != nullptr) {
    document["source"] = Text(run->source);
    document["complete"] = run->complete;
  }
  if (reading.existentialImport) document["existentialImport"] = true;
  // An ordered_json object keeps its members in a vector, so adding a key to `document` may move
  // them and leave this reference dangling. Each list here is therefore filled before the next key
  // is added; keep that order.
  Json& concepts = document["concepts"] = Json::array();
  for (int c = 1; c <= n; ++c) concepts.push_back({{"number", c}, {"name", Text(task.Name(c))}});
  Json& premises = document["premises"] = Json::array();
  for (int i = 0; i < task.PremiseCount(); ++i) premises.push_back(PremiseJson(task, i, texts));
  Json& verdict = document["consistency"] = {{"consistent", consistency.consistent}};
  if (consistency.consistent) {
    verdict["model"] = ModelJson(consistency.model, n);
    if (!consistency.emptyInEveryModel.empty()) verdict["emptyInEveryModel"] = consistency.emptyInEveryModel;
  } else {
    verdict["conflictSets"] = consistency.conflictSets;
    // This tells whether the list of conflict sets is exhaustive; the document's own "complete" is
    // about the run.
    verdict["complete"] = consistency.allConflictSets;
    if (consistency.onlyWithImport) verdict["onlyWithExistentialImport"] = true;
  }
  if (audit != nullptr) {
    document["summary"] = {{"derived", audit->derived},
                           {"follows", audit->followsNotDerived},
                           {"doesNotFollow", audit->doesNotFollow},
                           {"unsound", audit->unsound}};
    // Under the reading this count is written even when it is 0, unlike "outdated" below.
    if (reading.existentialImport) document["summary"]["onlyWithExistentialImport"] = audit->onlyWithImport;
    // Only a follow-up round with a deletion can leave one.
    if (audit->outdated > 0) document["summary"]["outdated"] = audit->outdated;
  }
  Json& statements = document["statements"] = Json::array();
  if (audit != nullptr) {
    for (const AuditEntry& e : audit->entries) {
      Json entry = StatementJson(e.statement, texts);
      entry["status"] = StatusName(e.status);
      // The flags decide here, not the status, so an entry carries just the evidence that was
      // recorded for it.
      if (e.justified) entry["justification"] = e.justification;
      if (e.refuted) entry["countermodel"] = ModelJson(e.countermodel, n);
      if (e.onlyWithImport) entry["onlyWithExistentialImport"] = true;
      if (e.status == AuditStatus::Outdated) {
        Json& deleted = entry["deleted"] = Json::array();
        for (const Statement& d : e.deletedNeeded) deleted.push_back(StatementJson(d, texts));
      }
      statements.push_back(std::move(entry));
    }
  }
  Json& asked = document["questions"] = Json::array();
  for (const auto& [st, answer] : questions) {
    Json entry = StatementJson(st, texts);
    entry["follows"] = answer.follows;
    // A question gets either a justification or a countermodel, never both; an empty justification
    // is still written.
    if (answer.follows) {
      entry["justification"] = answer.justification;
      if (answer.onlyWithImport) entry["onlyWithExistentialImport"] = true;
    } else {
      entry["countermodel"] = ModelJson(answer.countermodel, n);
    }
    asked.push_back(std::move(entry));
  }
  return Layout(document);
}

}  // namespace modell
