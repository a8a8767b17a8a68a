#include "plate/bin_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kSlots = 20;
constexpr int kNameSize = 260;

struct Bin_Slot_Table {
  int fd[kSlots];
  std::int32_t set_up = 0;
};

Bin_Slot_Table g_bin;
char g_name[kNameSize];

void Set_Up() {
  for (int& fd : g_bin.fd) fd = -1;
  g_bin.set_up = 1;
}

bool Valid(std::int32_t slot) {
  return g_bin.set_up != 0 && static_cast<std::uint32_t>(slot) < kSlots &&
         g_bin.fd[slot] >= 0;
}

int Free_Slot() {
  for (int i = 0; i < kSlots; ++i) {
    if (g_bin.fd[i] < 0) return i;
  }
  return -1;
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
  int fd = -1;
  switch (mode) {
    case 0: fd = ::open(name, O_RDONLY); break;
    case 1:
      std::remove(name);
      fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
      break;
    case 2: fd = ::open(name, O_RDWR | O_CREAT, 0644); break;
  }
  g_bin.fd[slot] = fd;
  return fd < 0 ? -1 : slot;
}

std::int32_t Bin_Create(const char* name) {
  if (!g_bin.set_up) Set_Up();
  if (name == nullptr) return -1;
  std::remove(name);
  return Bin_Open(name, 1);
}

std::int32_t Bin_Close(std::int32_t slot) {
  if (!Valid(slot)) return -1;
  const int fd = g_bin.fd[slot];
  g_bin.fd[slot] = -1;
  return ::close(fd) == 0 ? 0 : -1;
}

std::int32_t Bin_Read(std::int32_t slot, void* buffer, std::uint32_t count) {
  if (!Valid(slot)) return -1;
  const ssize_t n = ::read(g_bin.fd[slot], buffer, count);
  return n < 0 ? -1 : static_cast<std::int32_t>(n);
}

std::int32_t Bin_Write(std::int32_t slot, const void* buffer, std::uint32_t count) {
  if (!Valid(slot)) return -1;
  const ssize_t n = ::write(g_bin.fd[slot], buffer, count);
  return n < 0 ? -1 : static_cast<std::int32_t>(n);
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
  const off_t pos = ::lseek(g_bin.fd[slot], offset, whence);
  if (pos < 0 || pos > INT32_MAX) return -1;
  return static_cast<std::int32_t>(pos);
}

std::int32_t Bin_Flush(std::int32_t slot) {
  if (!Valid(slot)) return -1;
  return ::fsync(g_bin.fd[slot]) == 0 ? 0 : -1;
}

std::int32_t Bin_Exists(const char* name) {
  return name != nullptr && ::access(name, F_OK) == 0 ? 1 : 0;
}

std::int32_t Bin_Noop() { return 0; }

void Bin_Reset() {
  if (g_bin.set_up) {
    for (int& fd : g_bin.fd) {
      if (fd >= 0) ::close(fd);
      fd = -1;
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
