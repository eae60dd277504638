#pragma once
// Screenshots: 8-bit indexed PNG files (colour type 3) whose pixel index is the pixel value and whose
// 16-entry palette is the screen's, entry 0 the page background.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace volt {

// The PNG bytes of a frame.
std::vector<unsigned char> encode_indexed_png(const Frame& frame);

// The PNG bytes of a width x height picture of pixel values (rows top to bottom) in the 16 colours of the palette;
// with transparent_zero, pixel value 0 is transparent (the program's icons).
std::vector<unsigned char> encode_indexed_png(const std::uint8_t* pixels, int width, int height, const Palette& palette,
                                              bool transparent_zero = false);

// A file that appears under its name only when it is complete: written to a temporary file beside it and
// renamed at the end. Opening it early tells at once whether the folder is writable.
class AtomicFile {
 public:
  // Throws std::runtime_error with a one-line message when the file cannot be created.
  explicit AtomicFile(std::string path);
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // removes the temporary file unless committed

  const std::string& temporary_path() const { return temporary_; }
  // Replaces the content written so far.
  void write_all(const std::vector<unsigned char>& bytes);
  // Renames the temporary file to the final name. Throws std::runtime_error on failure.
  void commit();

 private:
  std::string path_;
  std::string temporary_;
  bool committed_ = false;
};

}  // namespace volt
