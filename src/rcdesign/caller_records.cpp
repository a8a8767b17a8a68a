// Initialisers of the staircase design's work records.

#include "rcdesign/caller_records.hpp"

namespace {

template <typename T, int N>
void _Zero(T (&values)[N]) {
  for (T& v : values) v = T{};
}

}  // namespace

void Init_Slenderness_Record(Slenderness_Record* rec) {
  _Zero(rec->options);
  _Zero(rec->inputs);
  rec->state = 0;
  _Zero(rec->work);
}

void Init_Support_Console_Record(Support_Console_Record* rec) {
  rec->kind = 0;
  rec->variant = 0;
  rec->design_data = nullptr;
  _Zero(rec->inputs);
  _Zero(rec->results);
  rec->result_state = 0;
}

void Init_Load_Console_Record(Load_Console_Record* rec) {
  _Zero(rec->options);
  _Zero(rec->inputs);
  rec->design_data = nullptr;
  _Zero(rec->results);
  _Zero(rec->result_state);
}

Spare_Design_Record* Init_Spare_Design_Record(Spare_Design_Record* rec) {
  rec->first = 0;
  _Zero(rec->values_a);
  _Zero(rec->ints_a);
  _Zero(rec->values_b);
  _Zero(rec->ints_b);
  _Zero(rec->values_c);
  return rec;
}

Spare_Value_Record* Init_Spare_Value_Record(Spare_Value_Record* rec) {
  _Zero(rec->values_a);
  rec->flag = 0;
  _Zero(rec->values_b);
  return rec;
}
