#include "plate/bin_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr int kSlots = 20;
constexpr int kNameSize = 260;
constexpr std::size_t kBufferSize = 64 * 1024;

// One buffer per slot.  It holds either pending writes (bytes that belong at
// the descriptor's position and after it) or read-ahead (bytes of the file
// from `file_pos` on, of which the first `used` have been handed out).  The
// position the caller sees is the descriptor's position plus the pending
// bytes, or less the read-ahead not yet handed out.
enum class Buffer_Kind { kNone, kWrite, kRead };

struct Bin_Slot {
  int fd = -1;
  bool writable = false;
  dev_t dev = 0;
  ino_t ino = 0;
  Buffer_Kind kind = Buffer_Kind::kNone;
  std::size_t fill = 0;  // pending bytes, or read-ahead bytes held
  std::size_t used = 0;  // read-ahead bytes handed out
  std::unique_ptr<unsigned char[]> buffer;
};

struct Bin_Slot_Table {
  Bin_Slot slot[kSlots];
  std::int32_t set_up = 0;
};

Bin_Slot_Table g_bin;
char g_name[kNameSize];

bool Write_All(int fd, const unsigned char* p, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (w == 0) return false;
    p += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// Empties the buffer of a slot: pending writes go to the file, unread
// read-ahead is given back by moving the descriptor to the caller's position.
bool Settle(Bin_Slot& s) {
  bool ok = true;
  if (s.kind == Buffer_Kind::kWrite && s.fill > 0) {
    ok = Write_All(s.fd, s.buffer.get(), s.fill);
  } else if (s.kind == Buffer_Kind::kRead && s.used < s.fill) {
    ok = ::lseek(s.fd, -static_cast<off_t>(s.fill - s.used), SEEK_CUR) >= 0;
  }
  s.kind = Buffer_Kind::kNone;
  s.fill = s.used = 0;
  return ok;
}

bool Same_File(const Bin_Slot& a, const Bin_Slot& b) {
  return &a != &b && b.fd >= 0 && a.dev == b.dev && a.ino == b.ino;
}

// Before a slot reads or measures its file, every other slot of the same file
// writes out what it holds; after a slot has written, the other slots of the
// file forget their read-ahead.  So every slot sees the file as it would be
// without buffers.
void Settle_Others(const Bin_Slot& self) {
  for (Bin_Slot& o : g_bin.slot) {
    if (Same_File(self, o)) Settle(o);
  }
}

void Set_Up() {
  for (Bin_Slot& s : g_bin.slot) {
    s.fd = -1;
    s.kind = Buffer_Kind::kNone;
    s.fill = s.used = 0;
  }
  g_bin.set_up = 1;
}

bool Valid(std::int32_t slot) {
  return g_bin.set_up != 0 && static_cast<std::uint32_t>(slot) < kSlots &&
         g_bin.slot[slot].fd >= 0;
}

int Free_Slot() {
  for (int i = 0; i < kSlots; ++i) {
    if (g_bin.slot[i].fd < 0) return i;
  }
  return -1;
}

// Pending writes are not lost when the process ends with slots still open.
void Flush_At_Exit() {
  if (!g_bin.set_up) return;
  for (Bin_Slot& s : g_bin.slot) {
    if (s.fd >= 0) Settle(s);
  }
}

// Terminated copy of a padded name in the shared buffer; null when the name
// does not fit.  Only trailing blanks are padding.
const char* Convert_Name(const char* name, int n) {
  if (n <= 0 || name == nullptr) {
    g_name[0] = '\0';
    return g_name;
  }
  int end = n;
  while (end > 0 && std::isspace(static_cast<unsigned char>(name[end - 1]))) --end;
  // A terminating NUL inside the declared length ends the name as well.
  const void* nul = std::memchr(name, '\0', static_cast<std::size_t>(end));
  if (nul) end = static_cast<int>(static_cast<const char*>(nul) - name);
  if (end >= kNameSize) return nullptr;
  std::memcpy(g_name, name, static_cast<std::size_t>(end));
  g_name[end] = '\0';
  return g_name;
}

}  // namespace

std::int32_t Bin_Open(const char* name, std::int32_t mode) {
  if (!g_bin.set_up) Set_Up();
  if (name == nullptr || mode < 0 || mode > 2) return -1;
  const int slot = Free_Slot();
  if (slot < 0) return -1;
  static const bool exit_flush = (std::atexit(Flush_At_Exit), true);
  (void)exit_flush;
  // Another slot of the same file may hold writes that belong before this
  // open (mode 1 truncates); write them out first.
  struct stat before {};
  if (::stat(name, &before) == 0) {
    for (Bin_Slot& o : g_bin.slot) {
      if (o.fd >= 0 && o.dev == before.st_dev && o.ino == before.st_ino) Settle(o);
    }
  }
  int fd = -1;
  switch (mode) {
    case 0: fd = ::open(name, O_RDONLY); break;
    case 1:
      std::remove(name);
      fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      break;
    case 2: fd = ::open(name, O_RDWR | O_CREAT, 0644); break;
  }
  Bin_Slot& s = g_bin.slot[slot];
  s.fd = fd;
  s.writable = mode != 0;
  s.kind = Buffer_Kind::kNone;
  s.fill = s.used = 0;
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) == 0) {
    s.dev = st.st_dev;
    s.ino = st.st_ino;
  } else {
    s.dev = 0;
    s.ino = 0;
  }
  return slot;
}

std::int32_t Bin_Create(const char* name) {
  if (!g_bin.set_up) Set_Up();
  if (name == nullptr) return -1;
  std::remove(name);
  return Bin_Open(name, 1);
}

std::int32_t Bin_Close(std::int32_t slot) {
  if (!Valid(slot)) return -1;
  Bin_Slot& s = g_bin.slot[slot];
  const bool settled = Settle(s);
  const int fd = s.fd;
  s.fd = -1;  // the buffer stays for the slot's next file
  const bool closed = ::close(fd) == 0;
  return settled && closed ? 0 : -1;
}

std::int32_t Bin_Read(std::int32_t slot, void* buffer, std::uint32_t count) {
  if (!Valid(slot)) return -1;
  Bin_Slot& s = g_bin.slot[slot];
  if (s.kind == Buffer_Kind::kWrite && !Settle(s)) return -1;
  if (s.kind == Buffer_Kind::kNone) Settle_Others(s);
  auto* out = static_cast<unsigned char*>(buffer);
  std::size_t want = count;  // at most 2^32 - 1, so every read below is bounded
  std::size_t done = 0;
  // Served from the read-ahead first.
  if (s.kind == Buffer_Kind::kRead) {
    const std::size_t take = std::min(want, s.fill - s.used);
    std::memcpy(out, s.buffer.get() + s.used, take);
    s.used += take;
    done = take;
    want -= take;
    if (s.used == s.fill) {
      s.kind = Buffer_Kind::kNone;
      s.fill = s.used = 0;
    }
  }
  if (want == 0) return static_cast<std::int32_t>(done);
  // Reads of a quarter buffer or more go straight to the caller: a whole
  // buffer read ahead of them would mostly go unused.
  if (want >= kBufferSize / 4) {
    const ssize_t n = ::read(s.fd, out + done, std::min<std::size_t>(want, UINT32_MAX));
    if (n < 0) return done > 0 ? static_cast<std::int32_t>(done) : -1;
    return static_cast<std::int32_t>(done + static_cast<std::size_t>(n));
  }
  if (!s.buffer) s.buffer = std::unique_ptr<unsigned char[]>(new unsigned char[kBufferSize]);
  const ssize_t n = ::read(s.fd, s.buffer.get(), kBufferSize);
  if (n < 0) return done > 0 ? static_cast<std::int32_t>(done) : -1;
  const std::size_t got = static_cast<std::size_t>(n);
  const std::size_t take = std::min(want, got);
  std::memcpy(out + done, s.buffer.get(), take);
  if (take < got) {
    s.kind = Buffer_Kind::kRead;
    s.fill = got;
    s.used = take;
  }
  return static_cast<std::int32_t>(done + take);
}

std::int32_t Bin_Write(std::int32_t slot, const void* buffer, std::uint32_t count) {
  if (!Valid(slot)) return -1;
  Bin_Slot& s = g_bin.slot[slot];
  if (!s.writable) return -1;  // opened for reading only
  if (s.kind == Buffer_Kind::kRead && !Settle(s)) return -1;
  if (s.kind == Buffer_Kind::kNone) Settle_Others(s);
  const auto* in = static_cast<const unsigned char*>(buffer);
  if (s.kind == Buffer_Kind::kWrite && s.fill + count > kBufferSize && !Settle(s)) return -1;
  if (count >= kBufferSize) {  // large writes go straight to the file
    return Write_All(s.fd, in, count) ? static_cast<std::int32_t>(count) : -1;
  }
  if (!s.buffer) s.buffer = std::unique_ptr<unsigned char[]>(new unsigned char[kBufferSize]);
  std::memcpy(s.buffer.get() + s.fill, in, count);
  s.fill += count;
  s.kind = Buffer_Kind::kWrite;
  return static_cast<std::int32_t>(count);
}

std::int32_t Bin_Seek(std::int32_t slot, std::int32_t offset, std::int32_t origin) {
  if (!Valid(slot)) return -1;
  int whence;
  switch (origin) {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    default: return -1;
  }
  Bin_Slot& s = g_bin.slot[slot];
  if (!Settle(s)) return -1;
  if (whence == SEEK_END) Settle_Others(s);
  const off_t pos = ::lseek(s.fd, offset, whence);
  if (pos < 0 || pos > INT32_MAX) return -1;
  return static_cast<std::int32_t>(pos);
}

std::int32_t Bin_Flush(std::int32_t slot) {
  if (!Valid(slot)) return -1;
  Bin_Slot& s = g_bin.slot[slot];
  if (!Settle(s)) return -1;
  return ::fsync(s.fd) == 0 ? 0 : -1;
}

std::int32_t Bin_Exists(const char* name) {
  return name != nullptr && ::access(name, F_OK) == 0 ? 1 : 0;
}

std::int32_t Bin_Noop() { return 0; }

void Bin_Reset() {
  if (g_bin.set_up) {
    for (Bin_Slot& s : g_bin.slot) {
      if (s.fd >= 0) {
        Settle(s);
        ::close(s.fd);
      }
      s.fd = -1;
      s.buffer.reset();
    }
  }
  g_bin.set_up = 0;
}

std::int32_t Ref_Bin_Open(const char* name, const std::int16_t* mode, int name_length) {
  const char* n = Convert_Name(name, name_length);
  if (!n) return -1;
  return Bin_Open(n, *mode);
}

std::int32_t Ref_Bin_Create(const char* name, const std::int16_t* /*mode*/, int name_length) {
  const char* n = Convert_Name(name, name_length);
  if (!n) return -1;
  return Bin_Create(n);
}

std::int32_t Ref_Bin_Delete(const char* name, int name_length) {
  const char* n = Convert_Name(name, name_length);
  if (!n) return -1;
  return ::unlink(n) == 0 ? 0 : -1;
}

std::int32_t Ref_Bin_Exists(const char* name, int name_length) {
  const char* n = Convert_Name(name, name_length);
  if (!n) return 0;
  return Bin_Exists(n);
}

std::int32_t Ref_Bin_Read(const std::int16_t* slot, void* buffer, const std::int16_t* count) {
  if (*count < 0) return -1;
  return Bin_Read(*slot, buffer, static_cast<std::uint32_t>(*count));
}
std::int32_t Ref_Bin_Write(const std::int16_t* slot, const void* buffer,
                           const std::int16_t* count) {
  if (*count < 0) return -1;
  return Bin_Write(*slot, buffer, static_cast<std::uint32_t>(*count));
}
std::int32_t Ref_Bin_Read_Long(const std::int16_t* slot, void* buffer,
                               const std::int32_t* count) {
  if (*count < 0) return -1;
  return Bin_Read(*slot, buffer, static_cast<std::uint32_t>(*count));
}
std::int32_t Ref_Bin_Write_Long(const std::int16_t* slot, const void* buffer,
                                const std::int32_t* count) {
  if (*count < 0) return -1;
  return Bin_Write(*slot, buffer, static_cast<std::uint32_t>(*count));
}
std::int32_t Ref_Bin_Read_Text(const std::int16_t* slot, char* buffer, int buffer_length) {
  if (buffer_length < 0) return -1;
  return Bin_Read(*slot, buffer, static_cast<std::uint32_t>(buffer_length));
}
std::int32_t Ref_Bin_Write_Text(const std::int16_t* slot, const char* buffer,
                                int buffer_length) {
  if (buffer_length < 0) return -1;
  return Bin_Write(*slot, buffer, static_cast<std::uint32_t>(buffer_length));
}
std::int32_t Ref_Bin_Seek(const std::int16_t* slot, const std::int32_t* offset,
                          const std::int16_t* origin) {
  return Bin_Seek(*slot, *offset, *origin);
}
std::int32_t Ref_Bin_Close(const std::int16_t* slot) { return Bin_Close(*slot); }
std::int32_t Ref_Bin_Flush(const std::int16_t* slot) { return Bin_Flush(*slot); }
std::int32_t Ref_Bin_Noop(const std::int16_t*, void*, const std::int16_t*) { return Bin_Noop(); }
