// The staircase calculation driver: geometry check, the test whether the
// input changed since the last calculation, clearing of the result blocks,
// the check selection and the material set, then the parts in their fixed
// order (flights, consoles, landings).
#include "stairs/analysis/calc_driver.hpp"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "annex/designation.hpp"
#include "baropts/bar_options.hpp"
#include "common/design_codes.hpp"
#include "common/text/cp850.hpp"
#include "material/grade_lists.hpp"
#include "material/material_derive.hpp"
#include "material/material_set.hpp"
#include "material/material_values.hpp"
#include "plate/fem_pl.hpp"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/analysis/calc_basis.hpp"
#include "stairs/analysis/consoles.hpp"
#include "stairs/analysis/design_findings.hpp"
#include "stairs/analysis/flight_beam.hpp"
#include "stairs/analysis/flight_design.hpp"
#include "stairs/analysis/landing_design.hpp"
#include "stairs/analysis/landing_model.hpp"
#include "stairs/analysis/result_blocks.hpp"
#include "stairs/analysis/safety_factors.hpp"
#include "stairs/analysis/section_at_point.hpp"
#include "stairs/model/exposure_minimum.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_fields.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

int (*Stairs_Flight_Analysis)(Stairs_Record*, int, const Stairs_Calc_Context&) =
    Analyse_Flight_Beam;

namespace {

// What the last calculation that ran was computed from, to tell whether a
// request needs a new one.  It is taken when a calculation starts and
// compared with what a request would compute from, never refreshed by a
// request that kept the results: changes too small to count one by one
// add up.
struct Calc_Snapshot {
  // 0 before the first calculation and after a failed or refused one: the
  // next request calculates whatever it holds.
  int valid = 0;
  std::string basis;
  // The checks of that calculation; none after a refused one.
  Stairs_Check_Selection checks;
  // What the stages of that calculation wrote into its error list.
  std::string stage_lines;
  // Its material set takes the partial factors of the position's file.
  bool factors_from_file = false;
};

Calc_Snapshot g_snapshot;
// The basis of the last request, whether it calculated or kept the results.
std::string g_request_basis;

// A calculation that does not run leaves nothing of an earlier one: no
// results, no material set, no checks.  Its document holds what belongs to
// its input alone, as in a run that never calculated.
int Refuse_Calculation(Stairs_Record* record) {
  g_snapshot.valid = 0;
  g_snapshot.checks = Stairs_Check_Selection{};
  g_snapshot.factors_from_file = false;
  Clear_All_Result_Blocks(record);
  record->calc_state = 0;
  Material_Set_Clear(&record->materials);
  return 1;
}

// One line in the error list for a stage that ended the calculation.
int Stage_Failed(FILE* errors, const char* stage, int status) {
  if (errors) std::fprintf(errors, " Berechnung abgebrochen: %s (Status %d)\n", stage, status);
  return 1;
}

// 0, or 1 when the set cannot be allocated.
int Build_Material_Set(Stairs_Record* record) {
  Material_Set* set = &record->materials;
  if (set->concrete && set->rebar && set->ec2)
    Material_Set_Clear(set);
  else if (Material_Set_Alloc(set, 1, 2) != 0)
    return 1;
  const bool en = record->design_code == 2;
  set->newer_code = 1;
  set->en1992_1_1 = en ? 1 : 0;
  // The edition of DIN 1045-1 follows the design code and stays so for the
  // whole design: code 1 the edition 7.01, every other code 8.08.
  Set_DIN_1045_1_Edition(record->design_code == 1 ? 1 : 0);
  set->situation = 0;
  set->law_selector = 1;

  const Bar_Options_Record* o = record->bar_options;
  if (!o) return 0;
  Concrete_Entry* c = &set->concrete[0];
  int lightweight = 0;
  c->class_index =
      Concrete_List_To_Class(en ? o->Ec2_Concrete_Pos : o->Din_Concrete_Pos, 1, &lightweight);
  c->lightweight = lightweight;
  c->density = lightweight ? (en ? o->Ec2_Density : o->Din_Density) : 2200.0;
  c->fck = en ? o->Ec2_Fck : o->Din_Fck;
  c->alpha_given = en ? o->Ec2_Alpha : o->Din_Alpha;
  c->eps_c2 = en ? o->Ec2_Eps_C2 : o->Din_Eps_C2;
  c->eps_cu = en ? o->Ec2_Eps_C2u : o->Din_Eps_C2u;
  c->exponent_n = en ? o->Ec2_Exponent_N : o->Din_Exponent_N;
  c->ecm = en ? o->Ec2_Ecm : o->Din_Ecm;
  c->fctm = en ? o->Ec2_Fctm : o->Din_Fctm;
  const bool creep = (en ? o->Ec2_Creep_Shrinkage : o->Din_Creep_Shrinkage) != 0;
  c->creep_coefficient = creep ? (en ? o->Ec2_Creep_Coeff : o->Din_Creep_Coeff) : 0.0;
  c->shrinkage_strain = creep ? (en ? o->Ec2_Shrink_Strain : o->Din_Shrink_Strain) : 0.0;

  Rebar_Entry* st = &set->rebar[0];
  st->grade_index = Rebar_List_To_Grade(en ? o->Ec2_Rebar_Pos : o->Din_Rebar_Pos, 1);
  st->fyk = en ? o->Ec2_Rebar_Fyk : o->Din_Rebar_Fyk;
  st->fyk_compression = st->fyk;
  st->ftk = en ? o->Ec2_Rebar_Ftk : o->Din_Rebar_Ftk;
  st->eps_su = en ? o->Ec2_Rebar_Eps_Su : o->Din_Rebar_Eps_Su;
  st->es = en ? o->Ec2_Rebar_Es : o->Din_Rebar_Es;

  // A Eurocode set takes its values (alpha_cc among them) from the active
  // annex from the first derivation on: what the document prints of the
  // set is what the design works with.
  Material_Set_Derive(set, en ? 1 : 0);
  Material_Safety_Factors(set->en1992_1_1 ? 4 : 1, c->fck, set->situation, &set->gamma_c,
                          &set->gamma_s, set->ec2);
  // The factors the section design takes for the ultimate limit state:
  // those of the partial factors file (or the built-in ones) under DIN
  // 1045-1, with the divisor of high-strength concrete; under Eurocode 2
  // the annex's.  The consoles and the document take them from the set.
  if (!en || !set->ec2) {
    double factors[kSafetyFactorCount];
    Safety_Factors_By_Code(en ? 41 : 31, factors);
    double gamma_c = Factor(factors, Safety_Factor::Gamma_C_Persistent);
    double gamma_s = Factor(factors, Safety_Factor::Gamma_S_Persistent);
    if (!en) Material_Safety_Factors(kCode_DIN_1045_1, c->fck, 2, &gamma_c, &gamma_s, nullptr);
    set->gamma_c = gamma_c;
    set->gamma_s = gamma_s;
    // Named where the file gives other factors than the built-in ones.
    g_snapshot.factors_from_file = Safety_Factor_File_Applied() &&
                                   (Factor(factors, Safety_Factor::Gamma_C_Persistent) != 1.5 ||
                                    Factor(factors, Safety_Factor::Gamma_S_Persistent) != 1.15);
  }
  Material_Set_Derive(set, 1);
  return 0;
}

}  // namespace

const Stairs_Check_Selection& Last_Stairs_Check_Selection() { return g_snapshot.checks; }

bool Last_Stairs_Factors_From_File() { return g_snapshot.valid && g_snapshot.factors_from_file; }

const std::string& Last_Stairs_Request_Basis() { return g_request_basis; }

namespace {

// The lines the stages write into the error list, gathered in memory and
// handed on to the list: the kept results keep them, so that an unchanged
// request lists what the calculation behind them said. Without a list the
// stages get none (they show their few boxes then).
class Stage_Lines {
 public:
  explicit Stage_Lines(FILE* errors) : errors_(errors) {
    if (errors_) memory_ = open_memstream(&data_, &size_);
  }
  ~Stage_Lines() {
    Hand_On();
    std::free(data_);
  }
  Stage_Lines(const Stage_Lines&) = delete;
  Stage_Lines& operator=(const Stage_Lines&) = delete;
  // Where the stages write: memory, or the list itself where no memory was
  // to be had.
  FILE* File() const { return memory_ ? memory_ : errors_; }
  // Closes the memory and writes what it holds into the list; the text.
  const std::string& Hand_On() {
    if (memory_) {
      std::fclose(memory_);
      memory_ = nullptr;
      if (data_) text_.assign(data_, size_);
      if (errors_ && !text_.empty()) std::fwrite(text_.data(), 1, text_.size(), errors_);
    }
    return text_;
  }

 private:
  FILE* errors_;
  FILE* memory_ = nullptr;
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::string text_;
};

}  // namespace

void Invalidate_Stairs_Snapshot() { g_snapshot.valid = 0; }

int Run_Stairs_Calculation(Stairs_Record* record, FILE* errors, int /*flag*/,
                           int process_number) {
  Clear_Stairs_Machine_Failure();
  g_request_basis.clear();
  if (!record) return 1;
  // Filled again below once the geometry is derived; until then the
  // geometry of the input counts.
  record->analysed.filled = 0;
  // The safety factors report a rejected override file into this list; it
  // is closed by the caller after the calculation.
  struct Error_List_Scope {
    explicit Error_List_Scope(FILE* f) { Set_Safety_Factor_Error_List(f); }
    ~Error_List_Scope() { Set_Safety_Factor_Error_List(nullptr); }
  } error_list_scope(errors);
  // Counts and dimensions no staircase has: nothing is calculated (the
  // construction rules may be off, the data check suppressed).
  char reason[256];
  if (!Stairs_Record_In_Range(record, reason, sizeof reason) ||
      !Stairs_Flight_Has_Depth(record, reason, sizeof reason)) {
    // One line of the list, where a box shows two.
    for (char* c = reason; *c; ++c)
      if (*c == '\n') *c = ' ';
    if (errors) std::fprintf(errors, " Berechnung abgebrochen: %s\n", reason);
    return Refuse_Calculation(record);
  }
  // A concrete below its exposure's minimum class: DIN 1045-1 and the
  // German annex make that class binding, the recommended values of
  // EN 1992-1-1 only recommend it.
  if (const int exposure = Stairs_Exposure_Check(record, reason, sizeof reason); exposure == 2) {
    if (errors) std::fprintf(errors, " Berechnung abgebrochen: %s\n", reason);
    return Refuse_Calculation(record);
  } else if (exposure == 1 && errors) {
    std::fprintf(errors, " Warnung: %s\n", reason);
  }
  if (Derive_Stairs_Geometry(record, 1, errors) != 0) return Refuse_Calculation(record);
  Fill_Analysed_Geometry(record);
  // What every stage works with: the checks the input calls for and the
  // geometry derived above.
  const Stairs_Calc_Context context{Compute_Stairs_Check_Selection(record), record->analysed};
  // The partial factors file is read once: the basis holds the bytes the
  // design works with.
  std::string factor_file = Safety_Factor_File_Bytes();
  std::string basis = Stairs_Calc_Basis(*record, factor_file);
  g_request_basis = basis;
  const bool unchanged = g_snapshot.valid && record->bar_options && basis == g_snapshot.basis;
  // The kept results keep their findings: the list is written anew for
  // every request.
  if (unchanged) {
    if (errors && !g_snapshot.stage_lines.empty())
      std::fwrite(g_snapshot.stage_lines.data(), 1, g_snapshot.stage_lines.size(), errors);
    Write_Design_Findings(errors, record);
    Write_Cover_Findings(errors, record);
    Write_Shear_Findings(errors, record, context);
    return 0;
  }
  // Valid again only when this calculation gets through: the result blocks
  // of a failed one are not the results of its input.
  g_snapshot.valid = 0;
  g_snapshot.basis = std::move(basis);
  g_snapshot.checks = context.checks;
  g_snapshot.factors_from_file = false;
  // The partial factors file as the basis holds it, taken by the first use.
  Reset_Safety_Factors_To(std::move(factor_file));

  Clear_All_Result_Blocks(record);
  record->calc_state = Flight_Types_In_Use(record->flight_count);
  record->landing_result_count = Landing_Block_Count(record);
  Begin_Point_Design_Request();
  Stage_Lines stage_lines(errors);
  FILE* const stage_list = stage_lines.File();
  // A stage that fails: what the stages wrote, then its own line.
  const auto failed = [&](const char* stage, int rc) {
    stage_lines.Hand_On();
    Set_Safety_Factor_Error_List(errors);
    return Stage_Failed(errors, stage, rc);
  };
  Set_Safety_Factor_Error_List(stage_list);
  if (Build_Material_Set(record) != 0) return failed("Materialien", 1);

  char stage[64];
  for (int i = 0; i < record->calc_state; ++i) {
    std::snprintf(stage, sizeof stage, "Treppenlauf %d", i + 1);
    const int rc = Stairs_Flight_Analysis(record, i, context);
    if (rc != 0) return failed(stage, rc);
    if (record->print_flight) {
      std::snprintf(stage, sizeof stage, "Bemessung Treppenlauf %d", i + 1);
      const int design = Design_Flight_Beam(record, i, context);
      if (design != 0) return failed(stage, design);
    }
  }
  if (record->print_consoles)
    if (const int rc = Design_Stairs_Consoles(record, context); rc != 0)
      return failed("Konsolen", rc);
  if (record->print_landings) {
    for (int j = 0; j < record->calc_state; ++j)
      if (Analyse_Landing_Plates(record, j, process_number, stage_list, context) != 0)
        return failed("Podeste", 1);
    // The designs need no solver: its work area (on the largest meshes the
    // most the run holds) goes back before them.
    Fem_Release_Work_Area();
    for (int j = 0; j < record->calc_state; ++j)
      if (const int rc = Design_Landing_Plates(record, j, stage_list, context); rc != 0)
        return failed("Bemessung Podeste", rc);
  }
  g_snapshot.stage_lines = stage_lines.Hand_On();
  Set_Safety_Factor_Error_List(errors);
  // What the designs found without stopping: a warning per part.
  Write_Design_Findings(errors, record);
  Write_Cover_Findings(errors, record);
  Write_Shear_Findings(errors, record, context);

  g_snapshot.valid = record->bar_options != nullptr;
  return 0;
}
