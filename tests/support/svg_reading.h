// Reading the report's SVG and HTML in the tests with a real XML parser (tinyxml2):
// elements by tag and class, numbers from attributes, and an axis's mapping from the
// ticks it draws.
#pragma once

#include <tinyxml2.h>

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using Element = const tinyxml2::XMLElement;

// Parses text; a parse error fails the calling test through the returned message.
std::string parse_xml(tinyxml2::XMLDocument& doc, const std::string& text);

// Every element under root (root included) for which keep is true, in document order.
std::vector<Element*> find_elements(Element* root, const std::function<bool(Element*)>& keep);
// Elements with this tag, and with this class when one is given.
std::vector<Element*> by_tag(Element* root, const std::string& tag, const std::string& cls = "");
// The first element with this tag and class, or null.
Element* first(Element* root, const std::string& tag, const std::string& cls = "");

double number_attribute(Element* e, const char* name);
// The text of an element and everything in it.
std::string all_text(Element* e);

// The mapping of an axis group ("x-axis" or "y-axis") from the positions of its tick
// marks and the values of their labels: value -> drawing coordinate.
struct AxisMap {
  double value0 = 0, at0 = 0, value1 = 1, at1 = 1;
  double at(double v) const { return at0 + (v - value0) / (value1 - value0) * (at1 - at0); }
  double low() const { return value0; }
  double high() const { return value1; }
};
AxisMap read_axis(Element* svg, const std::string& axis_class);

// The points of a polygon's "points" attribute.
struct Point {
  double x, y;
};
std::vector<Point> polygon_points(Element* polygon);
// The dots of a path of dots ("M x y h0" each), in order.
std::vector<Point> path_dots(Element* path);

}  // namespace testsupport
