/*
 * Builds palette PNG files in memory. A picture becomes raw image rows, the rows a zlib stream,
 * and the stream the IDAT chunks between the header and palette chunks and IEND. The three steps
 * can be called separately, so a caller may compress the rows elsewhere and pass its own stream to
 * indexed_png_file. Without zlib built in, the stream holds the rows uncompressed.
 */
#include "hosts/common/indexed_png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>

#if VOLTARIKUM_PNG_DEFLATE
#include <zlib.h>
#endif

namespace volt {

namespace {

using Bytes = std::vector<unsigned char>;

// libpng writes its image data in chunks of its compression buffer's size; so does this writer, so that its files
// stay those libpng wrote.
constexpr std::size_t idat_chunk_limit = 8192;

// CRC-32 remainders of the 256 byte values, worked out bit by bit at compile time, so that
// put_chunk advances a whole byte per lookup.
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

void put_u32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void put_chunk(Bytes& out, const char (&type)[5], std::span<const unsigned char> data) {
  put_u32(out, static_cast<std::uint32_t>(data.size()));
  // The checksum covers the type and the data but not the length, so it starts after the length
  // field.
  const std::size_t crc_from = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  std::uint32_t crc = 0xFFFFFFFFU;
  for (std::size_t i = crc_from; i < out.size(); ++i) crc = crc_values[(crc ^ out[i]) & 0xFFU] ^ (crc >> 8);
  put_u32(out, crc ^ 0xFFFFFFFFU);
}

std::uint32_t adler32_of(std::span<const unsigned char> raw) {
  std::uint32_t a = 1, b = 0;
  for (const unsigned char byte : raw) {
    // Reducing at every byte keeps both sums below 65521, so they cannot overflow and each fits
    // its 16-bit half of the result.
    a = (a + byte) % 65521U;
    b = (b + a) % 65521U;
  }
  return (b << 16) | a;
}

// Wraps the data in stored deflate blocks, each with a five-byte header and at most 65535 bytes. A
// 640 x 480 picture has 480 * 641 = 307680 raw bytes and takes five blocks.
Bytes zlib_stored(std::span<const unsigned char> raw) {
  Bytes out = {0x78, 0x01};
  constexpr std::size_t block_limit = 0xFFFF;
  std::size_t at = 0;
  // The body runs once even for empty data, because the stream needs a block marked as last.
  do {
    const std::size_t n = std::min(block_limit, raw.size() - at);
    const bool last = at + n == raw.size();
    out.push_back(last ? 1 : 0);
    const auto len = static_cast<std::uint16_t>(n);
    const auto nlen = static_cast<std::uint16_t>(~len);
    out.insert(out.end(), {static_cast<unsigned char>(len & 0xFFU), static_cast<unsigned char>(len >> 8),
                           static_cast<unsigned char>(nlen & 0xFFU), static_cast<unsigned char>(nlen >> 8)});
    out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
               raw.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  } while (at < raw.size());
  put_u32(out, adler32_of(raw));
  return out;
}

#if VOLTARIKUM_PNG_DEFLATE
// As libpng: the default level, a 32 KB window, no filter, so the default strategy.
Bytes zlib_deflate(std::span<const unsigned char> raw) {
  z_stream z{};
  if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) throw std::bad_alloc();
  // With room for the worst case, a single deflate call can finish the stream.
  Bytes out(deflateBound(&z, static_cast<uLong>(raw.size())));
  z.next_in = const_cast<Bytef*>(raw.data());  // zlib does not write through it
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  // Checked only after deflateEnd, so that zlib's state is released before the exception leaves.
  if (result != Z_STREAM_END) throw std::runtime_error("PNG encoding failed");
  return out;
}
#endif

// libpng's last touch to a small picture's stream: its header names the smallest window that holds all the data
// (the data themselves are the same for any window that large).
void claim_smallest_window(Bytes& zlib, std::size_t data_size) {
  if (data_size > 16384 || zlib.size() < 2) return;
  unsigned cmf = zlib[0];
  if ((cmf & 0x0FU) != 8 || (cmf & 0xF0U) > 0x70U) return;
  unsigned cinfo = cmf >> 4;
  // Half the window the header names, which is 2 to the power cinfo + 8. For 300 bytes and cinfo 7
  // the loop halves 16384 down to 256 and stops at cinfo 1, a window of 512.
  unsigned half_window = 1U << (cinfo + 7);
  if (data_size > half_window) return;
  do {
    half_window >>= 1;
    --cinfo;
  } while (cinfo > 0 && data_size <= half_window);
  cmf = (cmf & 0x0FU) | (cinfo << 4);
  zlib[0] = static_cast<unsigned char>(cmf);
  unsigned flg = zlib[1] & 0xE0U;
  // The header's two bytes, read as one big-endian number, must be a multiple of 31, so the low
  // five bits are worked out anew: 0x18 with 0x80 becomes 0x18 0x95.
  flg += 0x1FU - ((cmf << 8) + flg) % 0x1FU;
  zlib[1] = static_cast<unsigned char>(flg);
}

}  // namespace

bool png_deflate_built_in() { return VOLTARIKUM_PNG_DEFLATE != 0; }

PngCompression best_png_compression() {
  return png_deflate_built_in() ? PngCompression::deflate : PngCompression::stored;
}

std::vector<unsigned char> png_image_rows(const IndexedPicture& picture) {
  const auto width = static_cast<std::size_t>(std::max(picture.width, 0));
  const auto height = static_cast<std::size_t>(std::max(picture.height, 0));
  Bytes raw;
  // Each row takes one byte more than its width, for the filter type in front.
  raw.reserve(height * (width + 1));
  for (std::size_t y = 0; y < height; ++y) {
    raw.push_back(0);  // filter type 0: none
    const std::uint8_t* row = picture.pixels + y * width;
    raw.insert(raw.end(), row, row + width);
  }
  return raw;
}

std::vector<unsigned char> png_zlib_stream(std::span<const unsigned char> rows, PngCompression compression) {
#if VOLTARIKUM_PNG_DEFLATE
  // Only a deflated stream gets the smaller window; a build without zlib stores the rows even when
  // deflate is asked for.
  if (compression == PngCompression::deflate) {
    Bytes zlib = zlib_deflate(rows);
    claim_smallest_window(zlib, rows.size());
    return zlib;
  }
#else
  (void)compression;
#endif
  return zlib_stored(rows);
}

// The stream is taken as it is, so it must hold the rows of this same picture. PNG wants the
// palette before the transparency and both before the image data.
std::vector<unsigned char> indexed_png_file(const IndexedPicture& picture, std::span<const unsigned char> zlib) {
  Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  put_u32(header, static_cast<std::uint32_t>(picture.width));
  put_u32(header, static_cast<std::uint32_t>(picture.height));
  // 8 bits per pixel, colour type 3 (palette), deflate, the basic filter method, no interlace.
  header.insert(header.end(), {8, 3, 0, 0, 0});
  put_chunk(out, "IHDR", header);
  Bytes colours;
  for (const Rgb& c : picture.palette) colours.insert(colours.end(), {c.r, c.g, c.b});
  put_chunk(out, "PLTE", colours);
  // One alpha entry: palette entry 0 clear, the others opaque.
  if (picture.transparent_zero) put_chunk(out, "tRNS", Bytes{0});
  std::size_t at = 0;
  // An empty stream still gives one empty IDAT chunk.
  do {
    const std::size_t n = std::min(idat_chunk_limit, zlib.size() - at);
    put_chunk(out, "IDAT", zlib.subspan(at, n));
    at += n;
  } while (at < zlib.size());
  put_chunk(out, "IEND", {});
  return out;
}

std::vector<unsigned char> encode_indexed_png(const IndexedPicture& picture, PngCompression compression) {
  return indexed_png_file(picture, png_zlib_stream(png_image_rows(picture), compression));
}

std::vector<unsigned char> encode_indexed_png(const Frame& frame, PngCompression compression) {
  return encode_indexed_png(IndexedPicture{frame.pixels.data(), screen_width, screen_height, frame.palette}, compression);
}

}  // namespace volt
