#pragma once
// A lesson's worksheet read back: its sheets of paper in order, each with its heading and its figures (label,
// title, picture, caption), the texts unescaped, so that a test compares them with the lesson's own texts.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace volt::testing {

struct SheetFigure {
  std::string label;
  std::string title;
  std::string picture;
  std::vector<std::string> caption;
  friend bool operator==(const SheetFigure&, const SheetFigure&) = default;
};

struct SheetPage {
  std::string heading;  // empty where the page has none
  std::vector<SheetFigure> figures;
};

inline std::string html_unescaped(std::string_view html) {
  static const std::pair<std::string_view, char> references[] = {
      {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&amp;", '&'}};
  std::string out;
  for (std::size_t i = 0; i < html.size();) {
    bool replaced = false;
    for (const auto& [reference, c] : references) {
      if (html.substr(i, reference.size()) == reference) {
        out += c;
        i += reference.size();
        replaced = true;
        break;
      }
    }
    if (!replaced) out += html[i++];
  }
  return out;
}

// The text between open and close from at on, moving at past it; empty (and at npos) where there is none.
inline std::string_view between(std::string_view html, std::size_t& at, std::string_view open, std::string_view close) {
  const std::size_t from = html.find(open, at);
  if (from == std::string_view::npos) return at = std::string_view::npos, std::string_view{};
  const std::size_t to = html.find(close, from + open.size());
  if (to == std::string_view::npos) return at = std::string_view::npos, std::string_view{};
  at = to + close.size();
  return html.substr(from + open.size(), to - from - open.size());
}

inline SheetFigure read_figure(std::string_view section) {
  SheetFigure figure;
  std::size_t at = 0;
  figure.label = html_unescaped(between(section, at, "<p class=\"nummer\">", "</p>"));
  at = 0;
  figure.title = html_unescaped(between(section, at, "<h2>", "</h2>"));
  at = 0;
  figure.picture = html_unescaped(between(section, at, "<img src=\"", "\""));
  at = 0;
  const std::string_view text = between(section, at, "<p class=\"text\">", "</p>");
  for (std::size_t from = 0; !text.empty() && from <= text.size();) {
    const std::size_t to = std::min(text.find("<br>\n", from), text.size());
    figure.caption.push_back(html_unescaped(text.substr(from, to - from)));
    from = to + 5;
  }
  return figure;
}

inline std::vector<SheetPage> read_worksheet(std::string_view html) {
  std::vector<SheetPage> pages;
  for (std::size_t at = 0;;) {
    const std::string_view page = between(html, at, "<div class=\"blatt\">\n", "</div>\n");
    if (at == std::string_view::npos) break;
    SheetPage read;
    std::size_t in = 0;
    const std::string_view heading = between(page, in, "<h1>", "</h1>");
    read.heading = html_unescaped(heading);
    for (std::size_t s = 0;;) {
      const std::string_view section = between(page, s, "<section class=\"schritt\">", "</section>");
      if (s == std::string_view::npos) break;
      read.figures.push_back(read_figure(section));
    }
    pages.push_back(std::move(read));
  }
  return pages;
}

// The figures of all pages in order.
inline std::vector<SheetFigure> figures_of(const std::vector<SheetPage>& pages) {
  std::vector<SheetFigure> figures;
  for (const SheetPage& page : pages) figures.insert(figures.end(), page.figures.begin(), page.figures.end());
  return figures;
}

}  // namespace volt::testing
