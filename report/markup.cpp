/*
 * Builds markup by appending to one string, with a stack of open tag names that supplies each
 * closing tag. Text and attribute values are escaped on the way in, while tag names, attribute
 * names and raw() content go in as given. Misuse, such as a close too many, an element left open
 * or a coordinate that is not finite, throws std::logic_error.
 */
#include "report/markup.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace report {

std::string escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Works byte by byte, which leaves UTF-8 intact because the bytes of its longer characters never
  // equal these ASCII ones.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string coordinate(double v) {
  if (!std::isfinite(v)) throw std::logic_error("a coordinate that is not finite");
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", v);
  std::string s = buffer;
  while (s.back() == '0') s.pop_back();
  // 12.0 is written "12.0", cut to "12." and then to "12"; the zeros of 100 survive because
  // stripping stops at the point. -0.04 rounds to "-0.0" and ends as "-0", hence the next test.
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Leaves the tag unfinished, so that open() can end it with ">" and leaf() with "/>".
void Markup::start_tag(std::string_view tag, const Attributes& attributes) {
  out_ += '<';
  out_ += tag;
  for (const auto& [name, value] : attributes) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    out_ += escape(value);
    out_ += '"';
  }
}

Markup& Markup::open(std::string_view tag, const Attributes& attributes) {
  start_tag(tag, attributes);
  out_ += '>';
  // Stores a copy of the name, because the view passed in may not outlive the call.
  open_.emplace_back(tag);
  return *this;
}

Markup& Markup::close() {
  if (open_.empty()) throw std::logic_error("close() without an open element");
  out_ += "</" + open_.back() + ">";
  open_.pop_back();
  return *this;
}

Markup& Markup::leaf(std::string_view tag, const Attributes& attributes) {
  start_tag(tag, attributes);
  out_ += "/>";
  return *this;
}

Markup& Markup::text(std::string_view content) {
  out_ += escape(content);
  return *this;
}

Markup& Markup::raw(std::string_view markup) {
  out_ += markup;
  return *this;
}

Markup& Markup::element(std::string_view tag, const Attributes& attributes,
                        std::string_view content) {
  return open(tag, attributes).text(content).close();
}

// The reference is to the object's own buffer: later writes change it, and it ends with the
// object.
const std::string& Markup::str() const {
  if (!open_.empty()) throw std::logic_error("<" + open_.back() + "> is not closed");
  return out_;
}

}  // namespace report
