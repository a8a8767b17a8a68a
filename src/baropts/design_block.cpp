// Design-data block of a bar member.
//
// The block positions are tied to the places of the values in the text
// form of the bar options (version 58): "line.value", counting the line
// with the number and the version as line 1. kPlaces names the field at
// each place that the block reads; the rows per code group then read as
// "position <- line.value".

#include "baropts/design_block.hpp"

#include <cstring>


namespace {

// Copies the bar options of one code group into the float block of the section design. A row of
// the group's table names a block position, a place in the text form and a mode. The place leads
// through kPlaces to a field name, the name to a cached index into Bar_Option_Fields, and the
// value found there is encoded by mode and stored. The cache has to be filled before the first
// value is read, which the entry function sees to. Block positions that the chosen table does not
// name keep what the caller had in them.
struct Text_Place {
  int line;
  int value;
  const char* field;
};

// Searched by line and value, so the order of the entries is free, but a pair must occur once: the
// first match with a known field wins. A row below whose place is missing here reads as 0 without
// an error, so a new row may need a new entry here as well.
constexpr Text_Place kPlaces[] = {
    {2, 4, "D88_Concrete_Class"},
    {2, 5, "D88_Rebar_Grade"},
    {2, 6, "D88_Stirrup_Grade"},
    {2, 7, "D88_Shear_Design"},
    {2, 8, "D88_Staggered_Reinf"},
    {2, 9, "D88_Full_Shear_Cover"},
    {2, 10, "D88_Shear_K_Factor"},
    {2, 11, "D88_Precast_Topping"},
    {2, 12, "D88_Min_Reinf_Bending"},
    {2, 13, "D88_Slab_Strip"},
    {2, 14, "D88_Crack_Check"},
    {2, 15, "D88_Fatigue_Check"},
    {3, 1, "D88_Environment_Row"},
    {3, 2, "D88_Bond"},
    {3, 3, "Din_Concrete_Pos"},
    {3, 4, "Din_Rebar_Pos"},
    {3, 5, "Din_Stirrup_Pos"},
    {3, 6, "Din_Shear_Design"},
    {3, 7, "Din_Min_Reinf"},
    {3, 8, "Din_Slab_Strip"},
    {3, 9, "Din_Crack_Check"},
    {3, 10, "Din_Fatigue_Check"},
    {3, 11, "Din_Stress_Check"},
    {3, 13, "Din_Bond"},
    {4, 1, "D88_Restraint_Kind"},
    {4, 2, "Din_Restraint_Kind"},
    {4, 3, "Din_Load_Age_Days"},
    {4, 4, "Din_Avoid_Shear_Reinf"},
    {4, 6, "Din_Shear_Joint"},
    {4, 7, "Din_Joint_Surface"},
    {5, 1, "Ec2_Concrete_Pos"},
    {5, 2, "Ec2_Rebar_Pos"},
    {5, 3, "Ec2_Stirrup_Pos"},
    {5, 4, "Ec2_Shear_Design"},
    {5, 5, "Ec2_Min_Reinf"},
    {5, 6, "Ec2_Slab_Strip"},
    {5, 7, "Ec2_Crack_Check"},
    {5, 8, "Ec2_Fatigue_Check"},
    {5, 9, "Ec2_Stress_Check"},
    {5, 10, "Ec2_Bond"},
    {6, 1, "Ec2_Restraint_Kind"},
    {6, 2, "Ec2_Load_Age_Days"},
    {6, 3, "Ec2_Avoid_Shear_Reinf"},
    {6, 5, "Ec2_Shear_Joint"},
    {6, 6, "Ec2_Joint_Surface"},
    {7, 1, "Din_Strut_Simplified"},
    {7, 2, "Ec2_Strut_Simplified"},
    {7, 5, "Din_Short_Term_Load"},
    {7, 6, "Ec2_Short_Term_Load"},
    {9, 1, "D88_Crack_Load_Limit"},
    {9, 2, "Din_Crack_Load_Limit"},
    {9, 3, "Ec2_Crack_Load_Limit"},
    {10, 1, "Din_Utilisation_Check"},
    {12, 1, "Din_Creep_Shrinkage"},
    {12, 2, "Ec2_Creep_Shrinkage"},
    {20, 1, "Din_Plain_Concrete"},
    {20, 2, "Ec2_Plain_Concrete"},
    {20, 4, "Din_Slow_Hardening"},
    {20, 5, "Ec2_Slow_Hardening"},
    {25, 5, "D88_Bar_Dia_Top"},
    {25, 6, "D88_Bar_Dia_Top_2"},
    {25, 7, "D88_Bar_Dia_Bottom"},
    {25, 8, "D88_Bar_Dia_Bottom_2"},
    {25, 9, "D88_Crack_Width"},
    {25, 10, "D88_Stress_Range"},
    {26, 1, "Din_Density"},
    {26, 2, "Din_Fatigue_dSigma_Rsk"},
    {26, 3, "Din_Stress_Limit_Concrete"},
    {26, 4, "Din_Stress_Limit_Steel"},
    {26, 5, "Din_Crack_Width"},
    {26, 6, "Din_Bar_Dia_Top"},
    {26, 7, "Din_Bar_Dia_Top_2"},
    {26, 8, "Din_Bar_Dia_Bottom"},
    {26, 9, "Din_Bar_Dia_Bottom_2"},
    {27, 1, "Din_Fck"},
    {27, 2, "Din_Alpha"},
    {27, 3, "Din_Eps_C2"},
    {27, 4, "Din_Eps_C2u"},
    {27, 5, "Din_Exponent_N"},
    {27, 6, "Din_Rebar_Fyk"},
    {27, 7, "Din_Rebar_Ftk"},
    {27, 8, "Din_Rebar_Eps_Su"},
    {27, 9, "Din_Rebar_Es"},
    {27, 10, "Din_Stirrup_Steel_Fyk"},
    {27, 11, "Din_Stirrup_Steel_Ftk"},
    {27, 12, "Din_Stirrup_Steel_Eps_Su"},
    {27, 13, "Din_Stirrup_Steel_Es"},
    {28, 1, "D88_Age_Coeff"},
    {28, 2, "Din_Kzt"},
    {28, 3, "Din_Strut_Angle"},
    {28, 5, "Din_Ecm"},
    {28, 6, "Din_Stirrup_Angle"},
    {29, 1, "Ec2_Density"},
    {29, 2, "Ec2_Fatigue_dSigma_Rsk"},
    {29, 3, "Ec2_Stress_Limit_Concrete"},
    {29, 4, "Ec2_Stress_Limit_Steel"},
    {29, 5, "Ec2_Crack_Width"},
    {29, 6, "Ec2_Bar_Dia_Top"},
    {29, 7, "Ec2_Bar_Dia_Top_2"},
    {29, 8, "Ec2_Bar_Dia_Bottom"},
    {29, 9, "Ec2_Bar_Dia_Bottom_2"},
    {30, 1, "Ec2_Fck"},
    {30, 2, "Ec2_Alpha"},
    {30, 3, "Ec2_Eps_C2"},
    {30, 4, "Ec2_Eps_C2u"},
    {30, 5, "Ec2_Exponent_N"},
    {30, 6, "Ec2_Rebar_Fyk"},
    {30, 7, "Ec2_Rebar_Ftk"},
    {30, 8, "Ec2_Rebar_Eps_Su"},
    {30, 9, "Ec2_Rebar_Es"},
    {30, 10, "Ec2_Stirrup_Steel_Fyk"},
    {30, 11, "Ec2_Stirrup_Steel_Ftk"},
    {30, 12, "Ec2_Stirrup_Steel_Eps_Su"},
    {30, 13, "Ec2_Stirrup_Steel_Es"},
    {31, 1, "Ec2_Kzt"},
    {31, 2, "Ec2_Strut_Angle"},
    {31, 4, "Ec2_Ecm"},
    {31, 5, "Ec2_Stirrup_Angle"},
    {32, 1, "Din_Kzt0"},
    {32, 2, "Ec2_Kzt0"},
    {35, 1, "Din_Joint_Width"},
    {35, 2, "Ec2_Joint_Width"},
    {36, 1, "Din_Torsion_Wall"},
    {36, 2, "Ec2_Torsion_Wall"},
    {36, 4, "Din_Hoop_Factor"},
    {36, 5, "Ec2_Hoop_Factor"},
    {37, 1, "Din_Cover_Compression"},
    {37, 2, "Din_Creep_Coeff"},
    {37, 3, "Din_Shrink_Strain"},
    {37, 4, "Ec2_Creep_Coeff"},
    {37, 5, "Ec2_Shrink_Strain"},
    {38, 1, "Din_Fatigue_dSigma_RskV"},
    {38, 2, "Ec2_Fatigue_dSigma_RskV"},
    {39, 1, "Din_Fctm"},
    {39, 2, "Ec2_Fctm"},
    {47, 3, "Ec2_Cover_Compression"},
};
// Taken from the array itself, so that g_place_field grows with the table.
constexpr int kPlaceCount = static_cast<int>(sizeof(kPlaces) / sizeof(kPlaces[0]));

// The 0.1 keeps a whole number recoverable after the conversion to float: 3 is stored as 3.1 and
// still gives 3 when truncated or rounded. Switched shifts the value by one more so that "on with
// value 0" (1.1) differs from "off" (0.1). The -1.1 comes back as -1, which no option value from 0
// upwards can produce.
enum class Mode {
  Int,        // integer option + 0.1
  Plain,      // stored as it is (doubles, and the integers so marked)
  Switched,   // value + 1.1 when the switch place is nonzero, else 0.1
  Unless,     // value + 0.1 when the condition place is 0, else -1.1
  Not_Given,  // -1.1
};

// position is used directly as an index, so it must be below DESIGN_FLOAT_BLOCK_SIZE. The modes
// Int, Plain and Not_Given do not read line2 and value2, which is why their rows leave them at 0.
struct Block_Row {
  int position;
  int line;
  int value;
  Mode mode;
  int line2 = 0;  // switch or condition place of Switched and Unless
  int value2 = 0;
};

// The positions of the bar diameters do not follow the order of the places: 49 to 52 take 25.8,
// 25.6, 25.5 and 25.7. The rows can therefore not be replaced by a running index, although the
// matching DIN rows 60 to 63 do run straight.
constexpr Block_Row kOldCodeRows[] = {
    {17, 2, 13, Mode::Switched, 2, 7},
    {18, 2, 14, Mode::Int},
    {19, 2, 15, Mode::Int},
    {25, 2, 4, Mode::Int},
    {26, 2, 5, Mode::Int},
    {27, 2, 6, Mode::Int},
    {28, 2, 8, Mode::Int},
    {29, 2, 9, Mode::Int},
    {30, 2, 10, Mode::Int},
    {31, 2, 11, Mode::Int},
    {32, 2, 12, Mode::Int},
    {33, 3, 1, Mode::Int},
    {34, 3, 2, Mode::Int},
    {49, 25, 8, Mode::Plain},
    {50, 25, 6, Mode::Plain},
    {51, 25, 5, Mode::Plain},
    {52, 25, 7, Mode::Plain},
    {53, 25, 9, Mode::Plain},
    {54, 25, 10, Mode::Plain},
    {99, 4, 1, Mode::Int},
    {102, 28, 1, Mode::Plain},
    {116, 9, 1, Mode::Int},
};

// Position 38 depends on the plain concrete option at 20.1: with 20.1 set it gets -1.1, otherwise
// a minimum reinforcement of 1 gives 1.1. Position 39 has no place in the text form; its 0, 0 is a
// filler that Not_Given does not look up. Positions 134 and 138 are stored without the 0.1, so
// changing their mode would change what the reader gets.
constexpr Block_Row kDinRows[] = {
    {20, 3, 8, Mode::Switched, 3, 6},
    {21, 3, 9, Mode::Int},
    {22, 3, 10, Mode::Int},
    {23, 3, 11, Mode::Int},
    {35, 3, 3, Mode::Int},
    {36, 3, 4, Mode::Int},
    {37, 3, 5, Mode::Int},
    {38, 3, 7, Mode::Unless, 20, 1},
    {39, 0, 0, Mode::Not_Given},
    {40, 3, 13, Mode::Int},
    {55, 26, 1, Mode::Plain},
    {56, 26, 2, Mode::Plain},
    {57, 26, 3, Mode::Plain},
    {58, 26, 4, Mode::Plain},
    {59, 26, 5, Mode::Plain},
    {60, 26, 6, Mode::Plain},
    {61, 26, 7, Mode::Plain},
    {62, 26, 8, Mode::Plain},
    {63, 26, 9, Mode::Plain},
    {86, 27, 1, Mode::Plain},
    {87, 27, 2, Mode::Plain},
    {88, 27, 3, Mode::Plain},
    {89, 27, 4, Mode::Plain},
    {90, 27, 5, Mode::Plain},
    {91, 27, 6, Mode::Plain},
    {92, 27, 7, Mode::Plain},
    {93, 27, 8, Mode::Plain},
    {94, 27, 9, Mode::Plain},
    {95, 27, 10, Mode::Plain},
    {96, 27, 11, Mode::Plain},
    {97, 27, 12, Mode::Plain},
    {98, 27, 13, Mode::Plain},
    {100, 4, 2, Mode::Int},
    {101, 4, 3, Mode::Int},
    {103, 28, 2, Mode::Plain},
    {104, 28, 3, Mode::Plain},
    {106, 28, 5, Mode::Plain},
    {107, 4, 4, Mode::Int},
    {113, 4, 6, Mode::Int},
    {114, 4, 7, Mode::Int},
    {115, 28, 6, Mode::Plain},
    {117, 9, 2, Mode::Int},
    {118, 10, 1, Mode::Int},
    {134, 7, 1, Mode::Plain},
    {138, 7, 5, Mode::Plain},
    {148, 12, 1, Mode::Int},
    {150, 20, 4, Mode::Int},
    {178, 32, 1, Mode::Plain},
    {199, 35, 1, Mode::Plain},
    {203, 36, 1, Mode::Plain},
    {206, 36, 4, Mode::Plain},
    {209, 37, 1, Mode::Plain},
    {210, 38, 1, Mode::Plain},
    {212, 37, 2, Mode::Plain},
    {213, 37, 3, Mode::Plain},
    {216, 39, 1, Mode::Plain},
};

// The three row tables have no block position in common; 134 belongs to DIN and 135 to this table,
// for example. Writing one code group into a block therefore leaves the values of another group
// intact, and a new row has to use a position that is free in all three tables.
constexpr Block_Row kEc2Rows[] = {
    {119, 5, 1, Mode::Int},
    {120, 5, 2, Mode::Int},
    {121, 5, 3, Mode::Int},
    {122, 5, 6, Mode::Switched, 5, 4},
    {123, 5, 5, Mode::Unless, 20, 2},
    {124, 5, 6, Mode::Int},
    {125, 5, 7, Mode::Int},
    {126, 5, 8, Mode::Int},
    {127, 5, 9, Mode::Int},
    {128, 5, 10, Mode::Int},
    {129, 6, 1, Mode::Int},
    {130, 6, 2, Mode::Int},
    {131, 6, 3, Mode::Int},
    {132, 6, 5, Mode::Int},
    {133, 6, 6, Mode::Int},
    {135, 7, 2, Mode::Plain},
    {139, 7, 6, Mode::Plain},
    {146, 9, 3, Mode::Int},
    {149, 12, 2, Mode::Int},
    {151, 20, 5, Mode::Int},
    {152, 29, 1, Mode::Plain},
    {153, 29, 2, Mode::Plain},
    {154, 29, 3, Mode::Plain},
    {155, 29, 4, Mode::Plain},
    {156, 29, 5, Mode::Plain},
    {157, 29, 6, Mode::Plain},
    {158, 29, 7, Mode::Plain},
    {159, 29, 8, Mode::Plain},
    {160, 29, 9, Mode::Plain},
    {161, 30, 1, Mode::Plain},
    {162, 30, 2, Mode::Plain},
    {163, 30, 3, Mode::Plain},
    {164, 30, 4, Mode::Plain},
    {165, 30, 5, Mode::Plain},
    {166, 30, 6, Mode::Plain},
    {167, 30, 7, Mode::Plain},
    {168, 30, 8, Mode::Plain},
    {169, 30, 9, Mode::Plain},
    {170, 30, 10, Mode::Plain},
    {171, 30, 11, Mode::Plain},
    {172, 30, 12, Mode::Plain},
    {173, 30, 13, Mode::Plain},
    {174, 31, 1, Mode::Plain},
    {175, 31, 2, Mode::Plain},
    {176, 31, 4, Mode::Plain},
    {177, 31, 5, Mode::Plain},
    {179, 32, 2, Mode::Plain},
    {200, 35, 2, Mode::Plain},
    {202, 47, 3, Mode::Plain},
    {204, 36, 2, Mode::Plain},
    {207, 36, 5, Mode::Plain},
    {211, 38, 2, Mode::Plain},
    {214, 37, 4, Mode::Plain},
    {215, 37, 5, Mode::Plain},
    {217, 39, 2, Mode::Plain},
};

// Index into Bar_Option_Fields of each place, found on first use.
int g_place_field[kPlaceCount];
// Set after the whole table has been resolved and not cleared again, so the cached indices rely on
// Bar_Option_Fields keeping its order for the rest of the run.
bool g_places_resolved = false;

// Does the name comparisons once, so that later reads need just the search through kPlaces and an
// index.
void Resolve_Places() {
  if (g_places_resolved) return;
  for (int p = 0; p < kPlaceCount; ++p) {
    // Index 0 is a valid field, so a name that is not found needs the -1. With the array's initial
    // 0 it would silently read the first field.
    g_place_field[p] = -1;
    for (int f = 0; f < Bar_Option_Field_Count; ++f)
      if (std::strcmp(Bar_Option_Fields[f].name, kPlaces[p].field) == 0) {
        g_place_field[p] = f;
        break;
      }
  }
  g_places_resolved = true;
}

// The value at a place of the text form; 0 for a place the table lacks.
double Place_Value(const Bar_Options_Record& r, int line, int value) {
  // A place with an unresolved field is passed over like one that does not match, and the search
  // ends in the 0 below.
  for (int p = 0; p < kPlaceCount; ++p)
    if (kPlaces[p].line == line && kPlaces[p].value == value && g_place_field[p] >= 0)
      return Bar_Option_Value(&r, Bar_Option_Fields[g_place_field[p]]);
  // This 0 also steers the modes: an Int row then stores 0.1, a Switched row whose switch is
  // lacking counts as off, and an Unless row whose condition is lacking writes its value.
  return 0.0;
}

// Taking the table by reference lets the compiler deduce N, so rows can be added without keeping a
// count.
template <std::size_t N>
void Write_Rows(float* block, const Bar_Options_Record& r, const Block_Row (&rows)[N]) {
  for (const Block_Row& row : rows) {
    double v = 0.0;
    switch (row.mode) {
      case Mode::Int: v = Place_Value(r, row.line, row.value) + 0.1; break;
      case Mode::Plain: v = Place_Value(r, row.line, row.value); break;
      // For position 17, shear design on (2.7 = 1) with a strip option of 0 gives 1.1 and with 1
      // gives 2.1. With shear design off it gives 0.1, whatever the strip option holds.
      case Mode::Switched:
        v = Place_Value(r, row.line2, row.value2) != 0.0
                ? Place_Value(r, row.line, row.value) + 1.1
                : 0.1;
        break;
      // The test is the reverse of Switched: here a nonzero condition suppresses the value.
      case Mode::Unless:
        v = Place_Value(r, row.line2, row.value2) == 0.0
                ? Place_Value(r, row.line, row.value) + 0.1
                : -1.1;
        break;
      case Mode::Not_Given: v = -1.1; break;
    }
    // The narrowing to float may move the value slightly, which the 0.1 absorbs for the integer
    // modes. Plain values just lose the digits beyond float precision.
    block[row.position] = static_cast<float>(v);
  }
}

}  // namespace

int Bar_Options_To_Design_Block(float* block, const Bar_Options_Record* record,
                                int code_group) {
  if (!block || !record) return 1;
  // Has to come before Write_Rows: until then the cached indices are all 0 and each place would
  // read the first field.
  Resolve_Places();
  // Groups 1 and 2 share the DIN table, 4 and 21 the EC2 table. An unknown group also ends in the
  // return value 0, so the result does not tell whether something was written.
  switch (code_group) {
    case 0: Write_Rows(block, *record, kOldCodeRows); break;
    case 1:
    case 2: Write_Rows(block, *record, kDinRows); break;
    case 4:
    case 21: Write_Rows(block, *record, kEc2Rows); break;
    default: break;
  }
  return 0;
}
