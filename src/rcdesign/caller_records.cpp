// Initialisers of the staircase design's work records.

#include "rcdesign/caller_records.hpp"

namespace {

// Puts the work records into a zero start state field by field, so a field that an initialiser
// does not name keeps what it held. The arrays come in by reference, which lets N follow the
// lengths declared in the header.
template <typename T, int N>
void Zero_(T (&values)[N]) {
  for (T& v : values) v = T{};
}

}  // namespace

void Init_Slenderness_Record(Slenderness_Record* rec) {
  Zero_(rec->options);
  Zero_(rec->inputs);
  rec->state = 0;
  Zero_(rec->work);
}

void Init_Support_Console_Record(Support_Console_Record* rec) {
  rec->kind = 0;
  rec->variant = 0;
  rec->design_data = nullptr;
  Zero_(rec->inputs);
  // The doubles in kept lie between inputs and results and are skipped, so a fresh record has them
  // undefined until they are written.
  Zero_(rec->results);
  rec->result_state = 0;
}

void Init_Load_Console_Record(Load_Console_Record* rec) {
  Zero_(rec->options);
  Zero_(rec->inputs);
  rec->design_data = nullptr;
  Zero_(rec->results);
  Zero_(rec->result_state);
}

Spare_Design_Record* Init_Spare_Design_Record(Spare_Design_Record* rec) {
  rec->first = 0;
  Zero_(rec->values_a);
  Zero_(rec->ints_a);
  Zero_(rec->values_b);
  Zero_(rec->ints_b);
  Zero_(rec->values_c);
  return rec;
}

Spare_Value_Record* Init_Spare_Value_Record(Spare_Value_Record* rec) {
  Zero_(rec->values_a);
  rec->flag = 0;
  Zero_(rec->values_b);
  return rec;
}
