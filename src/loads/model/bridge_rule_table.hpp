#pragma once
// The rule sets of the bridge folder factors as data: a rule set is a table
// of rows (a folder-code range, the bridge kinds it applies to and four
// terms), and one evaluator turns a row's terms into the quadruple (psi
// lead, psi acc, gamma sup, gamma inf).  A term is a constant times up to
// two named sources, such as fT x (partial factor "Temperatur" of the
// persistent and transient situation) or 0.5 x G0[6].

#include <cstdint>
#include <span>

#include "loads/model/bridge_settings.hpp"

namespace bridge_rules {

enum class Family : uint8_t {
  One,
  NA_Gamma,     // i situation group 0..3 of the EC0 block, j action row; the column picks sup or inf
  NA_Psi,       // i psi0/psi1/psi2, j a Psi_Row
  NA_Factor_A,  // i loaded tracks 1..3
  NA_Factor_A_Of_Tracks,  // the factor a of the loaded tracks counted (1, 2, else 3)
  EC2_Prestress,          // i 0 P_sup / 1 P_inf, j 0 immediate or no bond / 1 subsequent bond
  Set_Gamma,    // i table G0/G1, j entry
  Set_Psi,      // i table T0..T3, j entry
  Set_Temp_A,
  Set_Temp_B,
  Set_Prestress,  // i 0 sup / 1 inf, j 0 r1 / 1 r2
  Set_Settlement_Factor,
  Set_Temperature_Factor,
  Vehicle_Gamma,  // gamma sup of "Fahrzeug LM3" by proof option 3
};

// Rows of the EC0 bridge partial-factor tables that the rule sets read.
enum Gamma_Row : uint8_t {
  G = 0,      // "ständige Lasten"
  Plin = 1,   // "Vorspannung linear"
  Slin = 4,   // "Setzung linear"
  Road = 6,   // "Straßenverkehr"
  Foot = 7,   // "Fußgängerverkehr"
  Rail = 8,   // "Schienenverkehr Lastgruppe 11 bis 31"
  Var = 10,   // "veränderliche Lasten"
  Temp = 12,  // "Temperatur"
  Acc = 13,   // accidental action
  Eq = 14,    // earthquake action
};

// Rows of the EC0 bridge coefficient tables: T, W and FW from the table of
// the current bridge kind, UDL and TS always from the road-bridge table,
// LM71, SW0 and SW2 from the railway table.
enum Psi_Row : uint8_t { T, W, FW, UDL, TS, LM71, SW0, SW2 };

struct Source {
  Family family = Family::One;
  uint8_t i = 0;
  uint8_t j = 0;
};

struct Term {
  double c = 1;
  Source a{};
  Source b{};
  constexpr Term(double constant) : c(constant) {}  // NOLINT: tables write bare numbers
  constexpr Term(Source s) : a(s) {}                 // NOLINT
  constexpr Term(double constant, Source s1, Source s2) : c(constant), a(s1), b(s2) {}
};

constexpr Term operator*(double c, Source s) { return Term(c, s, Source{}); }
constexpr Term operator*(Source s1, Source s2) { return Term(1, s1, s2); }

inline constexpr uint8_t kRoad = 1, kFoot = 2, kRail = 4, kAll = 7;

struct Row {
  int16_t from, to;  // folder codes, inclusive
  uint8_t kinds;     // kRoad | kFoot | kRail
  Term q[4];
};

struct Rule_Table {
  std::span<const Row> rows;
  // The quadruple of codes outside 101..127, per bridge kind.
  double other[kBridge_Kinds][4];
};

// A table whose "other codes" quadruple is the same for every bridge kind.
constexpr Rule_Table Table(std::span<const Row> rows, double lead, double acc, double sup,
                           double inf) {
  return Rule_Table{rows, {{lead, acc, sup, inf}, {lead, acc, sup, inf}, {lead, acc, sup, inf}}};
}

struct Set_Table {
  Bridge_Rule_Set set;
  Rule_Table table;
};

// The table of a rule set in a list; null when the list does not hold it.
inline const Rule_Table* Find_Table(std::span<const Set_Table> list, Bridge_Rule_Set set) {
  for (const Set_Table& entry : list)
    if (entry.set == set) return &entry.table;
  return nullptr;
}

// Source names as the tables write them.
namespace names {
constexpr Source PT(Gamma_Row r) { return {Family::NA_Gamma, 0, r}; }
constexpr Source GA(Gamma_Row r) { return {Family::NA_Gamma, 1, r}; }
constexpr Source GE(Gamma_Row r) { return {Family::NA_Gamma, 2, r}; }
constexpr Source GS(Gamma_Row r) { return {Family::NA_Gamma, 3, r}; }
constexpr Source Psi0(Psi_Row r) { return {Family::NA_Psi, 0, r}; }
constexpr Source Psi1(Psi_Row r) { return {Family::NA_Psi, 1, r}; }
constexpr Source Psi2(Psi_Row r) { return {Family::NA_Psi, 2, r}; }
inline constexpr Source a3{Family::NA_Factor_A, 3, 0};
inline constexpr Source a_tracks{Family::NA_Factor_A_Of_Tracks, 0, 0};
inline constexpr Source Psup1{Family::EC2_Prestress, 0, 0};
inline constexpr Source Pinf1{Family::EC2_Prestress, 1, 0};
inline constexpr Source Psup2{Family::EC2_Prestress, 0, 1};
inline constexpr Source Pinf2{Family::EC2_Prestress, 1, 1};
constexpr Source G0(int i) { return {Family::Set_Gamma, 0, static_cast<uint8_t>(i)}; }
constexpr Source G1(int i) { return {Family::Set_Gamma, 1, static_cast<uint8_t>(i)}; }
constexpr Source T0(int i) { return {Family::Set_Psi, 0, static_cast<uint8_t>(i)}; }
constexpr Source T1(int i) { return {Family::Set_Psi, 1, static_cast<uint8_t>(i)}; }
constexpr Source T2(int i) { return {Family::Set_Psi, 2, static_cast<uint8_t>(i)}; }
constexpr Source T3(int i) { return {Family::Set_Psi, 3, static_cast<uint8_t>(i)}; }
inline constexpr Source tA{Family::Set_Temp_A, 0, 0};
inline constexpr Source tB{Family::Set_Temp_B, 0, 0};
inline constexpr Source r1sup{Family::Set_Prestress, 0, 0};
inline constexpr Source r1inf{Family::Set_Prestress, 1, 0};
inline constexpr Source r2sup{Family::Set_Prestress, 0, 1};
inline constexpr Source r2inf{Family::Set_Prestress, 1, 1};
inline constexpr Source fS{Family::Set_Settlement_Factor, 0, 0};
inline constexpr Source fT{Family::Set_Temperature_Factor, 0, 0};
inline constexpr Source vehicle_gamma{Family::Vehicle_Gamma, 0, 0};
}  // namespace names

// The table of a rule set: that of the annex rule sets or of the settings
// rule sets; null where the set has none (proof types 571 and 572 with an
// option 0 outside their range).
const Rule_Table* Annex_Rule_Table(Bridge_Rule_Set set, int proof_type_id, int option0);
const Rule_Table* Settings_Rule_Table(Bridge_Rule_Set set, int option0);

}  // namespace bridge_rules
