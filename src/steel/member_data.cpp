// Check selection and settings of the member check.
#include "steel/member_data.hpp"

#include <cmath>

#include "common/text/cp850.hpp"
#include "steel/check_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "thickwall/profile_record.hpp"

namespace {

int g_en_symbols = 0;
double g_alu_c = 1.2;
int g_stress_mode = kStressModeAutomatic;
int g_keep_plastic = 0;
Kept_Plastic_Results g_kept{};
std::FILE* g_report = nullptr;
const char* const kDefaultPrefix = "   ";
const char* g_prefix = kDefaultPrefix;

const Check_Symbols kDinSymbols = {"b/t", "Q", "T╬\\p╬r"_cp, "T╬\\s╬r"_cp, "M╬\\ð╬r"_cp};
const Check_Symbols kEnSymbols = {"c/t", "V", "T╬\\t╬r"_cp, "T╬\\w╬r"_cp, "B"};

// The selection word i for the material kind.
std::int32_t Selection(const Profile_Element* e, int i, bool en) {
  // A null element selects nothing and the selection word reads 0.
  if (!e) return 0;
  const long long s = std::llround(static_cast<double>(e->selection(i)));
  // One float carries both selections, the DIN word in the low 16 bits and the EN or aluminium
  // word in the high 16. A stored 196609 (0x30001) gives 1 for DIN and 3 for EN.
  return static_cast<std::int32_t>(en ? (s >> 16) & 0xFFFF : s & 0xFFFF);
}

// Turns bits 0x100, 0x200 and 0x400 of selection word 3 into the three buckling checks, for EN
// steel alone. The code option drops check 1, and in the spatial case also check 2: word 0x700
// gives 0x70000 without the option, but 0x40000 with it in the spatial case.
std::int32_t Buckling_Bits(const std::int32_t* code, std::int32_t word3, int spatial) {
  if (Code_Kind(code) != 1 || (code[0] & kCodeNoBuckling)) return 0;
  std::int32_t mask = 0;
  const bool option = (code[0] & kCodeOption) != 0;
  if ((word3 & 0x200) && !(spatial && option)) mask |= kCheckBuckling2;
  if ((word3 & 0x100) && !option) mask |= kCheckBuckling1;
  if (word3 & 0x400) mask |= kCheckBuckling3;
  return mask;
}

// The family of a catalogue name (the name begins at the fifth character).
int Name_Family(const char* name) {
  if (!name) return 0;
  // The family name starts behind four leading characters, so a shorter name must be caught before
  // the pointer is moved past its end.
  for (int i = 0; i < 4; ++i)
    if (name[i] == '\0') return 0;
  return Get_Profile_Family(name + 4);
}

}  // namespace

// Collects the requested checks first, then replaces a plastic method that does not fit the member
// by the elastic checks, and last removes what the section shape rules out. The order matters,
// because the later steps test bits that the replacement may have set.
std::int32_t Get_Check_Selection(const std::int32_t* code, const Profile_Description* d, const char* name,
                                 const Profile_Element* e, int spatial) {
  const std::int32_t type = d ? d->type() : 0;
  // A polygon does not count as a catalogue profile even with a positive source, so its name is
  // not used to find a family.
  const std::int32_t catalogue = d && type != PROFILE_POLYGON ? d->source() : 0;
  const int kind = Code_Kind(code);
  const bool en = kind == 1 || kind == 2;
  // This mask is both what a failed plastic method falls back to and what a valid one switches
  // off. For EN steel it is the sigma_v bit alone; for DIN steel and aluminium it also covers the
  // bits of El. 747, 749 and 750.
  const std::int32_t elastic = kind == 1 ? kCheckElasticEN : kCheckElasticDIN;
  const bool no_sections = code && (code[0] & kCodeNoSectionChecks);
  const std::int32_t w0 = Selection(e, 0, en), w1 = Selection(e, 1, en), w2 = Selection(e, 2, en),
                     w3 = Selection(e, 3, en);
  std::int32_t mask = 0;
  // A section given by A and W has no geometry for the other checks. A request for sigma or
  // sigma_v becomes the sigma check, and buckling is added in the spatial case only.
  if (type < 0) {
    if ((w2 & (1 | 4)) && !no_sections) mask = kCheckSigma;
    if (!spatial) return mask;
    return mask | Buckling_Bits(code, w3, spatial);
  }
  if (no_sections) return Buckling_Bits(code, w3, spatial);

  // One plastic method at most comes out of this word; other values leave just the checks of words
  // 1 to 3.
  switch (w0) {
    case 1: mask |= kCheckInteraction; break;
    case 3: mask |= kCheckTSV; break;
    case 4: mask |= kCheckStrainIteration; break;
    case 5: mask |= kCheckTSVExtended; break;
    default: break;
  }
  if (w1 != 0) mask |= kCheckClassification;
  if (w2 & 1) mask |= kCheckSigma;
  if (w2 & 2) mask |= kCheckTau;
  if (w2 & 4) mask |= kCheckSigmaV;
  if (w3 & 1) mask |= kCheckEl747;
  if (w3 & 2) mask |= kCheckEl749;
  if (w3 & 4) mask |= kCheckEl750;
  if ((w3 & 0x2000) && code && (code[1] & kCodeFire)) mask |= kCheckFire;

  // The interaction formulas cover plane bending with conditions 1 to 5. Otherwise the bit is
  // exchanged for the elastic checks, for example 0x1 becomes 0x10 for EN steel in the spatial
  // case.
  if (mask & kCheckInteraction) {
    const std::int32_t condition = d ? d->interaction() : 0;
    if (condition >= 1 && condition <= 5 && !spatial)
      mask &= ~(elastic | kCheckTSV);
    else
      mask = (mask & ~kCheckInteraction) | elastic;
  }
  const std::int32_t method_code = e ? e->method_code() : 0;
  // A method stays when its initialisation left bit 0x1000000 in the element's method code. The
  // TSV method also needs one of the models 1, 2, 3, 14 or 15 in the low four bits.
  for (std::int32_t method : {kCheckTSV, kCheckStrainIteration, kCheckTSVExtended}) {
    if (!(mask & method)) continue;
    bool stays = (method_code & 0x1000000) != 0;
    if (method == kCheckTSV) {
      const int model = method_code & 15;
      stays = stays && (model == 1 || model == 2 || model == 3 || model == 14 || model == 15);
    }
    if (stays) {
      mask &= ~elastic;
      if (w3 & 0x1000) mask |= kCheckPlasticVariant;
    } else {
      mask = (mask & ~method) | elastic;
    }
  }
  // Any of the three rules brings in sigma, tau and sigma_v (0x1C) along with 0x300. This follows
  // the fallback because the DIN fallback sets rule bits itself.
  if (mask & (kCheckEl747 | kCheckEl749 | kCheckEl750)) mask |= 0x31C;
  if ((mask & kCheckEl750) && !(catalogue > 0 && Name_Family(name) == PROFILE_I)) mask &= ~kCheckEl750;
  const int shape = catalogue > 0 ? Name_Family(name) : type;
  if (shape == PROFILE_FLAT || shape == PROFILE_ROUND) mask &= ~kCheckClassification;
  return mask | Buckling_Bits(code, w3, spatial);
}

std::int32_t Code_Word_Of_Design_Code(const Check_Data* data) {
  if (!data) return 0;
  // A flag beyond the end of a short record counts as clear.
  const auto flag = [data](int i) { return data->n_ints > i && data->ints[i] != 0; };
  std::int32_t word;
  switch (data->code_number) {
    case 211: word = flag(0) ? 0x10001 : 1; break;
    case 212:
    case 213:
    case 214: word = 0x10001; break;
    case 261: word = flag(0) ? 0x10002 : 2; break;
    case 262:
    case 264: word = 0x10002; break;
    default: return 0;
  }
  // Flags 1 and 2 become the bits for no section checks and no buckling checks. Number 211 with
  // the flags 1, 0, 1 gives 0x10001 | 0x40000 = 0x50001.
  if (flag(1)) word |= 0x20000;
  if (flag(2)) word |= 0x40000;
  return word;
}

std::uint64_t Code_Words_Of_Design_Code(const Check_Data* data) {
  // The cast to unsigned keeps a sign bit of word 0 from spreading into word 1.
  std::uint64_t pair = static_cast<std::uint32_t>(Code_Word_Of_Design_Code(data));
  if (data && data->code_number == 214) pair |= std::uint64_t{1} << 48;
  return pair;
}

std::int32_t Code_Word_Of_Check_Object(void* const* object) {
  return Code_Word_Of_Design_Code(Get_Object_Check_Data(object));
}

std::uint64_t Code_Words_Of_Check_Object(void* const* object) {
  return Code_Words_Of_Design_Code(Get_Object_Check_Data(object));
}

// The TSV, TSV_EX and PLO accessors all address the same slot of the element, so initialising one
// method overwrites the code and data of another.
void Set_TSV_Method_Code(Profile_Element* e, std::int32_t code) { e->set_method_code(code); }
std::int32_t Get_TSV_Method_Code(const Profile_Element* e) { return e->method_code(); }
float* Get_TSV_Method_Data(Profile_Element* e) { return e->method_data(); }
void Set_TSV_EX_Method_Code(Profile_Element* e, std::int32_t code) { e->set_method_code(code); }
std::int32_t Get_TSV_EX_Method_Code(const Profile_Element* e) { return e->method_code(); }
float* Get_TSV_EX_Method_Data(Profile_Element* e) { return e->method_data(); }
void Set_PLO_Method_Code(Profile_Element* e, std::int32_t code) { e->set_method_code(code); }
std::int32_t Get_PLO_Method_Code(const Profile_Element* e) { return e->method_code(); }
float* Get_PLO_Method_Data(Profile_Element* e) { return e->method_data(); }

const Check_Symbols& Select_Check_Symbols(const std::int32_t* code) {
  const int kind = Code_Kind(code);
  return kind == 1 || kind == 2 || g_en_symbols ? kEnSymbols : kDinSymbols;
}

int Set_EN_Symbols(int on) {
  const int old = g_en_symbols;
  g_en_symbols = on;
  return old;
}
int Get_EN_Symbols() { return g_en_symbols; }

double Set_Alu_Yield_Criterion_C(double c) {
  const double old = g_alu_c;
  g_alu_c = c > 0.0 ? c : 1.2;
  return old;
}
double Get_Alu_Yield_Criterion_C() { return g_alu_c; }

int Set_Profile_Stress_Mode(int mode) {
  const int old = g_stress_mode;
  g_stress_mode = mode;
  if (mode != old) Invalidate_Profile_Cache();
  return old;
}

int Get_Profile_Stress_Mode(int type, int spatial) {
  if (g_stress_mode != kStressModeAutomatic) return g_stress_mode;
  if (!spatial) return 4;
  return type == PROFILE_ROUND ? 7 : 1;
}

int Set_Keep_Plastic_Results(int on) {
  const int old = g_keep_plastic;
  g_keep_plastic = on;
  return old;
}
int Get_Keep_Plastic_Results() { return g_keep_plastic; }
// Clearing the keep flag hides the record without emptying it; pointers stored earlier show up
// again when the flag is set.
Kept_Plastic_Results* Get_Kept_Plastic_Results() { return g_keep_plastic ? &g_kept : nullptr; }

std::FILE* Set_Member_Check_Report(std::FILE* stream) {
  std::FILE* old = g_report;
  g_report = stream;
  return old;
}
std::FILE* Member_Check_Report() { return g_report; }

const char* Set_Member_Check_Prefix(const char* prefix) {
  const char* old = g_prefix;
  // The pointer is stored, not the text, so the caller's string must outlive its use as prefix.
  g_prefix = prefix ? prefix : kDefaultPrefix;
  return old;
}
const char* Member_Check_Prefix() { return g_prefix; }
