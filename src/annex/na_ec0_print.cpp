// Load factors of the active national-annex set in the result document.

#include <cstdio>
#include <initializer_list>

#include "annex/na_ec0_view.hpp"
#include "annex/na_page_rows.hpp"
#include "annex/na_set.hpp"
#include "annex/rule_masks.hpp"
#include "common/text/cp850.hpp"
#include "host/layout.h"

namespace {

// Writes the load factors of the active set into the result document as text tables, buildings
// first and bridges after them. Print_NA_EC0_Factors fetches the block and asks the rule masks
// which parts are shown; Buildings and Bridges_ then write a heading, four partial-factor tables
// in two pairs and the combination factors. Two tables stand side by side because the vertical
// position is stored before the left one and restored by To_Right before the right one. The label
// arrays are indexed by the same kind, category and row numbers as the block's values, so their
// order must not change on its own.
constexpr int kEC0_Code_Index = 0;
// The one position slot used here. Each new store overwrites the last, so a pair of tables has to
// be finished before the next one starts.
constexpr int kSlot = 4;

// Takes the 1-based numbers that the NA_EC0 index functions return. The inf value follows its sup
// value, and psi1 and psi2 follow psi0, hence the n + 1 and n + 2 in the callers.
double Value_(const NA_EC0_Block& b, int number) { return b.value[number - 1]; }

// Indexed by the group number that also selects the factors: 0 persistent and transient, 1
// accidental, 2 earthquake, 3 serviceability and fatigue.
const char* const kGroup_Titles[4] = {
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der ständigen und vorübergehenden "
    "Bemessungssituation\n"_cp,
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der außergewöhnlichen "
    "Bemessungssituation\n"_cp,
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Erdbebenbemessungssituation\n"_cp,
    " ╬HTeilsicherheitsfaktoren für Einwirkungen\n  der Gebrauchstauglichkeits- und "
    "Ermüdungsnachweise\n"_cp,
};

// Indexed by kind. Kinds 0 to 4 are printed in all four groups, kind 5 only in the accidental and
// kind 6 only in the earthquake group.
const char* const kBuilding_Kinds[7] = {
    "ständige Lasten"_cp, "veränderliche Lasten"_cp, "Flüssigkeitsdruck/Maschinenlasten"_cp,
    "Zwang", "Vorspannung", "außergewöhnliche Einwirkungen"_cp, "Erdbeben"};

// Bridge kinds 0..12; kind 11 (construction loads) is never printed.
const char* const kBridge_Kinds[13] = {"ständige Lasten"_cp,
                                       "Vorspannung linear",
                                       "Vorspannung nichtlinear",
                                       "Vorspannung lokal",
                                       "Setzung linear",
                                       "Setzung nichtlinear",
                                       "Straßenverkehr"_cp,
                                       "Fußgängerverkehr"_cp,
                                       "Schienenverkehr Lastgruppe 11 bis 31",
                                       "Schienenverkehr Lastgr. 16, 17, SW/2",
                                       "veränderliche Lasten"_cp,
                                       nullptr,
                                       "Temperatur"};

// Name and category letters for building rows 0 to 11. The single letters carry blanks so that
// they stand roughly centred in the five places of the column; rows 6 to 11 have no letter.
const char* const kCategories[12][2] = {
    {"Wohn-, Büroräume"_cp, "A, B"},
    {"Versammlungs-, Verkaufsräume"_cp, "C, D"},
    {"Lagerräume"_cp, "  E "},
    {"Fahrzeuge bis 30 kN", "  F "},
    {"Fahrzeuge bis 160 kN", "  G "},
    {"Dächer"_cp, "  H "},
    {"Schnee/Eis bis 1000 m ü.NN"_cp, ""},
    {"Schnee/Eis über 1000 m ü.NN"_cp, ""},
    {"Wind", ""},
    {"Temperatur", ""},
    {"Baugrundsetzungen", ""},
    {"sonstige Einwirkungen", ""},
};

// These labels hold no ╬ codes, so a plain width of 33 lines them up with the column positions 34,
// 40 and 46.
const char* const kRoad_Rows[14] = {"gr1a Doppelachse",
                                    "gr1a Gleichmäßig verteilte Last"_cp,
                                    "gr1a Geh- und Radwegbelastung",
                                    "gr1b (Einzelachse)",
                                    "gr2 (Horizontalkräfte"_cp,
                                    "gr3 (Gehwegbelastung)",
                                    "gr4 (LM4 - Menschengedränge)"_cp,
                                    "gr5 (LM5 - Spezialfahrzeuge)",
                                    "Wind ständige Bemessungssituation"_cp,
                                    "Temperatur",
                                    "Baugrundsetzungen",
                                    "Temperaturlasten",
                                    "Schneelasten (Bauzeit)",
                                    "Lasten aus Bauausführung"_cp};

// Each label holds two ╬ codes of two characters, which printf counts but the column positions do
// not. The rows are therefore padded to 37 instead of 33; a label with more or fewer codes would
// need another width.
const char* const kFoot_Rows[7] = {"gr1╬\\ ╬r"_cp,  "Q╬\\fwk╬r"_cp,   "gr2╬\\ ╬r"_cp,
                                   "F╬\\wk╬r"_cp,   "T╬\\k╬r"_cp,     "Q╬\\Sn,k╬r"_cp,
                                   "Q╬\\c╬r"_cp};

// Railway rows 0..25 (rows 0, 1 and 8 carry the letter a in the psi1 column).
const char* const kRail_Rows[26] = {"LM 71",
                                    "SW/0",
                                    "SW/2",
                                    "Unbeladener Zug",
                                    "HSLM",
                                    "Seitenstoä"_cp,
                                    "Lasten auf Dienstwege",
                                    "Betriebslastenzug",
                                    "Horizontaler Erddruck infolge",
                                    "Aerodynamische Einwirkungen",
                                    "gr11 (LM 71 + SW/0)",
                                    "gr12 (LM 71 + SW/0)",
                                    "gr13 (Bremsen/Anfahren)",
                                    "gr14 (Zentrifugalkraft/Seitenstoß)"_cp,
                                    "gr15 (unbeladener Zug)",
                                    "gr16 (SW/2)",
                                    "gr17 (SW/2)",
                                    "gr21 (LM 71 +SW/0)",
                                    "gr22 (LM 71 +SW/0)",
                                    "gr23 (Bremsen/Anfahren)",
                                    "gr24 (Zentrifugalkraft/Seitenstoß)"_cp,
                                    "gr26 (SW/2)",
                                    "gr27 (SW/2)",
                                    "gr31 (LM 71 +SW/0)",
                                    "Aerodynamische Einwirkungen",
                                    "Allgemeine Lasten aus"};

// One partial-factor table: the kinds listed, each with sup and inf.
void Factor_Table(std::FILE* f, const NA_EC0_Block& b, int group, bool bridge,
                   std::initializer_list<int> kinds) {
  std::fputs("#SHOWTABLE\n0 1 1\n", f);
  std::fputs(kGroup_Titles[group], f);
  // The positions follow from the row format below: a blank and 37 characters fill columns 0 to
  // 37, so the blanks before the two numbers fall on 38 and 44. With 33 characters they fall on 34
  // and 40. Label width and positions must be changed together.
  std::fputs(bridge ? "1 0 -1 -1 2\n 38 44\n" : "1 0 -1 -1 2\n 34 40\n", f);
  std::fprintf(f,
               bridge ? " %-37s  └╬\\Fsup╬r └╬\\Finf╬r\n"_cp : " %-33s  └╬\\Fsup╬r └╬\\Finf╬r\n"_cp,
               "Einwirkungsart");
  for (int kind : kinds) {
    // For a bridge the kind must be 0 to 10 or 12: entry 11 of the labels is null and must not
    // reach %s, and the array ends at 12.
    const int n = bridge ? NA_EC0_Bridge_Factor(group, kind) : NA_EC0_Building_Factor(group, kind);
    std::fprintf(f, bridge ? " %-37s %5.2lf %5.2lf\n" : " %-33s %5.2lf %5.2lf\n",
                 bridge ? kBridge_Kinds[kind] : kBuilding_Kinds[kind], Value_(b, n),
                 Value_(b, n + 1));
  }
  na_print::End_Table(f);
}

// Writes the heading of a part and leaves the stored position at the spot where the first pair of
// tables begins, so the caller can go straight on with the left table.
void Part_Head(std::FILE* f, bool bridge) {
  UVD_setFlags(f, 0x380);
  UVD_reserveSpaceCM(f, 6.0f);
  // The general title is written here only for bridges, and only when not all rules are shown.
  if (bridge && !NA_Show_All_Rules()) {
    std::fputs("#SHOWTABLE\n1 0 0\n Nationale Anhänge zu den Eurocodes\n0 0 -1 -1\n"_cp, f);
    na_print::End_Table(f);
  }
  std::fputs("#SHOWTABLE\n1 1 0\n", f);
  std::fputs(bridge ? " Lastfaktoren (Brückenbau) des nationalen Anhangs\n"_cp
                    : " Lastfaktoren (Hochbau) des nationalen Anhangs\n",
             f);
  std::fprintf(f, " %s\n0 0 -1 -1\n", na_print::Active_Name());
  na_print::End_Table(f);
  UVD_setYPositionCM(f, 1, -0.5f);
  // Stored after the shift by -0.5 cm, so that the right table starts level with the left one.
  UVD_storeYPosition(f, kSlot);
  UVD_setMarginsCM(f, 1, 0, 0);
}

// The right table of a pair, beside the left one.
void To_Right(std::FILE* f, float left) {
  // Goes back to the last stored position and sets the left margin, 9.5 cm for buildings and 9 cm
  // for bridges. The margin stays in force until it is set back to 0, as Below_ does.
  UVD_restoreYPosition(f, kSlot);
  UVD_setMarginsCM(f, 0x10001, left, 0);
}

// Below both tables of a pair.
void Below_(std::FILE* f) {
  UVD_setYPositionCM(f, 4, 0.0f);
  UVD_setMarginsCM(f, 1, 0, 0);
}

void Buildings(std::FILE* f, const NA_EC0_Block& b) {
  Part_Head(f, false);
  Factor_Table(f, b, 0, false, {0, 1, 2, 3, 4});
  To_Right(f, 9.5f);
  Factor_Table(f, b, 1, false, {0, 1, 2, 3, 4, 5});
  Below_(f);
  UVD_reserveSpaceCM(f, 5.0f);
  // Replaces the position from Part_Head; the next To_Right must return to the start of this
  // second pair and not to the first.
  UVD_storeYPosition(f, kSlot);
  Factor_Table(f, b, 2, false, {0, 1, 2, 3, 4, 6});
  To_Right(f, 9.5f);
  Factor_Table(f, b, 3, false, {0, 1, 2, 3, 4});
  Below_(f);
  UVD_reserveSpaceCM(f, 8.0f);

  std::fputs("#SHOWTABLE\n0 1 1\n ╬HKombinationsbeiwerte\n"_cp, f);
  std::fputs(" Die Werte in der ©╬\\2E╬r-Spalte sind die ©╬\\2╬r-Werte für die "
             "Erdbebenbemessungssituation\n"_cp, f);
  std::fputs("1 0 -1 -1 4\n 30 41 47 53\n", f);
  std::fprintf(f, " %-30s %-10s  ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r    ©╬\\2E╬r \n"_cp, "Einwirkung",
               "Kategorie");
  for (int c = 0; c < 12; ++c) {
    // The four values of a category lie one after another: psi0, psi1, psi2 and the psi2 value for
    // the earthquake situation.
    const int n = NA_EC0_Building_Psi0(c);
    std::fprintf(f, " %-30s   %-5s   %5.2lf %5.2lf %5.2lf %5.2lf\n", kCategories[c][0],
                 kCategories[c][1], Value_(b, n), Value_(b, n + 1), Value_(b, n + 2),
                 Value_(b, n + 3));
  }
  na_print::End_Table(f);
  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  std::fputs(" ╬HAnmerkung:╬r Flüssigkeitsdruck/Maschinenlasten, Zwang sowie Baugrundsetzungen, "
             "sonstige Einwirkungen\n"_cp, f);
  std::fputs("            sind nicht Teil der EN 1990 (Eurocode).\n", f);
  na_print::End_Table(f);
  UVD_resetMaxMargin(f);
}

// The tabs text must bring its own line end, and head_format needs exactly one %s, which receives
// the word Einwirkung. Rows and End_Table are left to the caller.
void Psi_Head(std::FILE* f, const char* title, const char* tabs, const char* head_format) {
  std::fprintf(f, "#SHOWTABLE\n0 1 0\n %s\n%s", title, tabs);
  std::fprintf(f, head_format, "Einwirkung");
}

void Bridges_(std::FILE* f, const NA_EC0_Block& b) {
  // Kind 11 is left out because it has no label. The list is a named variable so that its numbers
  // live until the end of the function; passing it on copies only the reference to them.
  const std::initializer_list<int> kKinds = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
  Part_Head(f, true);
  Factor_Table(f, b, 0, true, kKinds);
  To_Right(f, 9.0f);
  Factor_Table(f, b, 1, true, kKinds);
  Below_(f);
  UVD_reserveSpaceCM(f, 5.0f);
  UVD_storeYPosition(f, kSlot);
  Factor_Table(f, b, 2, true, kKinds);
  To_Right(f, 9.0f);
  Factor_Table(f, b, 3, true, kKinds);
  Below_(f);
  UVD_storeYPosition(f, kSlot);
  UVD_reserveSpaceCM(f, 11.0f);

  const char* road_head = " %-33s   ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r \n"_cp;
  Psi_Head(f, "╬HKombinationsbeiwerte Straßenbrücken"_cp, "1 0 -1 -1 3\n 34 40 46\n", road_head);
  for (int r = 0; r < 14; ++r) {
    const int n = NA_EC0_Road_Psi0(r);
    std::fprintf(f, " %-33s %5.2lf %5.2lf %5.2lf\n", kRoad_Rows[r], Value_(b, n),
                 Value_(b, n + 1), Value_(b, n + 2));
  }
  na_print::End_Table(f);
  Psi_Head(f, "╬HKombinationsbeiwerte Fußgängerbrücken"_cp, "1 0 -1 -1 3\n 34 40 46\n",
            road_head);
  for (int r = 0; r < 7; ++r) {
    const int n = NA_EC0_Foot_Psi0(r);
    std::fprintf(f, " %-37s %5.2lf %5.2lf %5.2lf\n", kFoot_Rows[r], Value_(b, n),
                 Value_(b, n + 1), Value_(b, n + 2));
  }
  na_print::End_Table(f);

  // The road and foot tables stand below each other on the left; the railway table returns to the
  // position stored before the road table and runs down beside both.
  To_Right(f, 9.0f);
  UVD_reserveSpaceCM(f, 12.0f);
  Psi_Head(f, "╬HKombinationsbeiwerte Eisenbahnbrücken"_cp, "1 0 -1 -1 3\n 35 41 47\n",
            " %-34s   ©╬\\0╬r    ©╬\\1╬r    ©╬\\2╬r \n"_cp);
  for (int r = 0; r < 26; ++r) {
    const int n = NA_EC0_Rail_Psi0(r);
    // These rows show the letter a, explained in the note under the table, instead of a psi1
    // number. The letter with three blanks on either side takes seven places, as many as the
    // blank, number and blank it replaces, so psi2 stays in its column.
    if (r == 0 || r == 1 || r == 8)
      std::fprintf(f, " %-34s %5.2lf   a   %5.2lf\n", kRail_Rows[r], Value_(b, n),
                   Value_(b, n + 2));
    else
      std::fprintf(f, " %-34s %5.2lf %5.2lf %5.2lf\n", kRail_Rows[r], Value_(b, n),
                   Value_(b, n + 1), Value_(b, n + 2));
    // The labels of rows 8 and 25 are too long for one line; the second half follows on a line
    // without numbers.
    if (r == 8) std::fprintf(f, " %-34s\n", "Überschreitung der Verkehrslasten"_cp);
    if (r == 25) std::fprintf(f, " %-34s\n", "Instandhaltung für Dienstgehwege"_cp);
  }
  // Rows 26 to 30 carry ╬ codes and need wider padding: 34 + 4 = 38 for two codes, 34 + 6 = 40 for
  // the label with three.
  const struct {
    const char* format;
    const char* label;
  } tail[5] = {{" %-38s %5.2lf %5.2lf %5.2lf\n", "F╬\\wk╬r   "_cp},
               {" %-40s %5.2lf %5.2lf %5.2lf\n", "F╬\\W╬/**   ╬r"_cp},
               {" %-38s %5.2lf %5.2lf %5.2lf\n", "T╬\\k╬r   "_cp},
               {" %-38s %5.2lf %5.2lf %5.2lf\n", "Q╬\\Sn,k╬r (Bauausführung)   "_cp},
               {" %-38s %5.2lf %5.2lf %5.2lf\n", "Q╬\\c╬r   "_cp}};
  for (int r = 26; r < 31; ++r) {
    const int n = NA_EC0_Rail_Psi0(r);
    // r - 26 turns rows 26 to 30 into entries 0 to 4.
    std::fprintf(f, tail[r - 26].format, tail[r - 26].label, Value_(b, n), Value_(b, n + 1),
                 Value_(b, n + 2));
  }
  na_print::End_Table(f);

  std::fputs("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", f);
  // The values for the letter a are read by fixed numbers: 381 to 383 are value[380] to
  // value[382], for one, two and three or more loaded tracks.
  std::fprintf(f, " ╬Ha ╬r %4.2lf wenn nur 1 Gleis belastet wird\n"_cp, Value_(b, 381));
  std::fprintf(f, "    %4.2lf wenn 2 Gleise gleichzeitg belastet werden\n", Value_(b, 382));
  std::fprintf(f, "    %4.2lf wenn 3 oder mehrere Gleise gleichzeitig\n", Value_(b, 383));
  std::fputs("    belastet werden\n", f);
  na_print::End_Table(f);
  // Takes back the 9 cm margin that To_Right set for the railway table.
  UVD_setMarginsCM(f, 1, 0, 0);
  UVD_resetMaxMargin(f);
}

}  // namespace

int Print_NA_EC0_Factors(std::FILE* document) {
  if (!document) return 0;
  const NA_EC0_Block* b = Get_NA_EC0_Block();
  if (!b) return 0;
  Scan_App_NA_Masks();
  const bool buildings = Rule_Shown(kEC0_Code_Index, 0) != 0;
  const bool bridges = Rule_Shown(kEC0_Code_Index, 1) != 0;
  if (buildings) Buildings(document, *b);
  if (bridges) Bridges_(document, *b);
  // Tells whether a part was shown and so written; it does not reflect the state of the stream.
  return buildings || bridges ? 1 : 0;
}
