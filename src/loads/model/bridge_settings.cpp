// Bridge design settings, bridge folder types and the dispatch of the
// folder factors to their rule sets.

#include "loads/model/bridge_settings.hpp"

#include <cstdio>

#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "loads/model/load_model.hpp"

// Holds the defaults of the struct until the host replaces it. Calc_Bridge_Folder_Factors also
// writes to it, so it is not read-only during a calculation.
Bridge_Design_Settings Bridge_Settings;

namespace {

// The initial -1 stands for no stored situation and is treated like the persistent one, as is
// every value other than 1 and 2.
int g_design_situation = -1;

// Indexed by folder type, which is the folder code minus 101: entry 6 names code 107. The order
// must therefore follow the codes.
constexpr const char* kType_Names[kBridge_Folder_Types] = {
    "Eigengewicht G1"_cp,
    "Eigengewicht G2"_cp,
    "Eigengewicht G3"_cp,
    "horizontaler Erddruck"_cp,
    "Vorspannung mit sofortigem Verbund"_cp,
    "Vorspannung mit nachträgl. Verbund"_cp,
    "wahrscheinliche Stützensenkung"_cp,
    "mögliche Stützensenkung"_cp,
    "Lagerwechsel"_cp,
    "alt. gleichmäßige Temperatur"_cp,
    "alt. ungleichmäßige Temperatur"_cp,
    "alternative Windlast"_cp,
    "Restflächenlast (p=3.0 kN/m2)"_cp,
    "Gehwegflächenlast (p=5.0 kN/m2)"_cp,
    "alternative Spur"_cp,
    "Hauptspur"_cp,
    "Flächenüberlast einer Hauptspur"_cp,
    "Tandem-Stellung einer Hauptspur"_cp,
    "alternative Erdbebenlast"_cp,
    "alternative Sonderlast"_cp,
    "Fahrzeug LM3"_cp,
    "alternative Eisenbahnlasttypen"_cp,
    "alternative UIC71-Stellungen"_cp,
    "alternative SW/0-Stellungen"_cp,
    "alternative SW/2-Stellungen"_cp,
    "verbundlose Vorspannung"_cp,
    "externe Vorspannung"_cp,
};

struct Dispatch_Entry {
  int proof_type_id;
  Bridge_Rule_Set set;
};

using RS = Bridge_Rule_Set;
// Searched from the top, with the first match winning. Proof types 61 and 91 are missing because
// Rule_Set_Of settles them before the search.
constexpr Dispatch_Entry kDispatch[] = {
    {531, RS::NA_Persistent},
    {536, RS::NA_Persistent},
    {532, RS::NA_Accidental},
    {537, RS::NA_Accidental},
    {533, RS::NA_Earthquake},
    {538, RS::NA_Earthquake},
    {94, RS::NA_Characteristic},
    {550, RS::NA_Characteristic},
    {92, RS::NA_Frequent},
    {551, RS::NA_Frequent},
    {561, RS::NA_Characteristic_No_Prestress},
    {562, RS::NA_Quasi_Permanent},
    {564, RS::NA_Quasi_Permanent_No_Subsequent_Bond},
    {542, RS::NA_Frequent_Reduced_Traffic},
    {93, RS::NA_Constant_Temperature_Psi1},
    {571, RS::NA_By_Option},
    {572, RS::NA_By_Option},
    {331, RS::BS_Persistent},
    {336, RS::BS_Persistent},
    {332, RS::BS_Accidental},
    {337, RS::BS_Accidental},
    {333, RS::BS_Earthquake},
    {338, RS::BS_Earthquake},
    {64, RS::BS_Infrequent},
    {341, RS::BS_Infrequent},
    {361, RS::BS_Infrequent},
    {363, RS::BS_Infrequent},
    {541, RS::BS_Infrequent},
    {62, RS::BS_Frequent},
    {353, RS::BS_Frequent},
    {342, RS::BS_342},
    {352, RS::BS_352},
    {355, RS::BS_355},
    {360, RS::BS_360},
    {362, RS::BS_362},
    {364, RS::BS_364},
    {371, RS::BS_371},
    {372, RS::BS_372},
    {373, RS::BS_373},
    {380, RS::BS_380},
    {350, RS::BS_350_351},
    {351, RS::BS_350_351},
    {63, RS::BS_343},
    {343, RS::BS_343},
    {543, RS::BS_343},
    {1, RS::BS_Constant_1_2_3_311},
    {2, RS::BS_Constant_1_2_3_311},
    {3, RS::BS_Constant_1_2_3_311},
    {311, RS::BS_Constant_1_2_3_311},
    {301, RS::BS_Constant_301_317},
    {317, RS::BS_Constant_301_317},
    {312, RS::BS_Constant_312},
    {316, RS::BS_Constant_316},
    {321, RS::BS_Constant_321},
    {322, RS::BS_Constant_322},
    {323, RS::BS_Constant_323},
    {324, RS::BS_Constant_324},
    {999, RS::BS_Constant_999},
};

// The rule set of a proof type; false for a type the dispatch does not list.
// Proof types 61 and 91 follow the stored design situation.
bool Rule_Set_Of(int id, Bridge_Rule_Set* set) {
  if (id == 91 || id == 61) {
    const bool na = id == 91;
    // Situation 1 is accidental and 2 is earthquake, the same numbers Get_Bridge_Folder_Situation
    // returns for codes 120 and 119.
    if (g_design_situation == 1)
      *set = na ? RS::NA_Accidental : RS::BS_Accidental;
    else if (g_design_situation == 2)
      *set = na ? RS::NA_Earthquake : RS::BS_Earthquake;
    else
      *set = na ? RS::NA_Persistent : RS::BS_Persistent;
    return true;
  }
  for (const Dispatch_Entry& e : kDispatch)
    if (e.proof_type_id == id) {
      *set = e.set;
      return true;
    }
  // Leaves *set unwritten, so callers may read it only after a true result.
  return false;
}

// Proof types whose probable settlements drop out while possible
// settlements are loaded.
bool Settlement_Rule_Applies(int id) {
  switch (id) {
    case 61: case 91: case 301: case 317:
    case 331: case 332: case 333: case 336: case 337: case 338:
    case 531: case 532: case 533: case 536: case 537: case 538:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Overwrites the whole struct, including psi entries that a calculation has filled from the track
// factors.
void Set_Bridge_Design_Settings(Bridge_Design_Settings settings) { Bridge_Settings = settings; }

const char* Bridge_Folder_Type_Name(int type) {
  return type >= 0 && type < kBridge_Folder_Types ? kType_Names[type] : nullptr;
}

const char* Bridge_Folder_Type_Text(const Load_Case_Folder_Record* folder) {
  static char text[64];
  const char* name = folder ? Bridge_Folder_Type_Name(folder->bridge_folder_type) : nullptr;
  std::snprintf(text, sizeof text, "%s%s", "Brückenbau: "_cp, name ? name : " ??? ");
  return text;
}

int Is_Listed_Bridge_Folder_Type(int code) {
  switch (code) {
    case 110: case 111: case 115: case 118: case 119: case 120: case 121:
      return 1;
    default:
      return 0;
  }
}

int Get_Bridge_Folder_Situation(int code) {
  if (code == 119) return 2;
  if (code == 120) return 1;
  return 0;
}

void Set_Bridge_Design_Situation(int situation) {
  const int application = CurOb_Application_Number();
  // Under other application numbers the call has no effect and the earlier situation stays in
  // force.
  if (application == 114 || application == 115) g_design_situation = situation;
}

int Get_Bridge_Design_Situation() { return g_design_situation; }

void Calc_Bridge_Folder_Factors(int proof_type_id, int folder_code, const int* options,
                                double* psi_lead, double* psi_acc, double* gamma_sup,
                                double* gamma_inf) {
  // This start value is also the answer for a proof type the dispatch does not list: psi 1 and 1,
  // gamma sup 1, gamma inf 0.
  double q[4] = {1, 1, 1, 0};
  Bridge_Design_Settings& s = Bridge_Settings;
  const int kind = s.bridge_kind;
  if (kind < 0 || kind >= kBridge_Kinds) {
    // The per-kind tables have no entry for such a bridge: nothing takes part.
    q[0] = q[1] = q[2] = q[3] = 0;
  } else {
    const int settlements = Count_Load_Cases_In_Folders_Of_Code(kCode_Possible_Settlement);
    const int tracks = Count_Load_Cases_In_Folders_Of_Code(kCode_Rail_Load_Types);
    // Railway bridges take their psi1 entries 0 and 6 from the number of loaded tracks. With the
    // default factors one track gives 0.8, two give 0.7, and five give 0.6, since three or more
    // share the last entry. The values go into the shared settings, and this must happen before
    // the rule set is evaluated below.
    if (kind == 2 && tracks >= 1) {
      const double alpha = s.track_factors[tracks >= 3 ? 2 : tracks - 1];
      s.psi[2][1][0] = alpha;
      s.psi[2][1][6] = alpha;
    }
    Bridge_Rule_Set set;
    if (Rule_Set_Of(proof_type_id, &set)) {
      // Probable and possible settlements must not act together in these proof types. Under 531
      // with one load case in a folder of code 108, code 107 gets four zeros; under 550 it keeps
      // the factors of its rule set.
      if (folder_code == kCode_Probable_Settlement && settlements >= 1 &&
          Settlement_Rule_Applies(proof_type_id)) {
        q[0] = q[1] = q[2] = q[3] = 0;
      } else {
        // The counts taken above travel with the request, so the rule set sees the same numbers
        // that the track and settlement rules used.
        const Bridge_Request request{proof_type_id, folder_code, options,
                                     kind,          settlements, tracks};
        Bridge_Rule_Set_Factors(set, request, q);
      }
    }
  }
  // Each output pointer may be null, so a caller can ask for just the factors it needs.
  if (psi_lead) *psi_lead = q[0];
  if (psi_acc) *psi_acc = q[1];
  if (gamma_sup) *gamma_sup = q[2];
  if (gamma_inf) *gamma_inf = q[3];
}
