// The screenshot encoder of the browser build, where libpng is not at hand: the same indexed PNG as the headless
// host writes. The page compresses the image data with the browser's own deflate where it can; otherwise it is
// kept in stored (uncompressed) deflate blocks, which any PNG reader accepts, 300 KB instead of about 10 KB.

#include <algorithm>
#include <array>
#include <cstdint>

#include "hosts/headless/png_file.h"
#include "hosts/web/indexed_png.h"

namespace volt {

namespace {

constexpr std::array<std::uint32_t, 256> crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1U) != 0 ? 0xEDB88320U ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}
constexpr auto crc_values = crc_table();

using Bytes = std::vector<unsigned char>;

void put_u32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void put_chunk(Bytes& out, const char (&type)[5], const Bytes& data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t crc_from = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = crc_from; i < out.size(); ++i) crc = crc_values[(crc ^ out[i]) & 0xFFU] ^ (crc >> 8);
  put_u32(out, crc ^ 0xFFFFFFFFU);
}

// The image rows as a zlib stream of stored blocks.
Bytes zlib_stored(const Bytes& raw) {
  Bytes out = {0x78, 0x01};
  constexpr std::size_t block_limit = 0xFFFF;
  for (std::size_t at = 0; at < raw.size(); at += block_limit) {
    const std::size_t n = std::min(block_limit, raw.size() - at);
    const bool last = at + n == raw.size();
    out.push_back(last ? 1 : 0);
    const auto len = static_cast<std::uint16_t>(n);
    const auto nlen = static_cast<std::uint16_t>(~len);
    out.insert(out.end(), {static_cast<unsigned char>(len & 0xFFU), static_cast<unsigned char>(len >> 8),
                           static_cast<unsigned char>(nlen & 0xFFU), static_cast<unsigned char>(nlen >> 8)});
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  std::uint32_t a = 1, b = 0;
  for (const unsigned char byte : raw) {
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  put_u32(out, (b << 16) | a);
  return out;
}

}  // namespace

std::vector<unsigned char> png_image_rows(const Canvas::Pixels& pixels) {
  Bytes raw;
  raw.reserve(static_cast<std::size_t>(screen_height) * (screen_width + 1));
  for (int y = 0; y < screen_height; ++y) {
    raw.push_back(0);  // filter type 0: none
    const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen_width;
    raw.insert(raw.end(), row, row + screen_width);
  }
  return raw;
}

std::vector<unsigned char> encode_indexed_png(const Frame& frame) {
  return encode_indexed_png(frame.palette, zlib_stored(png_image_rows(frame.pixels)));
}

std::vector<unsigned char> encode_indexed_png(const Palette& colours, std::span<const unsigned char> zlib) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put_u32(header, screen_width);
  put_u32(header, screen_height);
  // 8 bits per pixel, colour type 3 (palette), deflate, no filter method variants, no interlace.
  header.insert(header.end(), {8, 3, 0, 0, 0});
  put_chunk(out, "IHDR", header);
  Bytes palette;
  for (const Rgb& c : colours) palette.insert(palette.end(), {c.r, c.g, c.b});
  put_chunk(out, "PLTE", palette);
  put_chunk(out, "IDAT", Bytes(zlib.begin(), zlib.end()));
  put_chunk(out, "IEND", {});
  return out;
}

}  // namespace volt
