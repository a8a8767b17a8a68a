#pragma once
// Whole buffers packed as zlib streams (deflate with the zlib header and
// Adler-32 check, as PDF's /FlateDecode and PNG's IDAT read them) by
// libdeflate, which compresses a buffer held in memory in one call, much
// faster than zlib's stream interface at the same or a better ratio.

#include <libdeflate.h>

#include <cstddef>
#include <memory>
#include <string>

namespace host {

class Zlib_Packer {
 public:
  // Level 1 (the fastest with matches) up to 12 (the tightest).
  explicit Zlib_Packer(int level) : level_(level) {}

  // data[0..size) packed into out (replacing what it held); false when the
  // compressor cannot be made.  The output goes to a buffer kept for the
  // next call, never cleared, so only the packed bytes are copied out.
  bool Pack(const void* data, std::size_t size, std::string& out) {
    if (!compressor_) compressor_.reset(libdeflate_alloc_compressor(level_));
    if (!compressor_) return false;
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor_.get(), size);
    if (room_ < bound) {
      buffer_ = std::make_unique_for_overwrite<char[]>(bound);
      room_ = bound;
    }
    const std::size_t n = libdeflate_zlib_compress(compressor_.get(), data, size, buffer_.get(), room_);
    out.assign(buffer_.get(), n);
    return n != 0;
  }

 private:
  struct Free {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
  };
  int level_;
  std::unique_ptr<libdeflate_compressor, Free> compressor_;
  std::unique_ptr<char[]> buffer_;
  std::size_t room_ = 0;
};

}  // namespace host
