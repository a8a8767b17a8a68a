// Design-code switch of the bar design options: carries the values of the
// working copy from the DIN 1045-1 part to the EN 1992-1-1 part or back.
#include <cstring>
#include <string>

#include "baropts/options_working_copy.hpp"

namespace {

using W = Bar_Options_Sheet_Values;

bool Is_Part_Code(int code) {
  return code == BAR_SWITCH_DIN_1045_1 || code == BAR_SWITCH_EN_1992_1_1;
}

// The materials of one part of the working copy.
struct Materials {
  double density, fck, eps_c2, eps_c2u, n, ecm, fctm, fyk, ftk, eps_su, es, alpha;
  int32_t from_material, concrete_pos, rebar_pos, stirrup_pos;
};

Materials Take(const W& w, int code) {
  if (code == BAR_SWITCH_EN_1992_1_1)
    return {w.Ec2_Density,    w.Ec2_Fck,       w.Ec2_Eps_C2,       w.Ec2_Eps_C2u,
            w.Ec2_Exponent_N, w.Ec2_Ecm,       w.Ec2_Fctm,         w.Ec2_Rebar_Fyk,
            w.Ec2_Rebar_Ftk,  w.Ec2_Rebar_Eps_Su, w.Ec2_Rebar_Es,  0.0,
            w.Ec2_Concrete_From_Material, w.Ec2_Concrete_Pos, w.Ec2_Rebar_Pos, w.Ec2_Stirrup_Pos};
  return {w.Din_Density,    w.Din_Fck,       w.Din_Eps_C2,       w.Din_Eps_C2u,
          w.Din_Exponent_N, w.Din_Ecm,       w.Din_Fctm,         w.Din_Rebar_Fyk,
          w.Din_Rebar_Ftk,  w.Din_Rebar_Eps_Su, w.Din_Rebar_Es,  w.Din_Alpha,
          w.Din_Concrete_From_Material, w.Din_Concrete_Pos, w.Din_Rebar_Pos, w.Din_Stirrup_Pos};
}

void Put(W& w, int code, const Materials& m) {
  if (code == BAR_SWITCH_EN_1992_1_1) {
    w.Ec2_Density = m.density;
    w.Ec2_Fck = m.fck;
    w.Ec2_Eps_C2 = m.eps_c2;
    w.Ec2_Eps_C2u = m.eps_c2u;
    w.Ec2_Exponent_N = m.n;
    w.Ec2_Ecm = m.ecm;
    w.Ec2_Fctm = m.fctm;
    w.Ec2_Rebar_Fyk = m.fyk;
    w.Ec2_Rebar_Ftk = m.ftk;
    w.Ec2_Rebar_Eps_Su = m.eps_su;
    w.Ec2_Rebar_Es = m.es;
    w.Ec2_Concrete_From_Material = m.from_material;
    w.Ec2_Concrete_Pos = m.concrete_pos;
    w.Ec2_Rebar_Pos = m.rebar_pos;
    w.Ec2_Stirrup_Pos = m.stirrup_pos;
    return;
  }
  w.Din_Density = m.density;
  w.Din_Fck = m.fck;
  w.Din_Eps_C2 = m.eps_c2;
  w.Din_Eps_C2u = m.eps_c2u;
  w.Din_Exponent_N = m.n;
  w.Din_Ecm = m.ecm;
  w.Din_Fctm = m.fctm;
  w.Din_Rebar_Fyk = m.fyk;
  w.Din_Rebar_Ftk = m.ftk;
  w.Din_Rebar_Eps_Su = m.eps_su;
  w.Din_Rebar_Es = m.es;
  w.Din_Alpha = m.alpha;  // 0 from the EN part; the store makes it 0.85
  w.Din_Concrete_From_Material = m.from_material;
  w.Din_Concrete_Pos = m.concrete_pos;
  w.Din_Rebar_Pos = m.rebar_pos;
  w.Din_Stirrup_Pos = m.stirrup_pos;
}

const Bar_Option_Field* Field_Named(const std::string& name) {
  for (int i = 0; i < Bar_Option_Field_Count; ++i)
    if (name == Bar_Option_Fields[i].name) return &Bar_Option_Fields[i];
  return nullptr;
}

// Copies every non-material field of one code block onto its twin of the
// other block, within the record.
void Copy_Twins(Bar_Options_Record* r, const char* from_prefix, const char* to_prefix) {
  const std::size_t n = std::strlen(from_prefix);
  for (int i = 0; i < Bar_Option_Field_Count; ++i) {
    const Bar_Option_Field& f = Bar_Option_Fields[i];
    if (std::strncmp(f.name, from_prefix, n) != 0) continue;
    if (bar_work::Is_Material(f.name)) continue;
    const Bar_Option_Field* twin = Field_Named(std::string(to_prefix) + (f.name + n));
    if (twin) Set_Bar_Option_Value(r, *twin, Bar_Option_Value(r, f));
  }
}

}  // namespace

int Bar_Options_Code_Switch_DIN_EC2(int from_code, int to_code) {
  if (!Is_Part_Code(from_code) || !Is_Part_Code(to_code)) return 0;
  if (from_code == to_code) return 1;
  Put(Bar_Options_Sheet_Copy, to_code, Take(Bar_Options_Sheet_Copy, from_code));
  return 1;
}

int Bar_Options_Code_Switch(int from_code, int to_code, int member_kind) {
  if (from_code == 0 || to_code == 0) return 0;
  if (from_code == to_code) return 1;
  if (!Is_Part_Code(to_code)) return 1;

  // The whole working copy, stored as a record; the store also keeps the
  // "berechnen" boxes of both parts.
  Bar_Options_Record scratch{};
  Sheet_To_Bar_Options(&scratch, member_kind);

  const bool from_en = from_code == BAR_SWITCH_EN_1992_1_1;
  if (from_en) {
    Copy_Twins(&scratch, "Ec2_", "Din_");
    // l0,fi of the EN part is the effective length, the DIN value the column length.
    scratch.Din_Fire_Col_Length = 2.0 * scratch.Ec2_Fire_Col_Length;
  }
  const int creep = Bar_Options_Remembered_Compute_Creep(from_code);
  const int shrinkage = Bar_Options_Remembered_Compute_Shrinkage(from_code);

  // The new part is loaded from the Din_ values.
  if (to_code == BAR_SWITCH_EN_1992_1_1) {
    Copy_Twins(&scratch, "Din_", "Ec2_");
    scratch.Ec2_Fire_Col_Length = 0.5 * scratch.Din_Fire_Col_Length;
  }
  Bar_Options_Load_Code_Part(&scratch, to_code, member_kind, 0, 1);
  W& w = Bar_Options_Sheet_Copy;
  if (to_code == BAR_SWITCH_EN_1992_1_1) {
    w.Ec2_Compute_Creep = creep;
    w.Ec2_Compute_Shrinkage = shrinkage;
  } else {
    w.Din_Compute_Creep = creep;
    w.Din_Compute_Shrinkage = shrinkage;
  }
  return 1;
}
