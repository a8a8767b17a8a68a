#pragma once
// Memory pool of the plate solver: up to 10 heap blocks under an optional
// budget taken once per process from the environment variable "VORQMEM"
// (megabytes).  Sizes, the budget and element indices are 64-bit; the element
// index of a block counts from the block's own start (always 0), and the block
// is reached through Pool_Block_Address.  Every failure answers -1; nothing is
// printed.  Process-wide, single-threaded.

#include <cstdint>

// Block number 0..9, or -1.  base must not be null (it names the caller's
// work array); index receives the element index of the block's first element
// counted from the block's start.
std::int32_t Pool_Alloc(void* base, std::int64_t element_size, std::int64_t count,
                        std::int64_t* index);
std::int32_t Pool_Free(std::int32_t block);
void Pool_Free_All();
// Largest element count one Pool_Alloc could be granted now, or -1.
std::int64_t Pool_Max_Count(std::int64_t element_size);
// Address of an allocated block, null when it is free or out of range.
void* Pool_Block_Address(std::int32_t block);
// Serial number of the allocation a block holds (distinct for every
// allocation of the process); 0 when the block is free.
std::uint64_t Pool_Block_Serial(std::int32_t block);
// Remaining budget in bytes (negative: no budget).
std::int64_t Pool_Budget();
// Frees every block and forgets the set-up, so that "VORQMEM" is read again
// (for tests).
void Pool_Reset();

// By-reference entries.
std::int32_t Ref_Pool_Alloc(void* base, const std::int16_t* element_size,
                            const std::int32_t* count, std::int64_t* index);
std::int32_t Ref_Pool_Free(const std::int16_t* block);
void Ref_Pool_Free_All();
std::int64_t Ref_Pool_Max_Count(const std::int16_t* element_size);
// The address of the variable as an integer (64 bits wide on this platform).
std::intptr_t Ref_Address_Of(const void* variable);

// Free memory of the host in bytes (0 or less when unknown).
std::int64_t Available_Extended_Memory();
