#pragma once
// Bridge design: the settings the host bridge program hands over, the 27
// bridge folder types with their folder codes (101 + type), and the factor
// quadruple (psi lead, psi acc, gamma sup, gamma inf) of a folder code under
// a proof type.

#include <cstdint>

#include "loads/model/load_model.hpp"

inline constexpr int kBridge_Folder_Types = 27;
inline constexpr int kBridge_Kinds = 3;   // 0 road, 1 foot, 2 railway bridge
inline constexpr int kBridge_Gamma_Entries = 12;
inline constexpr int kBridge_Psi_Entries = 13;

// Folder codes the factor rules refer to.
inline constexpr int kCode_Probable_Settlement = 107;  // "wahrscheinliche Stützensenkung"
inline constexpr int kCode_Possible_Settlement = 108;  // "mögliche Stützensenkung"
inline constexpr int kCode_Rail_Load_Types = 122;      // "alternative Eisenbahnlasttypen"

// Fields in the order the host passes them; the initialisers are the
// defaults.  G0 serves the persistent and transient situation, G1 the
// accidental and earthquake ones; T0..T3 are psi0, psi1, psi2 and psi1 of
// the infrequent combination.
struct Bridge_Design_Settings {
  int32_t bridge_kind = 0;
  int32_t host_words[22] = {0, 1, 2, 5, 5, 5, 1, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
  double host_values[8] = {1.5, 1.3, 1.5, 1.5, 1.15, 1.0, 1.15, 1.15};
  double gamma[kBridge_Kinds][2][kBridge_Gamma_Entries] = {
      {{1.35, 1.0, 1.5, 1.0, 1.0, 1.0, 1.5, 0, 1.35, 0, 1.5, 0},
       {1.0, 1.0, 0, 0, 1.0, 0, 1.0, 0, 1.0, 0, 1.0, 0}},
      {{1.35, 1.0, 1.5, 1.0, 1.0, 1.0, 1.5, 0, 1.35, 0, 1.5, 0},
       {1.0, 1.0, 0, 0, 1.0, 0, 1.0, 0, 1.0, 0, 1.0, 0}},
      {{1.35, 1.0, 1.5, 1.0, 1.0, 1.5, 1.45, 0, 1.5, 0, 0, 0},
       {1.0, 1.0, 0, 0, 1.0, 0, 1.0, 0, 1.0, 0, 1.0, 0}}};
  double psi[kBridge_Kinds][4][kBridge_Psi_Entries] = {
      {{0.75, 0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3, 0.8},
       {0.75, 0.4, 0.75, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0.6},
       {0.2, 0.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5},
       {0.8, 0.8, 0.8, 0, 0.8, 0, 0, 0, 0, 0, 0, 0.6, 0.8}},
      {{0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5, 0.6},
       {0.2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5},
       {0.8, 0, 1.0, 0, 0.8, 0, 0, 0, 0, 0, 0, 0.6, 0.8}},
      {{0.8, 0.8, 0, 1.0, 1.0, 0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 0.6, 0.8},
       {0.8, 0.8, 0.8, 0, 0.8, 0.5, 0.8, 0.5, 0.8, 0.7, 0.6, 0.5, 0.6},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.5},
       {1.0, 1.0, 1.0, 0, 1.0, 0.8, 1.0, 1.0, 1.0, 1.0, 1.0, 0.6, 0.8}}};
  double temperature_a[kBridge_Kinds] = {0.8, 0.8, 0.8};  // tA
  double temperature_b[kBridge_Kinds] = {0, 0, 0};        // tB
  int32_t host_word_1 = 1;
  double track_factors[3] = {0.8, 0.7, 0.6};  // 1, 2, 3 or more loaded tracks
  double r1_sup = 1.05;
  double r2_sup = 1.10;
  double r1_inf = 0.95;
  double r2_inf = 0.90;
  int32_t host_word_2 = 4;
  double settlement_factor = 0.4;   // fS
  double temperature_factor = 0.6;  // fT
  double host_value_1 = 1.0;
  int32_t host_words_2[2] = {2, 1};
  double host_value_2 = 10.0;
};

// The settings in force; the host replaces them as a whole.
extern Bridge_Design_Settings Bridge_Settings;

void Set_Bridge_Design_Settings(Bridge_Design_Settings settings);
// The name of bridge folder type 0..26; null outside.
const char* Bridge_Folder_Type_Name(int type);
// "Brückenbau: " and the name of the folder's bridge type, in one static
// buffer.
const char* Bridge_Folder_Type_Text(const Load_Case_Folder_Record* folder);
int Is_Listed_Bridge_Folder_Type(int code);
int Get_Bridge_Folder_Situation(int code);
// Stored only under application numbers 114 and 115.
void Set_Bridge_Design_Situation(int situation);
int Get_Bridge_Design_Situation();

void Calc_Bridge_Folder_Factors(int proof_type_id, int folder_code, const int* options,
                                double* psi_lead, double* psi_acc, double* gamma_sup,
                                double* gamma_inf);

// The rule sets behind Calc_Bridge_Folder_Factors, one per table.
enum class Bridge_Rule_Set {
  NA_Persistent,          // 531, 536
  NA_Accidental,          // 532, 537
  NA_Earthquake,          // 533, 538
  NA_Characteristic,      // 94, 550
  NA_Frequent,            // 92, 551
  NA_Characteristic_No_Prestress,  // 561
  NA_Quasi_Permanent,     // 562
  NA_Quasi_Permanent_No_Subsequent_Bond,  // 564
  NA_Frequent_Reduced_Traffic,  // 542
  NA_Constant_Temperature_Psi1,  // 93
  NA_By_Option,           // 571, 572
  BS_Persistent,          // 331, 336
  BS_Accidental,          // 332, 337
  BS_Earthquake,          // 333, 338
  BS_Infrequent,          // 64, 341, 361, 363, 541
  BS_Frequent,            // 62, 353
  BS_342,
  BS_352,
  BS_355,
  BS_360,
  BS_362,
  BS_364,
  BS_371,
  BS_372,
  BS_373,
  BS_380,
  BS_350_351,
  BS_343,                 // 63, 343, 543
  BS_Constant_1_2_3_311,
  BS_Constant_301_317,
  BS_Constant_312,
  BS_Constant_316,
  BS_Constant_321,
  BS_Constant_322,
  BS_Constant_323,
  BS_Constant_324,
  BS_Constant_999,
};

// What the request of a rule set reads besides the folder code.
struct Bridge_Request {
  int proof_type_id;
  int folder_code;
  const int* options;  // the proof's option array, or null
  int bridge_kind;     // 0..2
  int possible_settlements;  // nP
  int loaded_tracks;         // nT
};

// The quadruple of one rule set: the row of the folder code and bridge
// kind; (0, 0, 0, 0) for a code 101..127 the set does not list, for proof
// types 571 and 572 with an option 0 outside their range and when a value
// of a missing EC0 or EC2 block is needed; the set's quadruple of other
// codes outside 101..127.
void Bridge_Rule_Set_Factors(Bridge_Rule_Set set, const Bridge_Request& request, double q[4]);

struct NA_EC0_Block;
struct NA_EC2_Block;
using Bridge_EC0_Getter = const NA_EC0_Block* (*)();
using Bridge_EC2_Getter = const NA_EC2_Block* (*)();
// Where the rule sets read the EC0 and EC2 blocks (by default the active
// national annex's, fetched on every request); null restores the default.
void Set_Bridge_Annex_Getters(Bridge_EC0_Getter ec0, Bridge_EC2_Getter ec2);
