/*
 * Looks up elements in a parsed SVG or HTML tree and turns their attributes into numbers and
 * points. The element pointers lead into the document filled by parse_xml, so that document must
 * outlive them. by_tag and first narrow the depth-first walk of find_elements, and read_axis uses
 * both to recover an axis's scale from what was drawn.
 */
#include "tests/support/svg_reading.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>

namespace testsupport {

std::string parse_xml(tinyxml2::XMLDocument& doc, const std::string& text) {
  if (doc.Parse(text.c_str(), text.size()) == tinyxml2::XML_SUCCESS) return "";
  return std::string("not well-formed: ") + doc.ErrorStr();
}

std::vector<Element*> find_elements(Element* root, const std::function<bool(Element*)>& keep) {
  std::vector<Element*> found;
  if (!root) return found;
  if (keep(root)) found.push_back(root);
  for (Element* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
    std::vector<Element*> below = find_elements(child, keep);
    found.insert(found.end(), below.begin(), below.end());
  }
  return found;
}

std::vector<Element*> by_tag(Element* root, const std::string& tag, const std::string& cls) {
  return find_elements(root, [&](Element* e) {
    if (tag != e->Name()) return false;
    if (cls.empty()) return true;
    // The whole attribute is compared, so class="tick major" does not match "tick".
    const char* c = e->Attribute("class");
    return c && cls == c;
  });
}

Element* first(Element* root, const std::string& tag, const std::string& cls) {
  std::vector<Element*> all = by_tag(root, tag, cls);
  return all.empty() ? nullptr : all.front();
}

// A missing element or attribute gives NaN, which fails an ordinary comparison instead of passing
// as 0.
double number_attribute(Element* e, const char* name) {
  const char* text = e ? e->Attribute(name) : nullptr;
  return text ? std::strtod(text, nullptr) : NAN;
}

std::string all_text(Element* e) {
  std::string text;
  for (const tinyxml2::XMLNode* n = e->FirstChild(); n; n = n->NextSibling()) {
    if (n->ToText()) {
      text += n->Value();
    } else if (n->ToElement()) {
      text += all_text(n->ToElement());
    }
  }
  return text;
}

namespace {

// Labels may carry the typographic minus sign (U+2212, three bytes in UTF-8), which strtod does
// not read; it is replaced by "-" first.
double label_value(std::string label) {
  const std::string minus = "\xE2\x88\x92";
  if (label.rfind(minus, 0) == 0) label = "-" + label.substr(minus.size());
  return std::strtod(label.c_str(), nullptr);
}

}  // namespace

// Takes two points of a linear scale. With labels 0 and 10 at x = 50 and 250, at(5) gives 150.
// When a part is missing or the counts disagree, the default map comes back, which maps a value to
// itself.
AxisMap read_axis(Element* svg, const std::string& axis_class) {
  Element* group = first(svg, "g", axis_class);
  AxisMap map;
  if (!group) return map;
  const bool vertical = axis_class == "y-axis";
  std::vector<Element*> labels = by_tag(group, "text", "tick");
  Element* path = first(group, "path", "axis");
  if (labels.size() < 2 || !path) return map;
  // The tick marks follow the axis line in its path, "M x y" each, in the labels' order.
  std::vector<Point> starts;
  const std::string d = path->Attribute("d");
  for (std::size_t at = d.find('M'); at != std::string::npos; at = d.find('M', at + 1)) {
    std::istringstream in(d.substr(at + 1));
    Point p{};
    in >> p.x >> p.y;
    starts.push_back(p);
  }
  // The first "M" starts the axis line itself, hence one start more than there are labels and the
  // i + 1 below.
  if (starts.size() != labels.size() + 1) return map;
  auto at = [&](std::size_t i) { return vertical ? starts[i + 1].y : starts[i + 1].x; };
  map.value0 = label_value(labels.front()->GetText());
  map.at0 = at(0);
  // The first and last ticks lie furthest apart, which keeps the effect of rounded coordinates on
  // the scale small.
  map.value1 = label_value(labels.back()->GetText());
  map.at1 = at(labels.size() - 1);
  return map;
}

std::vector<Point> polygon_points(Element* polygon) {
  std::vector<Point> points;
  std::istringstream in(polygon->Attribute("points"));
  std::string pair;
  while (in >> pair) {
    // Pairs are parted by blanks and their halves by a comma: "1,2 3,4" gives (1,2) and (3,4).
    const std::size_t comma = pair.find(',');
    points.push_back({std::strtod(pair.substr(0, comma).c_str(), nullptr),
                      std::strtod(pair.substr(comma + 1).c_str(), nullptr)});
  }
  return points;
}

std::vector<Point> path_dots(Element* path) {
  std::vector<Point> dots;
  const char* d = path ? path->Attribute("d") : nullptr;
  if (!d) return dots;
  std::string text = d;
  for (std::size_t at = 0; (at = text.find('M', at)) != std::string::npos;) {
    const std::size_t end = text.find("h0", at);
    if (end == std::string::npos) break;
    std::istringstream in(text.substr(at + 1, end - at - 1));
    Point p{};
    in >> p.x >> p.y;
    dots.push_back(p);
    // The search goes on from this dot's "h0", so "M 1 2h0M 3 4h0" gives (1,2) and (3,4).
    at = end;
  }
  return dots;
}

}  // namespace testsupport
