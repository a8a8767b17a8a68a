// Design-data helpers: check types, getters by id, the surface converter,
// the plot colours and two small helpers.

#include "material/design_data.hpp"

#include "common/workfiles.hpp"
#include "document/grafic.hpp"
#include "material/surface_options.hpp"

namespace {

// ---------------------------------------------------------------------------
// Getter translation: id (position in code group 1/2) -> position in code
// group 0 and in code groups 4/21; -1 where the group does not carry it.

struct Id_Place {
  int id;
  int pos_old;  // code group 0
  int pos_ec2;  // code groups 4 and 21
};

// Block_Position takes the first row with the id, so each id may stand here once; the order of the
// rows is free. Id 20 is read at 20 in groups 1 and 2, at 17 in group 0 and at 122 in groups 4 and
// 21.
constexpr Id_Place kBarIds[] = {
    {20, 17, 122},  {21, 18, 125},  {22, 19, 126},  {23, -1, 127},  {35, 25, 119},
    {36, 26, 120},  {37, 27, 121},  {38, 32, 123},  {39, 33, -1},   {40, 34, 128},
    {60, 49, 157},  {61, 50, 158},  {62, 51, 159},  {63, 52, 160},  {59, 53, 156},
    {56, 54, 153},  {100, 99, 129}, {103, 102, 174}, {117, 116, 146}, {55, -1, 152},
    {57, -1, 154},  {58, -1, 155},  {86, -1, 161},  {87, -1, 162},  {88, -1, 163},
    {89, -1, 164},  {90, -1, 165},  {91, -1, 166},  {92, -1, 167},  {93, -1, 168},
    {94, -1, 169},  {95, -1, 170},  {96, -1, 171},  {97, -1, 172},  {98, -1, 173},
    {101, -1, 130}, {104, -1, 175}, {106, -1, 176}, {107, -1, 131}, {113, -1, 132},
    {114, -1, 133}, {115, -1, 177}, {118, -1, -1},  {199, -1, 200}, {203, -1, 204},
    {206, -1, 207}, {209, -1, 202}, {148, -1, 149}, {212, -1, 214}, {213, -1, 215},
    {150, -1, 151}, {210, -1, 211}, {216, -1, 217}, {178, -1, 179}, {134, -1, 135},
    {136, -1, 137}, {138, -1, 139},
};

// The converter fills the integer block through kSurfaceIntRows and, for group 0,
// Write_Old_Code_Part, so positions they share with this table have to agree: id 35 is written and
// read at 24 for group 0.
constexpr Id_Place kIntIds[] = {
    {27, 13, 46}, {28, 14, 47}, {29, 15, 48}, {30, 16, 49}, {40, 20, 57},
    {38, 37, 56}, {31, 22, 50}, {32, 23, 51}, {33, -1, 52}, {35, 24, -1},
    {36, 25, 54}, {34, 26, 53}, {79, 78, 55}, {42, -1, 59}, {43, -1, 60},
    {44, -1, 61}, {45, -1, 62}, {77, -1, -1}, {80, -1, 81}, {41, -1, 58},
    {84, -1, 83}, {85, -1, 86}, {63, -1, 64}, {65, -1, 66}, {67, -1, 68},
};

// Serves surface members only: id 35 leads to 66 for groups 4 and 21 here, but to 119 in kBarIds.
// The pairs for groups 1/2 and 4/21 also stand in kSurfaceDoubleRows; changed in one table alone,
// the getter would read a place the converter did not fill.
constexpr Id_Place kSurfaceIds[] = {
    {54, 53, 82},   {32, 21, 63},   {33, 22, 64},   {34, 23, 65},  {35, 24, 66},
    {31, 25, 62},   {51, 50, 80},   {28, 26, 59},   {27, -1, 58},  {36, -1, 67},
    {37, -1, 68},   {38, -1, 69},   {39, -1, 70},   {40, -1, 71},  {41, -1, 72},
    {42, -1, 73},   {43, -1, 74},   {44, -1, 75},   {45, -1, 76},  {46, -1, 77},
    {47, -1, 78},   {48, -1, 79},   {52, -1, 81},   {56, -1, 83},  {57, -1, 84},
    {108, -1, 107}, {111, -1, 113}, {112, -1, 114}, {109, -1, 110}, {29, -1, 60},
    {30, -1, 61},   {115, -1, 119}, {116, -1, 117}, {85, -1, 86},  {88, -1, 89},
};

// Position of an id in a block for a code group; -1 when there is none.
template <std::size_t N>
int Block_Position(const Id_Place (&places)[N], int code_group, int id) {
  // The id is passed through without a look at the table, so in these groups an unlisted id still
  // reads its place; Block_Value catches those outside the block.
  if (code_group == 1 || code_group == 2) return id;
  // Without this test group 3 and unknown groups would be read with the positions of groups 4 and
  // 21, since the choice below only asks for group 0.
  if (code_group != 0 && code_group != 4 && code_group != 21) return -1;
  for (const Id_Place& p : places)
    if (p.id == id) return code_group == 0 ? p.pos_old : p.pos_ec2;
  return -1;
}

template <class T>
T Block_Value(const T* block, int size, int position) {
  // The range check for all three getters. It turns the -1 of a missing place into 0, which a
  // caller cannot tell from a stored 0.
  if (!block || position < 0 || position >= size) return T(0);
  return block[position];
}

// ---------------------------------------------------------------------------
// Surface converter: one row per field of the DIN set / EC 2 set with its
// position for code groups 1/2 and 4/21 (-1: the group does not carry it).

struct Surface_Int_Row {
  // Pointers to members let one row serve both code families: the converter picks the DIN or the
  // EC 2 field at run time. A null pointer goes with position -1.
  int32_t Surface_Options_Record::*din;
  int32_t Surface_Options_Record::*ec2;
  int pos_din;
  int pos_ec2;
};

struct Surface_Double_Row {
  double Surface_Options_Record::*din;
  double Surface_Options_Record::*ec2;
  int pos_din;
  int pos_ec2;
};

using R = Surface_Options_Record;

const Surface_Int_Row kSurfaceIntRows[] = {
    {&R::Din_Concrete_Pos, &R::Ec2_Concrete_Pos, 27, 46},
    {&R::Din_Rebar_Pos, &R::Ec2_Rebar_Pos, 28, 47},
    {&R::Din_Stirrup_Pos, &R::Ec2_Stirrup_Pos, 29, 48},
    {&R::Din_Shear_Design, &R::Ec2_Shear_Design, 30, 49},
    {&R::Din_Crack_Check, &R::Ec2_Crack_Check, 31, 50},
    {&R::Din_Fatigue_Check, &R::Ec2_Fatigue_Check, 32, 51},
    {&R::Din_Stress_Check, &R::Ec2_Stress_Check, 33, 52},
    {&R::Din_Restraint_Kind, &R::Ec2_Restraint_Kind, 34, 53},
    {&R::Din_Crack_Width_Class, nullptr, 35, -1},
    {&R::Din_Bond, &R::Ec2_Bond, 36, 54},
    {&R::Din_Min_Reinf, &R::Ec2_Min_Reinf, 38, 56},
    {&R::Din_No_Min_Shear_Reinf, &R::Ec2_No_Min_Shear_Reinf, 40, 57},
    {&R::Din_Load_Age_Days, &R::Ec2_Load_Age_Days, 41, 58},
    {&R::Din_Wall_Direction, &R::Ec2_Wall_Direction, 42, 59},
    {&R::Din_Avoid_Shear_Reinf, &R::Ec2_Avoid_Shear_Reinf, 43, 60},
    {&R::Din_Shear_Joint, &R::Ec2_Shear_Joint, 44, 61},
    {&R::Din_Joint_Surface, &R::Ec2_Joint_Surface, 45, 62},
    {&R::Din_Further_Option, nullptr, 77, -1},
    {&R::Din_Crack_Load_Limit, &R::Ec2_Crack_Load_Limit, 79, 55},
    {&R::Din_Creep_Shrinkage, &R::Ec2_Creep_Shrinkage, 80, 81},
    {&R::Din_Watertight_Check, &R::Ec2_Watertight_Check, 84, 83},
    {&R::Din_Slow_Hardening, &R::Ec2_Slow_Hardening, 85, 86},
    {&R::Din_Short_Term_Load, &R::Ec2_Short_Term_Load, 67, 68},
};

const Surface_Double_Row kSurfaceDoubleRows[] = {
    {&R::Din_Density, &R::Ec2_Density, 27, 58},
    {&R::Din_Fatigue_dSigma_Rsk, &R::Ec2_Fatigue_dSigma_Rsk, 28, 59},
    {&R::Din_Stress_Limit_Concrete, &R::Ec2_Stress_Limit_Concrete, 29, 60},
    {&R::Din_Stress_Limit_Steel, &R::Ec2_Stress_Limit_Steel, 30, 61},
    {&R::Din_Crack_Width, &R::Ec2_Crack_Width, 31, 62},
    {&R::Din_Bar_Dia_Top_1, &R::Ec2_Bar_Dia_Top_1, 32, 63},
    {&R::Din_Bar_Dia_Top_2, &R::Ec2_Bar_Dia_Top_2, 33, 64},
    {&R::Din_Bar_Dia_Bottom_1, &R::Ec2_Bar_Dia_Bottom_1, 34, 65},
    {&R::Din_Bar_Dia_Bottom_2, &R::Ec2_Bar_Dia_Bottom_2, 35, 66},
    {&R::Din_Fck, &R::Ec2_Fck, 36, 67},
    {&R::Din_Alpha, &R::Ec2_Alpha, 37, 68},
    {&R::Din_Eps_C2, &R::Ec2_Eps_C2, 38, 69},
    {&R::Din_Eps_C2u, &R::Ec2_Eps_C2u, 39, 70},
    {&R::Din_Exponent_N, &R::Ec2_Exponent_N, 40, 71},
    {&R::Din_Rebar_Fyk, &R::Ec2_Rebar_Fyk, 41, 72},
    {&R::Din_Rebar_Ftk, &R::Ec2_Rebar_Ftk, 42, 73},
    {&R::Din_Rebar_Eps_Su, &R::Ec2_Rebar_Eps_Su, 43, 74},
    {&R::Din_Rebar_Es, &R::Ec2_Rebar_Es, 44, 75},
    {&R::Din_Stirrup_Steel_Fyk, &R::Ec2_Stirrup_Steel_Fyk, 45, 76},
    {&R::Din_Stirrup_Steel_Ftk, &R::Ec2_Stirrup_Steel_Ftk, 46, 77},
    {&R::Din_Stirrup_Steel_Eps_Su, &R::Ec2_Stirrup_Steel_Eps_Su, 47, 78},
    {&R::Din_Stirrup_Steel_Es, &R::Ec2_Stirrup_Steel_Es, 48, 79},
    {&R::Din_Kzt, &R::Ec2_Kzt, 51, 80},
    {&R::Din_Strut_Angle, &R::Ec2_Strut_Angle, 52, 81},
    {&R::Din_Transverse_Factor, &R::Ec2_Transverse_Factor, 54, 82},
    {&R::Din_Ecm, &R::Ec2_Ecm, 56, 83},
    {&R::Din_Reinf_Angle, &R::Ec2_Reinf_Angle, 57, 84},
    {&R::Din_Cover_Compression, &R::Ec2_Cover_Compression, 108, 107},
    {&R::Din_Fatigue_dSigma_RskV, &R::Ec2_Fatigue_dSigma_RskV, 109, 110},
    {&R::Din_Creep_Coeff, &R::Ec2_Creep_Coeff, 111, 113},
    {&R::Din_Shrink_Strain, &R::Ec2_Shrink_Strain, 112, 114},
    {&R::Din_Min_Depth_XD, &R::Ec2_Min_Depth_XD, 115, 119},
    {&R::Din_Fctm, &R::Ec2_Fctm, 116, 117},
    {&R::Din_Kzt0, &R::Ec2_Kzt0, 85, 86},
    {&R::Din_Crack_Width_Top, &R::Ec2_Crack_Width_Top, 88, 89},
};

// Fills fixed places for code group 0. The order of each list is the layout: the fourth entry of
// int_values, D88_Shear_Design, lands at 13 + 3 = 16, where id 30 is read. An entry added in the
// middle would shift all that follow.
void Write_Old_Code_Part(int32_t* ints, float* floats, const Surface_Options_Record& r) {
  const int32_t int_values[] = {r.D88_Concrete_Class,   r.D88_Rebar_Grade,
                                r.D88_Shear_Grade,      r.D88_Shear_Design,
                                r.D88_Staggered_Reinf,  r.D88_Full_Shear_Cover,
                                r.D88_Shear_K_Factor,   r.D88_Shear_Rows_Enabled,
                                r.D88_Precast_Topping};
  for (int i = 0; i < 9; ++i) ints[13 + i] = int_values[i];
  ints[37] = r.D88_Min_Reinf_Bending;
  const int32_t crack_values[] = {r.D88_Crack_Check, r.D88_Fatigue_Check,
                                  r.D88_Crack_Width_Class, r.D88_Bond, r.D88_Restraint_Kind};
  for (int i = 0; i < 5; ++i) ints[22 + i] = crack_values[i];
  ints[78] = r.D88_Required_Reinf_Rule;
  floats[21] = static_cast<float>(r.D88_Bar_Dia_Top_1);
  floats[22] = static_cast<float>(r.D88_Bar_Dia_Top_2);
  floats[23] = static_cast<float>(r.D88_Bar_Dia_Bottom_1);
  floats[24] = static_cast<float>(r.D88_Bar_Dia_Bottom_2);
  floats[25] = static_cast<float>(r.D88_Crack_Width);
  floats[26] = static_cast<float>(r.D88_Stress_Range);
  floats[50] = static_cast<float>(r.D88_Kzt);
  floats[53] = static_cast<float>(r.D88_Transverse_Factor);
}

// ---------------------------------------------------------------------------
// Plot colours.

constexpr Plot_Colour_Table kPlotColours = {
    {{0, 0, 0},       {255, 255, 255}, {110, 110, 110}, {255, 100, 100}, {255, 50, 50},
     {125, 125, 255}, {30, 30, 255},   {30, 30, 150},   {100, 255, 100}, {0, 98, 0},
     {30, 150, 30},   {30, 80, 30},    {255, 255, 100}, {255, 255, 50},  {185, 80, 0},
     {80, 130, 80},   {100, 100, 255}, {50, 50, 255},   {128, 64, 0},    {128, 128, 0},
     {224, 224, 224}, {192, 192, 192}, {138, 138, 138}, {106, 106, 106}, {233, 233, 233},
     {109, 167, 231}, {55, 134, 221},  {28, 92, 164},   {160, 115, 0},   {252, 250, 236}},
    {18, 16, 24, 22, 25, 34, 43, 26, 9, 26, 6, 5, 59, 29, 29, 20, 12, 19, 3,
     23, 8,  4,  15, 21, 43, 10, 34, 27, 11, 0, 2, 7, 17, 14, 1,  13, 28},
};

// All zero until Init_Plot_Colours copies the constant table into it, so an earlier
// Set_Plot_Colour would choose black.
Plot_Colour_Table g_plot_colours{};

int g_last_error_file_number = -1;

}  // namespace

namespace {
Design_Data_Hook g_design_data_hook = nullptr;
}  // namespace

// Returning the former provider lets a caller install its own for a time and put the old one back
// afterwards.
Design_Data_Hook Set_Design_Data_Hook(Design_Data_Hook hook) {
  const Design_Data_Hook before = g_design_data_hook;
  g_design_data_hook = hook;
  return before;
}

int Get_Design_Data_Blocks(int request, int32_t** int_block, float** float_block, void** third) {
  if (!g_design_data_hook) return 0;
  return g_design_data_hook(request, int_block, float_block, third);
}

// ---------------------------------------------------------------------------

int Split_Check_Type(int* check_type, int* din_fb102, int* en1992_1_1, int* reserved,
                     int* en1992_2) {
  // The flags are cleared before check_type is looked at, so they are 0 even when it is null.
  int* flags[] = {din_fb102, en1992_1_1, reserved, en1992_2};
  for (int* f : flags)
    if (f) *f = 0;
  if (!check_type) return 0;
  const int t = *check_type;
  int base = 0;
  int* flag = nullptr;
  bool newer = false;
  // k is the base type within the family: 47 gives k = 7 for first = 40. 6 is left out, so 46 ends
  // as unknown with base 0.
  auto in_family = [t](int first) {
    const int k = t - first;
    return (k >= 1 && k <= 5) || k == 7 || k == 8 || k == 9;
  };
  // Differs from in_family by leaving out 5: 35 becomes 5, but 65 and 95 become 0.
  auto in_bridge_family = [t](int first) {
    const int k = t - first;
    return (k >= 1 && k <= 4) || k == 7 || k == 8 || k == 9;
  };
  // These are their own base types. newer stays false, so the return value 0 is the same as for an
  // unknown number; the base type tells the two apart.
  if (t == 1 || t == 2 || t == 3 || t == 7 || t == 8 || t == 9) {
    base = t;
  } else if (in_family(30)) {
    base = t - 30;
    newer = true;
  } else if (in_family(40)) {
    base = t - 40;
    newer = true;
    flag = en1992_1_1;
  } else if (in_bridge_family(60)) {
    base = t - 60;
    newer = true;
    flag = din_fb102;
  } else if (in_bridge_family(90)) {
    base = t - 90;
    newer = true;
    flag = en1992_2;
  } else if (t == 71 || t == 72) {
    base = t == 71 ? 11 : 17;
    newer = true;
  } else if (t == 81 || t == 82) {
    // 71 and 81 both end as 11, and 72 and 82 as 17; the en1992_1_1 flag is what separates them.
    base = t == 81 ? 11 : 17;
    newer = true;
    flag = en1992_1_1;
  }
  *check_type = base;
  if (flag) *flag = 1;
  return newer ? 1 : 0;
}

// Works on its own copy, so the caller's number stays as it is. A number may be decoded once only:
// 34 becomes 4, and 4 put in again becomes 0, since it is not among the plain types.
int Base_Check_Type(int check_type) {
  Split_Check_Type(&check_type, nullptr, nullptr, nullptr, nullptr);
  return check_type;
}

float Get_Bar_Design_Value(const float* block, int code_group, int id) {
  // These three answers come before the lookup and do not need the block, so they hold for a null
  // block too. The table has -1 for them, which would otherwise end as 0.
  if ((code_group == 4 || code_group == 21) && id == 39) return -1.1f;
  if (code_group == 0 && id == 55) return 2200.0f;
  if (code_group == 0 && id == 87) return 1.0f;
  return Block_Value(block, DESIGN_FLOAT_BLOCK_SIZE, Block_Position(kBarIds, code_group, id));
}

int Get_Design_Int_Value(const int32_t* block, int code_group, int id) {
  if (code_group == 3 || code_group == 4 || code_group == 21) {
    // Has to come before the lookup: the table's -1 would turn into 0 there, while the answer here
    // is -1.
    if (id == 35) return -1;
    if (code_group == 3) return 0;
  }
  return Block_Value(block, DESIGN_INT_BLOCK_SIZE, Block_Position(kIntIds, code_group, id));
}

float Get_Surface_Design_Value(const float* block, int code_group, int id) {
  return Block_Value(block, DESIGN_FLOAT_BLOCK_SIZE,
                     Block_Position(kSurfaceIds, code_group, id));
}

int Surface_Options_To_Design_Blocks(int32_t* int_block, float* float_block,
                                     const Surface_Options_Record* record, int code_group) {
  if (!int_block || !float_block || !record) return 1;
  const Surface_Options_Record& r = *record;
  if (code_group == 0) {
    Write_Old_Code_Part(int_block, float_block, r);
    return 0;
  }
  const bool din = code_group == 1 || code_group == 2;
  const bool ec2 = code_group == 4 || code_group == 21;
  if (!din && !ec2) return 0;
  // Only places named in the rows are written; the rest of the block keeps what it held, so values
  // of another member stay unless the block was cleared before.
  for (const Surface_Int_Row& row : kSurfaceIntRows) {
    const auto field = din ? row.din : row.ec2;
    const int pos = din ? row.pos_din : row.pos_ec2;
    // Din_Crack_Width_Class, for instance, goes to place 35 for groups 1 and 2 and is skipped for
    // 4 and 21, where its row has neither field nor position.
    if (field && pos >= 0) int_block[pos] = r.*field;
  }
  for (const Surface_Double_Row& row : kSurfaceDoubleRows) {
    const auto field = din ? row.din : row.ec2;
    const int pos = din ? row.pos_din : row.pos_ec2;
    if (field && pos >= 0) float_block[pos] = static_cast<float>(r.*field);
  }
  return 0;
}

void Init_Plot_Colours() { g_plot_colours = kPlotColours; }

const Plot_Colour_Table* Get_Plot_Colour_Table() { return &g_plot_colours; }

void Set_Plot_Colour(int colour) {
  // Role slots can hold numbers such as 43 or 59; passed in here, they leave the current colour as
  // it was.
  if (colour < 0 || colour >= PLOT_COLOUR_COUNT) return;
  const int* c = g_plot_colours.rgb[colour];
  if (c[0] < 0 || c[1] < 0 || c[2] < 0) return;
  Plot_Colour_RGB(c[0], c[1], c[2]);
}

FILE* Open_Numbered_Error_File(FILE* stream, int number) {
  // While number stays the same the caller's stream goes on being used. On a change it is closed
  // here, so the caller has to replace its pointer by the result and must not use the old one.
  if (number == g_last_error_file_number) return stream;
  g_last_error_file_number = number;
  if (stream) std::fclose(stream);
  char name[32];
  // At least three digits: 7 gives _007.ERR and 1234 gives _1234.ERR. The mode w+ empties an
  // existing file.
  std::snprintf(name, sizeof(name), "_%3.3d.ERR", number);
  return Open_Base_File(name, "w+");
}

// Adds bits and clears none, so calls for several kinds add up in one word. Kind 1 with a and b
// set turns 0 into 1 + 2 + 16384 = 16387.
void Set_Flag_Bits_By_Kind(int32_t* flags, int kind, int a, int b) {
  if (!flags) return;
  switch (kind) {
    case 1:
      *flags |= 1;
      if (a) *flags |= 1 << 1;
      if (b) *flags |= 1 << 14;
      break;
    case 2: *flags |= 1 << 2; break;
    case 4: *flags |= 1 << 5; break;
    case 5: *flags |= 1 << 22; break;
    default: break;
  }
}
