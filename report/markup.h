// Writing HTML and SVG as text: escaping, and elements with attributes, each closed in
// order. The markup is also well-formed XML (void elements self-closed, every attribute
// quoted, only the five XML entities), so the tests read it with an XML parser.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace report {

// Text with &, < and > escaped (" and ' as well, so the same text serves attributes).
std::string escape(std::string_view text);

// A number for coordinates and sizes: at most one decimal (a tenth of a unit of a drawing
// 640 wide), no trailing zero, no "-0".
// Only finite numbers may be written; an infinity or NaN is a fault of the caller.
std::string coordinate(double v);

using Attributes = std::vector<std::pair<std::string_view, std::string>>;

// A document built element by element. open() and close() pair up; leaf() writes an
// element without content; text() escapes, raw() takes markup already escaped.
class Markup {
 public:
  Markup& open(std::string_view tag, const Attributes& attributes = {});
  Markup& close();
  Markup& leaf(std::string_view tag, const Attributes& attributes = {});
  Markup& text(std::string_view text);
  Markup& raw(std::string_view markup);
  // open(tag), text(content), close().
  Markup& element(std::string_view tag, const Attributes& attributes, std::string_view content);

  // The markup so far; every element must be closed.
  const std::string& str() const;
  std::size_t open_count() const { return open_.size(); }

 private:
  void start_tag(std::string_view tag, const Attributes& attributes);
  std::string out_;
  std::vector<std::string> open_;
};

}  // namespace report
