// The current profile record and the key of the profile it holds.

#include "thickwall/profile_record.hpp"

#include <cstddef>
#include <cstring>

#include "thickwall/dwqb_model.hpp"

namespace {

Profile_Record g_profile{};
Profile_Key g_cache_key = Empty_Profile_Key();

}  // namespace

Profile_Record& Current_Profile() { return g_profile; }
Profile_Key& Profile_Cache_Key() { return g_cache_key; }

Profile_Key Empty_Profile_Key() {
  Profile_Key k;
  std::memset(&k, 0, sizeof k);
  k.type = kProfileTypeNone;
  k.prefix = ' ';
  return k;
}

void Invalidate_Profile_Cache() { g_cache_key.type = kProfileTypeNone; }

int Reset_Profile_Record() {
  Clear_DWQB_Model();
  Profile_Record& p = g_profile;
  std::memset(p.name, 0, sizeof p.name);
  p.name[0] = ' ';
  p.number = p.index_b = p.index_c = -1;
  p.flags = 0;
  p.n_lines = p.n_nodes = p.n_cells = 0;
  // The 49 section values run from A to t_max.
  std::memset(&p.A, 0, reinterpret_cast<char*>(&p.t_max + 1) - reinterpret_cast<char*>(&p.A));
  return 0;
}

static_assert(offsetof(Profile_Record, t_max) - offsetof(Profile_Record, A) == 48 * sizeof(double),
              "49 section values");
