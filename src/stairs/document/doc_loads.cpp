// Result body: the load summary of the flight types with the graphics and
// tables of their characteristic internal forces, support forces and
// connection forces.
#include "stairs/document/doc_loads.hpp"

#include <cmath>
#include <cstring>

#include "document/headlines.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "document/diagram.hpp"
#include "document/grafic.hpp"
#include "document/table.hpp"
#include "host/layout.h"
#include "stairs/analysis/analysed_geometry.hpp"
#include "stairs/document/doc_body.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/result_layout.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// Opens a block without a title. Both writers that use it must end with kEndOfText, whereas
// kTitleEnd already holds the end mark and needs nothing after it.
constexpr const char* kPlainTableHead = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n";
constexpr const char* kEndOfText = "#END_OF_TEXT\n";
constexpr const char* kTitleEnd = "0 0 -1 -1\n#END_OF_TEXT\n";

// Texts by landing type (0 lower, 1 upper, 2 intermediate).
constexpr const char* kLandingLoadName[3] = {"unteres Podest", " oberes Podest", "Zwischenpodest"};
// Goes into the index of the load symbol after a P, so an upper landing is printed with the index
// Po.
constexpr const char* kLandingLetter[3] = {"u", "o", "z"};
// A separate set from kLandingLoadName because these names follow "auf dem" in the graphic titles
// and need the dative ending.
constexpr const char* kLandingGraphicName[3] = {"unteren Podest", "oberen Podest",
                                                "Zwischenpodest"};

// Keeps lookups in the three-entry name arrays within bounds: a type outside 0 to 2, such as 3 or
// -1, falls back to 0, the lower landing.
int Type_Index(int t) { return t >= 0 && t <= 2 ? t : 0; }

// One line in place of a graphic or table that cannot be written.
void Write_Left_Out(FILE* doc, const char* what, const char* reason) {
  // A complete block of its own, so it can stand wherever a graphic or table would have been
  // written, with no block left open.
  std::fputs(kPlainTableHead, doc);
  std::fprintf(doc, " %s entf%sllt: %s\n", what, "ä"_cp, reason);
  std::fputs(kEndOfText, doc);
}

constexpr const char* kNoPoints = "keine Ergebnispunkte des Treppenlaufs";
constexpr const char* kNoMemory = "Speicher nicht ausreichend";

// The analysis points of a block are usable when they and every array of
// the four load groups exist.
int Usable_Points(const Flight_Result_Block& b) {
  // The result is both test and row count: 0 means that nothing can be drawn or tabulated. The
  // array b.points is not part of the test; Common_Scale checks it separately.
  if (b.point_count <= 0 || !b.positions) return 0;
  for (int g = 0; g < 4; ++g)
    for (int j = 0; j < 3; ++j)
      if (!b.group_arrays[g][j]) return 0;
  return b.point_count;
}

// How the flight joins the landing at either end. The value 1 means a rigid connection: that
// landing's load group and end moment are then shown, and for other values they are left out.
struct Connection_Kinds {
  int foot;
  int head;
};

Connection_Kinds Part_Connections(const Stairs_Record* record, int type) {
  const Flight_Type_Geometry geo = Analysed_Flight_Geometry(record, type);
  return Connection_Kinds{geo.foot_connection, geo.head_connection};
}

// ---- graphics -------------------------------------------------------------

struct Force_Maxima {
  // Largest absolute N, V and M, the largest of the three, and the ordinate scale. A scale of -1
  // means that no scale was derived.
  double n, v, m, overall, scale;
};

// Takes the maxima over all four load groups at once, so that the graphics of one flight type
// share a scale and can be compared by eye. With 0 points the loop is skipped and the result is
// zero maxima with scale -1. The groups are scanned even if a landing group is not drawn later.
Force_Maxima Common_Scale(const Flight_Result_Block& b, int points) {
  Force_Maxima x{0, 0, 0, 0, -1.0};
  for (int k = 0; k < points; ++k) {
    for (int g = 0; g < 4; ++g) {
      x.n = std::fmax(x.n, std::fabs(b.group_arrays[g][kGroupArrayN][k]));
      x.v = std::fmax(x.v, std::fabs(b.group_arrays[g][kGroupArrayV][k]));
      x.m = std::fmax(x.m, std::fabs(b.group_arrays[g][kGroupArrayM][k]));
    }
    // The envelope is optional here, since Usable_Points accepts a block without b.points; the
    // scale then rests on the load groups alone.
    if (b.points) {
      // Maximum and minimum both enter by absolute value, because a negative minimum can be the
      // larger ordinate: a range of -30 to 12 counts as 30.
      const double* e = b.points[k].checks[kCheckCharacteristic].envelope;
      x.n = std::fmax(x.n, std::fmax(std::fabs(e[kEnvMaxN]), std::fabs(e[kEnvMinN])));
      x.v = std::fmax(x.v, std::fmax(std::fabs(e[kEnvMaxV]), std::fabs(e[kEnvMinV])));
      x.m = std::fmax(x.m, std::fmax(std::fabs(e[kEnvMaxM]), std::fabs(e[kEnvMinM])));
    }
  }
  x.overall = std::fmax(x.n, std::fmax(x.v, x.m));
  // Forces of practically zero would give a huge scale or a division by zero. Otherwise the
  // largest ordinate is scaled to 8/3: with maxima of 10, 20 and 40 the scale is 2.667 / 40 =
  // 0.0667.
  if (x.overall > 0.001) {
    x.scale = (8.0 / 3.0) / x.overall;
  } else {
    // Set to exactly 0 so that the matching test in Write_Group_Graphic fails too and no height
    // factor is formed.
    x.overall = 0.0;
  }
  return x;
}

void Fill_Flight_Diagram_Settings(Diagram_Settings* s, double L) {
  // The shared settings come first so that the two strip values below stand. The step of 16/3 is
  // twice the 8/3 to which Common_Scale scales the largest ordinate, which leaves that height on
  // both sides of an axis.
  Flight_Diagram_Settings(s, L);
  s->first_strip_offset = 8.0 / 3.0;
  s->strip_step = 16.0 / 3.0;
}

// Where the foot of the flight type lies: the first flight starts on the
// left, the last one on the right when the count is even, the middle type
// (the second flight) on the right.
const char* Side_Text(int type, int flights) {
  // With 2 flights type 1 is the last flight and starts on the right; with 3 flights it starts on
  // the left, and type 2 is then the one on the right.
  if (type == 1 && flights % 2 == 0) return "unten rechts";
  if (type == 2 && flights >= 3) return "unten rechts";
  return "unten links";
}

// One graphic of N, V and M of a load group.
void Write_Group_Graphic(FILE* doc, const Flight_Result_Block& b, int points, int group,
                         const char* index, const char* title, Diagram_Settings* settings,
                         const Force_Maxima& maxima) {
  UVD_reserveSpaceCM(doc, 6.0f);
  std::fprintf(doc, "#SHOWTABLE\n0 1 0\n%s\n", title);
  std::fputs(kTitleEnd, doc);
  UVD_setYPositionCM(doc, 1, -1.0f);

  static constexpr const char* kNames[3] = {"N", "V", "M"};
  // The loop uses r as index for names, heights and group arrays alike, so all three must keep the
  // order N, V, M.
  const double heights[3] = {maxima.n, maxima.v, maxima.m};
  Diagram_Record records[3];
  bool complete = true;
  for (int r = 0; r < 3; ++r) {
    Diagram_Record& d = records[r];
    Diagram_Init(&d, 0, 0);
    d.value_kind = 3;
    d.area_pattern = -1;
    d.inner_pattern = -1;
    d.colour_mode = 1;
    std::snprintf(d.symbol1, sizeof d.symbol1, "%s", kNames[r]);
    std::snprintf(d.index1, sizeof d.index1, "%s", index);
    // One segment more than needed is allocated: n points give n - 1 segments, and count1 tells
    // the drawing how many are filled.
    d.segments1 = static_cast<Diagram_Segment*>(
        MEM_CALLOC(static_cast<std::size_t>(points), sizeof(Diagram_Segment)));
    if (!d.segments1) {
      complete = false;
      // Going on instead of leaving the loop makes sure that segments1 is assigned in all three
      // records before the release loop at the end reads it.
      continue;
    }
    Init_Diagram_Segments(points, d.segments1);
    d.count1 = points - 1;
    const double* values = b.group_arrays[group][r];
    for (int k = 0; k + 1 < points; ++k) {
      // Each segment joins two neighbouring points and takes over the end value of the one before
      // it, so the line has no jumps. Points at 0, 1.5 and 3.0 m give the segments 0 to 1.5 and
      // 1.5 to 3.0.
      Diagram_Segment& s = d.segments1[k];
      s.start = b.positions[k];
      s.end = b.positions[k + 1];
      s.main_pair[0] = values[k];
      s.main_pair[1] = values[k + 1];
    }
    // Height of this force relative to the largest of the three: with N up to 10 and an overall
    // maximum of 40 the factor is 0.25. For negligible forces the value from Diagram_Init stays.
    if (heights[r] > 0.001 && maxima.overall > 0.001) d.factor1 = heights[r] / maxima.overall;
  }

  // The three diagrams are drawn together or not at all; a single failed allocation replaces the
  // whole graphic by a one-line note.
  if (complete) {
    Set_Plot_Fill_Patterns(1);
    settings->ordinate_scale = maxima.scale;
    Diagram_Draw(doc, *settings, nullptr, 3, records);
    // The caller passes the same settings to the next group's graphic, so the scale is put back to
    // -1 after drawing.
    settings->ordinate_scale = -1.0;
  } else {
    Write_Left_Out(doc, "Grafik", kNoMemory);
  }
  // The segments belong to this function and are released on both paths, only after Diagram_Draw
  // has read them.
  for (Diagram_Record& d : records) {
    MEM_FREE(d.segments1);
    d.segments1 = nullptr;
    d.count1 = 0;
  }
}

void Write_Force_Graphics(FILE* doc, const Stairs_Record* record, int type,
                          const Flight_Result_Block& b, int points, Connection_Kinds kinds,
                          int foot_type, int head_type, const Force_Maxima& maxima) {
  const bool simple = (b.status & FLIGHT_SIMPLE_BEAM) != 0;
  UVD_reserveSpaceCM(doc, 3.5f);
  std::fputs("#SHOWTABLE\n0 1 1\n Charakteristische Schnittgrößen "_cp, doc);
  if (!simple) std::fputs("im Treppenlauf ", doc);
  std::fputs("[kN/m, kNm/m]\n in der Grafik gilt:  oben = ", doc);
  // Both formats take exactly one string, the side text. A simple beam starts at the landing,
  // hence the other wording.
  std::fprintf(doc, simple ? "Podest %s" : "Treppenantritt (%s)",
               Side_Text(type, record->flight_count));
  std::fputs("\n0 0 -1 -1\n", doc);
  std::fputs(kEndOfText, doc);
  UVD_setYPositionCM(doc, 1, -0.5f);

  if (points < 2) {
    // A diagram along the flight needs two points at least.
    Write_Left_Out(doc, "Grafik", kNoPoints);
    // Must leave before the settings are filled: with 0 points the index points - 1 below would be
    // -1.
    return;
  }
  Diagram_Settings settings;
  // The last analysis point gives the diagram length, so the positions have to be in ascending
  // order.
  Fill_Flight_Diagram_Settings(&settings, b.positions[points - 1]);

  Write_Group_Graphic(doc, b, points, kGroupPermanent, "0",
                      " aus ständiger Einwirkung (Volllast)"_cp, &settings, maxima);
  Write_Group_Graphic(doc, b, points, kGroupFlight, "L",
                      " aus veränderlicher Einwirkung auf dem Treppenlauf"_cp, &settings, maxima);
  char title[128];
  // A landing that is not rigidly connected gets no graphic of its own; the permanent and flight
  // load graphics above appear in any case.
  if (kinds.foot == 1) {
    std::snprintf(title, sizeof title, " aus veränderlicher Einwirkung auf dem %s"_cp,
                  kLandingGraphicName[Type_Index(foot_type)]);
    // P1 stands for the foot end and P2 for the head end, whatever landing lies there; only the
    // title names the landing type.
    Write_Group_Graphic(doc, b, points, kGroupFootLanding, "P1", title, &settings, maxima);
  }
  if (kinds.head == 1) {
    std::snprintf(title, sizeof title, " aus veränderlicher Einwirkung auf dem %s"_cp,
                  kLandingGraphicName[Type_Index(head_type)]);
    Write_Group_Graphic(doc, b, points, kGroupHeadLanding, "P2", title, &settings, maxima);
  }
}

// ---- loads and span -------------------------------------------------------

void Write_Loads_And_Span(FILE* doc, const Stairs_Record* record, const Flight_Result_Block& b,
                          const Flight_Type_Geometry& geo, Connection_Kinds kinds, int foot_type,
                          int head_type, double f) {
  // Opened before the weight test because the span line at the end is written even when there is
  // no self-weight to report.
  std::fputs(kPlainTableHead, doc);
  if (b.flight_self_weight > 0.01) {
    std::fputs(" Eigengewicht Treppenlauf", doc);
    if (std::fabs(record->flight_extra_dead_load) > 0.01)
      std::fputs(" (ohne zusätzliche Lasten)"_cp, doc);
    std::fprintf(doc, ": g╬\\L╬r = %.2lf kN/m╬/2╬r\n"_cp, b.flight_self_weight);
    // A landing's weight is listed only when the landing is rigidly connected and its weight
    // exceeds 0.01, the same limit as for the flight.
    if (kinds.foot == 1 && b.foot_landing_self_weight > 0.01) {
      const int t = Type_Index(foot_type);
      std::fprintf(doc, "           %s: g╬\\P%s╬r = %.2lf kN/m╬/2╬r"_cp, kLandingLoadName[t],
                   kLandingLetter[t], b.foot_landing_self_weight);
      std::fputs("\n", doc);
    }
    if (kinds.head == 1 && b.head_landing_self_weight > 0.01) {
      const int t = Type_Index(head_type);
      std::fprintf(doc, "           %s: g╬\\P%s╬r = %.2lf kN/m╬/2╬r"_cp, kLandingLoadName[t],
                   kLandingLetter[t], b.head_landing_self_weight);
      std::fputs("\n", doc);
    }
    // Needs both the simple-beam flag and a factor noticeably above 1; a factor of 1.000 changes
    // nothing and gets no line.
    if ((b.status & FLIGHT_SIMPLE_BEAM) && b.landing_load_factor > 1.001) {
      std::fputs("\n", doc);
      std::fprintf(doc, " Erhöhungsfaktor der Podestlasten: ┼╬\\fak╬r  = %.3lf\n"_cp,
                   b.landing_load_factor);
    }
  }
  // The beam spans the flight with its end treads on plan; the inclined
  // length is that of the flight alone.
  std::fprintf(doc,
               " Spannweite des Treppenlaufs (Grundriss): l = %.1lf cm,"
               "  geneigt l╬\\L╬r/cos ║ = %.1lf cm\n"_cp,
               100.0 * (geo.foot_step_on_length + geo.flight_length + geo.head_step_on_length),
               100.0 * f * geo.flight_length);
  std::fputs(kEndOfText, doc);
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

// ---- tables ---------------------------------------------------------------

void Set_Column(UVD_Table_Column& c, const char* head, const char* unit, const double* values,
                int width = 8, int decimals = 2) {
  // Head and unit are copied into the column, so callers may pass local buffers that they reuse.
  // The values are not copied: the column keeps the pointer, which must stay valid until
  // UvdTabelle has run.
  std::snprintf(c.head, sizeof c.head, "%s", head);
  std::snprintf(c.unit, sizeof c.unit, "%s", unit);
  c.width = width;
  c.decimals = decimals;
  c.values = values;
}

void Write_Table_Title(FILE* doc, const char* title, const char* second_line) {
  UVD_reserveSpaceCM(doc, 3.0f);
  if (second_line) {
    // The third number of the head counts the lines after the heading: 1 with a second line, 0 in
    // the other branch.
    std::fprintf(doc, "#SHOWTABLE\n0 1 1\n%s\n%s\n", title, second_line);
    std::fputs(kTitleEnd, doc);
  } else {
    std::fprintf(doc, "#SHOWTABLE\n0 1 0\n%s\n", title);
    std::fputs(kTitleEnd, doc);
  }
}

// A table of up to 16 columns filled by fill(columns) → column count; more
// than 14 columns are written as two tables of half the columns.
template <class Fill>
void Write_Table(FILE* doc, int rows, int flags, Fill fill) {
  UVD_setYPositionCM(doc, 1, -0.8f);
  UVD_setMarginsCM(doc, 1, 0.4f, 0.0f);
  UVD_Table_Column* cols = nullptr;
  if (!Alloc_Table_Columns(16, &cols)) {
    Write_Left_Out(doc, "Tabelle", kNoMemory);
  } else {
    // fill runs once and must not use more than the 16 allocated columns. The connection force
    // table reaches 16 when both ends are rigid; the other tables stay at 13 or below.
    const int n = fill(cols);
    if (n > 14) {
      // With 16 columns this gives 8 and 8. Four columns per load group put permanent and flight
      // load in the first table and the two landing loads in the second.
      const int first = n / 2;
      UvdTabelle(doc, first, rows, cols, nullptr, nullptr, 0, flags, nullptr, nullptr, 0, nullptr);
      UvdTabelle(doc, n - first, rows, cols + first, nullptr, nullptr, 0, flags, nullptr, nullptr,
                 0, nullptr);
    } else {
      UvdTabelle(doc, n, rows, cols, nullptr, nullptr, 0, flags, nullptr, nullptr, 0, nullptr);
    }
    Mem_Free_Null(&cols);
  }
  // Reached after a failed allocation as well, so the indented margin does not carry over to the
  // following blocks.
  UVD_setMarginsCM(doc, 1, 0.0f, 0.0f);
}

// The connection forces are the flight's own forces at its ends (beam signs);
// the landing pages give the same forces as loads on the landing.
constexpr const char* kEndsLine =
    " unten (Lager A) und oben (Lager B), Schnittgrößen des Treppenlaufs:"
    " M < 0 bei Zug oben, V╬\\B╬r < 0 bei Auflagerdruck"_cp;
constexpr const char* kSupportEndsLine =
    " unten (Lager A) und oben (Lager B), Auflagerdruck positiv";

// The load groups of the summary tables with their column suffixes; a
// landing's group is shown only where the landing is connected rigidly.
struct Load_Group {
  // Selects the group in both group_arrays and group_results, so one list serves the tables along
  // the flight and those of the end forces.
  int index;
  const char* suffix;
  bool shown;
};
struct Load_Groups {
  // The list always holds four entries in a fixed order; the loops skip those not shown. begin and
  // end exist for the range-based loops.
  Load_Group group[4];
  Load_Groups(bool foot_rigid, bool head_rigid)
      : group{{kGroupPermanent, "0", true},
              {kGroupFlight, "(L)", true},
              {kGroupFootLanding, "(P1)", foot_rigid},
              {kGroupHeadLanding, "(P2)", head_rigid}} {}
  const Load_Group* begin() const { return group; }
  const Load_Group* end() const { return group + 4; }
};

}  // namespace

// Writes up to five parts: internal forces, support forces, connection forces and the extremes of
// the latter two, each under its own print switch. The caller passes the connection kinds, which
// decide on the landing groups and moment columns. Without print_tables_a the internal force part
// is dropped, while the other parts keep their titles.
void Write_Load_Summary_Tables(FILE* doc, const Stairs_Record* record, int type, int foot_kind,
                               int head_kind) {
  // type indexes flight_results directly, so it is checked here although Write_Load_Summary
  // already limits its own loop.
  if (!doc || !record || type < 0 || type >= kFlightTypesMax) return;
  const Flight_Result_Block& b = record->flight_results[type];
  const bool simple = (b.status & FLIGHT_SIMPLE_BEAM) != 0;
  const bool foot_rigid = foot_kind == 1;
  const bool head_rigid = head_kind == 1;
  const bool tables = record->print_tables_a != 0;
  const char* kN = "kN/m";
  const char* kNm = "kNm/m";

  // Characteristic internal forces at the analysis points.
  if (tables && record->print_load_summary_table) {
    UVD_reserveSpaceCM(doc, 3.0f);
    std::fputs("#SHOWTABLE\n0 1 0\n Charakteristische Schnittgrößen "_cp, doc);
    if (!simple) std::fputs("im Treppenlauf", doc);
    std::fputs("\n0 0 -1 -1\n", doc);
    std::fputs(kEndOfText, doc);
    const int points = Usable_Points(b);
    if (points <= 0) {
      Write_Left_Out(doc, "Tabelle", kNoPoints);
    } else {
      const int flags = record->print_extent_minimal ? 0x108 : 8;
      // One column for the position and three per shown group: 7 columns without rigid ends, 10
      // with one, 13 with both, so this table is not split.
      Write_Table(doc, points, flags, [&](UVD_Table_Column* c) {
        int n = 0;
        Set_Column(c[n++], "s", "m", b.positions, 6, 3);
        const Load_Groups groups(foot_rigid, head_rigid);
        static constexpr const char* kNames[3] = {"N", "V", "M"};
        for (const Load_Group& g : groups) {
          if (!g.shown) continue;
          for (int j = 0; j < 3; ++j) {
            char head[75];
            std::snprintf(head, sizeof head, "%s╬\\%s╬r"_cp, kNames[j], g.suffix);
            Set_Column(c[n++], head, j == 2 ? kNm : kN, b.group_arrays[g.index][j]);
          }
        }
        return n;
      });
    }
  }

  // Characteristic support forces.
  if (record->print_support_forces) {
    Write_Table_Title(doc, " Auflagerkräfte (charakteristisch)"_cp, kSupportEndsLine);
    if (tables) {
      // A table of one row: each column points at a single value inside the record instead of an
      // array along the flight. End 0 is support A at the foot, end 1 is support B at the head.
      Write_Table(doc, 1, 0, [&](UVD_Table_Column* c) {
        int n = 0;
        const Load_Groups groups(foot_rigid, head_rigid);
        for (const Load_Group& g : groups) {
          if (!g.shown) continue;
          char head[75];
          std::snprintf(head, sizeof head, "A╬\\V%s╬r"_cp, g.suffix);
          Set_Column(c[n++], head, kN, &b.group_results[g.index][Group_Place(0, kGroupSupport)]);
          std::snprintf(head, sizeof head, "B╬\\V%s╬r"_cp, g.suffix);
          Set_Column(c[n++], head, kN, &b.group_results[g.index][Group_Place(1, kGroupSupport)]);
        }
        return n;
      });
    }
  }

  // Connection forces at the landing plates.
  if (record->print_connection_forces && !simple) {
    Write_Table_Title(doc, " Anschlussgrößen an die Podestplatten (charakteristisch)"_cp,
                      kEndsLine);
    if (tables) {
      Write_Table(doc, 1, 0, [&](UVD_Table_Column* c) {
        int n = 0;
        const Load_Groups groups(foot_rigid, head_rigid);
        for (const Load_Group& g : groups) {
          if (!g.shown) continue;
          const double* r = b.group_results[g.index];
          char head[75];
          std::snprintf(head, sizeof head, "V╬\\A%s╬r"_cp, g.suffix);
          Set_Column(c[n++], head, kN, &r[Group_Place(0, kGroupShear)]);
          // Shear is transferred at either end, but a moment is listed only where the connection
          // is rigid. That gives 4 columns for two groups without rigid ends, 9 for three groups
          // with one, and 16 for four groups with both.
          if (foot_rigid) {
            std::snprintf(head, sizeof head, "M╬\\A%s╬r"_cp, g.suffix);
            Set_Column(c[n++], head, kNm, &r[Group_Place(0, kGroupMoment)]);
          }
          std::snprintf(head, sizeof head, "V╬\\B%s╬r"_cp, g.suffix);
          Set_Column(c[n++], head, kN, &r[Group_Place(1, kGroupShear)]);
          if (head_rigid) {
            std::snprintf(head, sizeof head, "M╬\\B%s╬r"_cp, g.suffix);
            Set_Column(c[n++], head, kNm, &r[Group_Place(1, kGroupMoment)]);
          }
        }
        return n;
      });
    }
  }

  // Same characteristic check whose envelope enters Common_Scale, here with its values at the
  // flight ends.
  const double* extremes = b.check_results[kCheckCharacteristic];
  // The extreme value tables depend on the design table switch in addition to the general one;
  // their titles do not.
  const bool extreme_tables = tables && record->print_design_table;

  // Extreme support forces.
  if (record->print_support_forces) {
    Write_Table_Title(doc, " Extremale Auflagerkräfte (charakteristisch)"_cp, kSupportEndsLine);
    if (extreme_tables) {
      Write_Table(doc, 1, 0, [&](UVD_Table_Column* c) {
        Set_Column(c[0], "min A╬\\V╬r"_cp, kN, &extremes[Flight_Check_Support(kMinimum, 0)]);
        Set_Column(c[1], "max A╬\\V╬r"_cp, kN, &extremes[Flight_Check_Support(kMaximum, 0)]);
        Set_Column(c[2], "min B╬\\V╬r"_cp, kN, &extremes[Flight_Check_Support(kMinimum, 1)]);
        Set_Column(c[3], "max B╬\\V╬r"_cp, kN, &extremes[Flight_Check_Support(kMaximum, 1)]);
        return 4;
      });
    }
  }

  // Extreme connection forces.
  if (record->print_connection_forces && !simple) {
    Write_Table_Title(doc, " Extremale Anschlussgrößen an die Podestplatten (charakteristisch)"_cp,
                      kEndsLine);
    if (extreme_tables) {
      Write_Table(doc, 1, 0, [&](UVD_Table_Column* c) {
        int n = 0;
        // Returns an address inside the record's results, not a copy, so the columns can keep it
        // after the lambda has gone.
        auto at = [extremes](int x, int end, int value) {
          return &extremes[Flight_Check_End(x, end, value)];
        };
        Set_Column(c[n++], "min V╬\\A╬r"_cp, kN, at(kMinimum, 0, kEndShearAtV));
        Set_Column(c[n++], "max V╬\\A╬r"_cp, kN, at(kMaximum, 0, kEndShearAtV));
        if (foot_rigid) {
          Set_Column(c[n++], "min M╬\\A╬r"_cp, kNm, at(kMinimum, 0, kEndMomentAtM));
          Set_Column(c[n++], "max M╬\\A╬r"_cp, kNm, at(kMaximum, 0, kEndMomentAtM));
        }
        Set_Column(c[n++], "min V╬\\B╬r"_cp, kN, at(kMinimum, 1, kEndShearAtV));
        Set_Column(c[n++], "max V╬\\B╬r"_cp, kN, at(kMaximum, 1, kEndShearAtV));
        if (head_rigid) {
          Set_Column(c[n++], "min M╬\\B╬r"_cp, kNm, at(kMinimum, 1, kEndMomentAtM));
          Set_Column(c[n++], "max M╬\\B╬r"_cp, kNm, at(kMaximum, 1, kEndMomentAtM));
        }
        return n;
      });
    }
  }
}

// Writes the heading, then for each selected flight type its title, the loads and span, the
// graphics and finally the tables. Nothing is written for a null document or record.
void Write_Load_Summary(FILE* doc, const Stairs_Record* record, double cos_slope) {
  if (!doc || !record) return;
  UVD_reserveSpaceCM(doc, 3.5f);
  Write_Outline_Entry(doc, 1, "Lastzusammenstellung");
  std::fputs("#SHOWTABLE\n1 0 0\n", doc);
  std::fputs(" Lastzusammenstellung\n", doc);
  std::fputs(kTitleEnd, doc);
  UVD_setYPositionCM(doc, 1, -0.5f);

  // Used as the number of flight types with results. At 0 or below only the heading above remains;
  // a larger value is cut to the size of flight_results and of the filter list.
  int types = record->calc_state;
  if (types <= 0) return;
  if (types > kFlightTypesMax) types = kFlightTypesMax;
  // Turns plan length into inclined length. With a cosine of 0.8 the factor is 1.25, and a flight
  // of 2.80 m on plan is printed as 350.0 cm. The one slope applies to all flight types, and it
  // must not be zero.
  const double f = 1.0 / cos_slope;
  // Indexed by flight type; types 2 and 3 share the switch for intermediate flights.
  const int filters[kFlightTypesMax] = {record->print_flight_lower, record->print_flight_upper,
                                        record->print_flight_intermediate,
                                        record->print_flight_intermediate};

  for (int i = 0; i < types; ++i) {
    if (!filters[i]) continue;
    const Flight_Result_Block& b = record->flight_results[i];
    const Connection_Kinds kinds = Part_Connections(record, i);
    // Starting values are the lower landing at the foot and the upper one at the head, as for a
    // single flight.
    int foot_type = 0, head_type = 1;
    Get_Part_Landing_Types(i, record->flight_count, &foot_type, &head_type);
    UVD_reserveSpaceCM(doc, 3.5f);

    const bool simple = (b.status & FLIGHT_SIMPLE_BEAM) != 0;
    // Several flights are told apart by their type title. A single flight gets the plain heading,
    // and a single simple beam none, since it is not a flight between landings.
    if (record->flight_count > 1) {
      const std::string title = Flight_Type_Title(i, record->flight_count);
      Write_Outline_Entry(doc, 2, "%s", title.c_str());
      std::fprintf(doc, "#SHOWTABLE\n1 0 0\n %s\n0 0 -1 -1\n#END_OF_TEXT\n", title.c_str());
      UVD_setYPositionCM(doc, 1, -0.5f);
    } else if (!simple) {
      Write_Outline_Entry(doc, 2, "Treppenlauf");
      std::fputs("#SHOWTABLE\n1 0 0\n Treppenlauf\n0 0 -1 -1\n#END_OF_TEXT\n", doc);
      UVD_setYPositionCM(doc, 1, -0.5f);
    }

    if (record->print_additional_info)
      Write_Loads_And_Span(doc, record, b, Analysed_Flight_Geometry(record, i), kinds, foot_type,
                           head_type, f);

    const int points = Usable_Points(b);
    // Computed once per flight type, so graphics of different types may have different scales.
    // This also works with 0 points, where Write_Force_Graphics then prints its note.
    const Force_Maxima maxima = Common_Scale(b, points);
    if (record->print_graphics_a && record->print_load_summary_graphic)
      Write_Force_Graphics(doc, record, i, b, points, kinds, foot_type, head_type, maxima);

    Write_Load_Summary_Tables(doc, record, i, kinds.foot, kinds.head);
    UVD_setYPositionCM(doc, 4, 0.0f);
  }
}
