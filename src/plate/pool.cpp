/*
 * Hands out numbered heap blocks from a fixed table and tracks the bytes they may still take. The
 * first allocation or size query reads the budget into the shared table; a grant then fills a slot
 * and lowers a limited budget, and freeing reverses both. Callers get a block number and look up
 * its address, with a serial number that tells a reused slot from its former holder. The size
 * query reserves nothing: it narrows down the largest possible block by trial allocations.
 */
#include "plate/pool.hpp"

#include <sys/sysinfo.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kBlocks = 10;
constexpr std::int64_t kStep = 200000;

// A slot is free exactly when its address is null; its size counts only while the address is set.
struct Pool_Block_Table {
  void* address[kBlocks] = {};
  std::int64_t size[kBlocks] = {};
  // No slot below this one is free, so the search starts here; 10 means the table is full. The
  // slot itself may be in use, after a lower block was freed and taken again.
  std::int32_t hint = 0;
  std::int64_t budget = -1;
  int set_up = 0;
};

Pool_Block_Table g_pool;
// Serial number of each block's allocation; never reset, so that a holder can
// tell its block from a later one at the same number.
std::uint64_t g_serial[kBlocks] = {};
std::uint64_t g_next_serial = 0;

void Set_Up() {
  g_pool.set_up = 1;
  for (auto& a : g_pool.address) a = nullptr;
  g_pool.budget = -1;
  const char* text = std::getenv("VORQMEM");
  long long mb = 0;
  if (text && std::sscanf(text, " %lld", &mb) == 1 && mb > 0) {
    // Held in 64 bits: no overflow for large budgets (capped far beyond RAM).
    if (mb > (1LL << 40)) mb = 1LL << 40;
    // The shift turns megabytes into bytes: 64 becomes 67108864. Text without a leading positive
    // number leaves the budget at -1, which means unlimited.
    g_pool.budget = static_cast<std::int64_t>(mb) << 20;
  }
}

// The trial block is given back at once, so a success reserves nothing for a later allocation.
bool Probe(std::int64_t size) {
  if (size <= 0) return false;
  void* p = std::malloc(static_cast<std::size_t>(size));
  if (!p) return false;
  std::free(p);
  return true;
}

}  // namespace

std::int64_t Available_Extended_Memory() {
  if (std::FILE* f = std::fopen("/proc/meminfo", "r")) {
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, f)) {
      if (std::sscanf(line, "MemAvailable: %lld kB", &kb) == 1) break;
      kb = -1;
    }
    std::fclose(f);
    if (kb > 0) return static_cast<std::int64_t>(kb) * 1024;
  }
  struct sysinfo info {};
  if (sysinfo(&info) == 0) {
    // freeram is counted in units of mem_unit bytes, not in bytes.
    return static_cast<std::int64_t>(info.freeram) * info.mem_unit;
  }
  return 0;
}

std::int32_t Pool_Alloc(void* base, std::int64_t element_size, std::int64_t count,
                        std::int64_t* index) {
  if (element_size <= 0 || count <= 0 || base == nullptr) return -1;
  int block = -1;
  if (!g_pool.set_up) {
    Set_Up();
    block = 0;
  } else {
    if (g_pool.hint > kBlocks - 1) return -1;
    for (int b = g_pool.hint; b < kBlocks; ++b) {
      if (g_pool.address[b] == nullptr) {
        block = b;
        break;
      }
    }
    if (block < 0) return -1;
  }
  // Tested by division, because the product (count + 1) * element_size could itself overflow.
  if (count > (INT64_MAX / element_size) - 1) return -1;
  // Adds one element less one byte: 100 elements of 8 bytes take 807 bytes. Pool_Max_Count inverts
  // this formula, so the two must change together.
  const std::int64_t size = (count + 1) * element_size - 1;
  g_pool.size[block] = size;
  void* p = nullptr;
  if (g_pool.budget >= 0) {
    if (size > g_pool.budget) return -1;
    p = std::malloc(static_cast<std::size_t>(size));
    if (!p) return -1;
    // Charged only once malloc has succeeded, so a refusal costs nothing. The test above keeps the
    // budget from turning negative, which would read as unlimited.
    g_pool.budget -= size;
  } else {
    p = std::malloc(static_cast<std::size_t>(size));
    if (!p) return -1;
  }
  g_pool.address[block] = p;
  g_serial[block] = ++g_next_serial;
  if (index) *index = 0;
  if (block == g_pool.hint) g_pool.hint = block + 1;
  return block;
}

std::int32_t Pool_Free(std::int32_t block) {
  if (!g_pool.set_up || block < 0 || block >= kBlocks || g_pool.address[block] == nullptr) {
    return -1;
  }
  std::free(g_pool.address[block]);
  g_pool.address[block] = nullptr;
  if (g_pool.budget >= 0) g_pool.budget += g_pool.size[block];
  if (g_pool.hint > block) g_pool.hint = block;
  return 0;
}

void Pool_Free_All() {
  if (!g_pool.set_up) return;
  for (int b = 0; b < kBlocks; ++b) {
    if (g_pool.address[b]) Pool_Free(b);
  }
}

void* Pool_Block_Address(std::int32_t block) {
  if (!g_pool.set_up || block < 0 || block >= kBlocks) return nullptr;
  return g_pool.address[block];
}

// A freed slot keeps its old number in g_serial, so the address is tested first. Numbers start at
// 1, which leaves 0 to mean no block.
std::uint64_t Pool_Block_Serial(std::int32_t block) {
  return Pool_Block_Address(block) != nullptr ? g_serial[block] : 0;
}

std::int64_t Pool_Budget() { return g_pool.budget; }

void Pool_Reset() {
  // Must come before the table is cleared, or the block addresses would be lost. The serial
  // counter lies outside the table and runs on.
  Pool_Free_All();
  g_pool = Pool_Block_Table{};
}

std::int64_t Pool_Max_Count(std::int64_t element_size) {
  if (!g_pool.set_up) Set_Up();
  if (element_size < 1) return -1;
  const std::int64_t a = Available_Extended_Memory();
  const std::int64_t b = g_pool.budget;
  const bool limited = b >= 0;
  std::int64_t s = 0, trial = 0, good = 0, upper = 0;
  bool done = false, halving = false;
  if (a <= 0) {
    trial = 2000000;
    good = 0;
  } else if (limited && b < a) {
    if (Probe(b)) {
      s = b;
      done = true;
    } else {
      trial = b / 2;
      good = 0;
    }
  } else if (!Probe(a)) {
    trial = a / 2;
    good = 0;
  } else if (a == b) {
    s = a;
    done = true;
  } else if (!Probe(a + kStep)) {
    s = a;
    done = true;
  } else {
    good = a + kStep;
    trial = 2 * (a + kStep);
  }
  // Doubles the trial size until one fails or the budget is reached; good holds the last success
  // and upper the first failure.
  while (!done && !halving) {
    if (limited && trial > b) {
      if (Probe(b)) {
        s = b;
        done = true;
      } else {
        upper = b;
        halving = true;
      }
    } else if (!Probe(trial)) {
      upper = trial;
      halving = true;
    } else if (trial == b) {
      s = b;
      done = true;
    } else {
      good = trial;
      if (trial > INT64_MAX / 4) {  // no larger block can exist
        s = good;
        done = true;
      } else {
        trial *= 2;  // limited with 2 trial > b: the next step probes b
      }
    }
  }
  if (!done) {
    // Bisects until the gap is at most kStep. With 4000000 good and 8000000 failed, five probes
    // shrink the gap to 125000, and the lower end is taken.
    while (upper > good + kStep) {
      const std::int64_t mid = (upper + good) / 2;
      if (Probe(mid)) {
        good = mid;
      } else {
        upper = mid;
      }
    }
    s = good;
  }
  // Inverse of the size formula in Pool_Alloc: 807 bytes and 8-byte elements give 800 / 8 = 100.
  const std::int64_t n = (s - element_size + 1) / element_size;
  return n < 0 ? -1 : n;
}

std::int32_t Ref_Pool_Alloc(void* base, const std::int16_t* element_size,
                            const std::int32_t* count, std::int64_t* index) {
  return Pool_Alloc(base, *element_size, *count, index);
}
std::int32_t Ref_Pool_Free(const std::int16_t* block) { return Pool_Free(*block); }
void Ref_Pool_Free_All() { Pool_Free_All(); }
std::int64_t Ref_Pool_Max_Count(const std::int16_t* element_size) {
  return Pool_Max_Count(*element_size);
}
std::intptr_t Ref_Address_Of(const void* variable) {
  return reinterpret_cast<std::intptr_t>(variable);
}
