#pragma once
// Timber rules: the modification factors of the load-duration classes, the
// creep factor and the material factors of DIN 1052 and Eurocode 5, and the
// export writers of timber proofs, which split a rule into load-duration
// groups or deflection parts and add a parameter line with gamma M and
// kmod for the analysis.

#include <cstdint>
#include <cstdio>

struct Proof_Record;
struct Extremal_Rule_Record;
struct Load_Collective_Record;
struct Collective_Entry;
struct Proof_Action_Entry;

inline constexpr int kTimber_Groups_Max = 6;

// kmod of the global proof settings for the classes 0..4 (staendig, lang,
// mittel, kurz, sehr kurz); 0 for any other class.
double Get_Kmod(int duration_class);
// The national annex's EC5 kmod of the action's class and the service class
// of the settings; with the annex's wind switch, a variable wind action
// whose duration is automatic takes the mean of kurz and sehr kurz.  0
// without an action, an annex block or for a class outside 0..4.
double Get_Kmod_EC5(const Proof_Action_Entry* action);
// The largest kmod over the load cases of the entries (through their
// actions); 0 for none.
double Get_Max_Kmod(int count, const Collective_Entry* entries);
double Get_Max_Kmod_EC5(int count, const Collective_Entry* entries);
// psi 2 (psi 1) of a variable action, or a constraint of category index 8
// to 10, by its category index; 1.0 for every other action or none.
double Get_Psi2_DIN1045(const Proof_Action_Entry* action);
double Get_Psi2_Eurocode(const Proof_Action_Entry* action);
double Get_Psi1_Eurocode(const Proof_Action_Entry* action);
// k_def of Eurocode 5: the national annex's value of the service class of
// the settings, the settings' own without an annex block.
double Get_Kdef_EC5();
// The action of a rule entry: the action of that number (basis 0) or the
// action of the load case of that number; null when not found.
const Proof_Action_Entry* Timber_Rule_Action(int basis, int number);
// The addresses of the timber settings for the host.
void Get_Timber_Setting_Pointers(int32_t** service_class, int32_t** standard_gamma_m,
                                 int32_t** standard_kmod, int32_t** recommended_limits,
                                 double** gamma_m_persistent, double** gamma_m_earthquake,
                                 double** gamma_m_accidental, double** kmod, double** kdef,
                                 double** limit_1, double** limit_2, double** limit_3,
                                 double** limit_4, double** limit_5, double** limit_6);

// The load-duration groups of a rule: per entry its group 1..6 (0 none),
// per group its kmod; the number of groups.  Group g holds the entries of
// the g-th smallest kmod; the case of group g takes every entry of a group
// up to g.  ec5: the EC5 kmod, else the one of the settings.
int Timber_Duration_Groups(const Extremal_Rule_Record* rule, int ec5, int* entry_groups,
                           double group_kmod[kTimber_Groups_Max]);

// The writers of timber proofs (DIN 1052: 121 to 125; EC5: 221 to 225),
// called with the record's export flags.
int Export_Timber_Strength_Rule(std::FILE* stream, const Proof_Record* proof,
                                const Extremal_Rule_Record* rule, int flags);
int Export_Timber_Deflection_Rule(std::FILE* stream, const Proof_Record* proof,
                                  const Extremal_Rule_Record* rule, int flags);
int Export_Timber_Creep_Rule(std::FILE* stream, const Proof_Record* proof,
                             const Extremal_Rule_Record* rule, int flags);
int Export_Timber_Collective(std::FILE* stream, const Proof_Record* proof,
                             const Load_Collective_Record* collective, int flags);
int Export_EC5_Strength_Rule(std::FILE* stream, const Proof_Record* proof,
                             const Extremal_Rule_Record* rule, int flags);
int Export_EC5_Deflection_Rule(std::FILE* stream, const Proof_Record* proof,
                               const Extremal_Rule_Record* rule, int flags);
int Export_EC5_Fire_Rule(std::FILE* stream, const Proof_Record* proof,
                         const Extremal_Rule_Record* rule, int flags);
int Export_EC5_Collective(std::FILE* stream, const Proof_Record* proof,
                          const Load_Collective_Record* collective, int flags);
int Export_EC5_Fire_Collective(std::FILE* stream, const Proof_Record* proof,
                               const Load_Collective_Record* collective, int flags);

// The timber writers of a proof type id, or null where the default writer
// serves.
using Timber_Rule_Writer = int (*)(std::FILE*, const Proof_Record*, const Extremal_Rule_Record*,
                                   int);
using Timber_Collective_Writer = int (*)(std::FILE*, const Proof_Record*,
                                         const Load_Collective_Record*, int);
Timber_Rule_Writer Timber_Rule_Writer_Of(int proof_type_id);
Timber_Collective_Writer Timber_Collective_Writer_Of(int proof_type_id);
