// The sheet "Allgemeine Nachweiseinstellungen": the global proof settings in
// foldable sections, one per part of the settings word the host switched on.

#include <cstdio>
#include <initializer_list>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "dialogs/view_area.hpp"
#include "host/winlib.h"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/sheets/proof_sheet.hpp"

namespace {

// Runs a modal sheet that edits a copy of the global proof settings. Proof_Settings_Sheet copies
// Current_Proof_Settings into a Sheet_State and then alternates between Build_, which lays out the
// foldable sections from that state, and Edit_Prop_Sheet, which waits for the next event. The
// view's items are handed the addresses of the state's fields, so the state has to live until the
// view is released. On OK the choices held beside the copy are folded back into it, the copy
// replaces the global settings and the hook is called; on break the copy is dropped.
enum Sheet_Event : int { EV_OK = 1, EV_BREAK = 2, EV_HELP = 3, EV_VIEW = 4 };

constexpr int kSheet_W = 360, kSheet_H = 500, kMargin = 9;
constexpr int kFont = 4096, kBold = 0x11000, kSmall = 4098;

// Sections in the order the sheet shows them.
enum Section : int { S_EUROCODE, S_ALTITUDE, S_SERVICE, S_STEEL, S_CONCRETE, S_TIMBER, S_DIN1055,
                     S_COUNT };
// Indexed by Section, so the order must match the enum. S_SERVICE and S_TIMBER share bit 16 and
// appear together: a settings word of 18 (16 + 2) shows the service class, steel and timber
// sections.
constexpr int kSection_Bit[S_COUNT] = {32, 1, 16, 2, 4, 16, 8};

// Called after new settings are stored; null means no call.
void (*g_applied_hook)() = Proof_Settings_Applied;

// Working state of one run of the sheet. Choices whose stored form differs from what a box or
// radio button holds (altitude, principle, rules) sit beside w and are converted on opening and on
// OK.
struct Sheet_State {
  Proof_Settings w;
  int altitude;       // 1 above NN + 1000 m, 0 up to it
  int principle;      // 4 DIN 18800, 1 DIN 1055-100
  int rules[4];       // the automatic-rule boxes: bits 1, 2, 4, 8
  int concrete_standard;
  bool open[S_COUNT];
  // Written by a bar's hot zone with its Section value; -1 means none, since 0 is S_EUROCODE.
  int toggle;         // the section whose toggle was clicked, else -1
  int colour_bar, colour_grey;
  // Derived from the standard boxes at each build; the number fields hold pointers to them, so
  // they live in the state and not in Build_.
  int active_gamma_m, active_kmod, active_limits, active_concrete;
};

// A section bar with its toggle; returns the y below it.
int Bar_(int a, int width, int y, Sheet_State& s, int section, const char* title) {
  // The whole bar is clickable, not just the sign. With y = 4 the bar covers 4 to 21 and the
  // section's content starts at 38.
  SV_Add_Filled_Rect(a, 0, y, width, y + 17, s.colour_bar);
  SV_Add_Hot_Zone(a, 0, y, width, y + 17, section, &s.toggle);
  SV_Add_Text(a, 6, y + 13, s.open[section] ? "-" : "+", kBold, WHITE_CI, 0);
  SV_Add_Text(a, 20, y + 13, title, kBold, WHITE_CI, 0);
  return y + 34;
}

// Returns the y for the line after the last one, 14 pixels per line, so callers can go on stacking
// from it.
int Lines_(int a, int x, int y, std::initializer_list<const char*> lines, int font, int colour) {
  for (const char* t : lines) {
    SV_Add_Text(a, x, y, t, font, colour, 0);
    y += 14;
  }
  return y;
}

// A check box with its grey explanation below.
int Rule_Box(int a, int y, Sheet_State& s, int index, const char* label,
              std::initializer_list<const char*> explanation) {
  // The index is also the bit number of the rule in automatic_rules. With y = 100 and two lines of
  // explanation, the lines stand at 115 and 129 and the next box starts at 151.
  SV_Add_Check_Box(a, 26, y, label, kFont, BLACK_CI, &s.rules[index], nullptr);
  return Lines_(a, 44, y + 15, explanation, kSmall, s.colour_grey) + 8;
}

int Double_(int a, int x, int y, double* v, const char* format, int* active) {
  // The colour is fixed when the item is added, while the activity is passed as a pointer; a
  // switched standard box therefore needs a rebuild before the field changes its colour.
  SV_Add_Edit_Double(a, x, y, v, format, kFont, *active ? BLACK_CI : DGREY_CI, active);
  return y;
}

// Rebuilds the whole view from the state. The items have no identity between builds: whatever must
// survive a rebuild, such as the folding or an entered value, has to be in s.
void Build_(int a, int width, Sheet_State& s) {
  Proof_Settings& w = s.w;
  // Comes before the layout so that the fields show the values it leaves in w.
  Apply_Standard_Proof_Values(w, s.concrete_standard != 0);
  s.active_concrete = !s.concrete_standard;
  s.active_gamma_m = !w.standard_gamma_m;
  s.active_kmod = !w.standard_kmod;
  s.active_limits = !w.recommended_limits;
  const int word = Proof_Module.switches;
  SV_Clear_Items(a);
  int y = 4;
  for (int sec = 0; sec < S_COUNT; ++sec) {
    // A section that is switched off takes no space; a folded one still draws its bar, as its case
    // leaves only after Bar_ has moved y on.
    if (!(word & kSection_Bit[sec])) continue;
    switch (sec) {
      case S_EUROCODE:
        y = Bar_(a, width, y, s, sec, "Tragfähigkeitsnachweise nach Eurocode"_cp);
        if (!s.open[sec]) break;
        y = Lines_(a, 10, y, {"automatische Einrichtung von Extremalbildungs-",
                              "vorschriften bei linearer Schnittgrößenermittlung:"_cp},
                   kFont, BLACK_CI) + 8;
        y = Rule_Box(a, y, s, 0, "ständige und vorübergeh. Bemessungssituation"_cp,
                      {"Standardnachweis, unverzichtbarer Normalfall,",
                       "Sonderlasten bleiben unberücksichtigt"_cp});
        y = Rule_Box(a, y, s, 1, "außergewöhnliche Bemessungssituation"_cp,
                      {"nur relevant (dann aber unverzichtbar) wenn Lastfälle"_cp,
                       "vom Typ Sonderlast definiert sind. Diese werden mit",
                       "abgeminderten Sicherheitsfaktoren nachgewiesen."});
        y = Rule_Box(a, y, s, 2, "Sonderfall: Norddeutsche Tiefebene",
                      {"außergewöhnliche Bemessungssituation für Orte der"_cp,
                       "Norddeutschen Tiefebene mit 2,3-fachen Schneelasten",
                       "und abgeminderten Sicherheitsfaktoren."});
        y = Rule_Box(a, y, s, 3, "Erdbeben",
                      {"nur relevant (dann aber unverzichtbar) wenn Lastfälle"_cp,
                       "vom Typ Erdbeben definiert sind."});
        break;
      case S_ALTITUDE:
        y = Bar_(a, width, y, s, sec, "Höhe über NN:"_cp);
        if (!s.open[sec]) break;
        y = Lines_(a, 10, y, {"Zur Festlegung der Kombinationsbeiwerte für"_cp,
                              "Schneeeinwirkungen nach DIN 1055-100.",
                              "Das Bauwerk wird erstellt"},
                   kFont, BLACK_CI) + 6;
        SV_Add_Radio_Button(a, 30, y, "über NN + 1000m"_cp, kFont, BLACK_CI, 1, &s.altitude,
                            nullptr);
        y += 20;
        SV_Add_Radio_Button(a, 30, y, "bis  NN + 1000m", kFont, BLACK_CI, 0, &s.altitude,
                            nullptr);
        y += 24;
        break;
      case S_SERVICE: {
        y = Bar_(a, width, y, s, sec, "Holzbau");
        if (!s.open[sec]) break;
        static const SV_Choice_Entry kClasses[3] = {{0, "1"}, {0, "2"}, {0, "3"}};
        SV_Add_Text(a, 10, y, "Nutzungsklasse des Bauwerks:", kFont, BLACK_CI, 0);
        // The stored class is the list index 0 to 2, while the entries read 1 to 3.
        SV_Add_Choice_List(a, 220, y, kClasses, kFont, 3, 3, &w.service_class, nullptr);
        y += 26;
        break;
      }
      case S_STEEL:
        y = Bar_(a, width, y, s, sec, "DIN 18800 (Stahlbau):");
        if (!s.open[sec]) break;
        y = Lines_(a, 10, y, {"Bei Nachweisen nach DIN 18800 werden die",
                              "Schnittgrößen kombiniert nach den Regeln"_cp},
                   kFont, BLACK_CI) + 6;
        SV_Add_Radio_Button(a, 30, y, "gemäß DIN 18800"_cp, kFont, BLACK_CI, 4, &s.principle,
                            nullptr);
        y = Lines_(a, 50, y + 15, {"Prinzip: Haupt- und Nebenkombinationen"}, kSmall,
                   s.colour_grey) + 6;
        SV_Add_Radio_Button(a, 30, y, "gemäß DIN 1055-100"_cp, kFont, BLACK_CI, 1, &s.principle,
                            nullptr);
        y = Lines_(a, 50, y + 15, {"Prinzip: führende und nichtführ. Einwirkungen"_cp}, kSmall,
                   s.colour_grey) + 10;
        break;
      case S_CONCRETE: {
        y = Bar_(a, width, y, s, sec, "DIN 1045-1 (Stahlbeton):");
        if (!s.open[sec]) break;
        SV_Add_Text(a, 10, y, "Für Tragfähigkeitsnachweise nach DIN 1045-1"_cp, kFont, BLACK_CI,
                    0);
        y += 20;
        SV_Add_Check_Box(a, 26, y, "standard", kFont, BLACK_CI, &s.concrete_standard, nullptr);
        y += 22;
        SV_Add_Text(a, 10, y, "Bemessungssituation", kBold, BLACK_CI, 0);
        // The literal is split because c is a hex digit: written in one piece it would be read as
        // part of the escape.
        SV_Add_Text(a, 200, y, "\xC0" "c", kBold, BLACK_CI, 0);  // gamma c
        SV_Add_Text(a, 260, y, "\xC0" "s", kBold, BLACK_CI, 0);
        y += 20;
        // Rows in the order shown; index pairs of the factors.
        static const struct {
          const char* label;
          // Factor pair p occupies elements 2p and 2p + 1 of concrete_factors. The shown order
          // differs from the stored one: the third row uses pair 3, elements 6 and 7, and the last
          // row pair 1, elements 2 and 3.
          int pair;
        } kRows[4] = {{"ständig u. vorübergehend"_cp, 0},
                      {"Ermüdungsnachweis"_cp, 2},
                      {"Erdbeben", 3},
                      {"außergewöhnlich"_cp, 1}};
        for (const auto& r : kRows) {
          SV_Add_Text(a, 10, y, r.label, kFont, BLACK_CI, 0);
          Double_(a, 190, y, &w.concrete_factors[2 * r.pair], "%5.2f", &s.active_concrete);
          Double_(a, 250, y, &w.concrete_factors[2 * r.pair + 1], "%5.2f", &s.active_concrete);
          y += 20;
        }
        y += 6;
        break;
      }
      case S_TIMBER: {
        y = Bar_(a, width, y, s, sec, "DIN 1052:2008 (Holzbau)");
        if (!s.open[sec]) break;
        SV_Add_Text(a, 10, y, "Materialsicherheitsbeiwerte:", kBold, BLACK_CI, 0);
        SV_Add_Check_Box(a, 220, y, "standard", kFont, BLACK_CI, &w.standard_gamma_m, nullptr);
        y += 20;
        // Not static, unlike the concrete rows: it holds addresses inside the w of this call,
        // which belongs to the current run of the sheet.
        const struct {
          const char* label;
          double* v;
        } gm[3] = {{"ständig u. vorübergehend"_cp, &w.gamma_m_persistent},
                   {"Erdbeben", &w.gamma_m_earthquake},
                   {"außergewöhnlich"_cp, &w.gamma_m_accidental}};
        for (const auto& r : gm) {
          SV_Add_Text(a, 20, y, r.label, kFont, BLACK_CI, 0);
          SV_Add_Text(a, 190, y, "\xC0" "M", kFont, BLACK_CI, 0);
          Double_(a, 220, y, r.v, "%5.2f", &s.active_gamma_m);
          y += 20;
        }
        y += 6;
        SV_Add_Text(a, 10, y, "Modifikationsbeiwerte:", kBold, BLACK_CI, 0);
        SV_Add_Check_Box(a, 220, y, "standard", kFont, BLACK_CI, &w.standard_kmod, nullptr);
        y += 20;
        SV_Add_Text(a, 20, y, "Lasteinwirkungsdauer", kFont, s.colour_grey, 0);
        y += 18;
        static const char* const kClasses[5] = {"ständig"_cp, "lang", "mittel", "kurz",
                                                "sehr kurz"};
        for (int i = 0; i < 5; ++i) {
          SV_Add_Text(a, 20, y, kClasses[i], kFont, BLACK_CI, 0);
          SV_Add_Text(a, 190, y, "kmod", kFont, BLACK_CI, 0);
          Double_(a, 230, y, &w.kmod[i], "%5.2f", &s.active_kmod);
          y += 20;
        }
        SV_Add_Text(a, 20, y, "Verform.-beiwert:", kFont, BLACK_CI, 0);
        SV_Add_Text(a, 190, y, "kdef", kFont, BLACK_CI, 0);
        // Shares the activity of the kmod fields, so the one standard box governs both.
        Double_(a, 230, y, &w.kdef, "%5.2f", &s.active_kmod);
        y += 26;
        SV_Add_Text(a, 10, y, "Grenzwerte für Gebrauchstauglichkeitsnachweise:"_cp, kBold,
                    BLACK_CI, 0);
        y += 20;
        SV_Add_Check_Box(a, 26, y, "nach Norm empfohlene Richtwerte verwenden", kFont, BLACK_CI,
                         &w.recommended_limits, nullptr);
        y += 22;
        static const char* const kHeads[3] = {"für seltene Bemessungssituation:"_cp,
                                              "für seltene Bemessungssituation:"_cp,
                                              "für quasiständige Bemessungssituation:"_cp};
        static const char* const kWhat[3] = {"w inst", "w fin - w G,inst", "w fin - w inst"};
        for (int i = 0; i < 3; ++i) {
          SV_Add_Text(a, 10, y, kHeads[i], kFont, s.colour_grey, 0);
          y += 18;
          SV_Add_Text(a, 20, y, kWhat[i], kFont, BLACK_CI, 0);
          SV_Add_Text(a, 130, y, "l  /", kFont, BLACK_CI, 0);
          // Each heading has two limits, the general one at 2i and the one for the cantilever at
          // 2i + 1; the third heading uses elements 4 and 5.
          Double_(a, 160, y, &w.deflection_limits[2 * i], "%3.0f", &s.active_limits);
          SV_Add_Text(a, 195, y, "Kragarm: l  /", kFont, BLACK_CI, 0);
          Double_(a, 278, y, &w.deflection_limits[2 * i + 1], "%3.0f", &s.active_limits);
          y += 22;
        }
        y += 4;
        break;
      }
      case S_DIN1055:
        y = Bar_(a, width, y, s, sec, "DIN 1055-100");
        if (!s.open[sec]) break;
        y = Lines_(a, 10, y, {"Teilsicherheitsbeiwerte \xC0" "G,sup / \xC0" "G,inf",
                              "für die Standardkombination nach DIN 1055-100"_cp},
                   kFont, BLACK_CI) + 6;
        // These buttons write 1, 2 or 3 straight into the copy, so nothing has to be converted on
        // OK.
        SV_Add_Radio_Button(a, 30, y, "1.35 / 1.00", kFont, BLACK_CI, 1, &w.permanent_variant,
                            nullptr);
        y += 20;
        SV_Add_Radio_Button(a, 30, y, "1.10 / 0.90", kFont, BLACK_CI, 2, &w.permanent_variant,
                            nullptr);
        y += 20;
        SV_Add_Radio_Button(a, 30, y, "1.05 / 0.95", kFont, BLACK_CI, 3, &w.permanent_variant,
                            nullptr);
        y += 24;
        break;
      default: break;
    }
  }
  SV_Add_Text(a, 0, y + 6, "", kFont, BLACK_CI, 0);
  SV_Finish(a);
}

}  // namespace

// Replaces the default Proof_Settings_Applied; passing null switches the notification off.
void Set_Proof_Settings_Applied_Hook(void (*hook)()) { g_applied_hook = hook; }

// Returns 1 when the settings were taken over, and 0 after a break or when no section is switched
// on, in which case no sheet appears.
int Proof_Settings_Sheet() {
  const int word = Proof_Module.switches;
  if (word == 0) return 0;
  Sheet_State s{};
  Proof_Settings& cur = Current_Proof_Settings;
  // Before the first proof exists the rules are preset: 11 = 1 + 2 + 8 ticks the persistent,
  // accidental and earthquake boxes and leaves the North German case off. The preset goes into the
  // global settings, so it stays even when the sheet is left by break.
  if ((word & 32) && !Current_Proofs.first) cur.automatic_rules = 11;
  s.w = cur;
  // An index outside the three entries of the choice list falls back to the first class.
  if (s.w.service_class < 0 || s.w.service_class > 2) s.w.service_class = 0;
  s.altitude = cur.snow_above_1000m == 1 ? 1 : 0;
  // Reduced to the two values the radio buttons know; whatever is not 4 counts as 1.
  s.principle = cur.din18800_principle == 4 ? 4 : 1;
  // Bit i goes to box i: 11 gives 1, 1, 0, 1.
  for (int i = 0; i < 4; ++i) s.rules[i] = (cur.automatic_rules >> i) & 1;
  // Not taken from the settings: the box starts unticked on each opening, so the concrete factors
  // are editable at first.
  s.concrete_standard = 0;
  // The other sections start folded because the state was zero-initialised.
  s.open[S_EUROCODE] = s.open[S_ALTITUDE] = s.open[S_SERVICE] = true;
  s.toggle = -1;
  s.colour_bar = Nearest_RGB_Color(0, 128, 255);
  s.colour_grey = Nearest_RGB_Color(100, 100, 100);

  int x1 = (NPIXEL_X - kSheet_W) / 2, y1 = (NPIXEL_Y - kSheet_H) / 2;
  int x2 = x1 + kSheet_W - 1, y2 = y1 + kSheet_H - 1;
  // May move the corners through the pointers, so the button and view positions are derived after
  // it.
  Check_Prop_Sheet_Frames(&x1, &y1, &x2, &y2);
  Define_Prop_Sheet(x1, y1, x2, y2, 1, 0, "Allgemeine Nachweiseinstellungen", 40, 1);
  Set_Prop_Sheet_Edit_Float_Auto_Mode();
  const int button_y = y2 - 30;
  Add_Single_Button_to_PS(x1 + 20, button_y, 1, EV_BREAK, nullptr, &PS_BREAK_RASTER, 0);
  Add_Single_Button_to_PS(x2 - 60, button_y, 1, EV_OK, nullptr, &PS_OK_RASTER, 0);
  Add_Help_to_PS((x1 + x2) / 2 - 10, button_y, 1, EV_HELP, 0, Proof_Module.help_key);
  const int vx1 = x1 + kMargin, vy1 = y1 + PS_TITLE_BOTTOM + kMargin;
  const int vx2 = x2 - kMargin, vy2 = button_y - kMargin;
  // Covers the same rectangle as the view and reports EV_VIEW, which the loop passes on to
  // SV_Handle_Event.
  const int esc = Add_Escape_Area_to_PS(vx1, vy1, vx2, vy2, 1, EV_VIEW);
  Set_Escape_Area_to_MouseMoveEvent(esc, 1);
  const int a = Create_Scrollable_View(vx1, vy1, vx2, vy2, 0, 1);
  Activate_Prop_Sheet();
  int view_w = 0, view_h = 0;
  SV_Get_Size(a, &view_w, &view_h);
  if (view_w <= 0) view_w = vx2 - vx1 - 20;

  int result = 0;
  bool rebuild = true;
  for (;;) {
    // Skipped when the last event changed nothing in the view, so the layout is not remade for
    // each mouse move.
    if (rebuild) Build_(a, view_w, s);
    rebuild = true;
    const int code = Edit_Prop_Sheet();
    if (code == EV_VIEW) {
      // Cleared first, or the section clicked last would flip again at the next event.
      s.toggle = -1;
      rebuild = SV_Handle_Event(a) != 0;
      // The hot zone only records the section; it is flipped here, after the view has finished
      // with the event and before the next build clears its items.
      if (s.toggle >= 0 && s.toggle < S_COUNT) s.open[s.toggle] = !s.open[s.toggle];
    } else if (code == EV_BREAK) {
      break;
    } else if (code == EV_OK) {
      result = 1;
      break;
    } else {
      rebuild = false;
    }
  }
  // Released while s still exists, as the items point into it.
  SV_Release(a);
  Undefine_Prop_Sheet();
  if (!result) return 0;

  // Repeated because the loop can end without a build after the last event, and the stored values
  // must match the boxes.
  Apply_Standard_Proof_Values(s.w, s.concrete_standard != 0);
  s.w.snow_above_1000m = s.altitude == 1 ? 1 : 0;
  s.w.din18800_principle = s.principle == 4 ? 4 : 1;
  // Built anew from the boxes: ticks at 0, 1 and 3 give 1 + 2 + 8 = 11. Without the Eurocode bit
  // it stays 0.
  s.w.automatic_rules = 0;
  if (word & 32)
    for (int i = 0; i < 4; ++i)
      if (s.rules[i]) s.w.automatic_rules |= 1 << i;
  cur = s.w;
  // Follows the assignment, so the hook finds the new settings in place.
  if (g_applied_hook) g_applied_hook();
  return 1;
}
