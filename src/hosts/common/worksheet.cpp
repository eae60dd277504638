#include "hosts/common/worksheet.h"

#include <vector>

namespace volt {

namespace {

// On paper a picture is 640 x 480 pixels at 150 pixels an inch (108 x 81 mm), so that a program pixel is exactly
// 2, 4 or 8 printer dots at 300, 600 or 1200 dpi, and two steps with their texts fit on a portrait A4 page. On the
// screen it is 640 x 480 CSS pixels. Either way no browser may smooth it.
constexpr std::string_view style = R"(
@page { size: A4; margin: 12mm 18mm; }
body { font-family: "DejaVu Sans", Arial, sans-serif; color: #000; background: #fff; }
h1 { font-size: 16pt; margin: 0 0 4mm; }
h2 { font-size: 13pt; margin: 0 0 2mm; }
.nummer { font-size: 10pt; margin: 0 0 1mm; }
.text { font-size: 10.5pt; line-height: 1.3; margin: 2mm 0 0; }
.schritt { margin: 0 0 8mm; break-inside: avoid; }
img { display: block; image-rendering: crisp-edges; image-rendering: pixelated; }
@media screen {
  body { margin: 2em; }
  img { width: 640px; height: 480px; }
  .blatt + .blatt { border-top: 1px solid #888; padding-top: 2em; }
}
@media print {
  body { margin: 0; }
  img { width: calc(640in / 150); height: calc(480in / 150); }
  .blatt { break-after: page; }
  .blatt:last-child { break-after: auto; }
}
)";

constexpr std::string_view untitled = "Voltarikum – Stunde";

struct Figure {
  std::string label;  // "Schritt 3 von 12"
  std::string title;
  std::string picture;
  std::vector<std::string> caption;
};

void append_figure(std::string& html, const Figure& figure) {
  html += "<section class=\"schritt\">\n<p class=\"nummer\">" + html_escaped(figure.label) + "</p>\n";
  html += "<h2>" + html_escaped(figure.title) + "</h2>\n";
  html += "<img src=\"" + html_escaped(figure.picture) + "\" width=\"640\" height=\"480\" alt=\"" +
          html_escaped("Bild: " + figure.title) + "\">\n";
  if (!figure.caption.empty()) {
    html += "<p class=\"text\">";
    for (std::size_t i = 0; i < figure.caption.size(); ++i) html += (i ? "<br>\n" : "") + html_escaped(figure.caption[i]);
    html += "</p>\n";
  }
  html += "</section>\n";
}

// The figures two to a sheet of paper, the heading (if any) at the top of the first.
void append_sheets(std::string& html, const std::string& heading, const std::vector<Figure>& figures) {
  for (std::size_t i = 0; i < figures.size(); i += 2) {
    html += "<div class=\"blatt\">\n";
    if (i == 0 && !heading.empty()) html += "<h1>" + html_escaped(heading) + "</h1>\n";
    append_figure(html, figures[i]);
    if (i + 1 < figures.size()) append_figure(html, figures[i + 1]);
    html += "</div>\n";
  }
}

std::string of_steps(std::size_t number, std::size_t count) {
  return std::to_string(number) + " von " + std::to_string(count);
}

}  // namespace

std::string html_escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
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

std::string lesson_worksheet(const Lesson& lesson) {
  const std::size_t count = lesson.steps.size();
  std::vector<Figure> steps, solutions;
  for (std::size_t i = 0; i < count; ++i) {
    const LessonStep& step = lesson.steps[i];
    steps.push_back({"Schritt " + of_steps(i + 1, count), step.title, lesson_step_name(i + 1) + ".png", step.caption});
    if (step.values == ValuesShown::covered)
      solutions.push_back(
          {"Lösung zu Schritt " + of_steps(i + 1, count), step.title, lesson_solution_name(i + 1) + ".png"});
  }
  std::string html = "<!DOCTYPE html>\n<html lang=\"de\">\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                     html_escaped(lesson.title.empty() ? std::string(untitled) : lesson.title) + "</title>\n<style>" +
                     std::string(style) + "</style>\n</head>\n<body>\n";
  append_sheets(html, lesson.title, steps);
  append_sheets(html, "Lösungen", solutions);
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace volt
