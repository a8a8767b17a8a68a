// Design data of the design at a point: work blocks, hook, block and record
// fillers, materials and loads.

#include "stairs/analysis/design_data_prep.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "annex/designation.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/design_block.hpp"
#include "common/text/cp850.hpp"
#include "host/desktop.h"
#include "material/grade_lists.hpp"
#include "material/material_derive.hpp"
#include "material/material_set.hpp"
#include "material/material_values.hpp"
#include "material/surface_options.hpp"
#include "stairs/analysis/design_slots.hpp"
#include "stairs/analysis/safety_factors.hpp"

namespace {

// The two work blocks of the module.
Design_Data_Blocks g_blocks{};

// The hook and the further function slots of the same module block.
constexpr int kHookSlots = 45;
// Clear_Design_Hooks sets these back to null. The block provider is not among them: it is
// registered through Set_Design_Data_Hook.
void* g_hook_slots[kHookSlots] = {};

// While this is null, Say drops its messages and the steps report a failure by their return value
// alone.
std::FILE* g_protocol = nullptr;
// -1 means not asked yet; Design_Application_Number fills it on first use.
int g_application = -1;
// Both functions that set materials and loads put this to 1.0 before they read it, so
// Design_Load_Factor returns 0.7 only until one of them has got past its entry checks.
double g_load_factor = 0.7;

// Tolerates a missing stream and a null text, so callers need not test for either.
void Say(const char* text) {
  if (g_protocol && text) std::fputs(text, g_protocol);
}

// Installs the provider and fetches the blocks; false without blocks.
bool Blocks(int request, int32_t** ints, float** floats) {
  // Installed anew on every call, because Clear_Design_Hooks may have removed the provider since
  // the last one and the fetch below goes through the hook.
  Set_Design_Data_Hook(&Provide_Design_Data_Blocks);
  *ints = nullptr;
  *floats = nullptr;
  // The pointers are set to null first, so a fetch that delivers nothing is recognised by the test
  // below and not taken for an old address.
  Get_Design_Data_Blocks(request, ints, floats, nullptr);
  return *ints != nullptr && *floats != nullptr;
}

// Reads whole-number words kept as floats. Rounding gives 3 for 2.9999, where a plain cast would
// give 2, and still gives 2 for a word stored with the added 0.1 as 2.1.
int Round(double v) { return static_cast<int>(std::lround(v)); }

// Code group of a check type: 2 DIN-Fb 102, 4 EN 1992-1-1, 21 EN 1992-2,
// otherwise 1; 0 for a check type that does not split.
int Code_Group_Of(int check_type, int* base_kind = nullptr) {
  // Starts as the check type itself and is handed to the split by address; the caller receives
  // whatever stands in it afterwards, also when the result is 0.
  int base = check_type, fb = 0, en = 0, onorm = 0, en2 = 0;
  const int newer = Split_Check_Type(&base, &fb, &en, &onorm, &en2);
  if (base_kind) *base_kind = base;
  if (!newer) return 0;
  // The order of the tests decides when more than one flag is set: fb comes first, then en, en2
  // and onorm.
  if (fb) return 2;
  if (en) return 4;
  if (en2) return 21;
  // Group 3 is the onorm flag; Fill_Bar_Shear gives this group a fixed shear variant.
  if (onorm) return 3;
  return 1;
}

// The material values that a member's design data give: grades by list
// position, the density of a free concrete, alpha, and creep and shrinkage
// when they are given.
struct Design_Material_Values {
  // Positions in the selection lists, not classes or grades; Set_Design_Materials translates them
  // with the grade variant.
  int concrete_position, rebar_position;
  // The density counts only for the free concrete class, where it also decides between normal and
  // lightweight concrete.
  double density, alpha;
  // 0 discards the two values below: creep and shrinkage are then stored as 0.
  int creep_given;
  double creep, shrinkage;
};

// Resets the first concrete entry and up to two steel entries, so that no value of an earlier
// design stays in the set. Strengths of free grades are entered later by Set_Materials, which must
// therefore run after this.
void Set_Design_Materials(Material_Set& ms, int check_type, int grade_variant,
                          const Design_Material_Values& v) {
  // For a listed class the translation reports whether it is lightweight. For the free class the
  // density decides instead: 1800 gives 1, while 2200 and 2400 give 0.
  int lightweight = 0;
  const int concrete_class =
      Concrete_List_To_Class(v.concrete_position, grade_variant, &lightweight);
  if (concrete_class == kFreeConcreteClass) lightweight = v.density < 2200.0 ? 1 : 0;
  const int grade = Rebar_List_To_Grade(v.rebar_position, grade_variant);

  {
    // Split once more on a local copy, because the set stores the single code flags and not the
    // group number. Code_Group_Of_Set later turns these flags back into a group.
    int b = check_type, fb = 0, en = 0, onorm = 0, en2 = 0;
    Split_Check_Type(&b, &fb, &en, &onorm, &en2);
    ms.newer_code = 1;
    ms.din_fb102 = fb;
    ms.en1992_1_1 = en;
    ms.onorm = 0;
    ms.en1992_2 = en2;
  }
  // The crack and stress checks write their own law into this field afterwards, so the materials
  // have to be set before the check is filled.
  ms.law_selector = 0;
  ms.modular_ratio = 0.0;
  ms.calc_values = 0;
  ms.limit_xd = 0.0;
  // A set without a concrete entry is passed over silently here; Set_Materials then ends with 1
  // for it.
  if (ms.concrete && ms.n_concrete > 0) {
    Concrete_Entry& c = ms.concrete[0];
    c.class_index = concrete_class;
    c.lightweight = lightweight;
    // Only a free lightweight concrete keeps its own density. A free concrete of 2400 is stored
    // with 2200, and so is a listed lightweight class.
    c.density = (concrete_class == kFreeConcreteClass && lightweight) ? v.density : 2200.0;
    c.alpha_given = v.alpha;
    // The derivation takes alpha_cc of the design's code; a value left from
    // a design under another code would stand in its way.
    c.alpha_cc = 0.0;
    c.strain_shift = c.tension_strain_1 = c.tension_strain_2 = 0.0;
    if (v.creep_given != 0) {
      c.creep_coefficient = v.creep;
      c.shrinkage_strain = v.shrinkage;
    } else {
      // Cleared explicitly, since the entry could still hold the values of a design for which
      // creep was given.
      c.creep_coefficient = c.shrinkage_strain = 0.0;
    }
    c.creep_computed = c.shrinkage_computed = 0;
  }
  // At most two steel entries are set, both with the same grade; further entries stay as they are.
  for (int i = 0; ms.rebar && i < ms.n_rebar && i < 2; ++i) {
    Rebar_Entry& r = ms.rebar[i];
    r.grade_index = grade;
    // Old strengths must not outlive a change of grade. For a free grade Set_Materials enters new
    // ones before the derivation.
    r.fyk = r.fyk_compression = r.ftk = r.eps_su = r.es = 0.0;
    r.reserved_strain = r.law_strain = r.fyd = r.ftd = 0.0;
  }
}

// Same numbering as Code_Group_Of, read from the flags in the set, for steps that have the record
// but not the split check type. It has no result 0: a set without any of the flags counts as group
// 1.
int Code_Group_Of_Set(const Material_Set& ms) {
  if (ms.din_fb102) return 2;
  if (ms.en1992_1_1) return 4;
  if (ms.en1992_2) return 21;
  if (ms.onorm) return 3;
  return 1;
}

// fck of a concrete class as the safety factors read it.
double Class_Fck(int class_index, double free_fck) {
  // Classes below the table count as fck 12, classes above it take the free value. In between the
  // table is read from its start, so kFirstTableClass gives row 0.
  if (class_index < kFirstTableClass) return 12.0;
  if (class_index <= kLastTableClass)
    return kConcreteClassTable[class_index - kFirstTableClass].fck;
  return free_fck;
}

// A combination list of one entry (1.0 and eight zeros) for a check.
bool One_Combination(Load_Set* set) {
  // The allocation reports success as -1, so every other value is a failure. The count is then set
  // to 0, so that nobody walks a list that does not exist.
  if (Alloc_Bar_Design_Loads(&set->bar, 1) != -1) {
    set->n_bar = 0;
    return false;
  }
  // The value-initialised entry clears what an earlier use may have left in the fields not set
  // here.
  set->bar[0] = Bar_Design_Load{};
  set->bar[0].load_factor = 1.0;
  set->n_bar = 1;
  return true;
}

// What a filler filled the blocks from: the check's code group, the
// section's measures and its options record, byte for byte.
struct Fill_Inputs {
  // The fields are compared as raw memory. Whatever a filler reads from the section must also be
  // stored here, otherwise a change of that value would bring back the blocks of the old section.
  double height, width, dims[4];
  // The group stands here in place of the check type, so different checks under one code, such as
  // bending and crack width, share one fill.
  int32_t code_group, section_type, member_kind;
};

// The blocks as the last fill of a member kind (0 bar, 1 surface) left them
// and what they were filled from. The designs at the points of one member
// and check fill them alike: the blocks are then copied in.
struct Filled_Blocks {
  // False until the first Keep_Filled, and again after each call of Reuse_Filled_Design_Data.
  bool valid = false;
  Fill_Inputs inputs{};
  // A copy of the options record as bytes; a vector because bar and surface records are different
  // types and share this structure.
  std::vector<unsigned char> options;
  Design_Data_Blocks blocks{};
  // Kept so that a reused fill returns the same result as the real one did, a failure of the
  // options conversion included.
  int result = 0;
};
// One entry per member kind, holding the latest fill only. Two bar members taken in turn with
// different options are therefore filled afresh each time.
Filled_Blocks g_filled[2];
// Turning this off makes Take_Filled refuse; Keep_Filled goes on storing.
bool g_reuse_filled = true;

Fill_Inputs Inputs_Of(int check_type, const Design_Point_Section& section) {
  Fill_Inputs in{};  // the padding too
  in.height = section.height;
  in.width = section.width;
  for (int k = 0; k < 4; ++k) in.dims[k] = section.dims[k];
  // Stored as the group because the fillers hand only the group to the options conversion, not the
  // check type.
  in.code_group = Code_Group_Of(check_type);
  in.section_type = section.section_type;
  in.member_kind = section.member_kind;
  return in;
}

// The blocks of a fill from the same inputs as the last of its kind, with
// its result; false when they are other inputs (or reuse is off).
bool Take_Filled(int kind, const Fill_Inputs& in, const void* options, std::size_t size,
                 int32_t* ints, float* floats, int* result) {
  // The comparison is bytewise: records that differ only in padding or in the sign of a zero are
  // filled again, which costs time but gives the same blocks. The sizes are compared before the
  // option bytes, so the memcmp stays within the stored copy.
  const Filled_Blocks& f = g_filled[kind];
  if (!g_reuse_filled || !f.valid || f.options.size() != size ||
      std::memcmp(&f.inputs, &in, sizeof in) != 0 ||
      std::memcmp(f.options.data(), options, size) != 0)
    return false;
  // The copy is needed on a hit too, because bar and surface members share the same work blocks
  // and the other kind may have been filled in between.
  std::memcpy(ints, f.blocks.ints, sizeof f.blocks.ints);
  std::memcpy(floats, f.blocks.floats, sizeof f.blocks.floats);
  *result = f.result;
  return true;
}

// Called after the options conversion, so the stored blocks are complete and a later hit skips the
// conversion as well.
void Keep_Filled(int kind, const Fill_Inputs& in, const void* options, std::size_t size,
                 const int32_t* ints, const float* floats, int result) {
  Filled_Blocks& f = g_filled[kind];
  f.inputs = in;
  const auto* bytes = static_cast<const unsigned char*>(options);
  // The bytes are copied, so the caller may change or release its options record afterwards.
  f.options.assign(bytes, bytes + size);
  std::memcpy(f.blocks.ints, ints, sizeof f.blocks.ints);
  std::memcpy(f.blocks.floats, floats, sizeof f.blocks.floats);
  f.result = result;
  // Set last, once inputs, options, blocks and result belong together.
  f.valid = true;
}

const char* Text_Unreinforced_With_Reinf() {
  return " Abbruch: unbewehrter Querschnitt mit Bewehrung ?\n"_cp;
}
const char* Text_No_Memory_Loads() { return " Abbruch: Speicherfehler bei den Lasten !\n"_cp; }
const char* Text_Material_Error() { return " Abbruch: Fehler bei den Materialdaten !\n"_cp; }

}  // namespace

// ---------------------------------------------------------------------------
// Hook.

int Provide_Design_Data_Blocks(int, int32_t** int_block, float** float_block, void**) {
  // Each output may be null, the request number is ignored and the last argument is left
  // untouched. The blocks are static, so the pointers stay valid, but their content changes with
  // the next fill.
  if (int_block) *int_block = g_blocks.ints;
  if (float_block) *float_block = g_blocks.floats;
  return 1;
}

// The provider does not stay away for good: the next filler or record step installs it again
// through Blocks.
void Clear_Design_Hooks() {
  Set_Design_Data_Hook(nullptr);
  for (void*& slot : g_hook_slots) slot = nullptr;
}

// The stream is only borrowed. Nothing here closes it, so the caller has to set another one or
// null before closing it.
void Set_Design_Protocol(std::FILE* stream) { g_protocol = stream; }
std::FILE* Get_Design_Protocol() { return g_protocol; }

int Design_Application_Number() {
  // The host is asked once and the answer kept. A negative answer looks like "not asked" and leads
  // to another query on the next call.
  if (g_application < 0) g_application = CurOb_Application_Number();
  return g_application;
}

double Design_Load_Factor() { return g_load_factor; }

// ---------------------------------------------------------------------------
// Blocks.

int Fill_Bar_Design_Data(int request, int check_type, const Design_Point_Section* section) {
  int32_t* int_block = nullptr;
  float* float_block = nullptr;
  // The section is tested after the blocks are fetched; without a section or without its options
  // the blocks keep their former content.
  if (!Blocks(request, &int_block, &float_block) || !section) return 1;
  const auto* opt = static_cast<const Bar_Options_Record*>(section->options);
  if (!opt) return 1;
  const Fill_Inputs inputs = Inputs_Of(check_type, *section);
  int kept = 0;
  // Must stand before the clearing below: on a hit the blocks are already complete and only the
  // kept result is passed on.
  if (Take_Filled(0, inputs, opt, sizeof *opt, int_block, float_block, &kept)) return kept;
  // Each section type writes only its own slots, so without clearing, the flange of an earlier T
  // section would still stand in the block of a rectangle.
  std::memset(int_block, 0, sizeof(int32_t) * DESIGN_INT_BLOCK_SIZE);
  std::memset(float_block, 0, sizeof(float) * DESIGN_FLOAT_BLOCK_SIZE);
  const Slots<Bar_Int_Slot, int32_t> ints{int_block};

  using S = Bar_Slot;
  ints[Bar_Int_Slot::Layout] = 3;
  // Fill_Bar_Design_Record takes the section type and the member kind from these slots and not
  // from its arguments, so this fill has to come first.
  ints[Bar_Int_Slot::Section_Type] = section->section_type;
  ints[Bar_Int_Slot::Member_Kind] = section->member_kind;
  const double h = section->height, b = section->width;
  const double* d = section->dims;
  // The blocks hold single precision; values pass through here from double to float.
  auto F = [&](Bar_Slot slot, double v) {
    Slots<Bar_Slot, float>{float_block}[slot] = static_cast<float>(v);
  };
  switch (section->section_type) {
    case 1:
      F(S::Rect_Height, h);
      F(S::Rect_Width, b);
      break;
    case 2:
      F(S::T_Height, h);
      F(S::T_Top_Thickness, d[0]);
      // In a T section the section's width is the web, and the flange width comes from the second
      // of the further dimensions.
      F(S::T_Web_Width, b);
      F(S::T_Top_Width, d[1]);
      break;
    case 3:
      // The block keeps the clear web height. With h = 100 and flanges of 20 and 15 it is 65;
      // Fill_Bar_Section adds the flanges again and returns to 100.
      F(S::I_Web_Height, h - d[0] - d[2]);
      F(S::I_Top_Thickness, d[0]);
      F(S::I_Bottom_Thickness, d[2]);
      F(S::I_Web_Width, b);
      F(S::I_Top_Width, d[1]);
      F(S::I_Bottom_Width, d[3]);
      break;
    case 4:
      // Height and width are the outer and inner diameters and are stored as radii: 60 and 40
      // become 30 and 20.
      F(S::Circle_Radius, h / 2.0);
      F(S::Circle_Inner_Radius, b / 2.0);
      // A circle takes the lower axis distance from the top option, unlike the other section
      // types, where top goes to the upper slot.
      F(S::Axis_Dist_Lower, opt->Axis_Dist_Top);
      // An inner diameter up to 0.01 counts as a full circle. Its inner radius becomes exactly 0,
      // the helix values apply, and the upper axis distance stays 0 from the clearing;
      // Fill_Bar_Section then works out a substitute. A ring gets the upper distance from the
      // options and no helix values.
      if (b <= 0.01) {
        F(S::Circle_Inner_Radius, 0.0);
        F(S::Helix_Radius, opt->Helix_Diameter / 2.0);
        F(S::Helix_Bar_Diameter, opt->Helix_Bar_Diameter);
        F(S::Helix_Pitch, opt->Helix_Pitch);
        F(S::Helix_Buckling_Length, opt->Helix_Buckling_Length);
      } else {
        F(S::Axis_Dist_Upper, opt->Axis_Dist_Bottom);
      }
      // A circle has a single base reinforcement, taken from the top-left option.
      F(S::Base_Reinf_Top, opt->Base_Reinf_Top_Left);
      F(S::Base_Reinf_Bottom_Left, 0.0);
      F(S::Base_Reinf_Bottom, 0.0);
      break;
    // Accepted without dimensions so that the general slots are still filled; Bar_Refused later
    // lets only types 1 to 4 into a record.
    case 5: break;
    // Leaves before Keep_Filled, so the kept fill is still the last completed one, while the work
    // blocks are already cleared.
    default: return 1;
  }
  // The circle has written its axis distances and base reinforcement above in its own assignment,
  // which these lines would overwrite.
  if (section->section_type != 4) {
    F(S::Axis_Dist_Upper, opt->Axis_Dist_Top);
    F(S::Axis_Dist_Lower, opt->Axis_Dist_Bottom);
    F(S::Axis_Dist_Left, opt->Axis_Dist_Left);
    F(S::Axis_Dist_Right, opt->Axis_Dist_Right);
    F(S::Base_Reinf_Top, opt->Base_Reinf_Top);
    F(S::Base_Reinf_Bottom, opt->Base_Reinf_Bottom);
    F(S::Base_Reinf_Top_Left, opt->Base_Reinf_Top_Left);
    F(S::Base_Reinf_Bottom_Left, opt->Base_Reinf_Bottom_Left);
  }
  // These are whole-number words in float slots. The added 0.1 keeps them right for a reader that
  // truncates as well as for one that rounds: 2 is stored as 2.1 and read as 2 either way.
  F(S::Helix_Reinforcement, opt->Helix_Reinforcement + 0.1);
  F(S::Design_Member, opt->Design_Member + 0.1);
  F(S::Rebar_Arrangement, opt->Rebar_Arrangement + 0.1);
  F(S::Max_Reinf_Ratio, opt->Max_Reinf_Ratio);

  // The conversion adds the values of the code group to the same block, so it follows the clearing
  // and precedes Keep_Filled.
  const int result = Bar_Options_To_Design_Block(float_block, opt, inputs.code_group);
  Keep_Filled(0, inputs, opt, sizeof *opt, int_block, float_block, result);
  return result;
}

int Fill_Surface_Design_Data(int request, int check_type, const Design_Point_Section* section) {
  int32_t* int_block = nullptr;
  float* float_block = nullptr;
  if (!Blocks(request, &int_block, &float_block) || !section) return 1;
  const auto* opt = static_cast<const Surface_Options_Record*>(section->options);
  if (!opt) return 1;
  const Fill_Inputs inputs = Inputs_Of(check_type, *section);
  int kept = 0;
  // Entry 1 is the surface member's, so a bar fill in between does not displace it.
  if (Take_Filled(1, inputs, opt, sizeof *opt, int_block, float_block, &kept)) return kept;
  // The blocks are shared with the bar members, whose slots mean something else; nothing of them
  // may remain.
  std::memset(int_block, 0, sizeof(int32_t) * DESIGN_INT_BLOCK_SIZE);
  std::memset(float_block, 0, sizeof(float) * DESIGN_FLOAT_BLOCK_SIZE);
  const Slots<Surface_Int_Slot, int32_t> ints{int_block};
  auto F = [&](Surface_Slot slot, double v) {
    Slots<Surface_Slot, float>{float_block}[slot] = static_cast<float>(v);
  };

  using I = Surface_Int_Slot;
  using S = Surface_Slot;
  ints[I::Layout] = 3;
  ints[I::Member_Kind] = section->member_kind;
  // Surface switches go into the integer block and need no added 0.1 as the bar's float words do.
  ints[I::Rebar_Arrangement] = opt->Rebar_Arrangement;
  ints[I::Design_Switch] = opt->Design_Switch;
  ints[I::Net_Type] = opt->Net_Type;
  ints[I::Transform_Method] = opt->Transform_Method;
  F(S::Height, section->height);
  F(S::Angle_Alpha, opt->Angle_Alpha);
  // Each angle fills two slots; both have to be kept equal when one is changed.
  F(S::Angle_Alpha_Copy, opt->Angle_Alpha);
  F(S::Angle_Beta, opt->Angle_Beta);
  F(S::Angle_Beta_Copy, opt->Angle_Beta);
  F(S::Axis_Dist_Top_1, opt->Axis_Dist_Top_1);
  F(S::Axis_Dist_Top_2, opt->Axis_Dist_Top_2);
  F(S::Axis_Dist_Bottom_1, opt->Axis_Dist_Bottom_1);
  F(S::Axis_Dist_Bottom_2, opt->Axis_Dist_Bottom_2);
  F(S::Base_Reinf_Top_1, opt->Base_Reinf_Top_1);
  F(S::Base_Reinf_Top_2, opt->Base_Reinf_Top_2);
  F(S::Base_Reinf_Bottom_1, opt->Base_Reinf_Bottom_1);
  F(S::Base_Reinf_Bottom_2, opt->Base_Reinf_Bottom_2);
  F(S::Centre_X0, opt->Centre_X0);
  F(S::Centre_Y0, opt->Centre_Y0);
  F(S::Max_Reinf_Ratio, opt->Max_Reinf_Ratio);
  // Receives both blocks, because the surface parameters are divided between integer and float
  // slots.
  const int result =
      Surface_Options_To_Design_Blocks(int_block, float_block, opt, inputs.code_group);
  Keep_Filled(1, inputs, opt, sizeof *opt, int_block, float_block, result);
  return result;
}

void Reuse_Filled_Design_Data(bool on) {
  g_reuse_filled = on;
  // Both fills are dropped whichever way the switch goes, so after switching reuse on, the first
  // fill of each kind is a real one.
  for (Filled_Blocks& f : g_filled) f.valid = false;
}

// ---------------------------------------------------------------------------
// Steps of a design record that the bar and the surface member share.

namespace {

// The places by which a member's bending words after Lever_Arm are
// shifted; -1 for a member without them.
int Bending_Word_Shift(int member) {
  // The result goes to Shifted_Word, which locates the edition word and the word for the minimum
  // shear reinforcement. Member 5 is in none of the lists and gets -1, so callers test for a value
  // of at least 0 before they use it.
  if (member == 2) return 2;
  if (member == 0 || member == 4 || member == 6) return 1;
  if (member == 1 || member == 3 || member == 7 || member == 8) return 0;
  return -1;
}

// Edition of DIN 1045-1. The flag belongs to the design code and is set by
// the calculation; a member without an edition word keeps it.
void Set_Edition_From_Words(int base_kind, int member, const Check_Flags_Record& w) {
  // Starts from the edition in force, so that a check or member without such a word writes the
  // same value back.
  int edition = Get_DIN_1045_1_Edition();
  // Word 0 becomes edition 1 and word 2 becomes edition 0; other words are taken as they are, so 1
  // stays 1.
  auto mapped = [](int word) { return word == 0 ? 1 : word == 2 ? 0 : word; };
  if (base_kind == 1) {
    if (const int shift = Bending_Word_Shift(member); shift >= 0)
      edition = mapped(w[Shifted_Word(Check_Word::Edition, shift)]);
  } else if (base_kind == 2) {
    // The edition word of the crack check has one fixed place; the member's shift applies to the
    // bending words only.
    edition = mapped(w[Check_Word::Crack_Edition]);
  }
  // This setting is global and outlives the record: it stays in force until it is set again.
  Set_DIN_1045_1_Edition(edition);
}

// General options that no member gives: no given reinforcement, the
// minimum and maximum reinforcement in their usual forms.
void Clear_Given_Reinforcement_Options(Section_Design_Record* rec) {
  rec->limit_xd_given = 0.0;
  rec->given_as_mode = rec->given_asw_mode = rec->spare_option = 0;
  rec->min_reinforcement_form = 1;
  rec->max_reinforcement_in_percent = 1;
  for (int32_t& s : rec->given_bar_size) s = 0;
  rec->stirrup_bar_size = 0;
}

// Shear fields that no member varies.
void Set_Shear_Defaults(Section_Design_Record* rec, int cover_long_mode) {
  // The one argument among constants: bar and surface members both pass their Lever_Arm word.
  rec->cover_long_mode = cover_long_mode;
  rec->plain_factor = 1.0;
  rec->joint_beta = 1.0;
  rec->flange_share_top = rec->flange_share_bottom = -1.0;
  rec->flange_delta_m = rec->flange_length = 0.0;
  rec->shear_asl_given = 0.0;
  rec->joint_side = 1;
  rec->joint_defaults = 0;
}

// Fire-resistance tables (the checks 39 and 49 only) and fatigue are not
// designed here.
void Clear_Fire_And_Fatigue(Section_Design_Record* rec) {
  // Written as zeros and not skipped, so that a record used before does not carry such a check
  // into this design.
  rec->fire_check = rec->fire_check_method = rec->fire_table_flag = rec->fire_table = 0;
  rec->fire_design = 0;
  rec->fatigue_check = 0;
}

// The crack-check values a member reads from its own block.
struct Crack_Check_Values {
  int restraint_position;  // 1-3, or 11-13 for the k from the section
  int load_check;          // taken when the word asks for it
  int load_duration, environment_row, bond_class, slow_hardening;
  double ds_top, ds_bottom, ds_top_2, ds_bottom_2;
  // An age factor below 0.001 counts as not given and becomes 1. The other value is a lower bound
  // for the tensile strength factor.
  double age_factor, tensile_factor_min;
  double width_top, width_bottom;
};

// Crack-width check on one combination. 0 ok; 1 without memory (message
// written).
int Fill_Crack_Check(const Check_Flags_Record& w, int member, int group,
                     const Crack_Check_Values& v, Section_Design_Record* rec) {
  // Crack and stress checks share task 4; crack_check and stress_check tell them apart, which is
  // why each filler sets both.
  rec->task = 4;
  rec->materials.law_selector = w[Check_Word::Crack_Law];
  rec->crack_check = 1;
  // one serviceability check per design
  rec->stress_check = 0;
  // On failure the record is only partly filled, with the crack check already switched on, and
  // must not be designed.
  if (!One_Combination(&rec->crack_loads)) {
    Say(Text_No_Memory_Loads());
    return 1;
  }
  rec->crack_method = w[Check_Word::Crack_Method];
  // Positions 1 to 3 and 11 to 13 both lead to an index 0 to 2; the second range also switches
  // crack_k_mode on. Position 12 gives 12 - 11 = 1 with mode 1.
  const int i = v.restraint_position;
  int index = i < 4 ? i - 1 : i - 11;
  rec->crack_k_mode = i > 3 ? 1 : 0;
  // Without the restraint word the index is 2 whatever the position says. The exchange of 0 and 1
  // below does not touch it.
  if (w[Check_Word::Crack_Restraint] == 0) index = 2;
  if (index == 1)
    index = 0;
  else if (index == 0)
    index = 1;
  // The record numbers the first two kinds the other way round than the options: position 1 is
  // stored as 1, position 2 as 0 and position 3 as 2.
  rec->restraint_kind = index;
  // Member 7 takes the word itself. In group 2 member 4 has the check always on and the others
  // take the word. In the remaining groups the word only permits the check, and the member's own
  // value is stored.
  const int load_check_word = w[Check_Word::Crack_Load_Check];
  if (member == 7)
    rec->crack_load_check = load_check_word;
  else if (group == 2)
    rec->crack_load_check = member == 4 ? 1 : load_check_word;
  else
    rec->crack_load_check = load_check_word != 0 ? v.load_check : 0;
  rec->load_duration = v.load_duration;
  rec->environment_row = v.environment_row;
  rec->bond_class = v.bond_class;
  rec->slow_hardening = v.slow_hardening;
  rec->crack_design_mode = 1;
  rec->crack_ds_top = v.ds_top;
  rec->crack_ds_bottom = v.ds_bottom;
  rec->crack_ds_top_2 = v.ds_top_2;
  rec->crack_ds_bottom_2 = v.ds_bottom_2;
  // Example: an age factor of 0.5 with a lower bound of 0.65 gives a tensile strength factor of
  // 0.65, while age_factor itself stays 0.5. With no age factor given both become at least 1.
  double kt = v.age_factor;
  if (kt < 0.001) kt = 1.0;
  rec->age_factor = kt;
  rec->tensile_strength_factor = std::fmax(kt, v.tensile_factor_min);
  rec->crack_width_top = v.width_top;
  rec->crack_width_bottom = v.width_bottom;
  rec->restraint_force = 0.0;
  return 0;
}

// Stress check on one combination when the member asks for it. 0 ok; 1
// without memory (message written).
int Fill_Stress_Check(const Check_Flags_Record& w, bool wanted, double concrete_limit,
                      double steel_limit, Section_Design_Record* rec) {
  // Task and law are set before the member's wish is looked at; an unwanted check then ends with 0
  // and stress_check off, and no combination is allocated.
  rec->task = 4;
  rec->materials.law_selector = w[Check_Word::Stress_Law];
  rec->crack_check = 0;
  if (!wanted) {
    rec->stress_check = 0;
    return 0;
  }
  rec->stress_check = 1;
  if (!One_Combination(&rec->stress_loads)) {
    Say(Text_No_Memory_Loads());
    return 1;
  }
  const int concrete = w[Check_Word::Stress_Concrete], steel = w[Check_Word::Stress_Steel];
  rec->stress_concrete_check = concrete;
  rec->stress_steel_check = steel;
  rec->stress_uncracked = rec->stress_bar_model = 0;
  // The limits are marked as given, which is why the factors are set to 0 below.
  rec->stress_concrete_limit_given = rec->stress_steel_limit_given = 1;
  rec->stress_design_mode = 1;
  rec->stress_concrete_factor = rec->stress_steel_factor_1 = rec->stress_steel_factor_2 = 0.0;
  // The sign of the limit is dropped, so -18 and 18 mean the same. A material whose word is 0 gets
  // the limit 0.
  rec->stress_concrete_limit = concrete ? std::fabs(concrete_limit) : 0.0;
  // Both steel limits take the one value the member gives.
  rec->stress_steel_limit_1 = rec->stress_steel_limit_2 = steel ? std::fabs(steel_limit) : 0.0;
  return 0;
}

// Bending and longitudinal force: the task, and an unreinforced section
// only without given reinforcement. 0 ok; 1 refused (message written).
int Fill_Bending_Check(bool unreinforced, bool none_given, Section_Design_Record* rec) {
  // The task is set even if the section is refused below; the surface member relies on this when
  // it calls for the task alone.
  rec->task = 0;
  rec->crack_check = rec->fatigue_check = rec->stress_check = 0;
  if (!unreinforced) return 0;
  if (!none_given) {
    Say(Text_Unreinforced_With_Reinf());
    return 1;
  }
  // Mode 4 marks the unreinforced section and replaces the mode chosen with the general options,
  // so those must be filled earlier. Set_Bar_Materials_And_Loads reads it back to choose the
  // safety factors.
  rec->design_mode = 4;
  rec->min_reinforcement = 0.0;
  return 0;
}

}  // namespace

// ---------------------------------------------------------------------------
// Record of a bar member.

namespace {

// What the steps of a bar record read: the blocks, the check-flag words and
// the member.
struct Bar_Record_Input {
  // A read-only view with no block until Fill_Bar_Design_Record sets it; P and PI must not be
  // called earlier.
  Slots<Bar_Slot, const float> fl{nullptr};
  const Check_Flags_Record* flags = nullptr;
  // The group selects which code's parameters P reads, so it has to be set before the first call
  // of P or PI.
  int group = 0, base_kind = 0, member = 0, type = 0, grade_variant = 1;
  double P(Bar_Param id) const { return Get_Bar_Param(fl.block, group, id); }
  // Switches and list positions of a bar stand in float slots and have to be rounded.
  int PI(Bar_Param id) const { return Round(P(id)); }
  int32_t W(Check_Word word) const { return (*flags)[word]; }
};

using BP = Bar_Param;
using BS = Bar_Slot;
using CW = Check_Word;

// Tells whether this member has nothing to design for the check. That is no error: the caller then
// returns 0 with its refused flag set.
bool Bar_Refused(const Bar_Record_Input& in) {
  const int type = in.type, member = in.member, base_kind = in.base_kind;
  if (type < 1 || type > 4) return true;
  // Member 6 exists as a circle or ring only. Members 2 and 4 with another section have no crack,
  // fatigue or stress check.
  if (member == 6 && type != 4) return true;
  if ((member == 2 || member == 4) && type != 4 && base_kind >= 2 && base_kind <= 4) return true;
  // Kinds beyond 4 are refused except 7 and 8 for member 3. The caller has already mapped 9 and 11
  // to 1 and 17 to 7, otherwise they would fail here.
  if ((base_kind < 1 || base_kind > 4) && !(member == 3 && (base_kind == 7 || base_kind == 8)))
    return true;
  if (Round(in.fl[BS::Design_Member]) == 0) return true;
  // Each serviceability or fatigue check has its own switch in the options, in addition to the
  // general design switch above.
  return (base_kind == 2 && in.PI(BP::Crack_Check) == 0) ||
         (base_kind == 3 && in.PI(BP::Fatigue_Check) == 0) ||
         (base_kind == 4 && in.PI(BP::Stress_Check) == 0);
}

// Dimensions of the section by its type; returns the reinforcement
// arrangement the section allows.
int Fill_Bar_Section(const Bar_Record_Input& in, int mode, Section_Design_Record* rec) {
  const auto& fl = in.fl;
  int arrangement = Round(fl[BS::Rebar_Arrangement]);
  rec->confined_member = 0;
  // Everything is cleared first, since each type sets only the dimensions it has and the record
  // may come from another section.
  rec->height = rec->top_thickness = rec->bottom_thickness = 0.0;
  rec->web_width = rec->top_width = rec->bottom_width = 0.0;
  rec->side_axis_distance = rec->second_moment = rec->centroid_depth = 0.0;
  rec->upper_axis_distance_2 = rec->lower_axis_distance_2 = 0.0;
  rec->net_type = 0;
  rec->direction_1_angle = rec->direction_2_angle = 0.0;
  rec->net_centre_x = rec->net_centre_y = rec->design_point_x = rec->design_point_y = 0.0;
  rec->force_input_form = 0;
  rec->force_transformation = 0;
  // In mode 1 a rectangle is designed about its other axis: 50 high and 30 wide becomes 30 high
  // and 50 wide, with the left and right axis distances as upper and lower ones. Other types
  // ignore the mode.
  const bool turned = mode == 1 && in.type == 1;
  switch (in.type) {
    case 1:
      rec->design_type = 0;
      rec->height = turned ? fl[BS::Rect_Width] : fl[BS::Rect_Height];
      rec->web_width = turned ? fl[BS::Rect_Height] : fl[BS::Rect_Width];
      rec->upper_axis_distance = turned ? fl[BS::Axis_Dist_Left] : fl[BS::Axis_Dist_Upper];
      rec->lower_axis_distance = turned ? fl[BS::Axis_Dist_Right] : fl[BS::Axis_Dist_Lower];
      // Dimensions in cm give an area in m²: 30 x 50 x 0.0001 = 0.15.
      rec->concrete_area = rec->web_width * rec->height * 0.0001;
      // A rectangle is not designed with arrangement 2; it is treated as 1, which leads to design
      // mode 1.
      if (arrangement == 2) arrangement = 1;
      break;
    case 2:
      rec->design_type = 1;
      rec->height = fl[BS::T_Height];
      rec->top_thickness = fl[BS::T_Top_Thickness];
      rec->web_width = fl[BS::T_Web_Width];
      rec->top_width = fl[BS::T_Top_Width];
      // Example: height 50, flange 15 x 100 and web 30 give 35 x 30 + 15 x 100 = 2550 cm², stored
      // as 0.255 m².
      rec->concrete_area = ((fl[BS::T_Height] - fl[BS::T_Top_Thickness]) * fl[BS::T_Web_Width] +
                            fl[BS::T_Top_Thickness] * fl[BS::T_Top_Width]) *
                           0.0001;
      rec->upper_axis_distance = fl[BS::Axis_Dist_Upper];
      rec->lower_axis_distance = fl[BS::Axis_Dist_Lower];
      break;
    case 3: {
      rec->design_type = 2;
      const float top = fl[BS::I_Top_Thickness], bottom = fl[BS::I_Bottom_Thickness];
      // Restores the full depth from the clear web height in the block. The cast lets the sum run
      // in double precision.
      const double depth = static_cast<double>(fl[BS::I_Web_Height]) + top + bottom;
      rec->height = depth;
      rec->top_thickness = top;
      rec->bottom_thickness = bottom;
      rec->web_width = fl[BS::I_Web_Width];
      rec->top_width = fl[BS::I_Top_Width];
      rec->bottom_width = fl[BS::I_Bottom_Width];
      rec->concrete_area = (fl[BS::I_Bottom_Width] * bottom + fl[BS::I_Top_Width] * top +
                            (depth - top - bottom) * fl[BS::I_Web_Width]) *
                           0.0001;
      rec->upper_axis_distance = fl[BS::Axis_Dist_Upper];
      rec->lower_axis_distance = fl[BS::Axis_Dist_Lower];
      break;
    }
    case 4: {
      rec->design_type = 3;
      const double radius = fl[BS::Circle_Radius], inner = fl[BS::Circle_Inner_Radius];
      // For circles the record holds radii: the outer one as height and the inner one as top
      // thickness. Code that reads height as a full depth has to look at design_type first.
      rec->height = radius;
      rec->top_thickness = inner;
      // The constant is pi times 0.0001, for cm² to m². Radius 30 with inner radius 20 gives 500 x
      // 0.00031415926, about 0.157 m².
      rec->concrete_area = (radius * radius - inner * inner) * 0.00031415926;
      rec->lower_axis_distance = fl[BS::Axis_Dist_Lower];
      // A full circle, or a ring without an upper distance, gets a tenth of what lies between the
      // lower bar axis and the inner edge: radius 30 and axis distance 5 give 2.5. The arrangement
      // is then fixed at 1.
      if (inner < 0.001 || fl[BS::Axis_Dist_Upper] < 0.001) {
        rec->upper_axis_distance = (radius - fl[BS::Axis_Dist_Lower] - inner) * 0.1;
        arrangement = 1;
      } else {
        rec->upper_axis_distance = fl[BS::Axis_Dist_Upper];
      }
      break;
    }
    default: break;
  }
  // The caller passes this on to the general options, where it decides the design mode.
  return arrangement;
}

// General options: minimum and maximum reinforcement, the given
// reinforcement and the design mode. True for an unreinforced section.
bool Fill_Bar_General_Options(const Bar_Record_Input& in, const Point_Reinforcement& base,
                              int arrangement, Section_Design_Record* rec) {
  const bool circular = in.type == 4;
  // Does two jobs: a value of 1 or more selects the minimum reinforcement, and a negative one
  // marks an unreinforced section. Values between count as no minimum.
  const double min_reinf = in.P(BP::Min_Reinf);
  rec->min_reinforcement =
      (in.base_kind == 1 && in.W(CW::Minimum) != 0 && min_reinf >= 1.0) ? min_reinf : 0.0;
  // Other members leave the field as it was.
  if (in.member == 6)
    rec->member_kind = 2;
  else if (in.member == 0)
    rec->member_kind = 1;
  const float max_ratio = in.fl[BS::Max_Reinf_Ratio];
  // A ratio up to 0.1 counts as not given and is replaced by 8; the options cleared below mark the
  // value as a percentage.
  rec->max_reinforcement = max_ratio > 0.1f ? max_ratio : 8.0;
  // A circle or ring takes half the bottom layer in both places.
  if (circular) {
    // Example: a bottom layer of 20 gives 10 in each place, so the sum is still the given
    // reinforcement.
    rec->given_as[0] = rec->given_as[1] = base.layer[kLayer1Bottom] / 2.0;
  } else {
    // The layers of the point and the places of the section are numbered differently; the table
    // translates.
    rec->given_as[kSectionBaseOfLayer[kLayer1Top]] = base.layer[kLayer1Top];
    rec->given_as[kSectionBaseOfLayer[kLayer1Bottom]] = base.layer[kLayer1Bottom];
  }
  // A bar is designed with one layer per face, so the places of the second layers are emptied.
  rec->given_as[kSectionBaseOfLayer[kLayer2Top]] = 0.0;
  rec->given_as[kSectionBaseOfLayer[kLayer2Bottom]] = 0.0;
  rec->given_asw = base.shear;
  // Provisional: an unreinforced bending design later replaces it by 4.
  rec->design_mode = circular ? 0 : (arrangement == 0 ? 3 : 1);
  rec->min_direction = 2;
  rec->cross_ratio = 0.0;
  Clear_Given_Reinforcement_Options(rec);
  // The limit lies at -0.1 and not at 0 because the value comes from a float slot; a tiny negative
  // remainder does not make the section unreinforced.
  return min_reinf < -0.1;
}

// Shear design of a bending check when the member asks for it.
void Fill_Bar_Shear(const Bar_Record_Input& in, Section_Design_Record* rec) {
  const int member = in.member, group = in.group;
  const bool circular = in.type == 4;
  const int shear_word = in.W(CW::Shear_Design), minimum_word = in.W(CW::Minimum);
  // Both have to ask for it, the check's flag word and the member's own option. Otherwise only the
  // switch is cleared and the remaining shear fields keep their values.
  if (in.base_kind != 1 || shear_word == 0 || in.PI(BP::Shear_Design) == 0) {
    rec->shear_design = 0;
    return;
  }
  rec->shear_design = shear_word;
  rec->shear_avoid_old = minimum_word;
  int variant;
  // Yields 1 or 2 from different sources. For groups 1 and 2 it is the option itself; in the last
  // branch a slab strip gives 2 and any other member 1, the shear word being non-zero at this
  // point.
  if (group == 1 || group == 2)
    variant = in.PI(BP::Shear_Design);
  else if (group == 3)
    variant = 1;
  else
    variant = Round(in.fl[BS::Ec2_Slab_Strip]) == 0 ? 1 : (shear_word != 0 ? 2 : 0);
  // From here the variant counts from 0, so 1 becomes 0 and 2 becomes 1.
  if (variant > 0) --variant;
  int flag;
  // Member 7 has variant 2 and so no minimum shear reinforcement. The variant is assigned before
  // the flag is taken from it.
  if (member == 7) {
    variant = 2;
    flag = variant < 1;
  } else if (member == 3 && in.type == 1) {
    // A rectangular member 3 starts with the minimum shear reinforcement on, whatever its variant.
    flag = 1;
    if (variant > 0) variant = 2;
  } else {
    // The flag has to be taken before the variant is reset: variant 0 asks for the minimum shear
    // reinforcement, variant 1 does not, and both are then stored as member kind 0.
    flag = variant < 1;
    variant = 0;
  }
  // Overrides all three branches: without the word for minimum reinforcement there is none for
  // shear either.
  if (minimum_word == 0) flag = 0;
  rec->shear_member_kind = variant;
  rec->min_shear_reinf = flag;
  rec->theta_range_old = 0;
  rec->uncracked_ref = 0;
  rec->stirrup_grade = Rebar_List_To_Grade(in.PI(BP::Stirrup_Pos), in.grade_variant);
  rec->cover_long = in.P(BP::Cover_Compression);
  // One strut angle serves the member and its joint.
  rec->theta_given = in.P(BP::Strut_Angle);
  rec->theta_joint = in.P(BP::Strut_Angle);
  rec->joint_surface = in.PI(BP::Joint_Surface);
  // A joint width that is missing or wider than the web is set to the web width: with a web of 30,
  // both 0 and 45 give 30, while 20 stays. The section must be filled before this, as web_width is
  // read here.
  double width_limited = in.P(BP::Joint_Width);
  if (width_limited < 0.001 || width_limited > rec->web_width) width_limited = rec->web_width;
  rec->joint_width = width_limited;
  rec->alpha = in.P(BP::Stirrup_Angle);
  rec->t_eff = in.P(BP::Torsion_Wall);
  rec->simplified_theta = in.PI(BP::Strut_Simplified);
  rec->joint_check = circular ? 0 : in.PI(BP::Shear_Joint);
  // Stays 1 for a member without a shifted word, that is member 5, which then gets with_v_min 0
  // below.
  int min_shear_off = 1;
  if (const int shift = Bending_Word_Shift(member); shift >= 0)
    min_shear_off = in.W(Shifted_Word(CW::Min_Shear_Off, shift));
  const bool takes_word = member == 0 || (member >= 1 && member <= 8);
  // The word switches off, the record's field switches on, hence the reversal. Members outside 0
  // to 8 have no such word and get 1.
  rec->with_v_min = takes_word ? (min_shear_off == 0 ? 1 : 0) : 1;
  // Only the variants stored with a non-zero member kind may avoid shear reinforcement; for the
  // others the option is ignored.
  rec->shear_avoid = variant != 0 ? in.PI(BP::Avoid_Shear_Reinf) : 0;
  rec->circle_stirrup_efficiency = circular ? in.P(BP::Hoop_Factor) : 1.0;
  rec->surface_shear_mode = 0;
  Set_Shear_Defaults(rec, in.W(CW::Lever_Arm));
}

// The check of the record: bending, crack width or stresses.
int Fill_Bar_Check(const Bar_Record_Input& in, bool unreinforced, Section_Design_Record* rec) {
  const bool circular = in.type == 4;
  switch (in.base_kind) {
    case 1:
      // Only the two places filled from the given layers are looked at, so the general options
      // must have been filled before. Up to 0.001 counts as none.
      return Fill_Bending_Check(unreinforced,
                                rec->given_as[0] <= 0.001 && rec->given_as[1] <= 0.001, rec);
    case 2: {
      Crack_Check_Values v{};
      v.restraint_position = in.PI(BP::Restraint_Kind);
      v.load_check = in.PI(BP::Crack_Load_Limit);
      v.load_duration = in.PI(BP::Short_Term_Load);
      v.environment_row = in.PI(BP::Environment_Row);
      v.bond_class = in.PI(BP::Bond);
      v.slow_hardening = in.PI(BP::Slow_Hardening);
      v.ds_top = in.P(BP::Bar_Dia_Top);
      // A circle has one bar diameter, which serves both faces.
      v.ds_bottom = circular ? in.P(BP::Bar_Dia_Top) : in.P(BP::Bar_Dia_Bottom);
      v.ds_top_2 = v.ds_bottom_2 = 0.0;
      v.age_factor = in.P(BP::Kzt);
      v.tensile_factor_min = in.P(BP::Kzt0);
      // A bar has one permitted crack width for both faces, unlike a surface member.
      v.width_top = v.width_bottom = in.P(BP::Crack_Width);
      return Fill_Crack_Check(*in.flags, in.member, in.group, v, rec);
    }
    case 4:
      return Fill_Stress_Check(*in.flags, in.PI(BP::Stress_Check) != 0,
                               in.P(BP::Stress_Limit_Concrete), in.P(BP::Stress_Limit_Steel), rec);
    default: return 0;
  }
}

}  // namespace

// Second step for a bar: Fill_Bar_Design_Data must have filled the blocks, and
// Set_Bar_Materials_And_Loads follows. Returns 0 when filled or refused, and 1 for missing
// arguments, missing memory or an unreinforced section with given reinforcement. Only *refused
// separates the first two cases.
int Fill_Bar_Design_Record(int check_type, const Check_Flags_Record* flags, const double* factors,
                           const Point_Reinforcement& base, int /*section_type*/, int mode,
                           Section_Design_Record* rec, int* refused) {
  (void)factors;
  // Cleared before the first exit, so an error return is never mistaken for a refusal.
  if (refused) *refused = 0;
  int32_t* int_block = nullptr;
  float* float_block = nullptr;
  if (!Blocks(0, &int_block, &float_block) || !rec || !flags) return 1;
  const Slots<Bar_Int_Slot, const int32_t> ints{int_block};

  Bar_Record_Input in;
  in.fl.block = float_block;
  in.flags = flags;
  const int application = Design_Application_Number();
  in.group = Code_Group_Of(check_type, &in.base_kind);
  // Groups 2 and 21 take variant 4 below whatever the application is, so that line has to come
  // second.
  in.grade_variant = application == 56 ? 2 : 1;
  if (in.group == 2 || in.group == 21) in.grade_variant = 4;
  in.member = ints[Bar_Int_Slot::Member_Kind];
  // Kinds 9 and 11 are designed like bending. The mapping has to precede Bar_Refused, which does
  // not know these numbers.
  if (in.base_kind == 11 || in.base_kind == 9) in.base_kind = 1;
  if (in.base_kind == 17) in.base_kind = 7;
  in.type = ints[Bar_Int_Slot::Section_Type];

  // Tested before anything is written: a refused member leaves the record and the global edition
  // as they were.
  if (Bar_Refused(in)) {
    if (refused) *refused = 1;
    return 0;
  }
  Set_Edition_From_Words(in.base_kind, in.member, *flags);
  // The values are listed in the order of the fields of Design_Material_Values; a new field there
  // has to be added here and for the surface member in the same place.
  Set_Design_Materials(rec->materials, check_type, in.grade_variant,
                       {in.PI(BP::Concrete_Pos), in.PI(BP::Rebar_Pos), in.P(BP::Density),
                        in.P(BP::Alpha), in.PI(BP::Creep_Shrinkage), in.P(BP::Creep_Coeff),
                        in.P(BP::Shrink_Strain)});
  // The order of the steps matters: the section supplies the arrangement for the options and the
  // web width for the shear design, and the options supply the given reinforcement for the check.
  const int arrangement = Fill_Bar_Section(in, mode, rec);
  const bool unreinforced = Fill_Bar_General_Options(in, base, arrangement, rec);
  Fill_Bar_Shear(in, rec);
  Clear_Fire_And_Fatigue(rec);
  // Last, because the check may overwrite the law, the design mode and the minimum reinforcement
  // set above.
  return Fill_Bar_Check(in, unreinforced, rec);
}

// ---------------------------------------------------------------------------
// Materials and loads of a bar member.

namespace {

// A bending design of EN 1992-1-1 with the recommended values.
bool Recommended_Slab_Minimum(int base_kind, bool unreinforced, const Section_Design_Record& rec) {
  const Material_Set& ms = rec.materials;
  return base_kind == 1 && !unreinforced && (ms.en1992_1_1 || ms.en1992_2) && ms.ec2 &&
         ms.ec2->variant == 0;
}

// The values of a free concrete class and a free steel grade.
struct Free_Material_Values {
  // Filled by position in Free_Bar_Materials and Free_Surface_Materials, so the order of the
  // fields must match both lists.
  double fck, alpha, eps_c2, eps_c2u, exponent_n, ecm, fctm;
  double fyk, ftk, eps_su, es;
};

// Steps shared by the bar and the surface member: situation, factors, free
// grades and the derivation. 0 ok; >0 the material layer's code; -2 when
// nothing is to be done (a check above the accidental situation).
int Set_Materials(int base_kind, const double* factors, int situation, bool unreinforced,
                  Section_Design_Record* rec, const Free_Material_Values& free) {
  Material_Set& ms = rec->materials;
  // The result 1 also stands for a set without concrete; the callers pass it on.
  if (!ms.concrete || ms.n_concrete < 1) return 1;
  const int group = Code_Group_Of_Set(ms);
  const bool ec2 = ms.en1992_1_1 || ms.en1992_2;
  Concrete_Entry& c = ms.concrete[0];
  // Bending works with the partial factors of the situation; the other checks use the
  // serviceability factors and an unreduced strength.
  if (base_kind == 1) {
    ms.situation = 2;
    const double fck = Class_Fck(c.class_index, free.fck);
    using SF = Safety_Factor;
    double gc, gs;
    // 1 is accidental and 2 is earthquake; any other number is taken as persistent.
    if (situation == 1) {
      gc = Factor(factors, SF::Gamma_C_Accidental);
      gs = Factor(factors, SF::Gamma_S_Accidental);
    } else if (situation == 2) {
      gc = Factor(factors, SF::Gamma_C_Earthquake);
      gs = Factor(factors, SF::Gamma_S_Earthquake);
    } else {
      gc = Factor(factors, SF::Gamma_C_Persistent);
      gs = Factor(factors, SF::Gamma_S_Persistent);
    }
    // The section design turns the given factors into those of the code
    // (the DIN divisor 1.1 - fck/500 of high-strength concrete among them)
    // itself; dividing here as well would take the divisor twice.
    if (unreinforced && !ec2) {
      // Only an unreinforced section outside the two EN codes is converted here: first to the
      // factors of the code, then gamma_c once more for plain concrete, which builds on the first
      // result.
      Material_Safety_Factors(group, fck, 2, &gc, &gs, ms.ec2);
      gc = Plain_Concrete_Safety_Factor(situation, fck, gc);
    }
    // Drops the alpha that Set_Design_Materials took from the member's options. For a free class
    // that alpha still enters through the design strength set below.
    if (ec2 && ms.ec2) c.alpha_given = 0.0;
    ms.gamma_c = gc;
    ms.gamma_s = gs;
  } else {
    // The serviceability checks know the situations 0 and 1 only. The callers turn -2 into 0 and
    // return without writing loads.
    if (situation > 1) return -2;
    ms.situation = 2;
    // The national values take precedence where they are loaded; otherwise both factors are 1.
    if (ec2 && ms.ec2) {
      ms.gamma_c = ms.ec2->gamma_c_sls;
      ms.gamma_s = ms.ec2->gamma_s_sls;
    } else {
      ms.gamma_c = ms.gamma_s = 1.0;
    }
    c.alpha_given = 1.0;
  }
  if (c.class_index >= kFreeConcreteClass) {
    // The design strength passed along is fck times alpha, for instance 30 x 0.85 = 25.5, not yet
    // divided by gamma_c.
    const double fck = free.fck;
    Set_Material_Values(&ms, 0, 0, fck, fck * free.alpha, free.eps_c2, free.eps_c2u,
                        free.exponent_n, free.ecm, free.fctm);
  }
  for (int i = 0; ms.rebar && i < ms.n_rebar && i < 2; ++i)
    if (ms.rebar[i].grade_index >= kFreeRebarGrade)
      Set_Material_Values(&ms, 1, i, free.fyk, free.ftk, free.eps_su, free.eps_su, free.es,
                          free.es, 0.0);
  // Comes after the factors, alpha and the free values, because it derives the remaining material
  // values from the set as it then stands.
  const int derived = Material_Set_Derive(&ms, 1);
  if (derived != 0) {
    Say(Text_Material_Error());
    return derived;
  }
  // With the recommended values the slab minimum of EN 1992-1-1 9.3.1.1 /
  // 9.2.1.1 holds in every design direction, and a plate's secondary
  // direction carries at least 20 % of the main one (9.3.1.1(2)).
  if (Recommended_Slab_Minimum(base_kind, unreinforced, *rec)) rec->min_direction = 0;
  return 0;
}

// Reads the values for every member; Set_Materials uses them only where the class or grade is a
// free one.
Free_Material_Values Free_Bar_Materials(const float* block, int group) {
  auto P = [&](Bar_Param id) { return Get_Bar_Param(block, group, id); };
  using BP = Bar_Param;
  return {P(BP::Fck),        P(BP::Alpha),        P(BP::Eps_C2),  P(BP::Eps_C2u),
          P(BP::Exponent_N), P(BP::Ecm),          P(BP::Fctm),    P(BP::Rebar_Fyk),
          P(BP::Rebar_Ftk),  P(BP::Rebar_Eps_Su), P(BP::Rebar_Es)};
}

Free_Material_Values Free_Surface_Materials(const float* block, int group) {
  auto P = [&](Surface_Param id) { return Get_Surface_Param(block, group, id); };
  using SP = Surface_Param;
  return {P(SP::Fck),        P(SP::Alpha),        P(SP::Eps_C2),  P(SP::Eps_C2u),
          P(SP::Exponent_N), P(SP::Ecm),          P(SP::Fctm),    P(SP::Rebar_Fyk),
          P(SP::Rebar_Ftk),  P(SP::Rebar_Eps_Su), P(SP::Rebar_Es)};
}

// Makes exact comparisons with 0.0 possible: 0.0015 becomes 0, while 0.002 and -0.003 stay.
double Clean(double v) { return std::fabs(v) < 0.002 ? 0.0 : v; }

}  // namespace

int Set_Bar_Materials_And_Loads(int check_type, const double* factors, int n_sets,
                                const Design_Point_Loads* loads, int situation,
                                Section_Design_Record* rec) {
  int32_t* ints = nullptr;
  float* fl = nullptr;
  // The free material values are read from the work blocks, so these must still hold the bar that
  // the record was filled for.
  if (!Blocks(0, &ints, &fl) || !rec || !factors || !loads) return 1;
  const int base_kind = Base_Check_Type(check_type);
  g_load_factor = 1.0;

  // Mode 4 was set by Fill_Bending_Check, so the record must be filled before its materials.
  const int m = Set_Materials(base_kind == 1 ? 1 : base_kind, factors, situation,
                              rec->design_mode == 4, rec,
                              Free_Bar_Materials(fl, Code_Group_Of_Set(rec->materials)));
  // Returns before the loads: the load list and its count stay as they were.
  if (m == -2) return 0;
  if (m != 0) return m;

  int check = check_type, fb = 0, en = 0, onorm = 0, en2 = 0;
  const int newer = Split_Check_Type(&check, &fb, &en, &onorm, &en2);
  double safety = 1.0;
  // Only the older codes work with one global safety factor on the loads, 1.75 if none is given.
  // With the newer ones it is 1, since the safety already lies in the material factors.
  if (!newer) {
    safety = Factor(factors, Safety_Factor::Global);
    if (safety < 0.001) safety = 1.75;
  }
  const double lf = g_load_factor;
  // Limits the count to what the point's load table holds. The record's own list must have room
  // for that many entries.
  if (n_sets > kDesignPointLoadSets) n_sets = kDesignPointLoadSets;
  int stored = 0;
  for (int i = 0; i < n_sets && rec->loads.bar; ++i) {
    const double N = Clean(loads->set[i][0] * lf);
    const double V = Clean(loads->set[i][1]);
    const double M = Clean(loads->set[i][2] * lf);
    // A bending design keeps a set with shear alone, because the shear design needs it; a stress
    // check does not. For the other kinds even an empty set is stored.
    if (base_kind == 1 && N == 0.0 && V == 0.0 && M == 0.0) continue;
    if (base_kind == 4 && N == 0.0 && M == 0.0) continue;
    // Counted separately from i, so skipped sets leave no gap: if set 1 is empty, sets 0 and 2
    // become entries 0 and 1.
    Bar_Design_Load& l = rec->loads.bar[stored++];
    l = Bar_Design_Load{};
    l.load_factor = 1.0;
    l.n = N;
    l.m = M;
    l.safety_factor = safety;
    l.v = V;
  }
  // If all sets were dropped, one set of zeros is stored, so the design still runs and can give
  // its minimum reinforcement.
  if (stored == 0 && rec->loads.bar) {
    rec->loads.bar[0] = Bar_Design_Load{};
    rec->loads.bar[0].load_factor = 1.0;
    rec->loads.bar[0].safety_factor = safety;
    stored = 1;
  }
  rec->loads.n_bar = stored;
  return 0;
}

// ---------------------------------------------------------------------------
// Surface member.

int Fill_Surface_Design_Record(int check_type, const Check_Flags_Record* flags,
                               const double* factors, const Point_Reinforcement& base,
                               int /*section_type*/, int /*mode*/, Section_Design_Record* rec,
                               int* refused) {
  (void)factors;
  // Cleared first, so that only a real refusal sets it and an error return does not.
  if (refused) *refused = 0;
  int32_t* int_block = nullptr;
  float* float_block = nullptr;
  if (!Blocks(0, &int_block, &float_block) || !rec || !flags) return 1;
  const Slots<Surface_Int_Slot, const int32_t> ints{int_block};
  const Slots<Surface_Slot, const float> fl{float_block};
  using SI = Surface_Int_Slot;
  using SS = Surface_Slot;
  using IP = Surface_Int_Param;
  using SP = Surface_Param;
  using CW = Check_Word;
  // A refusal is not an error: the result is 0 and the flag tells the caller that there is nothing
  // to design.
  auto refuse = [&]() {
    if (refused) *refused = 1;
    return 0;
  };

  const int application = Design_Application_Number();
  int base_kind = 0;
  const int group = Code_Group_Of(check_type, &base_kind);
  int grade_variant = application == 56 ? 2 : 1;
  if (group == 2 || group == 21) grade_variant = 4;
  const int member = ints[SI::Member_Kind];
  const Check_Flags_Record& w = *flags;
  auto PF = [&](Surface_Param id) { return Get_Surface_Param(float_block, group, id); };
  auto PI = [&](Surface_Int_Param id) { return Get_Surface_Int_Param(int_block, group, id); };

  // Together with the next line this leaves the kinds 1 to 5 and 11. Unlike for a bar, kind 9 is
  // refused here and not treated as bending.
  if (base_kind == 9 || base_kind == 17 || base_kind < 1 || base_kind > 11) return refuse();
  if (base_kind > 5 && base_kind != 11) return refuse();
  if (base_kind == 11) base_kind = 1;
  if (ints[SI::Design_Switch] == 0) return refuse();
  // Each check other than bending needs its own switch in the options, in addition to the general
  // one above.
  if ((base_kind == 2 && PI(IP::Crack_Check) == 0) ||
      (base_kind == 3 && PI(IP::Fatigue_Check) == 0) ||
      (base_kind == 4 && PI(IP::Stress_Check) == 0) ||
      (base_kind == 5 && PI(IP::Watertight_Check) == 0))
    return refuse();

  Set_Edition_From_Words(base_kind, member, w);

  Material_Set& ms = rec->materials;
  Set_Design_Materials(ms, check_type, grade_variant,
                       {PI(IP::Concrete_Pos), PI(IP::Rebar_Pos), PF(SP::Density), PF(SP::Alpha),
                        PI(IP::Creep_Shrinkage), PF(SP::Creep_Coeff), PF(SP::Shrink_Strain)});

  // Section: a strip of 1 m; the design type follows from the loads.
  rec->design_type = -1;
  rec->confined_member = 0;
  rec->height = fl[SS::Height];
  rec->top_thickness = rec->bottom_thickness = 0.0;
  rec->web_width = 100.0;
  rec->top_width = rec->bottom_width = 0.0;
  // The strip is 100 cm wide, so height x 100 x 0.0001 reduces to height x 0.01: 20 cm give 0.2
  // m².
  rec->concrete_area = rec->height * 0.01;
  rec->side_axis_distance = rec->second_moment = rec->centroid_depth = 0.0;
  rec->upper_axis_distance = fl[SS::Axis_Dist_Top_1];
  rec->lower_axis_distance = fl[SS::Axis_Dist_Bottom_1];
  rec->upper_axis_distance_2 = fl[SS::Axis_Dist_Top_2];
  rec->lower_axis_distance_2 = fl[SS::Axis_Dist_Bottom_2];
  rec->net_type = 0;
  rec->net_centre_x = rec->net_centre_y = rec->design_point_x = rec->design_point_y = 0.0;
  rec->force_input_form = 0;
  // Member 5 is designed in the fixed directions 0 and 90 degrees with transformation 3; the
  // angles and the method in the options are ignored for it.
  if (member == 5) {
    rec->direction_1_angle = 0.0;
    rec->direction_2_angle = 90.0;
    rec->force_transformation = 3;
  } else {
    rec->direction_1_angle = fl[SS::Angle_Alpha];
    rec->direction_2_angle = fl[SS::Angle_Beta];
    rec->force_transformation = ints[SI::Transform_Method];
  }

  // General options.
  const int min_reinf = PI(IP::Min_Reinf);
  rec->min_reinforcement =
      (base_kind == 1 && w[CW::Minimum] != 0 && min_reinf >= 1) ? min_reinf : 0.0;
  // A negative value marks the unreinforced section, as for a bar, but as an integer it needs no
  // tolerance.
  const bool unreinforced = min_reinf < 0;
  // Members other than 0, 1 and 8 leave the field unchanged.
  if (member == 1 || member == 8)
    rec->member_kind = 3;
  else if (member == 0)
    rec->member_kind = 1;
  const float max_ratio = fl[SS::Max_Reinf_Ratio];
  rec->max_reinforcement = max_ratio > 0.1f ? max_ratio : 8.0;
  // The record lists the given layers as the section's base reinforcement does.
  for (int l = 0; l < kLayers; ++l) rec->given_as[kSectionBaseOfLayer[l]] = base.layer[l];
  rec->given_asw = base.shear;
  // Here arrangement 1 leads to mode 3, whereas for a bar it is arrangement 0.
  rec->design_mode = ints[SI::Rebar_Arrangement] == 1 ? 3 : 1;
  // Set_Materials changes this to 0 when the recommended EN values apply.
  rec->min_direction = PI(IP::Wall_Direction);
  // Set_Surface_Materials_And_Loads may raise this later to 0.2.
  rec->cross_ratio = base_kind == 1 ? PF(SP::Transverse_Factor) : 0.0;
  Clear_Given_Reinforcement_Options(rec);

  // Shear.
  if (base_kind == 1 && w[CW::Shear_Design] != 0 && PI(IP::Shear_Design) != 0 && member != 1 &&
      member != 8) {
    // Reached by a bending design whose flag word and option both ask for shear; members 1 and 8
    // are excluded by the condition above.
    rec->shear_design = w[CW::Shear_Design];
    rec->shear_avoid_old = w[CW::Minimum];
    rec->shear_member_kind = 2;
    // Needs the word for minimum reinforcement and an option that does not switch it off: option 0
    // gives 1, option 1 gives 0.
    rec->min_shear_reinf = w[CW::Minimum] != 0 ? (PI(IP::No_Min_Shear_Reinf) < 1 ? 1 : 0) : 0;
    rec->theta_range_old = rec->uncracked_ref = 0;
    rec->stirrup_grade = Rebar_List_To_Grade(PI(IP::Stirrup_Pos), grade_variant);
    rec->cover_long = PF(SP::Cover_Compression);
    rec->theta_given = PF(SP::Strut_Angle);
    rec->theta_joint = PF(SP::Strut_Angle);
    rec->alpha = PF(SP::Reinf_Angle);
    rec->joint_check = PI(IP::Shear_Joint);
    rec->joint_surface = PI(IP::Joint_Surface);
    rec->shear_avoid = PI(IP::Avoid_Shear_Reinf);
    // The joint reaches over the whole strip, 100 cm; a surface member has no joint width of its
    // own.
    rec->joint_width = rec->web_width;
    rec->with_v_min = 1;
    rec->circle_stirrup_efficiency = 1.0;
    // the shifted layout marks the word
    rec->surface_shear_mode = (w[CW::Min_Shear_Off] == 0 && member != 5) ? 1 : 0;
    Set_Shear_Defaults(rec, w[CW::Lever_Arm]);
  } else {
    rec->shear_design = 0;
    // Cleared together with the design switch, as the mode would otherwise survive from an earlier
    // use of the record.
    rec->surface_shear_mode = 0;
  }
  Clear_Fire_And_Fatigue(rec);

  switch (base_kind) {
    case 1: {
      // An unreinforced section is accepted only if no layer of either direction has more than
      // 0.001.
      const bool none_given =
          std::all_of(base.layer, base.layer + kLayers, [](double as) { return as <= 0.001; });
      // These two check types stand for fire design, which the message rules out for an
      // unreinforced section. It ends with 1 even if no reinforcement is given.
      if (unreinforced && (check_type == 71 || check_type == 81)) {
        Fill_Bending_Check(false, none_given, rec);  // the task alone
        Say(" Abbruch: unbewehrter Querschnitt kann nicht brandbemessen werden !\n"_cp);
        return 1;
      }
      const int result = Fill_Bending_Check(unreinforced, none_given, rec);
      // Done only once the section has been accepted as unreinforced. It takes back the shear mode
      // that the shear part above may have set.
      if (unreinforced && none_given) {
        rec->net_type = 3;
        rec->surface_shear_mode = 0;
      }
      return result;
    }
    case 2: {
      Crack_Check_Values v{};
      v.restraint_position = PI(IP::Restraint_Kind);
      v.load_check = PI(IP::Crack_Load_Limit);
      v.load_duration = PI(IP::Short_Term_Load);
      v.environment_row = PI(IP::Environment_Row);
      v.bond_class = PI(IP::Bond);
      v.slow_hardening = PI(IP::Slow_Hardening);
      // The first direction goes to the plain fields and the second to those with _2; a bar leaves
      // the latter at 0.
      v.ds_bottom = PF(SP::Bar_Dia_Bottom_1);
      v.ds_top = PF(SP::Bar_Dia_Top_1);
      v.ds_bottom_2 = PF(SP::Bar_Dia_Bottom_2);
      v.ds_top_2 = PF(SP::Bar_Dia_Top_2);
      v.age_factor = PF(SP::Kzt);
      v.tensile_factor_min = PF(SP::Kzt0);
      v.width_bottom = PF(SP::Crack_Width);
      // A top width up to 0.001 counts as not given, and the general crack width then holds for
      // both faces.
      v.width_top =
          PF(SP::Crack_Width_Top) > 0.001 ? PF(SP::Crack_Width_Top) : PF(SP::Crack_Width);
      return Fill_Crack_Check(w, member, group, v, rec);
    }
    case 4:
      return Fill_Stress_Check(w, PI(IP::Stress_Check) != 0, PF(SP::Stress_Limit_Concrete),
                               PF(SP::Stress_Limit_Steel), rec);
    default: return 0;
  }
}

int Set_Surface_Materials_And_Loads(int check_type, const double* factors, int n_sets,
                                    const Design_Point_Loads* loads, int situation,
                                    Section_Design_Record* rec) {
  int32_t* ints = nullptr;
  float* fl = nullptr;
  if (!Blocks(0, &ints, &fl) || !rec || !factors || !loads) return 1;
  const int application = Design_Application_Number();
  // Other applications return 0 with neither materials nor loads set; the record then stays as
  // Fill_Surface_Design_Record left it.
  if (application != 94 && application != 58) return 0;
  const int base_kind = Base_Check_Type(check_type);
  const int group = Code_Group_Of_Set(rec->materials);
  g_load_factor = 1.0;

  // Read from the work blocks, not from the record, so the blocks must still be those of this
  // member.
  const bool unreinforced = Get_Surface_Int_Param(ints, group, Surface_Int_Param::Min_Reinf) < 0;
  const int m = Set_Materials(base_kind == 1 ? 1 : base_kind, factors, situation, unreinforced, rec,
                              Free_Surface_Materials(fl, group));
  if (m == -2) return 0;
  if (m != 0) return m;
  // Raises the cross ratio set with the record but never lowers it: 0.1 becomes 0.2, and 0.3
  // stays.
  if (Recommended_Slab_Minimum(base_kind, unreinforced, *rec))
    rec->cross_ratio = std::max(rec->cross_ratio, 0.2);

  const double lf = g_load_factor;
  if (n_sets > kDesignPointLoadSets) n_sets = kDesignPointLoadSets;
  int stored = 0;
  bool plate = false;
  for (int i = 0; i < n_sets && rec->loads.surface; ++i) {
    const double* set = loads->set[i];
    // Numbered like the fields of the load: 1 to 6 are the forces, 8 and 9 the shear forces.
    // Places 0 and 7 remain empty.
    double slot[10] = {0.0};
    // For application 58 the set holds three values for places 4 to 6 and two shear forces; its
    // fourth value is not read. Otherwise its first three values go to places 1 to 3.
    if (application == 58) {
      slot[4] = set[0];
      slot[5] = set[1];
      slot[6] = set[2];
      slot[8] = set[4];
      slot[9] = set[5];
    } else {
      slot[1] = set[0];
      slot[2] = set[1];
      slot[3] = set[2];
    }
    bool any = false, any_1_6 = false;
    for (int k = 1; k < 10; ++k) {
      slot[k] = Clean(slot[k] * lf);
      if (slot[k] != 0.0) {
        any = true;
        // Kept apart from the shear forces in 8 and 9, because a stress check has no use for a set
        // with shear alone.
        if (k <= 6) any_1_6 = true;
      }
    }
    // With a shear design a zero shear force is replaced by 0.002, the smallest amount that Clean
    // would let through. It happens after the search for non-zero values, so it does not keep an
    // otherwise empty set alive.
    if (application == 58 && rec->shear_design) {
      if (slot[8] == 0.0) slot[8] = 0.002;
      if (slot[9] == 0.0) slot[9] = 0.002;
    }
    if (base_kind == 1 && !any) continue;
    if (base_kind == 4 && !any_1_6) continue;
    Surface_Design_Load& l = rec->loads.surface[stored++];
    l = Surface_Design_Load{};
    l.load_factor = 1.0;
    l.force_1 = slot[1];
    l.force_2 = slot[2];
    l.force_3 = slot[3];
    l.force_4 = slot[4];
    l.force_5 = slot[5];
    l.force_6 = slot[6];
    l.safety_factor = 1.0;
    l.shear_1 = slot[8];
    l.shear_2 = slot[9];
    // A single value in these places in any stored set makes the whole record a plate; the 0.002
    // entered above counts as well.
    for (int k : {4, 5, 6, 8, 9})
      if (slot[k] != 0.0) plate = true;
  }
  // As for the bar, one set of zeros is stored if none was kept. It has no plate values, so the
  // design type below becomes 6.
  if (stored == 0 && rec->loads.surface) {
    rec->loads.surface[0] = Surface_Design_Load{};
    rec->loads.surface[0].load_factor = 1.0;
    rec->loads.surface[0].safety_factor = 1.0;
    stored = 1;
  }
  rec->loads.n_surface = stored;
  // In-plane forces only. The design type can be settled only here, once all sets are known; until
  // now the record held -1.
  if (application == 94 || !plate) {
    rec->design_type = 6;
    for (int i = 0; i < stored; ++i) {
      Surface_Design_Load& l = rec->loads.surface[i];
      // Type 6 expects its forces in places 4 to 6. They are moved there before places 1 to 3 are
      // cleared; in application 58 without plate values all of them are zero.
      l.force_4 = l.force_1;
      l.force_5 = l.force_2;
      l.force_6 = l.force_3;
      l.force_1 = l.force_2 = l.force_3 = 0.0;
    }
  } else {
    rec->design_type = 5;
  }
  return 0;
}

void Bar_To_Surface_Options(const Bar_Options_Record* bar, Surface_Options_Record* surface) {
  if (!bar || !surface) return;
  // Comes first: what a bar does not have, such as the axis distances of direction 2, keeps the
  // values set here, and everything below overwrites them.
  Surface_Options_Fill(surface);
  Surface_Options_Record& s = *surface;
  const Bar_Options_Record& b = *bar;
  // general words: the bar record's first switch word is the surface's second
  s.Design_Switch = b.Design_Member;
  // axis distances and base reinforcement of direction 1
  s.Axis_Dist_Top_1 = b.Axis_Dist_Top;
  s.Axis_Dist_Bottom_1 = b.Axis_Dist_Bottom;
  // Only direction 1 receives the bar's base reinforcement.
  s.Base_Reinf_Top_1 = b.Base_Reinf_Top;
  s.Base_Reinf_Bottom_1 = b.Base_Reinf_Bottom;
  s.Max_Reinf_Ratio = b.Max_Reinf_Ratio;
  s.Base_Stirrups = b.Base_Stirrups;
  // the fields of the two code groups, name for name
#define COPY_CODE_GROUP(G)                                                  \
  /* general switches and method words */                                  \
  s.G##_Concrete_Pos = b.G##_Concrete_Pos;                                  \
  s.G##_Rebar_Pos = b.G##_Rebar_Pos;                                        \
  s.G##_Stirrup_Pos = b.G##_Stirrup_Pos;                                    \
  s.G##_Shear_Design = b.G##_Shear_Design;                                  \
  s.G##_Min_Reinf = b.G##_Min_Reinf;                                        \
  s.G##_Creep_Shrinkage = b.G##_Creep_Shrinkage;                            \
  s.G##_Avoid_Shear_Reinf = b.G##_Avoid_Shear_Reinf;                        \
  s.G##_Concrete_From_Material = b.G##_Concrete_From_Material;              \
  s.G##_Shear_Joint = b.G##_Shear_Joint;                                    \
  s.G##_Joint_Surface = b.G##_Joint_Surface;                                \
  s.G##_Plain_Concrete = b.G##_Plain_Concrete;                              \
  s.G##_Exposure_XC = b.G##_Exposure_XC;                                    \
  s.G##_Exposure_XF = b.G##_Exposure_XF;                                    \
  s.G##_Exposure_W = b.G##_Exposure_W;                                      \
  /* check switches */                                                      \
  s.G##_Crack_Check = b.G##_Crack_Check;                                    \
  s.G##_Fatigue_Check = b.G##_Fatigue_Check;                                \
  s.G##_Stress_Check = b.G##_Stress_Check;                                  \
  /* material law values */                                                 \
  s.G##_Density = b.G##_Density;                                            \
  s.G##_Fck = b.G##_Fck;                                                    \
  s.G##_Alpha = b.G##_Alpha;                                                \
  s.G##_Eps_C2 = b.G##_Eps_C2;                                              \
  s.G##_Eps_C2u = b.G##_Eps_C2u;                                            \
  s.G##_Exponent_N = b.G##_Exponent_N;                                      \
  s.G##_Ecm = b.G##_Ecm;                                                    \
  s.G##_Fctm = b.G##_Fctm;                                                  \
  s.G##_Rebar_Fyk = b.G##_Rebar_Fyk;                                        \
  s.G##_Rebar_Ftk = b.G##_Rebar_Ftk;                                        \
  s.G##_Rebar_Eps_Su = b.G##_Rebar_Eps_Su;                                  \
  s.G##_Rebar_Es = b.G##_Rebar_Es;                                          \
  s.G##_Creep_Coeff = b.G##_Creep_Coeff;                                    \
  s.G##_Shrink_Strain = b.G##_Shrink_Strain;                                \
  /* crack and stress parameters */                                         \
  s.G##_Restraint_Kind = b.G##_Restraint_Kind;                              \
  s.G##_Crack_Load_Limit = b.G##_Crack_Load_Limit;                          \
  s.G##_Bond = b.G##_Bond;                                                  \
  s.G##_Slow_Hardening = b.G##_Slow_Hardening;                              \
  s.G##_Short_Term_Load = b.G##_Short_Term_Load;                            \
  s.G##_Stress_Limit_Concrete = b.G##_Stress_Limit_Concrete;                \
  s.G##_Stress_Limit_Steel = b.G##_Stress_Limit_Steel;                      \
  s.G##_Crack_Width = b.G##_Crack_Width;                                    \
  s.G##_Kzt = b.G##_Kzt;                                                    \
  s.G##_Kzt0 = b.G##_Kzt0;                                                  \
  s.G##_Bar_Dia_Top_1 = s.G##_Bar_Dia_Top_2 = b.G##_Bar_Dia_Top;            \
  s.G##_Bar_Dia_Bottom_1 = s.G##_Bar_Dia_Bottom_2 = b.G##_Bar_Dia_Bottom;   \
  s.G##_Stress_Factor_Concrete = b.G##_Stress_Factor_Concrete;              \
  s.G##_Stress_Factor_Steel = b.G##_Stress_Factor_Steel;                    \
  /* method words of the bending and crack checks with their switches */    \
  s.G##_Shear_Value_1 = b.G##_Lever_Arm_Mode;                               \
  s.G##_Shear_Value_2 = b.G##_Min_Shear_Reinf;                              \
  s.G##_Crack_Code_1 = b.G##_Crack_Method;                                  \
  s.G##_Crack_Code_2 = b.G##_Min_Tensile;                                   \
  /* crack-width limit */                                                   \
  s.G##_Crack_Width_Top = b.G##_Crack_Width_Outer;
  // Expanded once for each code-group prefix, so a field added to both records has to be added to
  // the macro to be carried over. Each bar diameter goes to both directions. Some targets have
  // other names than their sources: Lever_Arm_Mode goes to Shear_Value_1, Crack_Method to
  // Crack_Code_1 and Crack_Width_Outer to Crack_Width_Top.
  COPY_CODE_GROUP(Din)
  COPY_CODE_GROUP(Ec2)
#undef COPY_CODE_GROUP
}
