/*
 * Turns models into one SVG document with the figures stacked from top to bottom. DrawSvg first
 * adds up their heights, since the opening tag needs the total, then writes each figure in a group
 * moved down to its place. With one to five concepts a figure is a Venn diagram: CurvesFor places
 * the ellipses, Anchors finds a spot for a mark in each region, and DrawVenn shades or marks the
 * regions. Otherwise DrawTable lists the elements. Regions and elements are the same kind of mask,
 * one bit per concept, which ties the geometry to the model.
 */
#include "modell/venn.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include "modell/texts.h"
#include "platform/cp437.h"

namespace modell {

namespace {

// --- Geometry --------------------------------------------------------------------------------
// A figure is 600 x 610: the title above, the universe as a rectangle, the curves in the square
// 30..570 x 50..590 (large enough for the smallest regions of five ellipses to hold a mark). Curve layouts in unit coordinates (y upwards): centre, full width and height,
// angle of the width axis in degrees. Four and five sets need ellipses to show every region.
struct UnitCurve {
  double x, y, width, height, angle;
};
constexpr UnitCurve kOne[] = {{0.5, 0.5, 0.7, 0.7, 0}};
constexpr UnitCurve kTwo[] = {{0.36, 0.5, 0.6, 0.6, 0}, {0.64, 0.5, 0.6, 0.6, 0}};
constexpr UnitCurve kThree[] = {{0.5, 0.64, 0.58, 0.58, 0}, {0.35, 0.38, 0.58, 0.58, 0}, {0.65, 0.38, 0.58, 0.58, 0}};
// The layouts must show all 2^n regions, 16 here and 32 for five: DrawVenn takes a region's anchor
// without looking at its clearance, and a region that no grid point falls into would have its mark
// at 0, 0.
constexpr UnitCurve kFour[] = {{0.350, 0.400, 0.72, 0.45, 140},
                               {0.450, 0.500, 0.72, 0.45, 140},
                               {0.544, 0.500, 0.72, 0.45, 40},
                               {0.644, 0.400, 0.72, 0.45, 40}};
constexpr UnitCurve kFive[] = {{0.428, 0.449, 0.87, 0.50, 155},
                               {0.469, 0.543, 0.87, 0.50, 82},
                               {0.558, 0.523, 0.87, 0.50, 10},
                               {0.578, 0.432, 0.87, 0.50, 118},
                               {0.489, 0.383, 0.87, 0.50, 46}};

constexpr double kWidth = 600;
constexpr double kFigureHeight = 610;
constexpr double kSquareX = 30, kSquareY = 50, kSquare = 540;
constexpr double kUniverseX = 10, kUniverseY = 40, kUniverseW = 580, kUniverseH = 560;
constexpr double kLegendHeight = 50;

/// An ellipse in the figure's coordinates (y downwards); angle as SVG's rotate.
struct Curve {
  double cx, cy, rx, ry, angle;

  // Turns the point back into the curve's own axes and tests the ellipse equation there; the
  // outline counts as inside. The signs match At and SVG's rotate, so that marks land in the
  // regions as drawn.
  bool Contains(double x, double y) const {
    const double a = angle * std::numbers::pi / 180, dx = x - cx, dy = y - cy;
    const double u = dx * std::cos(a) + dy * std::sin(a), v = -dx * std::sin(a) + dy * std::cos(a);
    return (u / rx) * (u / rx) + (v / ry) * (v / ry) <= 1;
  }
  /// The point of the curve at parameter t (radians) along its own axes.
  std::pair<double, double> At(double t) const {
    const double a = angle * std::numbers::pi / 180;
    const double u = rx * std::cos(t), v = ry * std::sin(t);
    return {cx + u * std::cos(a) - v * std::sin(a), cy + u * std::sin(a) + v * std::cos(a)};
  }
};

std::vector<Curve> CurvesFor(int n) {
  // n has to be 1 to 5, which DrawSvg sees to: any larger n would take the five ellipses and read
  // past their end.
  const UnitCurve* layout = n == 1 ? kOne : n == 2 ? kTwo : n == 3 ? kThree : n == 4 ? kFour : kFive;
  std::vector<Curve> curves;
  for (int c = 0; c < n; ++c) {
    const UnitCurve& u = layout[c];
    // The layout's y runs upwards and SVG's downwards, so y is mirrored and the angle changes its
    // sign with it. The first of the four ellipses gets centre 219, 374, radii 194.4 and 121.5,
    // and angle -140.
    curves.push_back({kSquareX + u.x * kSquare, kSquareY + (1 - u.y) * kSquare, u.width / 2 * kSquare,
                      u.height / 2 * kSquare, -u.angle});
  }
  return curves;
}

/// For every region (the mask of the curves it lies in) the point of the universe farthest from
/// any other region and from the universe's edge: where its mark goes.
struct Anchor {
  double x = 0, y = 0;
  double clearance = -1;  ///< below 0: the region is not in the picture
};

// Samples the universe at 290 by 280 points; in each region the point with the greatest distance
// from the region's border wins.
std::vector<Anchor> Anchors(const std::vector<Curve>& curves) {
  constexpr double kStep = 2;
  const int columns = static_cast<int>(kUniverseW / kStep), rows = static_cast<int>(kUniverseH / kStep);
  const auto at = [&](int i, int j) { return static_cast<size_t>(j * columns + i); };
  std::vector<unsigned> region(static_cast<size_t>(columns * rows));
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const double x = kUniverseX + (i + 0.5) * kStep, y = kUniverseY + (j + 0.5) * kStep;
      unsigned mask = 0;
      // Curve c, counted from 0, sets bit c. DrawVenn looks anchors up by masks it tests with
      // Bit(c), c counted from 1, so the two numberings must meet in the same bit.
      for (size_t c = 0; c < curves.size(); ++c) mask |= curves[c].Contains(x, y) ? 1u << c : 0u;
      region[at(i, j)] = mask;
    }
  }
  // Chamfer distance (3 along an axis, 4 across) to the nearest point of another region.
  constexpr int kFar = std::numeric_limits<int>::max() / 2;
  // The start value is half the largest int, so that relax can add a cost to a distance not
  // reached yet without overflow.
  std::vector<int> distance(region.size(), kFar);
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      const unsigned r = region[at(i, j)];
      // The tests for the grid's rim come first and stop the evaluation, so neighbours are read
      // only where they exist.
      const bool edge = i == 0 || j == 0 || i == columns - 1 || j == rows - 1 || region[at(i - 1, j)] != r ||
                        region[at(i + 1, j)] != r || region[at(i, j - 1)] != r || region[at(i, j + 1)] != r;
      if (edge) distance[at(i, j)] = 0;
    }
  }
  const auto relax = [&](int i, int j, int di, int dj, int cost) {
    const int ni = i + di, nj = j + dj;
    if (ni < 0 || nj < 0 || ni >= columns || nj >= rows) return;
    distance[at(i, j)] = std::min(distance[at(i, j)], distance[at(ni, nj)] + cost);
  };
  // This sweep looks left and up, at points it has already visited; the second runs the other way
  // and looks right and down. Each loop direction has to fit its neighbours, or distances would
  // not spread across a region.
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      relax(i, j, -1, 0, 3), relax(i, j, 0, -1, 3), relax(i, j, -1, -1, 4), relax(i, j, 1, -1, 4);
    }
  }
  for (int j = rows - 1; j >= 0; --j) {
    for (int i = columns - 1; i >= 0; --i) {
      relax(i, j, 1, 0, 3), relax(i, j, 0, 1, 3), relax(i, j, 1, 1, 4), relax(i, j, -1, 1, 4);
    }
  }
  std::vector<Anchor> anchors(size_t{1} << curves.size());
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      Anchor& best = anchors[region[at(i, j)]];
      // A step along an axis costs 3 and is 2 units long, so a distance of 30 is a clearance of
      // 20.
      const double clearance = distance[at(i, j)] * kStep / 3;
      // The first of equally good points in row order stays. Starting from -1 lets even a border
      // point with clearance 0 be taken, so a very thin region still gets an anchor.
      if (clearance > best.clearance) best = {kUniverseX + (i + 0.5) * kStep, kUniverseY + (j + 0.5) * kStep, clearance};
    }
  }
  return anchors;
}

// --- Text ------------------------------------------------------------------------------------
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string text = buffer;
  if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
  return text == "-0" ? "0" : text;
}

/// CP437 text as SVG character data or attribute value.
std::string Escaped(const std::string& cp437) {
  std::string out;
  // Escaping after the conversion can go byte by byte: the bytes of a multi-byte UTF-8 character
  // are all 0x80 or above and match none of the cases.
  for (char ch : platform::Cp437ToUtf8(cp437)) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string ConceptList(unsigned mask, int n) {
  std::string out;
  for (int c = 1; c <= n; ++c) {
    if (mask & Bit(c)) out += (out.empty() ? "" : " ") + std::to_string(c);
  }
  return out;
}

std::string EllipseAttributes(const Curve& k) {
  return "cx=\"" + Number(k.cx) + "\" cy=\"" + Number(k.cy) + "\" rx=\"" + Number(k.rx) + "\" ry=\"" + Number(k.ry) +
         "\" transform=\"rotate(" + Number(k.angle) + " " + Number(k.cx) + " " + Number(k.cy) + ")\"";
}

/// The universe less the curve: the rectangle and the ellipse as two arcs, even-odd.
std::string OutsidePath(const Curve& k) {
  // An SVG arc whose ends coincide is not drawn, so the ellipse is split at the ends of its width
  // axis into two halves that run the same way round. Points in the ellipse lie within both
  // outlines, and even-odd leaves them out.
  const auto [x1, y1] = k.At(0);
  const auto [x2, y2] = k.At(std::numbers::pi);
  const std::string arc = "A" + Number(k.rx) + " " + Number(k.ry) + " " + Number(k.angle) + " 1 0 ";
  return "M" + Number(kUniverseX) + " " + Number(kUniverseY) + "H" + Number(kUniverseX + kUniverseW) + "V" +
         Number(kUniverseY + kUniverseH) + "H" + Number(kUniverseX) + "Z M" + Number(x1) + " " + Number(y1) + arc +
         Number(x2) + " " + Number(y2) + arc + Number(x1) + " " + Number(y1) + "Z";
}

/// Which element of the model lies in each region (0: none).
std::vector<int> ElementOfRegion(const Model& model, int n) {
  std::vector<int> element(size_t{1} << n, 0);
  // Each mask is an index and must be below 2^n. Elements {5, 2} give region 5 the number 1 and
  // region 2 the number 2; of two equal masks the later number would stand.
  for (size_t e = 0; e < model.elements.size(); ++e) element[model.elements[e]] = static_cast<int>(e + 1);
  return element;
}

void DrawVenn(const Task& task, const Model& model, const std::string& id, const std::string& shade, std::string& out) {
  const int n = task.ConceptCount();
  const std::vector<Curve> curves = CurvesFor(n);
  const std::vector<Anchor> anchors = Anchors(curves);
  const std::vector<int> elementOf = ElementOfRegion(model, n);
  out += "<defs>\n";
  for (int c = 1; c <= n; ++c) {
    const Curve& k = curves[static_cast<size_t>(c - 1)];
    out += "<clipPath id=\"" + id + "in" + std::to_string(c) + "\"><ellipse " + EllipseAttributes(k) +
           "/></clipPath>\n";
    out += "<clipPath id=\"" + id + "out" + std::to_string(c) + "\"><path clip-rule=\"evenodd\" d=\"" + OutsidePath(k) +
           "\"/></clipPath>\n";
  }
  out += "</defs>\n";
  out += "<rect class=\"universe\" x=\"" + Number(kUniverseX) + "\" y=\"" + Number(kUniverseY) + "\" width=\"" +
         Number(kUniverseW) + "\" height=\"" + Number(kUniverseH) + "\" fill=\"#fff\" stroke=\"#000\"/>\n";
  for (unsigned mask = 0; mask < (1u << n); ++mask) {
    const int element = elementOf[mask];
    out += "<g class=\"region\" data-concepts=\"" + ConceptList(mask, n) + "\" data-empty=\"" +
           (element == 0 ? "true" : "false") + "\">";
    // Nested clips intersect, so one group per concept narrows the shaded rectangle to exactly
    // this region: for mask 5 of three concepts the groups are in1, out2 and in3. As many groups
    // are closed after the rectangle.
    if (element == 0) {
      for (int c = 1; c <= n; ++c) {
        out += "<g clip-path=\"url(#" + id + ((mask & Bit(c)) ? "in" : "out") + std::to_string(c) + ")\">";
      }
      out += "<rect x=\"" + Number(kUniverseX) + "\" y=\"" + Number(kUniverseY) + "\" width=\"" + Number(kUniverseW) +
             "\" height=\"" + Number(kUniverseH) + "\" fill=\"url(#" + shade + ")\"/>";
      for (int c = 1; c <= n; ++c) out += "</g>";
    } else {
      const Anchor& a = anchors[mask];
      out += "<g class=\"element\" data-number=\"" + std::to_string(element) + "\"><path d=\"M" + Number(a.x - 4) + " " +
             Number(a.y - 4) + "l8 8m0 -8l-8 8\" stroke=\"#000\" stroke-width=\"2\"/><text x=\"" + Number(a.x + 6) +
             "\" y=\"" + Number(a.y + 5) + "\" font-size=\"12\">" + std::to_string(element) + "</text></g>";
    }
    out += "</g>\n";
  }
  const double middleX = kSquareX + kSquare / 2, middleY = kSquareY + kSquare / 2;
  for (int c = 1; c <= n; ++c) {
    const Curve& k = curves[static_cast<size_t>(c - 1)];
    out += "<ellipse class=\"concept\" data-concept=\"" + std::to_string(c) + "\" " + EllipseAttributes(k) +
           " fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\"/>\n";
    // The label beyond the end of the curve's long axis away from the middle (for a circle, the
    // side away from the middle; straight up for a lone circle).
    double dx = k.cx - middleX, dy = k.cy - middleY;
    // An ellipse's direction is its width axis, turned to the side its centre lies on as seen from
    // the middle. A circle almost at the middle gets a fixed direction, since a length of 0 would
    // spoil the divisions below.
    if (k.rx != k.ry) {
      const double a = k.angle * std::numbers::pi / 180, ux = std::cos(a), uy = std::sin(a);
      const double side = ux * dx + uy * dy >= 0 ? 1 : -1;
      dx = side * ux, dy = side * uy;
    } else if (std::hypot(dx, dy) < 1) {
      dx = 0, dy = -1;
    }
    const double length = std::hypot(dx, dy), reach = std::max(k.rx, k.ry) + 14;
    // The name runs away from the curve, but stays inside the universe (about 9 pixels a letter,
    // one CP437 byte each: an umlaut is one letter).
    const std::string& name = task.Name(c);
    const double wide = 9.0 * static_cast<double>(name.size());
    const double side = dx / length;
    const char* anchor = side < -0.3 ? "end" : side > 0.3 ? "start" : "middle";
    // The limits are for the text's anchor point, so they depend on which way the name runs. The
    // left of two circles has its centre at 224.4 and reach 176, which puts x at 48.4; with a name
    // of 8 letters low is 87, and the name then starts at 15.
    const double low = kUniverseX + 5 + (side < -0.3 ? wide : side > 0.3 ? 0 : wide / 2);
    const double high = kUniverseX + kUniverseW - 5 - (side < -0.3 ? 0 : side > 0.3 ? wide : wide / 2);
    // A name of 64 letters running left makes low 591 and high 585; std::clamp needs its bounds in
    // order, hence min and max.
    const double x = std::clamp(k.cx + side * reach, std::min(low, high), std::max(low, high));
    const double y = std::clamp(k.cy + dy / length * reach + 5, kUniverseY + 16, kUniverseY + kUniverseH - 6);
    out += "<text class=\"label\" data-concept=\"" + std::to_string(c) + "\" x=\"" + Number(x) + "\" y=\"" + Number(y) +
           "\" text-anchor=\"" + anchor + "\" font-weight=\"bold\">" + Escaped(name) +
           "</text>\n";
  }
}

constexpr double kRowHeight = 18, kColumn = 20, kFirstColumn = 70;

double TableHeight(const Task& task, const Model& model) {
  // Has to keep step with DrawTable. 3 elements and 6 concepts give 60 + 18 * 11 = 258, and the
  // last line there stands at 55 + 18 * 10 = 235, so 23 units stay free below it.
  return 60 + kRowHeight * static_cast<double>(model.elements.size() + 2 + static_cast<size_t>(task.ConceptCount()));
}

void DrawTable(const Task& task, const Model& model, std::string& out) {
  const int n = task.ConceptCount();
  double y = 55;
  out += "<g class=\"table\">\n<text x=\"10\" y=\"" + Number(y) + "\">" + Escaped(std::string(texts::kSvgElement)) +
         "</text>";
  for (int c = 1; c <= n; ++c) {
    out += "<text x=\"" + Number(kFirstColumn + (c - 0.5) * kColumn) + "\" y=\"" + Number(y) +
           "\" text-anchor=\"middle\">" + std::to_string(c) + "</text>";
  }
  out += "\n";
  for (size_t e = 0; e < model.elements.size(); ++e) {
    y += kRowHeight;
    out += "<g class=\"row\" data-number=\"" + std::to_string(e + 1) + "\" data-concepts=\"" +
           ConceptList(model.elements[e], n) + "\"><text x=\"10\" y=\"" + Number(y) + "\">" + std::to_string(e + 1) +
           "</text>";
    for (int c = 1; c <= n; ++c) {
      if (model.elements[e] & Bit(c)) {
        out += "<text class=\"in\" data-concept=\"" + std::to_string(c) + "\" x=\"" +
               Number(kFirstColumn + (c - 0.5) * kColumn) + "\" y=\"" + Number(y) + "\" text-anchor=\"middle\">\u2715</text>";
      }
    }
    out += "</g>\n";
  }
  y += kRowHeight;
  out += "<text x=\"10\" y=\"" + Number(y) + "\">" + Escaped(std::string(texts::kSvgOthersEmpty)) + "</text>\n";
  for (int c = 1; c <= n; ++c) {
    y += kRowHeight;
    out += "<text class=\"label\" data-concept=\"" + std::to_string(c) + "\" x=\"10\" y=\"" + Number(y) + "\">" +
           std::to_string(c) + " = " + Escaped(task.Name(c)) + "</text>\n";
  }
  out += "</g>\n";
}

}  // namespace

std::string DrawSvg(const Task& task, const std::vector<Figure>& figures, const std::string& idPrefix) {
  const bool venn = task.ConceptCount() >= 1 && task.ConceptCount() <= kMaxVennConcepts;
  std::vector<double> heights;
  double total = kLegendHeight;
  for (const Figure& figure : figures) {
    // A figure without a model takes 40 units, for its title alone. One diagram followed by one
    // such figure makes 50 + 610 + 40 = 700, and the second group starts at 660.
    heights.push_back(!figure.model ? 40 : venn ? kFigureHeight : TableHeight(task, *figure.model));
    total += heights.back();
  }
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    Number(kWidth) + "\" height=\"" + Number(total) + "\" viewBox=\"0 0 " + Number(kWidth) + " " +
                    Number(total) + "\" font-family=\"sans-serif\" font-size=\"14\">\n";
  // The figures share this pattern, while clip paths differ and carry the figure's index:
  // "mshade", but "mf0-in1" and "mf1-in1". Several documents in one page need different prefixes,
  // since ids hold page-wide.
  out += "<defs><pattern id=\"" + idPrefix + "shade\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
         "patternTransform=\"rotate(45)\"><rect width=\"6\" height=\"6\" fill=\"#fff\"/><line x1=\"0\" y1=\"0\" "
         "x2=\"0\" y2=\"6\" stroke=\"#999\" stroke-width=\"3\"/></pattern></defs>\n";
  out += "<text class=\"legend\" x=\"10\" y=\"20\">" + Escaped(std::string(venn ? texts::kSvgLegend : texts::kSvgTableLegend)) +
         "</text>\n";
  if (venn) out += "<text class=\"legend\" x=\"10\" y=\"38\">" + Escaped(std::string(texts::kSvgLegend2)) + "</text>\n";
  double y = kLegendHeight;
  for (size_t f = 0; f < figures.size(); ++f) {
    const Figure& figure = figures[f];
    out += "<g class=\"figure\" transform=\"translate(0 " + Number(y) + ")\">\n<text class=\"title\" x=\"10\" y=\"25\">" +
           Escaped(figure.title) + "</text>\n";
    if (figure.model) {
      if (venn) {
        DrawVenn(task, *figure.model, idPrefix + "f" + std::to_string(f) + "-", idPrefix + "shade", out);
      } else {
        DrawTable(task, *figure.model, out);
      }
    }
    out += "</g>\n";
    y += heights[f];
  }
  return out + "</svg>\n";
}

}  // namespace modell
