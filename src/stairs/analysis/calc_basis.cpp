// The basis of a staircase calculation: what its results are computed from.
#include "stairs/analysis/calc_basis.hpp"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "stairs/analysis/safety_factors.hpp"
#include "stairs/model/stairs_fields.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

template <class T>
void Append(std::string* bytes, const T& value) {
  bytes->append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A text with its length, so that two texts cannot run into each other.
void Append_Text(std::string* bytes, std::string_view text) {
  Append(bytes, text.size());
  bytes->append(text);
}
void Append_Text(std::string* bytes, const char* text) {
  Append_Text(bytes, std::string_view(text ? text : ""));
}

// The option groups of each new code: a design under one code reads none
// of the other's fields.
constexpr int32_t kDinGroups = BAR_GROUP_DIN_BENDING | BAR_GROUP_DIN_SHEAR |
                               BAR_GROUP_DIN_FATIGUE | BAR_GROUP_DIN_CRACK |
                               BAR_GROUP_DIN_STRESS | BAR_GROUP_DIN_FIRE |
                               BAR_GROUP_DIN_DEFLECTION;
constexpr int32_t kEc2Groups = BAR_GROUP_EC2_BENDING | BAR_GROUP_EC2_SHEAR |
                               BAR_GROUP_EC2_FATIGUE | BAR_GROUP_EC2_CRACK |
                               BAR_GROUP_EC2_STRESS | BAR_GROUP_EC2_FIRE |
                               BAR_GROUP_EC2_DEFLECTION;

// Field by field over what a copy of the design parameters carries: every
// field of an option group and the member kind (the reserved fields and the
// group mask are not options), except the fields of the code the design
// does not run on.  Those may change without a new input: the material
// values of a block follow its grade whenever the options are normalised
// (writing the input file does so), and the editor sets the grade of both
// blocks.
void Append_Options(std::string* bytes, const Bar_Options_Record* o, int design_code) {
  if (!o) {
    bytes->push_back('\0');
    return;
  }
  bytes->push_back('\1');
  const int32_t unused = design_code == 2 ? kDinGroups : kEc2Groups;
  for (int i = 0; i < Bar_Option_Field_Count; ++i) {
    const Bar_Option_Field& field = Bar_Option_Fields[i];
    const bool member_kind = std::strcmp(field.name, "Member_Kind") == 0;
    if (field.groups == 0 && !member_kind) continue;
    if ((field.groups & unused) != 0) continue;
    double value = Bar_Option_Value(o, field);
    // The geometry check sets an open member kind to the staircase's own.
    if (member_kind && value < 0) value = 3;
    Append(bytes, value);
  }
}

// The active annex set by its values: what a Eurocode design reads of it.
// The wind and snow tables (pointers) are no part of a staircase's design.
void Append_Annex(std::string* bytes) {
  const NA_Set_Record* set = Get_Active_NA_Set();
  Append_Text(bytes, Get_Active_NA_Name());
  Append_Text(bytes, Get_Active_NA_Load_Error());
  Append(bytes, Get_Active_NA_Flag_Code());
  if (!set) return;
  Append(bytes, set->flag_code);
  Append(bytes, set->user_set);
  Append(bytes, set->extra_flag);
  Append_Text(bytes, std::string_view(set->name, strnlen(set->name, sizeof set->name)));
  Append(bytes, set->ec0);
  Append(bytes, set->ec2);
  Append(bytes, set->ec3);
  Append(bytes, set->ec5);
  Append(bytes, set->ec6);
  Append(bytes, set->ec9);
}

}  // namespace

Stairs_Check_Selection Compute_Stairs_Check_Selection(const Stairs_Record* record) {
  Stairs_Check_Selection checks;
  if (!record) return checks;
  const bool en = record->design_code == 2;
  const Bar_Options_Record* o = record->bar_options;
  const int crack = o ? (en ? o->Ec2_Crack_Check : o->Din_Crack_Check) : 0;
  const int stress = o ? (en ? o->Ec2_Stress_Check : o->Din_Stress_Check) : 0;
  const int deflection = o ? (en ? o->Ec2_Deflection_Check : o->Din_Deflection_Check) : 0;
  checks.ultimate = {true, en ? 41 : 31};
  checks.crack = {crack != 0, en ? 42 : 32};
  checks.characteristic = {stress || deflection || record->print_load_summary, en ? 44 : 34};
  return checks;
}

std::string Stairs_Calc_Basis(const Stairs_Record& record) {
  return Stairs_Calc_Basis(record, Safety_Factor_File_Bytes());
}

std::string Stairs_Calc_Basis(const Stairs_Record& record, std::string_view factor_file) {
  std::string bytes;
  Stairs_Append_Calculation_Input(record, &bytes);
  Append(&bytes, record.design_code);
  const Stairs_Check_Selection checks = Compute_Stairs_Check_Selection(&record);
  for (const Stairs_Check* c : {&checks.ultimate, &checks.crack, &checks.characteristic}) {
    bytes.push_back(c->on ? '\1' : '\0');
    Append(&bytes, c->type);
  }
  Append_Options(&bytes, record.bar_options, record.design_code);
  if (record.design_code == 2) {
    bytes.push_back('\1');
    Append_Annex(&bytes);
  } else {
    bytes.push_back('\0');
  }
  // Last, with its length after it: Stairs_Calc_Basis_Factor_File.
  bytes.append(factor_file);
  Append(&bytes, factor_file.size());
  return bytes;
}

std::string_view Stairs_Calc_Basis_Factor_File(std::string_view basis) {
  std::size_t size = 0;
  if (basis.size() < sizeof size) return {};
  std::memcpy(&size, basis.data() + basis.size() - sizeof size, sizeof size);
  if (size > basis.size() - sizeof size) return {};
  return basis.substr(basis.size() - sizeof size - size, size);
}
