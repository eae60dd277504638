/*
 * Turns each traced event into one JSON object, written straight to the caller's stream in call
 * order. Text bytes first become UTF-8 through the code page table and are escaped after that. The
 * writer holds no state between records.
 */
#include "platform/trace.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/text/cp437.h"

namespace volt {

std::string json_string(std::string_view utf8) {
  std::string out = "\"";
  for (const char ch : utf8) {
    // Unsigned, so that bytes from 0x80 up don't compare below 0x20 where char is signed; UTF-8
    // sequences pass through whole.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
      out += buffer;
    } else {
      out += ch;
    }
  }
  out += '"';
  return out;
}

namespace {

void write_number(std::ostream& out, double value) {
  // Whole values print without a fraction (8 gives 8, 4.5 gives 4.5); the magnitude limit keeps
  // the cast within long long.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    out << static_cast<long long>(value);
  } else {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    out << buffer;
  }
}

}  // namespace

std::string_view run_end_name(RunEnd end) {
  switch (end) {
    case RunEnd::program: return "program";
    case RunEnd::settle: return "settle";
    case RunEnd::time_limit: return "time-limit";
    case RunEnd::quit: return "quit";
  }
  // Reached only by a value outside the enumerators.
  return "program";
}

void JsonTraceWriter::write_text_field(std::string_view cp437) {
  // The leading comma needs a field already written before it; the caller closes the object.
  out_ << ",\"text\":";
  out_ << json_string(cp437_to_unicode_text(cp437));
}

void JsonTraceWriter::text(std::int64_t tick, int x, int y, int font, int colour, int spacing, std::string_view text) {
  out_ << "{\"t\":" << tick << ",\"op\":\"text\",\"x\":" << x << ",\"y\":" << y << ",\"font\":" << font
       << ",\"colour\":" << colour << ",\"spacing\":" << spacing;
  write_text_field(text);
  out_ << "}\n";
}

void JsonTraceWriter::cell(std::int64_t tick, int row, int column, int colour, std::string_view text) {
  out_ << "{\"t\":" << tick << ",\"op\":\"cell\",\"row\":" << row << ",\"col\":" << column << ",\"colour\":" << colour;
  write_text_field(text);
  out_ << "}\n";
}

void JsonTraceWriter::tone(std::int64_t tick, int hz, double ticks) {
  out_ << "{\"t\":" << tick << ",\"op\":\"tone\",\"hz\":" << hz << ",\"ticks\":";
  write_number(out_, ticks);
  out_ << "}\n";
}

void JsonTraceWriter::beep(std::int64_t tick) { out_ << "{\"t\":" << tick << ",\"op\":\"beep\"}\n"; }

void JsonTraceWriter::exit(std::int64_t tick, RunEnd by) {
  out_ << "{\"t\":" << tick << ",\"op\":\"exit\",\"by\":\"" << run_end_name(by) << "\"}\n";
}

void JsonTraceWriter::cover(std::int64_t tick, TextBox field) {
  // The box's right and bottom are exclusive, the record's inclusive: left 0, right 8 gives x1 0,
  // x2 7.
  out_ << "{\"t\":" << tick << ",\"op\":\"cover\",\"x1\":" << field.left << ",\"y1\":" << field.top
       << ",\"x2\":" << field.right - 1 << ",\"y2\":" << field.bottom - 1 << "}\n";
}

}  // namespace volt
