/*
 * Bytes go to a temporary file that commit renames to the final name, so a failure before then
 * leaves an existing file there untouched. Call write_all before commit, or an empty file takes
 * the name. The destructor removes the temporary file unless commit succeeded.
 */
#include "hosts/headless/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace volt {

namespace {

std::string error_text() { return std::strerror(errno); }

}  // namespace

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
  // A folder of that name would only be found when the run is over, at the rename.
  std::error_code error;
  if (std::filesystem::is_directory(path_, error))
    throw std::runtime_error("cannot write " + path_ + ": it is a folder");
  // Same folder as the target, because a rename cannot cross file systems; the process id keeps
  // concurrent runs apart.
  temporary_ = path_ + ".tmp" + std::to_string(::getpid());
  std::FILE* f = std::fopen(temporary_.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + path_ + ": " + error_text());
  std::fclose(f);
}

AtomicFile::~AtomicFile() {
  if (!committed_) std::remove(temporary_.c_str());
}

void AtomicFile::write_all(const std::vector<unsigned char>& bytes) {
  std::FILE* f = std::fopen(temporary_.c_str(), "wb");
  if (f == nullptr) throw std::runtime_error("cannot write " + path_ + ": " + error_text());
  const std::size_t written = std::fwrite(bytes.data(), 1, bytes.size(), f);
  // Closing flushes buffered bytes, so a full disk may show up only here.
  const bool closed = std::fclose(f) == 0;
  if (written != bytes.size() || !closed) throw std::runtime_error("cannot write " + path_ + ": " + error_text());
}

void AtomicFile::commit() {
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0)
    throw std::runtime_error("cannot write " + path_ + ": " + error_text());
  committed_ = true;
}

}  // namespace volt
