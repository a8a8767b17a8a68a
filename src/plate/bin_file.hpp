#pragma once
// Binary file access by slot numbers 0..19 over POSIX descriptors, buffered
// per slot: writes are collected and read-ahead is kept until the slot is
// closed, seeks, or changes between reading and writing; slots of the same
// file see each other's data as without buffers.  Pending writes go out at
// close (whose result then tells whether they reached the file) and at exit.
// Results: -1 on any failure (Bin_Exists / Ref_Bin_Exists: 0 or 1).
// Process-wide, single-threaded.
//
// Modes of Bin_Open: 0 read an existing file; 1 remove, then create for
// writing; 2 read and write, created when missing.  Seek origins: 0 start,
// 1 current position, 2 end.

#include <cstdint>

std::int32_t Bin_Open(const char* name, std::int32_t mode);
std::int32_t Bin_Create(const char* name);
std::int32_t Bin_Close(std::int32_t slot);
std::int32_t Bin_Read(std::int32_t slot, void* buffer, std::uint32_t count);
std::int32_t Bin_Write(std::int32_t slot, const void* buffer, std::uint32_t count);
std::int32_t Bin_Seek(std::int32_t slot, std::int32_t offset, std::int32_t origin);
std::int32_t Bin_Flush(std::int32_t slot);
std::int32_t Bin_Exists(const char* name);
std::int32_t Bin_Noop();
// Closes every slot and forgets the set-up (for tests).
void Bin_Reset();

// By-reference entries.  A name is a character buffer with its declared
// length (last argument); trailing blanks are padding and are dropped, the
// rest of the name (embedded blanks included) is used as it stands.  Names of
// 260 characters or more are refused.
std::int32_t Ref_Bin_Open(const char* name, const std::int16_t* mode, int name_length);
std::int32_t Ref_Bin_Create(const char* name, const std::int16_t* mode, int name_length);
std::int32_t Ref_Bin_Delete(const char* name, int name_length);
std::int32_t Ref_Bin_Exists(const char* name, int name_length);
std::int32_t Ref_Bin_Read(const std::int16_t* slot, void* buffer, const std::int16_t* count);
std::int32_t Ref_Bin_Write(const std::int16_t* slot, const void* buffer,
                           const std::int16_t* count);
std::int32_t Ref_Bin_Read_Long(const std::int16_t* slot, void* buffer,
                               const std::int32_t* count);
std::int32_t Ref_Bin_Write_Long(const std::int16_t* slot, const void* buffer,
                                const std::int32_t* count);
std::int32_t Ref_Bin_Read_Text(const std::int16_t* slot, char* buffer, int buffer_length);
std::int32_t Ref_Bin_Write_Text(const std::int16_t* slot, const char* buffer,
                                int buffer_length);
std::int32_t Ref_Bin_Seek(const std::int16_t* slot, const std::int32_t* offset,
                          const std::int16_t* origin);
std::int32_t Ref_Bin_Close(const std::int16_t* slot);
std::int32_t Ref_Bin_Flush(const std::int16_t* slot);
std::int32_t Ref_Bin_Noop(const std::int16_t* slot, void* buffer, const std::int16_t* count);
