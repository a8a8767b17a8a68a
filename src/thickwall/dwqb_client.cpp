// The client table of the model: one registered table, the handle it gave
// for a key and the failure flag of the last acquisition.

#include <cmath>

#include "thickwall/dwqb_internal.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Manages one registered client table and the handle it gave for the last key. Handles are
// acquired on demand and reused while key and table stay the same, and a failed attempt is
// remembered so that it is not repeated. Handles are given out only while the thick-walled method
// is in force.
bool Thick_Walled_In_Force() {
  return DWQB_State().force_thick_walled || (Current_Profile().flags & kProfileThickWalled);
}

void Release_Handle(DWQB_Model_State& m, const DWQB_Client* table) {
  // The handle is forgotten even when the table has no release function.
  if (m.client_handle && table && table->release) table->release(m.client_handle, table->user);
  m.client_handle = nullptr;
}

}  // namespace

const DWQB_Client* Set_DWQB_Client(const DWQB_Client* table) {
  DWQB_Model_State& m = DWQB_State();
  const DWQB_Client* old = m.client;
  if (table != old) {
    // A handle belongs to the table that made it.
    Release_Handle(m, old);
    m.client_failed = 0;
  }
  m.client = table;
  return old;
}

const DWQB_Client* Get_DWQB_Client() { return DWQB_State().client; }

void* Get_DWQB_Client_Handle(const double* key) {
  if (!key || !Thick_Walled_In_Force()) return nullptr;
  DWQB_Model_State& m = DWQB_State();
  // Keys within 1e-8 count as equal. After a failure for 2.0, another call with 2.0 returns null
  // without asking the table, while 2.5 tries again.
  if (std::fabs(m.client_key - *key) > 1e-8) {
    Release_Handle(m, m.client);
    m.client_key = *key;
  } else {
    if (m.client_failed) return nullptr;
    if (m.client_handle) return m.client_handle;
  }
  // Failure is assumed first and withdrawn on success, which also covers a missing table.
  m.client_failed = 1;
  if (m.client && m.client->acquire) {
    m.client_handle = m.client->acquire(key, m.client->user);
    if (m.client_handle) {
      m.client_failed = 0;
      return m.client_handle;
    }
  }
  return nullptr;
}

void* Get_DWQB_Current_Handle() {
  const DWQB_Model_State& m = DWQB_State();
  if (!Thick_Walled_In_Force() || m.client_failed) return nullptr;
  return m.client_handle;
}

int Call_DWQB_Client(void* handle, void* a1, void* a2, void* a3, void* a4, void* a5) {
  const DWQB_Client* c = DWQB_State().client;
  if (!c || !c->compute) return 0;
  return c->compute(handle, a1, a2, a3, a4, a5, c->user);
}
