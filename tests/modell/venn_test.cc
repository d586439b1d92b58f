// The pictures read back with an XML parser: every region of the diagram shaded exactly when the
// model has no element there, every element's cross inside exactly the curves of its concepts,
// the clip paths that cut out a region built from the curves drawn, and the table for more
// concepts row by row.
#include <gtest/gtest.h>

#include <expat.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>

#include "modell/venn.h"
#include "platform/cp437.h"

namespace {

using modell::Model;
using modell::Task;

// --- A small tree of the document ---
struct Node {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::vector<std::unique_ptr<Node>> children;
  std::string text;
  // Not owning: children hold the nodes, parent only leads back up. Each child sits behind its own
  // unique_ptr, so its address stays valid when the vector of its siblings grows.
  Node* parent = nullptr;

  // A missing attribute reads as an empty string, the same as one that is present but empty.
  std::string Attr(const std::string& key) const {
    auto it = attributes.find(key);
    return it == attributes.end() ? "" : it->second;
  }
  // A missing or non-numeric attribute makes std::stod throw, which ends the test as a failure.
  double Number(const std::string& key) const { return std::stod(Attr(key)); }
  /// Every node below (itself included) of that name, and class if given.
  void Find(const std::string& tag, const std::string& cls, std::vector<const Node*>& out) const {
    // The node goes in before its children, so the results stand in document order; the tests pair
    // figures, rows and labels with their data by index. The class must equal the whole attribute.
    if (name == tag && (cls.empty() || Attr("class") == cls)) out.push_back(this);
    for (const auto& child : children) child->Find(tag, cls, out);
  }
  std::vector<const Node*> All(const std::string& tag, const std::string& cls = "") const {
    std::vector<const Node*> out;
    Find(tag, cls, out);
    return out;
  }
};

// The node returned is a nameless holder above the document element. The cursor `current` starts
// at the holder, goes down at each start tag and back to the parent at each end tag.
std::unique_ptr<Node> Parse(const std::string& svg) {
  auto root = std::make_unique<Node>();
  Node* current = root.get();
  XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &current);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char* name, const XML_Char** attributes) {
        // The user data is the address of the cursor, not the node, so assigning to `at` moves the
        // cursor for the handlers called next.
        Node*& at = *static_cast<Node**>(data);
        auto node = std::make_unique<Node>();
        node->name = name;
        node->parent = at;
        // Expat hands over names and values alternately and ends the list with a null pointer.
        for (int i = 0; attributes[i] != nullptr; i += 2) node->attributes[attributes[i]] = attributes[i + 1];
        at->children.push_back(std::move(node));
        // The address is taken from the vector, as `node` is empty after the move.
        at = at->children.back().get();
      },
      [](void* data, const XML_Char*) {
        Node*& at = *static_cast<Node**>(data);
        at = at->parent;
      });
  // Expat may deliver one run of text in several pieces, for instance around an entity such as
  // &lt;, so the pieces are appended.
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    (*static_cast<Node**>(data))->text.append(text, static_cast<size_t>(length));
  });
  // The last argument marks the input as final, so a document with unclosed elements is an error
  // too.
  const bool ok = XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) == XML_STATUS_OK;
  // Read before the parser is freed. The failure does not stop the test: the tree as far as it was
  // built is still returned.
  EXPECT_TRUE(ok) << XML_ErrorString(XML_GetErrorCode(parser)) << " at line " << XML_GetCurrentLineNumber(parser);
  XML_ParserFree(parser);
  return root;
}

// --- Geometry of the curves as drawn ---
struct Ellipse {
  double cx, cy, rx, ry, angle;

  /// The point's "radius" in the ellipse's own axes: below 1 inside, above 1 outside.
  double Level(double x, double y) const {
    // Turns the offset from the centre back by the ellipse's angle, then scales each axis by its
    // radius. With centre (0, 0), rx 2, ry 1 and angle 90, the point (0, 2) gives u = 2, v = 0 and
    // level 1: it lies on the curve.
    const double a = angle * M_PI / 180, dx = x - cx, dy = y - cy;
    const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
    return std::sqrt((u / rx) * (u / rx) + (v / ry) * (v / ry));
  }
};

Ellipse EllipseOf(const Node& node) {
  double angle = 0, x = 0, y = 0;
  // The rotation must be about the ellipse's own centre, since Level turns points about (cx, cy)
  // and would misplace a curve turned about another point.
  EXPECT_EQ(std::sscanf(node.Attr("transform").c_str(), "rotate(%lf %lf %lf)", &angle, &x, &y), 3);
  EXPECT_DOUBLE_EQ(x, node.Number("cx"));
  EXPECT_DOUBLE_EQ(y, node.Number("cy"));
  return {node.Number("cx"), node.Number("cy"), node.Number("rx"), node.Number("ry"), angle};
}

std::set<int> Concepts(const std::string& list) {
  std::set<int> out;
  std::istringstream in(list);
  // Numbers separated by blanks. An empty list gives the empty set, which stands for the region
  // outside all curves.
  for (int c; in >> c;) out.insert(c);
  return out;
}

std::set<int> ConceptsOf(modell::ConceptSet element, int n) {
  std::set<int> out;
  for (int c = 1; c <= n; ++c) {
    if (element & modell::Bit(c)) out.insert(c);
  }
  return out;
}

Task Named(int n) {
  Task task;
  task.AddConcepts(n);
  // The names carry characters that XML must escape and a CP437 umlaut, so a label matches only if
  // both the escaping and the conversion to UTF-8 are right.
  for (int c = 1; c <= n; ++c) task.NameConcept(c, std::string("K<'") + char('A' + c - 1) + "&\"\x94");
  return task;
}

/// The element of each region, or 0.
std::map<std::set<int>, int> ElementsByRegion(const Model& model, int n) {
  std::map<std::set<int>, int> out;
  // Numbers count from 1 by position, which leaves 0 for a region without an element. Two elements
  // in one region would overwrite each other here, so a model must hold each region at most once.
  for (size_t e = 0; e < model.elements.size(); ++e) out[ConceptsOf(model.elements[e], n)] = static_cast<int>(e + 1);
  return out;
}

/// Checks one drawn diagram against the model; `ids` maps each id of the document to its node.
void CheckDiagram(const Task& task, const Model& model, const Node& figure, const std::map<std::string, const Node*>& ids) {
  // A failing ASSERT leaves only this function; the caller goes on with the next figure.
  const int n = task.ConceptCount();
  std::map<int, Ellipse> curves;
  for (const Node* curve : figure.All("ellipse", "concept")) curves[std::stoi(curve->Attr("data-concept"))] = EllipseOf(*curve);
  ASSERT_EQ(static_cast<int>(curves.size()), n);
  std::map<int, std::string> labels;
  for (const Node* label : figure.All("text", "label")) labels[std::stoi(label->Attr("data-concept"))] = label->text;
  for (int c = 1; c <= n; ++c) EXPECT_EQ(labels[c], platform::Cp437ToUtf8(task.Name(c)));

  const auto byRegion = ElementsByRegion(model, n);
  std::set<std::set<int>> seen;
  std::vector<std::pair<double, double>> marks;
  for (const Node* region : figure.All("g", "region")) {
    const std::set<int> in = Concepts(region->Attr("data-concepts"));
    SCOPED_TRACE("region {" + region->Attr("data-concepts") + "}");
    // No region may come twice. Together with the count of 2^n at the end this shows that each
    // region was drawn, the one outside all curves included: 8 for three concepts.
    EXPECT_TRUE(seen.insert(in).second);
    const auto found = byRegion.find(in);
    const int element = found == byRegion.end() ? 0 : found->second;
    EXPECT_EQ(region->Attr("data-empty"), element == 0 ? "true" : "false");
    const auto crosses = region->All("g", "element");
    const auto shading = region->All("rect");
    if (element == 0) {
      EXPECT_TRUE(crosses.empty());
      ASSERT_EQ(shading.size(), 1u);
      EXPECT_EQ(shading[0]->Attr("fill").rfind("url(#", 0), 0u);
      // The chain of clip paths above the shading: inside each curve of the region, outside the rest.
      std::set<int> inside, outside;
      // Nested clip paths intersect, so each group between the shading and its region must cut by
      // one curve. For region {1, 3} of three concepts the walk collects inside {1, 3} and outside
      // {2}.
      for (const Node* up = shading[0]->parent; up != region; up = up->parent) {
        const std::string clip = up->Attr("clip-path");
        ASSERT_EQ(clip.rfind("url(#", 0), 0u);
        // Strips "url(#" and the closing bracket: "url(#ab)" has 8 characters, so 2 are taken from
        // position 5.
        const std::string id = clip.substr(5, clip.size() - 6);
        ASSERT_TRUE(ids.count(id)) << id;
        const Node& path = *ids.at(id)->children.at(0);
        // The digits at the end of the id are the concept's number.
        const int c = std::stoi(id.substr(id.find_last_not_of("0123456789") + 1));
        if (path.name == "ellipse") {
          inside.insert(c);
          const Ellipse e = EllipseOf(path), drawn = curves.at(c);
          // Exact comparison: a clip curve that differs from the drawn one would let the shading
          // spill over or fall short of the line.
          EXPECT_EQ(std::make_tuple(e.cx, e.cy, e.rx, e.ry, e.angle), std::make_tuple(drawn.cx, drawn.cy, drawn.rx, drawn.ry, drawn.angle));
        } else {
          ASSERT_EQ(path.name, "path");
          // Under the even-odd rule a point within both subpaths counts as outside, whichever way
          // each is drawn, so the curve becomes a hole in the surrounding shape.
          EXPECT_EQ(path.Attr("clip-rule"), "evenodd");
          outside.insert(c);
          // The two arcs run through the ends of the drawn curve's own axis.
          double x1, y1, x2, y2;
          const std::string d = path.Attr("d");
          // The second subpath starts after "Z M"; the end point of its first arc follows the two
          // arc flags "1 0".
          ASSERT_EQ(std::sscanf(d.substr(d.find("Z M") + 3).c_str(), "%lf %lf", &x1, &y1), 2);
          ASSERT_EQ(std::sscanf(d.substr(d.find(" 1 0 ") + 5).c_str(), "%lf %lf", &x2, &y2), 2);
          EXPECT_NEAR(curves.at(c).Level(x1, y1), 1, 0.01);
          EXPECT_NEAR(curves.at(c).Level(x2, y2), 1, 0.01);
        }
      }
      EXPECT_EQ(inside, in);
      // With `inside` equal to the region and `outside` disjoint from it, this sum means that no
      // curve is left out of the clipping.
      EXPECT_EQ(inside.size() + outside.size(), static_cast<size_t>(n));
      for (int c : outside) EXPECT_FALSE(in.count(c));
    } else {
      EXPECT_TRUE(shading.empty());
      ASSERT_EQ(crosses.size(), 1u);
      EXPECT_EQ(crosses[0]->Attr("data-number"), std::to_string(element));
      EXPECT_EQ(crosses[0]->All("text").at(0)->text, std::to_string(element));
      double x, y;
      ASSERT_EQ(std::sscanf(crosses[0]->All("path").at(0)->Attr("d").c_str(), "M%lf %lf", &x, &y), 2);
      x += 4, y += 4;  // the middle of the cross
      for (const auto& [c, curve] : curves) {
        // Clear of every curve by a few pixels, on the right side of each.
        const double level = curve.Level(x, y);
        EXPECT_EQ(level < 1, in.count(c) == 1) << "concept " << c;
        // The level changes by at most 1/min(rx, ry) per pixel, so this product never exceeds the
        // true distance to the curve. With radii 100 and 60, level 1.1 gives 6 and passes, level
        // 1.04 gives 2.4 and fails.
        EXPECT_GT(std::abs(level - 1) * std::min(curve.rx, curve.ry), 3) << "concept " << c;
      }
      // Each mark is compared with those before it, so in the end every pair of the diagram has
      // been checked.
      for (const auto& [mx, my] : marks) EXPECT_GT(std::hypot(mx - x, my - y), 14) << "marks too close";
      marks.emplace_back(x, y);
    }
  }
  EXPECT_EQ(seen.size(), size_t{1} << n);
}

// Walks the tree with its own stack; the order does not matter, as the result is keyed by id. The
// pointers hold only as long as the tree they point into.
std::map<std::string, const Node*> Ids(const Node& root) {
  std::map<std::string, const Node*> ids;
  std::vector<const Node*> stack = {&root};
  while (!stack.empty()) {
    const Node* node = stack.back();
    stack.pop_back();
    if (!node->Attr("id").empty()) {
      EXPECT_TRUE(ids.emplace(node->Attr("id"), node).second) << "id twice: " << node->Attr("id");
    }
    for (const auto& child : node->children) stack.push_back(child.get());
  }
  return ids;
}

Model RandomModel(std::mt19937& random, int n, int percent) {
  Model model;
  for (modell::ConceptSet region = 0; region < (1u << n); ++region) {
    // Draws 0 to 99, so `percent` is the chance of each region to get an element. Each region is
    // visited once, which keeps the elements distinct.
    if (std::uniform_int_distribution<int>(0, 99)(random) < percent) model.elements.push_back(region);
  }
  std::shuffle(model.elements.begin(), model.elements.end(), random);  // numbering is by position
  return model;
}

TEST(VennPicture, EveryRegionShadedOrMarkedAsTheModelSays) {
  std::mt19937 random(18);
  for (int n = 1; n <= modell::kMaxVennConcepts; ++n) {
    SCOPED_TRACE("concepts " + std::to_string(n));
    const Task task = Named(n);
    Model full;
    for (modell::ConceptSet region = 0; region < (1u << n); ++region) full.elements.push_back(region);
    // The extremes first: a model without elements shades every region, the full one shades none,
    // and a figure without a model must draw no regions at all. The random ones mix shading and
    // marks.
    const std::vector<modell::Figure> figures = {
        {"Modell \x84", Model{}}, {"alle", full}, {"ohne", std::nullopt}, {"zufall", RandomModel(random, n, 40)},
        {"zufall", RandomModel(random, n, 15)}};
    const std::string svg = modell::DrawSvg(task, figures);
    const auto root = Parse(svg);
    ASSERT_EQ(root->children.size(), 1u);
    const Node& document = *root->children[0];
    EXPECT_EQ(document.name, "svg");
    const auto ids = Ids(document);
    const auto drawn = document.All("g", "figure");
    ASSERT_EQ(drawn.size(), figures.size());
    for (size_t f = 0; f < figures.size(); ++f) {
      SCOPED_TRACE("figure " + std::to_string(f));
      EXPECT_EQ(drawn[f]->All("text", "title").at(0)->text, platform::Cp437ToUtf8(figures[f].title));
      if (figures[f].model) {
        CheckDiagram(task, *figures[f].model, *drawn[f], ids);
      } else {
        EXPECT_TRUE(drawn[f]->All("g", "region").empty());
      }
    }
    // Every reference names an id of the document.
    for (size_t at = svg.find("url(#"); at != std::string::npos; at = svg.find("url(#", at + 1)) {
      // The id runs from behind "url(#" to the next closing bracket: in "url(#ab)" found at 0 the
      // bracket is at 7, and 7 - 0 - 5 = 2 characters are taken.
      EXPECT_TRUE(ids.count(svg.substr(at + 5, svg.find(')', at) - at - 5)));
    }
  }
}

TEST(VennPicture, MoreConceptsGiveATableOfTheElements) {
  std::mt19937 random(7);
  // The first count past the limit, where the drawing changes over to the table, and a much larger
  // one.
  for (int n : {modell::kMaxVennConcepts + 1, 20}) {
    const Task task = Named(n);
    Model model;
    for (int e = 0; e < 9; ++e) model.elements.push_back(std::uniform_int_distribution<modell::ConceptSet>(0, (1u << n) - 1)(random));
    std::sort(model.elements.begin(), model.elements.end());
    // Equal draws are dropped, so there may be fewer than nine rows; unique finds only neighbours,
    // hence the sort before it.
    model.elements.erase(std::unique(model.elements.begin(), model.elements.end()), model.elements.end());
    const auto root = Parse(modell::DrawSvg(task, {{"T", model}, {"leer", Model{}}}));
    const auto figures = root->All("g", "figure");
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_TRUE(root->All("g", "region").empty());
    const auto rows = figures[0]->All("g", "row");
    ASSERT_EQ(rows.size(), model.elements.size());
    for (size_t e = 0; e < rows.size(); ++e) {
      EXPECT_EQ(rows[e]->Attr("data-number"), std::to_string(e + 1));
      std::set<int> crossed;
      for (const Node* cell : rows[e]->All("text", "in")) {
        EXPECT_EQ(cell->text, "\u2715");
        crossed.insert(std::stoi(cell->Attr("data-concept")));
      }
      EXPECT_EQ(crossed, ConceptsOf(model.elements[e], n));
      // The row's own list must agree with the cells that carry a cross.
      EXPECT_EQ(Concepts(rows[e]->Attr("data-concepts")), crossed);
    }
    EXPECT_TRUE(figures[1]->All("g", "row").empty());
    const auto labels = figures[0]->All("text", "label");
    ASSERT_EQ(static_cast<int>(labels.size()), n);
    for (int c = 1; c <= n; ++c) {
      // In the table a label gives number and name, and the labels come in concept order, so
      // concept c is at index c - 1.
      EXPECT_EQ(labels[static_cast<size_t>(c - 1)]->text,
                std::to_string(c) + " = " + platform::Cp437ToUtf8(task.Name(c)));
    }
  }
}

// A label takes the room of its letters: a long name with umlauts stands where the same name
// without them stands, clear of its curve.
TEST(VennPicture, AnUmlautTakesTheRoomOfOneLetterInALabel) {
  for (int n = 1; n <= modell::kMaxVennConcepts; ++n) {
    SCOPED_TRACE("concepts " + std::to_string(n));
    Task plain, umlauts;
    plain.AddConcepts(n);
    umlauts.AddConcepts(n);
    for (int c = 1; c <= n; ++c) {
      const std::string letter(1, char('A' + c - 1));
      plain.NameConcept(c, "Saugetierart" + letter);
      // Three letters become CP437 umlauts and the count stays at 13 with the last letter. In
      // UTF-8 each umlaut takes two bytes, so a width reckoned from bytes would be 16 and could
      // shift the label.
      umlauts.NameConcept(c, "S\x84ug\x94tier\x81rt" + letter);
    }
    const auto plainRoot = Parse(modell::DrawSvg(plain, {{"T", Model{}}}));
    const auto umlautRoot = Parse(modell::DrawSvg(umlauts, {{"T", Model{}}}));
    const auto plainLabels = plainRoot->All("text", "label");
    const auto umlautLabels = umlautRoot->All("text", "label");
    ASSERT_EQ(plainLabels.size(), umlautLabels.size());
    for (size_t c = 0; c < plainLabels.size(); ++c) {
      // Compared as text, so the positions must agree to the last digit written.
      for (const char* key : {"x", "y", "text-anchor"}) EXPECT_EQ(umlautLabels[c]->Attr(key), plainLabels[c]->Attr(key)) << c + 1 << " " << key;
    }
  }
}

TEST(VennPicture, IdsOfTwoDocumentsWithOtherPrefixesDoNotMeet) {
  const Task task = Named(3);
  // The parsed tree is a temporary that is gone after this statement: only the ids may be used
  // below, not the node pointers. The model leaves regions empty, whose shading needs clip paths
  // with ids.
  const auto first = Ids(*Parse(modell::DrawSvg(task, {{"a", Model{{1, 2}}}}, "p-")));
  const auto second = Ids(*Parse(modell::DrawSvg(task, {{"a", Model{{1, 2}}}}, "q-")));
  // Without an id the loop below would pass without checking anything.
  ASSERT_FALSE(first.empty());
  for (const auto& [id, node] : first) {
    EXPECT_EQ(id.rfind("p-", 0), 0u) << id;
    // A shared id would let a reference in one picture resolve to the other's clip path once both
    // stand in the same page.
    EXPECT_FALSE(second.count(id)) << id;
  }
}

}  // namespace
