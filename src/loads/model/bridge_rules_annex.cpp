// Rule sets of the bridge folder factors that read the active national
// annex: partial factors and combination coefficients of its EC0 block, the
// prestress scatter factors of its EC2 block.

#include "loads/model/bridge_rule_table.hpp"

namespace bridge_rules {
namespace {

using namespace names;

// Persistent and transient situation (531, 536).
constexpr Row kPersistent[] = {
    {101, 103, kAll, {1, 1, PT(G), PT(G)}},
    {104, 104, kAll, {1, 1, PT(Var), PT(Var)}},
    {105, 106, kAll, {1, 1, PT(Plin), PT(Plin)}},
    {107, 108, kAll, {1, 1, fS * PT(Slin), fS * PT(Slin)}},
    {110, 111, kAll, {1, Psi0(T), fT * PT(Temp), fT * PT(Temp)}},
    {112, 112, kAll, {1, Psi0(W), PT(Var), PT(Var)}},
    {113, 113, kRoad, {1, Psi0(UDL), PT(Road), PT(Road)}},
    {114, 114, kRoad | kFoot, {1, Psi0(FW), PT(Foot), PT(Foot)}},
    {114, 114, kRail, {1, Psi0(FW), PT(Var), PT(Var)}},
    {115, 117, kRoad, {1, Psi0(UDL), PT(Road), PT(Road)}},
    {118, 118, kRoad, {1, Psi0(TS), PT(Road), PT(Road)}},
    {119, 119, kAll, {0, 0, PT(Eq), PT(Eq)}},
    {120, 120, kAll, {0, 0, PT(Acc), PT(Acc)}},
    {123, 123, kRail, {1, Psi0(LM71), PT(Rail), PT(Rail)}},
    {124, 124, kRail, {1, Psi0(SW0), PT(Rail), PT(Rail)}},
    {125, 125, kRail, {1, Psi0(SW2), PT(Rail), PT(Rail)}},
    {126, 127, kAll, {1, 1, PT(Plin), PT(Plin)}},
};

// Accidental situation (532, 537).
constexpr Row kAccidental[] = {
    {101, 103, kAll, {1, 1, GA(G), GA(G)}},
    {104, 104, kAll, {1, 1, GA(Var), GA(Var)}},
    {105, 106, kAll, {1, 1, GA(Plin), GA(Plin)}},
    {107, 108, kAll, {1, 1, fS * GA(Slin), fS * GA(Slin)}},
    {110, 111, kAll, {Psi1(T), Psi2(T), fT * GA(Temp), fT * GA(Temp)}},
    {112, 112, kAll, {Psi1(W), Psi2(W), GA(Var), GA(Var)}},
    {113, 113, kRoad, {Psi1(UDL), Psi2(UDL), GA(Road), GA(Road)}},
    {114, 114, kRoad | kFoot, {Psi1(FW), Psi2(FW), GA(Foot), GA(Foot)}},
    {114, 114, kRail, {Psi1(FW), Psi2(FW), GA(Var), GA(Var)}},
    {115, 117, kRoad, {Psi1(UDL), Psi2(UDL), GA(Road), GA(Road)}},
    {118, 118, kRoad, {Psi1(TS), Psi2(TS), GA(Road), GA(Road)}},
    {119, 119, kAll, {1, 1, GA(Eq), GA(Eq)}},
    {120, 120, kAll, {1, 1, GA(Acc), GA(Acc)}},
    {123, 123, kRail, {Psi1(LM71), Psi2(LM71), GA(Rail), GA(Rail)}},
    {124, 124, kRail, {Psi1(SW0), Psi2(SW0), GA(Rail), GA(Rail)}},
    {125, 125, kRail, {Psi1(SW2), Psi2(SW2), GA(Rail), GA(Rail)}},
    {126, 127, kAll, {1, 1, GA(Plin), GA(Plin)}},
};

// Earthquake situation (533, 538).
constexpr Row kEarthquake[] = {
    {101, 103, kAll, {1, 1, GE(G), GE(G)}},
    {104, 104, kAll, {1, 1, GE(Var), GE(Var)}},
    {105, 106, kAll, {1, 1, GE(Plin), GE(Plin)}},
    {107, 108, kAll, {1, 1, fS * GE(Slin), fS * GE(Slin)}},
    {110, 111, kAll, {Psi2(T), Psi2(T), fT * GE(Temp), fT * GE(Temp)}},
    {112, 112, kAll, {Psi2(W), Psi2(W), GE(Var), GE(Var)}},
    {113, 113, kRoad, {Psi2(UDL), Psi2(UDL), GE(Road), GE(Road)}},
    {114, 114, kRoad | kFoot, {Psi2(FW), Psi2(FW), GE(Foot), GE(Foot)}},
    {114, 114, kRail, {Psi2(FW), Psi2(FW), GE(Var), GE(Var)}},
    {115, 117, kRoad, {Psi2(UDL), Psi2(UDL), GE(Road), GE(Road)}},
    {118, 118, kRoad, {Psi2(TS), Psi2(TS), GE(Road), GE(Road)}},
    {119, 119, kAll, {1, 1, GE(Eq), GE(Eq)}},
    {120, 120, kAll, {0, 0, GE(Acc), GE(Acc)}},
    {123, 123, kRail, {Psi2(LM71), Psi2(LM71), GE(Rail), GE(Rail)}},
    {124, 124, kRail, {Psi2(SW0), Psi2(SW0), GE(Rail), GE(Rail)}},
    {125, 125, kRail, {Psi2(SW2), Psi2(SW2), GE(Rail), GE(Rail)}},
    {126, 127, kAll, {1, 1, GE(Plin), GE(Plin)}},
};

// Characteristic combination (94, 550; also 571 with option 0 = 3 and 572
// with option 0 = 4).
constexpr Row kCharacteristic[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kAll, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kAll, {1, Psi0(T), GS(Temp), GS(Temp)}},
    {112, 112, kAll, {1, Psi0(W), GS(Var), GS(Var)}},
    {113, 113, kRoad, {1, Psi0(UDL), GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {1, Psi0(FW), GS(Foot), GS(Foot)}},
    {114, 114, kRail, {1, Psi0(FW), GS(Var), GS(Var)}},
    {115, 117, kRoad, {1, Psi0(UDL), GS(Road), GS(Road)}},
    {118, 118, kRoad, {1, Psi0(TS), GS(Road), GS(Road)}},
    {123, 123, kRail, {1, Psi0(LM71), GS(Rail), GS(Rail)}},
    {124, 124, kRail, {1, Psi0(SW0), GS(Rail), GS(Rail)}},
    {125, 125, kRail, {1, Psi0(SW2), GS(Rail), GS(Rail)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Frequent combination (92, 551): the leading factor of railway traffic is
// the factor a of the loaded tracks.
constexpr Row kFrequent[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kAll, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kAll, {Psi1(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kAll, {Psi1(W), Psi2(W), GS(Var), GS(Var)}},
    {113, 113, kRoad, {Psi1(UDL), Psi2(UDL), GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {Psi1(FW), Psi2(FW), GS(Foot), GS(Foot)}},
    {114, 114, kRail, {Psi1(FW), Psi2(FW), GS(Var), GS(Var)}},
    {115, 117, kRoad, {Psi1(UDL), Psi2(UDL), GS(Road), GS(Road)}},
    {118, 118, kRoad, {Psi1(TS), Psi2(TS), GS(Road), GS(Road)}},
    {123, 123, kRail, {a_tracks, Psi2(LM71), GS(Rail), GS(Rail)}},
    {124, 124, kRail, {a_tracks, Psi2(SW0), GS(Rail), GS(Rail)}},
    {125, 125, kRail, {a_tracks, Psi2(SW2), GS(Rail), GS(Rail)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Characteristic combination without prestress factors (561).
constexpr Row kCharacteristic_No_Prestress[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 106, kAll, {1, 1, GS(Plin), GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kAll, {1, Psi0(T), GS(Temp), GS(Temp)}},
    {112, 112, kAll, {1, Psi0(W), GS(Var), GS(Var)}},
    {113, 113, kRoad, {1, Psi0(UDL), GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {1, Psi0(FW), GS(Foot), GS(Foot)}},
    {114, 114, kRail, {1, Psi0(FW), GS(Var), GS(Var)}},
    {115, 117, kRoad, {1, Psi0(UDL), GS(Road), GS(Road)}},
    {118, 118, kRoad, {1, Psi0(TS), GS(Road), GS(Road)}},
    {123, 123, kRail, {1, Psi0(LM71), GS(Rail), GS(Rail)}},
    {124, 124, kRail, {1, Psi0(SW0), GS(Rail), GS(Rail)}},
    {125, 125, kRail, {1, Psi0(SW2), GS(Rail), GS(Rail)}},
    {126, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Quasi-permanent combination (562); the residual-area load takes part on
// every bridge kind.
constexpr Row kQuasi_Permanent[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 106, kAll, {1, 1, GS(Plin), GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kAll, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kAll, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {113, 113, kAll, {Psi2(UDL), Psi2(UDL), GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {Psi2(FW), Psi2(FW), GS(Foot), GS(Foot)}},
    {114, 114, kRail, {Psi2(FW), Psi2(FW), GS(Var), GS(Var)}},
    {115, 117, kRoad, {Psi2(UDL), Psi2(UDL), GS(Road), GS(Road)}},
    {118, 118, kRoad, {Psi2(TS), Psi2(TS), GS(Road), GS(Road)}},
    {123, 123, kRail, {Psi2(LM71), Psi2(LM71), GS(Rail), GS(Rail)}},
    {124, 124, kRail, {Psi2(SW0), Psi2(SW0), GS(Rail), GS(Rail)}},
    {125, 125, kRail, {Psi2(SW2), Psi2(SW2), GS(Rail), GS(Rail)}},
    {126, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Quasi-permanent combination, prestress with subsequent bond excluded
// (564); self-weight G1 (101) is not listed.
constexpr Row kQuasi_Permanent_No_Subsequent_Bond[] = {
    {102, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, GS(Plin), GS(Plin)}},
    {106, 106, kAll, {1, 1, 0, 0}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kAll, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kAll, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {113, 113, kRoad, {Psi2(UDL), Psi2(UDL), GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {Psi2(FW), Psi2(FW), GS(Foot), GS(Foot)}},
    {114, 114, kRail, {Psi2(FW), Psi2(FW), GS(Var), GS(Var)}},
    {115, 117, kRoad, {Psi2(UDL), Psi2(UDL), GS(Road), GS(Road)}},
    {118, 118, kRoad, {Psi2(TS), Psi2(TS), GS(Road), GS(Road)}},
    {123, 123, kRail, {Psi2(LM71), Psi2(LM71), GS(Rail), GS(Rail)}},
    {124, 124, kRail, {Psi2(SW0), Psi2(SW0), GS(Rail), GS(Rail)}},
    {125, 125, kRail, {Psi2(SW2), Psi2(SW2), GS(Rail), GS(Rail)}},
    {126, 126, kAll, {1, 1, GS(Plin), GS(Plin)}},
    {127, 127, kAll, {1, 1, 1, 1}},
};

// Frequent combination with reduced traffic factors (542).
constexpr Row kFrequent_Reduced_Traffic[] = {
    {101, 104, kAll, {1, 1, 1, 1}},
    {105, 105, kAll, {1, 1, Psup1, Psup1}},
    {106, 106, kAll, {1, 1, Psup2, Psup2}},
    {107, 107, kAll, {1, 1, 1, 1}},
    {110, 111, kAll, {Psi1(T), Psi1(T), 1, 1}},
    {112, 112, kAll, {Psi1(W), Psi2(W), 1, 0}},
    {113, 113, kRoad, {Psi1(UDL), Psi2(UDL), 0.3, 0}},
    {114, 114, kRoad, {Psi1(FW), Psi2(FW), 0.15, 0}},
    {114, 114, kFoot | kRail, {Psi1(FW), Psi2(FW), 0.3, 0}},
    {115, 117, kRoad, {Psi1(UDL), Psi2(UDL), 0.3, 0}},
    {118, 118, kRoad, {Psi1(TS), Psi2(TS), 0.7, 0}},
    {123, 123, kRail, {Psi1(LM71), Psi2(LM71), 1, 0}},
    {124, 124, kRail, {Psi1(SW0), Psi2(SW0), 1, 0}},
    {125, 125, kRail, {Psi1(SW2), Psi2(SW2), 1, 0}},
    {126, 126, kAll, {1, 1, Psup1, Pinf1}},
    {127, 127, kAll, {1, 1, 1, 1}},
};

// Constant factors with temperature psi1 (93); not on footbridges.
constexpr Row kConstant_Temperature_Psi1[] = {
    {101, 104, kRoad | kRail, {1, 1, 1, 1}},
    {105, 105, kRoad | kRail, {1, 1, r1sup, r1sup}},
    {106, 106, kRoad | kRail, {1, 1, r2sup, r2sup}},
    {107, 107, kRoad | kRail, {1, 1, 1, 1}},
    {110, 111, kRoad | kRail, {Psi1(T), Psi1(T), 1, 1}},
    {121, 121, kRoad | kRail, {1, 1, 1, 0}},
    {123, 123, kRoad | kRail, {1, 1, 1, 0}},
    {126, 126, kRoad | kRail, {1, 1, r1sup, r1inf}},
    {127, 127, kRoad | kRail, {1, 1, 1, 1}},
};

// Proof type 571 by option 0.
constexpr Row k571_1[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kAll, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {107, 107, kRail, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kRail, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kAll, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {113, 113, kAll, {0.3, 0.3, GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {0.3, 0.3, GS(Foot), GS(Foot)}},
    {114, 114, kRail, {0.3, 0.3, GS(Var), GS(Var)}},
    {115, 118, kRoad, {0.3, 0.3, GS(Road), GS(Road)}},
    {115, 118, kFoot | kRail, {0.3, 0.3, 0, 0}},
    {123, 125, kRoad | kFoot, {0.2, 0.2, 0, 0}},
    {123, 125, kRail, {0.2, 0.2, GS(Rail), GS(Rail)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Rows for proof type 571 with option 0 = 2. Codes 101 to 103 and 113 to 125 have no row here, so
// the permanent loads G and the traffic loads come back as (0, 0, 0, 0) and drop out of the
// combination. What remains is earth pressure, prestress, probable settlement, temperature and
// wind, with the same values on every bridge kind. Temperature and wind carry psi2 in both psi
// columns, so it makes no difference whether they lead or accompany. Adding one of the absent
// codes would therefore change the result, not just complete the list.
constexpr Row k571_2[] = {
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kAll, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kAll, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kAll, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Rows for proof type 571 with option 0 = 4, where the bridge kind decides the character of the
// combination. On road and foot bridges the rows give the same quadruples as kCharacteristic, so a
// change there usually has to be repeated here. On railway bridges they give the same quadruples
// as k571_1: psi2 for temperature and wind, 0.3 for codes 113 to 118 and 0.2 for 123 to 125. The
// ranges 115 to 117 and 115 to 118 overlap in code but not in kind, so one code and kind never
// match two rows. Code 113 on a footbridge has no row and yields zeros.
constexpr Row k571_4[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kAll, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kRoad | kFoot, {1, Psi0(T), GS(Temp), GS(Temp)}},
    {110, 111, kRail, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kRoad | kFoot, {1, Psi0(W), GS(Var), GS(Var)}},
    {112, 112, kRail, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {113, 113, kRoad, {1, Psi0(UDL), GS(Road), GS(Road)}},
    {113, 113, kRail, {0.3, 0.3, GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {1, Psi0(FW), GS(Foot), GS(Foot)}},
    {114, 114, kRail, {0.3, 0.3, GS(Var), GS(Var)}},
    {115, 117, kRoad, {1, Psi0(UDL), GS(Road), GS(Road)}},
    {115, 118, kRail, {0.3, 0.3, 0, 0}},
    {118, 118, kRoad, {1, Psi0(TS), GS(Road), GS(Road)}},
    {123, 125, kRail, {0.2, 0.2, GS(Rail), GS(Rail)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Proof type 572 by option 0.
constexpr Row k572_1[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kAll, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kRoad | kFoot, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {110, 111, kRail, {Psi1(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kRoad | kFoot, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {112, 112, kRail, {Psi1(W), Psi2(W), GS(Var), GS(Var)}},
    {113, 113, kRoad | kFoot, {Psi2(UDL), Psi2(UDL), GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {Psi2(FW), Psi2(FW), GS(Foot), GS(Foot)}},
    {114, 114, kRail, {Psi1(FW), Psi2(FW), GS(Var), GS(Var)}},
    {115, 117, kRoad, {Psi2(UDL), Psi2(UDL), GS(Road), GS(Road)}},
    {118, 118, kRoad, {Psi2(TS), Psi2(TS), GS(Road), GS(Road)}},
    {123, 123, kRail, {a3, Psi2(LM71), GS(Rail), GS(Rail)}},
    {124, 124, kRail, {a3, Psi2(SW0), GS(Rail), GS(Rail)}},
    {125, 125, kRail, {a3, Psi2(SW2), GS(Rail), GS(Rail)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Rows for proof type 572 with option 0 = 2. They differ from k572_1 only in the area and lane
// loads of road and foot bridges: codes 113 and 114 take a fixed 0.5 in both psi columns instead
// of psi2, and so do codes 115 to 118. On footbridges codes 115 to 118 get (0.5, 0.5, 0, 0), so
// the zero gammas cancel the load although its psi values are not zero. Railway bridges get the
// same values as in k572_1, with a3 as the leading factor of codes 123 to 125 and no row for code
// 113.
constexpr Row k572_2[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kAll, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kRoad | kFoot, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {110, 111, kRail, {Psi1(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kRoad | kFoot, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {112, 112, kRail, {Psi1(W), Psi2(W), GS(Var), GS(Var)}},
    {113, 113, kRoad | kFoot, {0.5, 0.5, GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {0.5, 0.5, GS(Foot), GS(Foot)}},
    {114, 114, kRail, {Psi1(FW), Psi2(FW), GS(Var), GS(Var)}},
    {115, 118, kRoad, {0.5, 0.5, GS(Road), GS(Road)}},
    {115, 118, kFoot, {0.5, 0.5, 0, 0}},
    {123, 123, kRail, {a3, Psi2(LM71), GS(Rail), GS(Rail)}},
    {124, 124, kRail, {a3, Psi2(SW0), GS(Rail), GS(Rail)}},
    {125, 125, kRail, {a3, Psi2(SW2), GS(Rail), GS(Rail)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Rows for proof type 572 with option 0 = 3. As in k571_2, codes 101 to 103 and the traffic codes
// are left out and yield zeros, and on road and foot bridges the two sets agree entirely. Railway
// bridges differ in two ways: temperature and wind lead with psi1 and accompany with psi2, and
// code 106 takes the literal pair 1.05 and 0.95. That pair is not multiplied by GS(Plin) and does
// not follow the scatter factors Psup2 and Pinf2, so a change of the annex values leaves it as it
// is.
constexpr Row k572_3[] = {
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kRoad | kFoot, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {106, 106, kRail, {1, 1, 1.05, 0.95}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kRoad | kFoot, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {110, 111, kRail, {Psi1(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kRoad | kFoot, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {112, 112, kRail, {Psi1(W), Psi2(W), GS(Var), GS(Var)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

// Rows for proof type 572 with option 0 = 5. The set joins two others: road and foot bridges get
// the quadruples of k572_2, railway bridges those of k571_1. Code 113 shows the split, with psi
// 0.5 on a road bridge and 0.3 on a railway bridge, both with GS(Road) as gamma. Codes 115 to 118
// have one row for each kind because only the road bridge keeps a gamma there; the other two kinds
// have psi values of 0.5 or 0.3 but zero gammas. Temperature and wind use psi2 in both columns on
// every kind.
constexpr Row k572_5[] = {
    {101, 103, kAll, {1, 1, GS(G), GS(G)}},
    {104, 104, kAll, {1, 1, GS(Var), GS(Var)}},
    {105, 105, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {106, 106, kAll, {1, 1, Psup2 * GS(Plin), Pinf2 * GS(Plin)}},
    {107, 107, kAll, {1, 1, GS(Slin), GS(Slin)}},
    {110, 111, kAll, {Psi2(T), Psi2(T), GS(Temp), GS(Temp)}},
    {112, 112, kAll, {Psi2(W), Psi2(W), GS(Var), GS(Var)}},
    {113, 113, kRoad | kFoot, {0.5, 0.5, GS(Road), GS(Road)}},
    {113, 113, kRail, {0.3, 0.3, GS(Road), GS(Road)}},
    {114, 114, kRoad | kFoot, {0.5, 0.5, GS(Foot), GS(Foot)}},
    {114, 114, kRail, {0.3, 0.3, GS(Var), GS(Var)}},
    {115, 118, kRoad, {0.5, 0.5, GS(Road), GS(Road)}},
    {115, 118, kFoot, {0.5, 0.5, 0, 0}},
    {115, 118, kRail, {0.3, 0.3, 0, 0}},
    {123, 125, kRail, {0.2, 0.2, GS(Rail), GS(Rail)}},
    {126, 126, kAll, {1, 1, Psup1 * GS(Plin), Pinf1 * GS(Plin)}},
    {127, 127, kAll, {1, 1, GS(Plin), GS(Plin)}},
};

using RS = Bridge_Rule_Set;
// Ties each rule set to its rows. The four numbers after the rows are the quadruple for folder
// codes outside 101 to 127: a code such as 50 gets (0, 0, 1.5, 1) under the persistent set, (1, 1,
// 1, 1) under the characteristic one and zeros under the psi1 temperature set. They do not apply
// to a code within 101 to 127 that has no row; such a code yields zeros. NA_By_Option has no entry
// because its rows also depend on the proof type and option 0, which Annex_Rule_Table resolves
// through k571 and k572.
constexpr Set_Table kTables[] = {
    {RS::NA_Persistent, Table(kPersistent, 0, 0, 1.5, 1)},
    {RS::NA_Accidental, Table(kAccidental, 0, 0, 1.5, 1)},
    {RS::NA_Earthquake, Table(kEarthquake, 0, 0, 1.5, 1)},
    {RS::NA_Characteristic, Table(kCharacteristic, 1, 1, 1, 1)},
    {RS::NA_Frequent, Table(kFrequent, 1, 1, 1, 1)},
    {RS::NA_Characteristic_No_Prestress, Table(kCharacteristic_No_Prestress, 1, 1, 1, 1)},
    {RS::NA_Quasi_Permanent, Table(kQuasi_Permanent, 1, 1, 1, 1)},
    {RS::NA_Quasi_Permanent_No_Subsequent_Bond,
     Table(kQuasi_Permanent_No_Subsequent_Bond, 1, 1, 1, 1)},
    {RS::NA_Frequent_Reduced_Traffic, Table(kFrequent_Reduced_Traffic, 1, 1, 1, 1)},
    {RS::NA_Constant_Temperature_Psi1, Table(kConstant_Temperature_Psi1, 0, 0, 0, 0)},
};

// Indexed by option 0 minus 1, so the order of the entries is part of the rule: inserting or
// swapping one silently gives other options the wrong rows. Option 3 has no rows of its own and
// shares kCharacteristic, which means that proof type 571 with option 3 gives the same factors as
// 94 and 550, and that an edit of those rows affects it too.
constexpr Rule_Table k571[] = {
    Table(k571_1, 1, 1, 1, 1),
    Table(k571_2, 1, 1, 1, 1),
    Table(kCharacteristic, 1, 1, 1, 1),
    Table(k571_4, 1, 1, 1, 1),
};

// Indexed by option 0 minus 1 like k571, but with five entries, and here it is option 4 that
// shares kCharacteristic. The rows named k572_5 therefore sit at index 4, directly after the
// shared entry. The length must stay in step with the upper bound tested in Annex_Rule_Table,
// because nothing else there guards the index.
constexpr Rule_Table k572[] = {
    Table(k572_1, 1, 1, 1, 1),
    Table(k572_2, 1, 1, 1, 1),
    Table(k572_3, 1, 1, 1, 1),
    Table(kCharacteristic, 1, 1, 1, 1),
    Table(k572_5, 1, 1, 1, 1),
};

}  // namespace

// Picks the annex table for a rule set. The proof type and option 0 matter only for NA_By_Option;
// for other sets they are ignored. The pointers into k571 and k572 refer to constant data with
// static lifetime, so the caller must not free them and may keep them. A null result from the
// option branch means that no rows fit the request, which the caller has to turn into the
// quadruple (0, 0, 0, 0) promised for such options.
const Rule_Table* Annex_Rule_Table(Bridge_Rule_Set set, int proof_type_id, int option0) {
  // Has to be decided before the general lookup, since kTables has no entry for this set.
  if (set == RS::NA_By_Option) {
    // The range test comes before the subtraction, so an option of 0 or below never becomes a
    // negative index. Option 1 reads k571[0], which is k571_1, and option 4 reads k571[3], which
    // is k571_4.
    if (proof_type_id == 571 && option0 >= 1 && option0 <= 4) return &k571[option0 - 1];
    // Accepts one option more than 571 does. Option 4 reads k572[3], the shared characteristic
    // rows, and option 5 reads k572[4], which is k572_5; option 6 falls through to null.
    if (proof_type_id == 572 && option0 >= 1 && option0 <= 5) return &k572[option0 - 1];
    // Reached for an option outside the range of its proof type, and for a proof type other than
    // 571 and 572 combined with this set.
    return nullptr;
  }
  // These sets have one table each, whichever proof type asked: 531 and 536 both arrive as
  // NA_Persistent and get the same rows. A new annex set needs an entry in kTables as well as one
  // in the dispatch of proof types.
  return Find_Table(kTables, set);
}

}  // namespace bridge_rules
