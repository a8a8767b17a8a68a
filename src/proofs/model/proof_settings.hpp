#pragma once
// The global proof settings (per design code: partial and modification
// factors, timber deflection limits, the altitude, the automatic extremal
// rules), the module arguments the host sets, and host services acting on
// all proofs.

#include <cstdint>

struct Proof_Record;

inline constexpr int kProof_File_Name_Max = 63;   // definition and factor file
inline constexpr int kProof_Help_Key_Max = 49;
inline constexpr int kProof_Program_Name_Max = 43;

struct Proof_Settings {
  int32_t snow_above_1000m;     // 1 above NN + 1000 m, 0 up to it
  int32_t din18800_principle;   // 4 main and secondary combinations, 1 DIN 1055-100
  int32_t permanent_variant;    // 1 "1.35 / 1.00", 2 "1.10 / 0.90", 3 "1.05 / 0.95"
  double concrete_factors[8];   // gamma c, gamma s: persistent and transient,
                                // accidental, fatigue, earthquake
  int32_t service_class;        // 0, 1, 2 for service class 1, 2, 3
  int32_t standard_gamma_m;     // 1: the standard timber gamma M apply
  int32_t standard_kmod;        // 1: the standard kmod and kdef apply
  int32_t reserved_timber;      // stored and read back only
  double gamma_m_persistent;
  double gamma_m_earthquake;
  double gamma_m_accidental;
  double kdef;
  double kmod[5];               // staendig, lang, mittel, kurz, sehr kurz
  int32_t recommended_limits;   // 1: the deflection limits are the recommended ones
  double deflection_limits[6];  // divisors n of l / n
  int32_t automatic_rules;      // bits 1, 2, 4, 8
};
extern Proof_Settings Current_Proof_Settings;
// The defaults of a new session.
Proof_Settings Default_Proof_Settings();
// The standard values of every value whose "standard" switch is set (the
// DIN 1045-1 factors when concrete_standard is true).
void Apply_Standard_Proof_Values(Proof_Settings& settings, bool concrete_standard);

// The module arguments.
struct Proof_Module_State {
  int32_t switches;             // sections of the settings sheet; 0: no sheet
  int32_t notes_enabled;
  int32_t auto_generation;
  int32_t export_extremal_rules;
  int32_t lkom_limit;           // negative: none
  int32_t calculation_mode;
  char definition_file_name[kProof_File_Name_Max + 1];
  char factor_file_name[kProof_File_Name_Max + 1];
  char help_key[kProof_Help_Key_Max + 1];
  char program_name[kProof_Program_Name_Max + 1];
  // Generation limits and defaults of new generations.
  int32_t storage_limit;
  int32_t generation_limit;
  int32_t further_limit;
  int32_t take_over_limit;
  int32_t generation_defaults[5];  // without imperfections, different
                                   // imperfections, +/-, leading unfavourable,
                                   // main combinations
};
extern Proof_Module_State Proof_Module;
void Reset_Proof_Module();

// The record in which the host reads and sets the module arguments at once
// (stored with the proofs as their state).
struct Proof_Module_Args {
  int32_t switches;
  int32_t lkom_limits[4];       // storage, generation, further, take-over
  int32_t notes_enabled;
  int32_t generation_defaults[5];
  int32_t auto_generation;
  char definition_file_name[260];
  char factor_file_name[260];
  int32_t export_extremal_rules;
  char help_key[50];
  int32_t lkom_limit;
  char program_name[50];
};
int Get_Proof_Module_Args(Proof_Module_Args* args);
int Set_Proof_Module_Args(const Proof_Module_Args* args);

void Set_Proof_Settings_Switches(int word);
void Set_Proof_Notes_Enabled(int on);
void Set_Auto_Generation(int on);
void Set_Export_Extremal_Rules(int on);
void Set_Proof_Help_Key(const char* key);
void Set_Nachweis_Def_Name(const char* name);
void Set_Nachweis_Val_Name(const char* name);
void Set_Lkom_Limit(int limit, const char* program_name);
void Set_Lkom_Limits(int storage, int generation, int further, int take_over);
void Get_Lkom_Limits(int* storage, int* generation, int* further, int* take_over);
void Set_Generation_Defaults(int without, int different, int plus_minus, int leading,
                             int main);
void Get_Generation_Defaults(int* without, int* different, int* plus_minus, int* leading,
                             int* main);

// The number of load collectives of all proofs as the limit counts them.
int Count_Limited_Collectives();
// Warns when the number of load collectives exceeds the collective limit;
// true when it warned.
bool Warn_Lkom_Limit();
void Get_Timber_Gamma_M(double* persistent, double* earthquake, double* accidental);
int Uses_Automatic_Extremal_Rules(const Proof_Record* proof);
// Writes the DIN 1045-1 factors to name + "_BOP.EIN", or without a name to
// the work file of that suffix; only when the sheet shows the DIN 1045-1
// section.  True when written.
bool Write_BOP_File(const char* name);
void Renumber_Proof_Objects(int old_id, int new_id, int finish, int object_type);

// The sheet "Allgemeine Nachweiseinstellungen" with the sections the
// settings word switches on; 1 after OK (the settings stored), else 0.
int Proof_Settings_Sheet();
// Called after the sheet stored the settings; at start
// Proof_Settings_Applied (the update of all proofs and of the page shown),
// null: nothing.
void Set_Proof_Settings_Applied_Hook(void (*hook)());
