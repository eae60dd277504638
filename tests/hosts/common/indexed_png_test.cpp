// The PNG writer: every picture and compression read back by libpng as written, in libpng's chunk sizes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/indexed_png.h"
#include "platform/platform.h"
#include "support/png_read.h"

namespace volt {
namespace {

using testing::read_png_bytes;

// The chunks' types and data lengths, in order.
std::vector<std::pair<std::string, std::size_t>> chunks_of(const std::vector<unsigned char>& png) {
  std::vector<std::pair<std::string, std::size_t>> chunks;
  // The first 8 bytes are the PNG signature. The condition guards the length and type reads, so a
  // tail shorter than 8 bytes ends the walk.
  for (std::size_t at = 8; at + 8 <= png.size();) {
    // Chunk lengths are big-endian; each byte is widened before its shift so that the top one
    // cannot overflow an int.
    const std::size_t length = (std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) |
                               (std::size_t{png[at + 2]} << 8) | png[at + 3];
    chunks.emplace_back(std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                    png.begin() + static_cast<std::ptrdiff_t>(at + 8)),
                        length);
    // Length, type and checksum take 4 bytes each around the data, hence 12. The header chunk at 8
    // holds 13 bytes, so the next one starts at 8 + 12 + 13 = 33.
    at += 12 + length;
  }
  return chunks;
}

std::vector<std::uint8_t> pattern(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The remainder keeps each value within the 16 palette entries. The i / 13 term shifts the
  // sequence every 13 pixels: pixel 12 gives 84 % 16 = 4, pixel 13 gives 92 % 16 = 12.
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint8_t>((i * 7 + i / 13) % 16);
  return pixels;
}

TEST(IndexedPng, EveryPictureAndCompressionReadsBackAsWritten) {
  struct Case {
    int width, height;
    bool transparent_zero;
  };
  // With a filter byte per row, 256x256 makes 257 * 256 = 65,792 bytes, just over the 65,535 that
  // one stored deflate block can hold, while 16x16 fits in one block and 1x1 is the smallest
  // picture.
  for (const Case c : {Case{640, 480, false}, Case{16, 16, true}, Case{256, 256, true}, Case{1, 1, false},
                       Case{300, 300, false}}) {
    const std::vector<std::uint8_t> pixels = pattern(c.width, c.height);
    for (const PngCompression compression : {PngCompression::deflate, PngCompression::stored}) {
      const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) +
                               (compression == PngCompression::stored ? " stored" : " deflate");
      const auto png = encode_indexed_png(
          IndexedPicture{pixels.data(), c.width, c.height, vga_palette, c.transparent_zero}, compression);
      const auto image = read_png_bytes(png);
      EXPECT_EQ(image.width, c.width) << what;
      EXPECT_EQ(image.height, c.height) << what;
      EXPECT_EQ(image.colour_type, 3) << what;
      EXPECT_EQ(image.bit_depth, 8) << what;
      // Fatal on a mismatch, because the loop below indexes all 16 entries.
      ASSERT_EQ(image.palette.size(), 16u) << what;
      for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(image.palette[i].red, vga_palette[i].r) << what;
        EXPECT_EQ(image.palette[i].blue, vga_palette[i].b) << what;
      }
      // A single alpha value covers entry 0 alone; PNG treats palette entries beyond the alpha
      // list as opaque. Without transparency the list must be absent.
      EXPECT_EQ(image.alpha, c.transparent_zero ? std::vector<png_byte>{0} : std::vector<png_byte>{}) << what;
      EXPECT_EQ(image.indices, std::vector<unsigned char>(pixels.begin(), pixels.end())) << what;
      // The image data in chunks of 8 KB as libpng writes them, the last one shorter.
      std::size_t idat = 0, idat_bytes = 0;
      for (const auto& [type, length] : chunks_of(png)) {
        if (type != "IDAT") continue;
        ++idat;
        idat_bytes += length;
        EXPECT_LE(length, 8192u) << what;
      }
      // Rounds up: 8192 bytes need one chunk, 8193 need two. Together with the limit above, this
      // holds the writer to the fewest chunks possible.
      EXPECT_EQ(idat, (idat_bytes + 8191) / 8192) << what;
    }
  }
}

TEST(IndexedPng, DeflateIsBuiltInNativelyAndMakesAScreenSmall) {
  // Fatal, since the size limit below can only hold when deflate is really at work.
  ASSERT_TRUE(png_deflate_built_in()) << "the native program writes its pictures compressed";
  EXPECT_EQ(best_png_compression(), PngCompression::deflate);
  Canvas canvas;
  canvas.fill_box(100, 100, 300, 200, 4);
  canvas.draw_line(0, 0, 639, 479, 14);
  const Frame frame{canvas.pixels(), vga_palette};
  // No compression is passed here, so the size check below also covers the default choice.
  const auto deflated = encode_indexed_png(frame);
  const auto stored = encode_indexed_png(frame, PngCompression::stored);
  EXPECT_LT(deflated.size(), 20'000u);
  // Stored data keeps every index plus one filter byte per row, 641 * 480 = 307,680 bytes before
  // any chunk overhead, so it must exceed the bare 307,200 pixels.
  EXPECT_GT(stored.size(), 640u * 480u);
  EXPECT_EQ(read_png_bytes(deflated).indices, read_png_bytes(stored).indices);
}

TEST(IndexedPng, AStreamCompressedElsewhereMakesTheSameFile) {
  // The web page compresses the image rows with the browser's deflate and hands the stream back.
  const std::vector<std::uint8_t> pixels = pattern(640, 480);
  const IndexedPicture picture{pixels.data(), 640, 480, vga_palette};
  const auto rows = png_image_rows(picture);
  // One filter byte and 640 indices make 641 bytes a row, so row n starts at 641 * n and rows[641]
  // leads the second row.
  ASSERT_EQ(rows.size(), 641u * 480u);
  EXPECT_EQ(rows[0], 0) << "each row led by filter type none";
  EXPECT_EQ(rows[641], 0);
  // Building the file in three steps, rows, stream, file, must give the very bytes of the single
  // call. The right side uses the default compression, which has to come out as deflate for the
  // two to match.
  EXPECT_EQ(indexed_png_file(picture, png_zlib_stream(rows, PngCompression::deflate)), encode_indexed_png(picture));
  EXPECT_EQ(indexed_png_file(picture, png_zlib_stream(rows, PngCompression::stored)),
            encode_indexed_png(picture, PngCompression::stored));
}

}  // namespace
}  // namespace volt
