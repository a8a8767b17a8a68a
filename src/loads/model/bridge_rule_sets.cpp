// The evaluator of the bridge folder factor tables: finds the row of a
// folder code and bridge kind and turns its four terms into numbers.

#include "annex/na_set.hpp"
#include "loads/model/bridge_rule_table.hpp"

namespace {

using namespace bridge_rules;

const NA_EC0_Block* Active_EC0() { return Get_NA_EC0_Block(); }
const NA_EC2_Block* Active_EC2() { return Get_NA_EC2_Block(); }

Bridge_EC0_Getter g_ec0 = Active_EC0;
Bridge_EC2_Getter g_ec2 = Active_EC2;

// Rows of the EC0 coefficient tables per bridge kind (road, foot, rail):
// temperature ("Temperaturlasten", T k, T k), wind ("Wind ständige
// Bemessungssituation", F wk, F wk), footway ("gr1a Geh- und
// Radwegbelastung", gr1, "Lasten auf Dienstwege").
constexpr int kTemperature_Row[kBridge_Kinds] = {11, 4, 28};
constexpr int kWind_Row[kBridge_Kinds] = {8, 3, 26};
constexpr int kFootway_Row[kBridge_Kinds] = {2, 0, 6};

// Value number of psi0 of a coefficient row in the EC0 layout.
int Psi0_Number(Psi_Row row, int kind) {
  const auto of_kind = [kind](const int (&rows)[kBridge_Kinds]) {
    const int r = rows[kind];
    return kind == 0 ? NA_EC0_Road_Psi0(r) : kind == 1 ? NA_EC0_Foot_Psi0(r) : NA_EC0_Rail_Psi0(r);
  };
  switch (row) {
    case T: return of_kind(kTemperature_Row);
    case W: return of_kind(kWind_Row);
    case FW: return of_kind(kFootway_Row);
    case UDL: return NA_EC0_Road_Psi0(1);  // "gr1a Gleichmäßig verteilte Last"
    case TS: return NA_EC0_Road_Psi0(0);   // "gr1a Doppelachse"
    case LM71: return NA_EC0_Rail_Psi0(0);
    case SW0: return NA_EC0_Rail_Psi0(1);
    case SW2: return NA_EC0_Rail_Psi0(2);
  }
  return NA_EC0_Road_Psi0(0);
}

// One request: the annex blocks are fetched when a term first needs them;
// a missing one marks the request.
class Evaluation {
 public:
  explicit Evaluation(const Bridge_Request& request)
      : r_(request), s_(Bridge_Settings), kind_(request.bridge_kind) {}

  // column 0..3: psi lead, psi acc, gamma sup, gamma inf.
  double Term_Value(const Term& t, int column) {
    return t.c * Value(t.a, column) * Value(t.b, column);
  }
  bool Missing_Block() const { return missing_; }

 private:
  double Value(Source s, int column) {
    switch (s.family) {
      case Family::One:
        return 1;
      case Family::NA_Gamma: {
        const NA_EC0_Block* b = EC0();
        const int number = NA_EC0_Bridge_Factor(s.i, s.j) + (column == 3 ? 1 : 0);
        return b ? b->value[number - 1] : 0;
      }
      case Family::NA_Psi: {
        const auto row = static_cast<Psi_Row>(s.j);
        // The annex has no psi1 of LM 71 and SW/0: its page shows the letter
        // a there and the block keeps a negative marker.  It is the factor a
        // of the loaded tracks.
        if (s.i == 1 && (row == LM71 || row == SW0)) return Factor_A_Of_Tracks();
        const NA_EC0_Block* b = EC0();
        return b ? b->value[Psi0_Number(row, kind_) + s.i - 1] : 0;
      }
      case Family::NA_Factor_A: {
        const NA_EC0_Block* b = EC0();
        return b ? b->value[NA_EC0_Rail_Factor_A(s.i) - 1] : 0;
      }
      case Family::NA_Factor_A_Of_Tracks:
        return Factor_A_Of_Tracks();
      case Family::EC2_Prestress: {
        const NA_EC2_Block* b = EC2();
        if (!b) return 0;
        return s.i == 0 ? b->r_sup[s.j] : b->r_inf[s.j];
      }
      case Family::Set_Gamma:
        return s_.gamma[kind_][s.i][s.j];
      case Family::Set_Psi:
        return s_.psi[kind_][s.i][s.j];
      case Family::Set_Temp_A:
        return s_.temperature_a[kind_];
      case Family::Set_Temp_B:
        return s_.temperature_b[kind_];
      case Family::Set_Prestress:
        if (s.i == 0) return s.j == 0 ? s_.r1_sup : s_.r2_sup;
        return s.j == 0 ? s_.r1_inf : s_.r2_inf;
      case Family::Set_Settlement_Factor:
        return s_.settlement_factor;
      case Family::Set_Temperature_Factor:
        return s_.temperature_factor;
      case Family::Vehicle_Gamma: {
        if (r_.proof_type_id == 63 || !r_.options) return 1;
        return r_.options[3] == 1 ? 1.4 : r_.options[3] == 2 ? 1.75 : 1;
      }
    }
    return 0;
  }

  // a1, a2 for one or two loaded tracks, a3 for none or three and more.
  double Factor_A_Of_Tracks() {
    const NA_EC0_Block* b = EC0();
    const int tracks = r_.loaded_tracks == 1 || r_.loaded_tracks == 2 ? r_.loaded_tracks : 3;
    return b ? b->value[NA_EC0_Rail_Factor_A(tracks) - 1] : 0;
  }

  const NA_EC0_Block* EC0() {
    if (!ec0_fetched_) {
      ec0_ = g_ec0();
      ec0_fetched_ = true;
    }
    if (!ec0_) missing_ = true;
    return ec0_;
  }
  const NA_EC2_Block* EC2() {
    if (!ec2_fetched_) {
      ec2_ = g_ec2();
      ec2_fetched_ = true;
    }
    if (!ec2_) missing_ = true;
    return ec2_;
  }

  const Bridge_Request& r_;
  const Bridge_Design_Settings& s_;
  int kind_;
  const NA_EC0_Block* ec0_ = nullptr;
  const NA_EC2_Block* ec2_ = nullptr;
  bool ec0_fetched_ = false;
  bool ec2_fetched_ = false;
  bool missing_ = false;
};

void Zeros(double q[4]) { q[0] = q[1] = q[2] = q[3] = 0; }

}  // namespace

void Set_Bridge_Annex_Getters(Bridge_EC0_Getter ec0, Bridge_EC2_Getter ec2) {
  g_ec0 = ec0 ? ec0 : Active_EC0;
  g_ec2 = ec2 ? ec2 : Active_EC2;
}

void Bridge_Rule_Set_Factors(Bridge_Rule_Set set, const Bridge_Request& request, double q[4]) {
  const int option0 = request.options ? request.options[0] : 0;
  const Rule_Table* table = Annex_Rule_Table(set, request.proof_type_id, option0);
  if (!table && set != Bridge_Rule_Set::NA_By_Option) table = Settings_Rule_Table(set, option0);
  if (!table || request.bridge_kind < 0 || request.bridge_kind >= kBridge_Kinds) {
    // Proof types 571 and 572 with an option 0 outside their range: the
    // folder takes no part.
    Zeros(q);
    return;
  }
  const int code = request.folder_code;
  if (code < 101 || code > 127) {
    for (int k = 0; k < 4; ++k) q[k] = table->other[request.bridge_kind][k];
    return;
  }
  const uint8_t kind_bit = static_cast<uint8_t>(1u << request.bridge_kind);
  for (const Row& row : table->rows) {
    if (code < row.from || code > row.to || !(row.kinds & kind_bit)) continue;
    Evaluation e(request);
    for (int k = 0; k < 4; ++k) q[k] = e.Term_Value(row.q[k], k);
    if (e.Missing_Block()) Zeros(q);
    return;
  }
  Zeros(q);  // a bridge folder the rule set does not list takes no part
}
