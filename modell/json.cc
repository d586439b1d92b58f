#include "modell/json.h"

#include <cstdio>

#include "platform/cp437.h"

namespace modell {

namespace {

/// A JSON string of CP437 text.
std::string Quote(const std::string& cp437) {
  std::string out = "\"";
  for (char ch : platform::Cp437ToUtf8(cp437)) {
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string Numbers(const std::vector<int>& numbers) {
  std::string out = "[";
  for (size_t i = 0; i < numbers.size(); ++i) out += (i ? ", " : "") + std::to_string(numbers[i]);
  return out + "]";
}

std::string ModelJson(const Model& model, int n) {
  std::string out = "[";
  for (size_t i = 0; i < model.elements.size(); ++i) {
    std::vector<int> concepts;
    for (int c = 1; c <= n; ++c) {
      if (model.elements[i] & Bit(c)) concepts.push_back(c);
    }
    out += (i ? ", " : "") + Numbers(concepts);
  }
  return out + "]";
}

std::string StatementHead(const Statement& st, const JsonTexts& texts) {
  std::string out = "\"I\": " + std::to_string(st.s) + ", \"K\": " + std::to_string(st.p) +
                    ", \"bit\": " + std::to_string(st.bit);
  if (texts.statement) out += ", \"text\": " + Quote(texts.statement(st));
  return out;
}

const char* StatusName(AuditStatus status) {
  switch (status) {
    case AuditStatus::Derived: return "derived";
    case AuditStatus::FollowsNotDerived: return "follows";
    case AuditStatus::DoesNotFollow: return "does-not-follow";
    case AuditStatus::Unsound: return "unsound";
  }
  return "";
}

std::string PremiseJson(const Task& task, int number, const JsonTexts& texts) {
  const PremiseRef ref = RefOf(task, number);
  const auto i = static_cast<size_t>(ref.index);
  std::string out = "{\"number\": " + std::to_string(number) + ", ";
  const auto link = [](const char* kind, const Link& l) {
    return std::string("\"kind\": \"") + kind + "\", \"A\": " + std::to_string(l.a) +
           ", \"B\": " + std::to_string(l.b) + ", \"C\": " + std::to_string(l.c);
  };
  switch (ref.kind) {
    case PremiseKind::Relation: {
      const RelationPremise& r = task.premises[i];
      out += "\"kind\": \"relation\", \"I\": " + std::to_string(r.s) + ", \"K\": " + std::to_string(r.p) +
             ", \"B\": " + std::to_string(r.code);
      break;
    }
    case PremiseKind::Vel: out += link("vel", task.vel[i]); break;
    case PremiseKind::Et: out += link("et", task.et[i]); break;
    case PremiseKind::Individual:
      out += "\"kind\": \"individual\", \"concept\": " + std::to_string(task.individuals[i]);
      break;
  }
  if (texts.premise) out += ", \"text\": " + Quote(texts.premise(number));
  return out + "}";
}

}  // namespace

std::string WriteJson(const Task& task, const Consistency& consistency, const Audit* audit,
                      const std::vector<std::pair<Statement, Answer>>& questions, const JsonTexts& texts,
                      const JsonRun* run) {
  const int n = task.conceptCount;
  std::string out = "{\n";
  if (run != nullptr) {
    out += "  \"source\": " + Quote(run->source) + ", \"complete\": " + (run->complete ? "true" : "false") + ",\n";
  }
  out += "  \"concepts\": [";
  for (int c = 1; c <= n; ++c) {
    out += std::string(c > 1 ? ",\n    " : "\n    ") + "{\"number\": " + std::to_string(c) +
           ", \"name\": " + Quote(task.names[static_cast<size_t>(c - 1)]) + "}";
  }
  out += "],\n  \"premises\": [";
  for (int i = 0; i < task.PremiseCount(); ++i) out += (i ? ",\n    " : "\n    ") + PremiseJson(task, i, texts);
  out += "],\n  \"consistency\": {\"consistent\": ";
  if (consistency.consistent) {
    out += "true, \"model\": " + ModelJson(consistency.model, n) + "}";
  } else {
    out += "false, \"conflictSets\": [";
    for (size_t i = 0; i < consistency.conflictSets.size(); ++i) {
      out += (i ? ", " : "") + Numbers(consistency.conflictSets[i]);
    }
    out += std::string("], \"complete\": ") + (consistency.allConflictSets ? "true" : "false") + "}";
  }
  if (audit != nullptr) {
    out += ",\n  \"summary\": {\"derived\": " + std::to_string(audit->derived) +
           ", \"follows\": " + std::to_string(audit->followsNotDerived) +
           ", \"doesNotFollow\": " + std::to_string(audit->doesNotFollow) +
           ", \"unsound\": " + std::to_string(audit->unsound) + "}";
  }
  out += ",\n  \"statements\": [";
  if (audit != nullptr) {
    for (size_t i = 0; i < audit->entries.size(); ++i) {
      const AuditEntry& e = audit->entries[i];
      out += (i ? ",\n    " : "\n    ") + std::string("{") + StatementHead(e.statement, texts) +
             ", \"status\": \"" + StatusName(e.status) + "\"";
      if (e.justified) out += ", \"justification\": " + Numbers(e.justification);
      if (e.refuted) out += ", \"countermodel\": " + ModelJson(e.countermodel, n);
      out += "}";
    }
  }
  out += "],\n  \"questions\": [";
  for (size_t i = 0; i < questions.size(); ++i) {
    const auto& [st, answer] = questions[i];
    out += (i ? ",\n    " : "\n    ") + std::string("{") + StatementHead(st, texts) + ", \"follows\": " +
           (answer.follows ? "true, \"justification\": " + Numbers(answer.justification)
                           : "false, \"countermodel\": " + ModelJson(answer.countermodel, n)) +
           "}";
  }
  return out + "]\n}\n";
}

}  // namespace modell
