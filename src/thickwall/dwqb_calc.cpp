// Main calculation of the thick-walled model: the checks of the model, the
// line method or the thick-walled method, the transfer into the current
// profile record and the plate parts.

#include <cmath>
#include <cstring>

#include "thickwall/dwqb_calc.hpp"
#include "thickwall/dwqb_internal.hpp"
#include "thickwall/dwqb_results.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// Runs the section calculation: it copies the profile's given values, checks the nodes and lines,
// takes either the line method or the thick-walled method and ends with the plate parts. g_calc
// keeps the copied inputs and the chosen method, while the error code lives in DWQB_State(). Once
// Fail has stored a code, later runs return it at once until it is cleared elsewhere.
DWQB_Calc_State g_calc{};

void Take_Profile_Inputs() {
  const Profile_Record& p = Current_Profile();
  g_calc.flags = p.flags;
  g_calc.thick = Get_DWQB_Force_Thick_Walled() || (p.flags & kProfileThickWalled) ? 1 : 0;
  g_calc.given = {p.A,   p.y_s, p.z_s, p.alpha, p.I_1,       p.I_2,       p.W_1_pos, p.W_1_neg, p.W_2_pos, p.W_2_neg,
                  p.I_T, p.I_w, p.I_w_s, p.y_m, p.z_m, p.r_omega, p.S_omega_z, p.S_omega_y, p.W_pl_1, p.W_pl_2};
}

int Fail(int code) {
  DWQB_State().error = code;
  return code;
}

int Thick_Walled_Method() {
  // A lack of memory inside the steps is reported through this flag, as in
  // REALLOC_DWQB_CELLS_BUFFER, so it is cleared first and read after the last step.
  DWQB_State().work_failed = 0;
  _Winged_Edge_Structure();
  _Set_Line_Outlines();
  Prepare_Result_Buffer();
  _Init_Result_Buffer();
  if (!Get_DWQB_Section_Group()) return DWQB_ERR_NO_MEMORY;
  Calc_Section_Integrals();
  Calc_DWQB_Shear_Flows();
  Calc_DWQB_Warping_Flows();
  return DWQB_State().work_failed ? DWQB_ERR_NO_MEMORY : 0;
}

}  // namespace

DWQB_Calc_State& DWQB_Calc() { return g_calc; }
int DWQB_Last_Method_Thick() { return g_calc.thick; }

int Calc_DWQB_Results() {
  DWQB_Model_State& m = DWQB_State();
  Take_Profile_Inputs();
  if (m.error != 0) return m.error;
  if (!m.first_node || !m.first_line) return Fail(DWQB_ERR_EMPTY);
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    const double dy = l->node_e->y - l->node_a->y, dz = l->node_e->z - l->node_a->z;
    if (dy * dy + dz * dz == 0.0) return Fail(DWQB_ERR_ZERO_LENGTH);
    // dy = 3 and dz = 4 give 5. When a later line fails its check, the lines before it already
    // have their new lengths.
    l->length = std::sqrt(dy * dy + dz * dz);
    if (l->t <= 0.0) return Fail(DWQB_ERR_THICKNESS);
  }
  if (!g_calc.thick) {
    // No result tree stands for a line-method section.
    Forget_Result_Tree();
    Set_DWQB_Section_Extended(nullptr);
    Set_DWQB_Section_Shear_Centre(nullptr);
    if (const int r = Calc_Line_Method()) return r;
    // The outline tables carry the unit stresses of the checks.
    if (Copy_DWQB_To_Profile()) return Fail(DWQB_ERR_PROFILE_TABLES);
  } else {
    if (const int r = Thick_Walled_Method()) return Fail(r);
    if (Transfer_DWQB_Section_Values()) return Fail(DWQB_ERR_PROFILE_TABLES);
  }
  // Two chains in a thick-walled section with a single part are computed a second time with
  // min_mode 1.
  if (Calc_Plate_Parts(g_calc.thick, 0) == 2 && g_calc.thick) {
    const DWQB_Result_Group* s = Get_DWQB_Section_Group();
    if (s && s->count == 1) Calc_Plate_Parts(1, 1);
  }
  return 0;
}

int Calc_DWQB_Standalone() {
  const int r = Calc_DWQB_Results();
  // The cache is emptied after a failed run too.
  Invalidate_Profile_Cache();
  return r;
}
