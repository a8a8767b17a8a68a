// The property page of an action and the classification texts.

#include "loads/model/load_action_page.hpp"

#include <cstdio>

#include "common/text/cp850.hpp"
#include "loads/model/load_model.hpp"

namespace {

// Turns an action's type and sub-classification into a German label, with the global display code
// choosing between several schemes. Action_Class_Text asks Class_Text, which answers itself or
// passes on to Code_0_Text and Variable_Text. A null from any of them means that the combination
// has no label, and it becomes the row of question marks at the end.
const char* Variable_Text(int sub) {
  static const char* const kTexts[] = {
      "veränderliche Nutzlasten in Wohn-, Büroräumen"_cp,
      "veränderliche Nutzlasten in Versammlungs-, Verkaufsräumen"_cp,
      "veränderliche Nutzlasten in Lagerräumen"_cp,
      "veränderliche Verkehrslasten - Fahrzeuge bis 30 kN"_cp,
      "veränderliche Verkehrslasten - Fahrzeuge bis 160 kN"_cp,
      "veränderliche Dachlasten"_cp,
      "veränderliche Schneelasten"_cp,
      "veränderliche Windlasten"_cp,
      "veränderliche Temperaturlasten"_cp,
      "veränderliche Baugrundsetzungen"_cp,
      "sonstige veränderliche Einwirkungen"_cp,
  };
  return sub >= 1 && sub <= 11 ? kTexts[sub - 1] : nullptr;
}

constexpr const char* kUnknown = "????????";

const char* Code_0_Text(int type, int sub) {
  switch (type) {
    case 1: return "ständige Lasten"_cp;
    case 2: return Variable_Text(sub);
    // 0xC0 ("└") is the γ of the dialog and document fonts.
    case 3: return "Flüssigkeitsdruck/Maschinenlasten (└=1.35)"_cp;
    case 4:
      // Type 4 has labels for 9 to 11 only; sub 9 reads differently here than under type 2.
      if (sub == 9) return "Zwang aus Temperatur";
      if (sub == 10) return "Zwang aus Baugrundsetzungen";
      if (sub == 11) return "Zwang aus sonstigen Einwirkungen";
      return nullptr;
    case 5: return "Vorspannung";
    case 6: return "Sonderlast für außergewöhnliche Bemessungssituation"_cp;
    case 7: return "Erdbebenlast";
    default: return nullptr;
  }
}

const char* Class_Text(int code, int type, int sub) {
  const char* permanent = "ständige Lasten"_cp;
  const char* variable = "veränderliche Lasten"_cp;
  const char* accidental = "Sonderlast für außergewöhnliche Bemessungssituation"_cp;
  switch (code) {
    case 0:
    case 5: return Code_0_Text(type, sub);
    case 1:
      if (type == 1) return permanent;
      if (type == 6) return accidental;
      // Subs 1 to 3, 7 and 8 keep their own text, and the rest of 4 to 11 share the last one: 7
      // gives the snow label, 5 the general one. The test for 7 and 8 must stay ahead of the wider
      // range.
      if (type >= 2 && type <= 5) {
        if (sub >= 1 && sub <= 3) return Variable_Text(sub);
        if (sub == 7 || sub == 8) return Variable_Text(sub);
        if (sub >= 4 && sub <= 11) return Variable_Text(11);
      }
      return nullptr;
    case 2:
      if (type == 1) return permanent;
      if (type >= 2 && type <= 5) return variable;
      if (type == 6) return accidental;
      return nullptr;
    case 3:
      if (type == 1) return permanent;
      if (type == 4) return "Zwangslasten";
      if (type == 2 || type == 3 || type == 5 || type == 6) return variable;
      return nullptr;
    case 4:
      if (type == 1) return permanent;
      // Type 6 counts as variable here and under code 3, not as accidental.
      if (type >= 2 && type <= 6) return variable;
      return nullptr;
    default: return nullptr;
  }
}

}  // namespace

const char* Action_Class_Text(int type, int sub_classification) {
  static char buffer[80];
  const char* text = Class_Text(Load_Model.display_code, type, sub_classification);
  // Cuts a text at 79 characters. Two calls in one expression would both show the later text.
  std::snprintf(buffer, sizeof buffer, "%s", text ? text : kUnknown);
  return buffer;
}
