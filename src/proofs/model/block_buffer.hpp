#pragma once
// A memory stream that collects a whole block before it reaches its file,
// so that a block refused half-way leaves the file as it was.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

class Block_Buffer {
 public:
  Block_Buffer() : stream_(open_memstream(&data_, &size_)) {}
  ~Block_Buffer() {
    if (stream_) std::fclose(stream_);
    std::free(data_);
  }
  Block_Buffer(const Block_Buffer&) = delete;
  Block_Buffer& operator=(const Block_Buffer&) = delete;
  // Null when no memory stream could be opened.
  std::FILE* stream() const { return stream_; }
  // Closes the buffer and writes it to the file; the bytes written, or -1.
  int Flush_To(std::FILE* f) {
    if (!stream_) return -1;
    const bool failed = std::ferror(stream_) != 0;
    std::fclose(stream_);
    stream_ = nullptr;
    if (failed || !data_ || !f) return -1;
    if (size_ > 0 && std::fwrite(data_, 1, size_, f) != size_) return -1;
    if (std::ferror(f)) return -1;
    return static_cast<int>(std::min<std::size_t>(size_, 0x7fffffff));
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};
