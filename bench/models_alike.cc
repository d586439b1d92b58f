// Whether two outputs of modell, as tools/modell_same.sh keeps them (what it wrote, "status N",
// then m-proto.mat), differ only in the models they show: which of the models with the fewest
// elements a search finds depends on every call its solver made before. Alike: everything else the
// same, each model with as many elements, and in a JSON document each model that changed checked
// against the document's premises (a countermodel falsifies its statement, the consistency model
// leaves the same concepts empty). In a report only the count of each model's elements is seen.
//   models_alike OLD NEW    status 0 when alike, else 1 with the first difference on stderr
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "modell/region.h"

namespace {

using Json = nlohmann::ordered_json;
using Element = std::set<int>;

std::string Read(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// Whether the element lies in the Venn region the bit of M(s, p) speaks of.
bool InRegion(const Element& e, int s, int p, int bit) {
  const modell::Region region = modell::RegionOf(static_cast<std::uint8_t>(bit));
  return (e.count(s) != 0) == region.inS && (e.count(p) != 0) == region.inP;
}

bool Holds(const std::vector<Element>& model, int s, int p, int bit) {
  bool some = false;
  for (const Element& e : model) some = some || InRegion(e, s, p, bit);
  return modell::IsParticular(static_cast<std::uint8_t>(bit)) ? some : !some;
}

/// "" when the model is one of the document's task, else what fails.
std::string ModelFault(const Json& document, const std::vector<Element>& model) {
  for (const Json& q : document["premises"]) {
    const std::string kind = q["kind"];
    if (kind == "relation") {
      for (int bit = 1; bit <= 128; bit <<= 1) {
        if ((q["B"].get<int>() & bit) != 0 && !Holds(model, q["I"], q["K"], bit)) return "premise " + q["text"].get<std::string>();
      }
    } else if (kind == "vel" || kind == "et") {
      for (const Element& e : model) {
        const bool a = e.count(q["A"]) != 0, b = e.count(q["B"]) != 0, c = e.count(q["C"]) != 0;
        if (c != (kind == "vel" ? a || b : a && b)) return "link " + q["text"].get<std::string>();
      }
    } else if (kind == "individual") {
      int inside = 0;
      for (const Element& e : model) inside += e.count(q["concept"]) != 0 ? 1 : 0;
      if (inside != 1) return "individual " + q["text"].get<std::string>();
    } else {
      return "a premise of kind " + kind;
    }
  }
  if (document.value("existentialImport", false)) {
    for (const Json& c : document["concepts"]) {
      bool some = false;
      for (const Element& e : model) some = some || e.count(c["number"]) != 0;
      if (!some) return "an empty concept under existential import";
    }
  }
  return "";
}

std::set<int> NonEmpty(const std::vector<Element>& model) {
  std::set<int> some;
  for (const Element& e : model) some.insert(e.begin(), e.end());
  return some;
}

class Comparison {
 public:
  explicit Comparison(const Json& newDocument) : new_(newDocument) {}
  bool Alike(const Json& a, const Json& b, const std::string& at) {
    if (a.type() != b.type()) return Fail(at, "of another kind");
    if (a.is_object()) {
      if (a.size() != b.size()) return Fail(at, "other members");
      for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia.key() != ib.key()) return Fail(at, "member " + ia.key() + " / " + ib.key());
        if (ia.key() == "model" || ia.key() == "countermodel") {
          if (!Models(ia.value(), ib.value(), at + "." + ia.key(), ia.key() == "countermodel" ? &b : nullptr)) return false;
        } else if (!Alike(ia.value(), ib.value(), at + "." + ia.key())) {
          return false;
        }
      }
      return true;
    }
    if (a.is_array()) {
      if (a.size() != b.size()) return Fail(at, "another length");
      for (size_t i = 0; i < a.size(); ++i) {
        if (!Alike(a[i], b[i], at + "[" + std::to_string(i) + "]")) return false;
      }
      return true;
    }
    return a == b || Fail(at, a.dump() + " / " + b.dump());
  }

 private:
  bool Models(const Json& a, const Json& b, const std::string& at, const Json* statement) {
    if (a == b) return true;
    const auto elements = [](const Json& m) { return m.get<std::vector<Element>>(); };
    const std::vector<Element> before = elements(a), after = elements(b);
    if (after.size() != before.size())
      return Fail(at, std::to_string(before.size()) + " / " + std::to_string(after.size()) + " elements");
    const std::string fault = ModelFault(new_, after);
    if (!fault.empty()) return Fail(at, "no model: " + fault);
    if (statement != nullptr && Holds(after, (*statement)["I"], (*statement)["K"], (*statement)["bit"]))
      return Fail(at, "the statement holds");
    if (statement == nullptr && NonEmpty(after) != NonEmpty(before)) return Fail(at, "other concepts empty");
    return true;
  }
  bool Fail(const std::string& at, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", at.empty() ? "document" : at.c_str(), what.c_str());
    return false;
  }

  const Json& new_;
};

/// The lines of a report, each element's memberships left out.
std::vector<std::string> Shape(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    const size_t first = line.find_first_not_of(' ');
    if (first != std::string::npos && first > 0 && line.compare(first, 8, "Element ") == 0) {
      line = line.substr(0, line.find(':', first) + 1);
    } else if (first != std::string::npos && first > 0 && line.compare(first, 9, "nicht in ") == 0) {
      continue;
    }
    lines.push_back(line);
  }
  return lines;
}

/// A JSON document and what follows it, the "status" line.
bool SplitDocument(const std::string& text, Json& document, std::string& rest) {
  const size_t end = text.rfind("\nstatus ");
  if (text.empty() || text[0] != '{' || end == std::string::npos) return false;
  document = Json::parse(text.substr(0, end + 1), nullptr, false);
  rest = text.substr(end);
  return !document.is_discarded();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: models_alike OLD NEW\n");
    return 2;
  }
  const std::string before = Read(argv[1]), after = Read(argv[2]);
  Json a, b;
  std::string restA, restB;
  if (SplitDocument(before, a, restA) && SplitDocument(after, b, restB)) {
    if (restA != restB) {
      std::fprintf(stderr, "another status\n");
      return 1;
    }
    return Comparison(b).Alike(a, b, "") ? 0 : 1;
  }
  const std::vector<std::string> shapeA = Shape(before), shapeB = Shape(after);
  for (size_t i = 0; i < shapeA.size() || i < shapeB.size(); ++i) {
    const std::string lineA = i < shapeA.size() ? shapeA[i] : "(end)", lineB = i < shapeB.size() ? shapeB[i] : "(end)";
    if (lineA == lineB) continue;
    std::fprintf(stderr, "line %zu: %s / %s\n", i + 1, lineA.c_str(), lineB.c_str());
    return 1;
  }
  return 0;
}
