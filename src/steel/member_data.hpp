#pragma once
// The member data of the steel member checks (profile description, profile
// element, code words), the check selection and the settings of the member
// check for the run: symbol sets, the aluminium yield-criterion factor, the
// stress mode of Read_Profile, the keeping of plastic results and the report
// stream with its line prefix.

#include <bit>
#include <cstdint>
#include <cstdio>

struct Check_Data;

// A row of 32-bit values; the checks read the positions named here.
struct Profile_Description {
  static constexpr int kSize = 16;
  std::int32_t v[kSize];

  std::int32_t category() const { return v[0]; }
  std::int32_t code_word() const { return v[1]; }  // low 16 bits: the grade number
  std::int32_t source() const { return v[3]; }     // > 0: a catalogue profile
  std::int32_t type() const { return v[5]; }       // section type; 99 polygon; < 0 given by A and W
  std::int32_t interaction() const { return v[6]; }  // interaction condition 1..5
};

// A row of 32-bit values, floats except method_code.
struct Profile_Element {
  static constexpr int kSize = 80;
  float v[kSize];

  float interaction_value(int i) const { return v[i]; }  // 0..5
  float selection(int i) const { return v[16 + i]; }     // 0..3
  float dim(int i) const { return v[20 + i]; }           // 0..7
  const float* dims() const { return &v[20]; }
  std::int32_t method_code() const { return std::bit_cast<std::int32_t>(v[41]); }
  void set_method_code(std::int32_t code) { v[41] = std::bit_cast<float>(code); }
  float* method_data() { return &v[42]; }  // 16 values
  const float* method_data() const { return &v[42]; }
  float buckling(int i) const { return v[61 + i]; }  // beta 1, L 1 (m), beta 2, L 2
  float k_y_fi() const { return v[71]; }
  float k_E_fi() const { return v[72]; }
  float T_fi() const { return v[73]; }
};
static_assert(sizeof(Profile_Description) == 64 && sizeof(Profile_Element) == 320);

// Code word pair: word 0 bits 0-15 the material kind (2 aluminium, 1 EN
// steel, otherwise DIN 18800 steel), bit 16 a code option (restricts the
// buckling checks), bit 17 no section checks, bit 18 no buckling checks;
// word 1 bits 0-15 an accidental situation, bit 16 the fire situation.
inline constexpr std::int32_t kCodeOption = 0x10000;
inline constexpr std::int32_t kCodeNoSectionChecks = 0x20000;
inline constexpr std::int32_t kCodeNoBuckling = 0x40000;
inline constexpr std::int32_t kCodeFire = 0x10000;
inline int Code_Kind(const std::int32_t* code) { return code ? (code[0] & 0xFFFF) : 0; }

// Check mask.
enum : std::int32_t {
  kCheckInteraction = 0x1,
  kCheckSigma = 0x4,
  kCheckTau = 0x8,
  kCheckSigmaV = 0x10,
  kCheckEl747 = 0x20,
  kCheckEl749 = 0x40,
  kCheckEl750 = 0x80,
  kCheckFire = 0x400,
  kCheckClassification = 0x1000,
  kCheckBuckling1 = 0x10000,
  kCheckBuckling2 = 0x20000,
  kCheckBuckling3 = 0x40000,
  kCheckTSV = 0x100000,
  kCheckPlasticVariant = 0x200000,
  kCheckStrainIteration = 0x400000,
  kCheckTSVExtended = 0x1000000,
  kCheckElasticEN = 0x10,
  kCheckElasticDIN = 0x3FC,
};

// The checks that run for the member: the selection words of the element
// (high halves for EN steel and aluminium), the code and the profile.
std::int32_t Get_Check_Selection(const std::int32_t* code, const Profile_Description* description,
                                 const char* name, const Profile_Element* element, int spatial);

// Code words of the suite's design-code numbers (211..214 steel EN, 261..264
// aluminium); the record's first three ints are its flags.
std::int32_t Code_Word_Of_Design_Code(const Check_Data* data);
// Word 0 in the low half, word 1 in the high half (bit 48 fire for 214).
std::uint64_t Code_Words_Of_Design_Code(const Check_Data* data);
std::int32_t Code_Word_Of_Check_Object(void* const* object);
std::uint64_t Code_Words_Of_Check_Object(void* const* object);

// Method slot accessors of the plastic methods: partial internal forces
// (TSV), its extended form (TSV_EX) and the strain iteration (PLO).
void Set_TSV_Method_Code(Profile_Element* e, std::int32_t code);
std::int32_t Get_TSV_Method_Code(const Profile_Element* e);
float* Get_TSV_Method_Data(Profile_Element* e);
void Set_TSV_EX_Method_Code(Profile_Element* e, std::int32_t code);
std::int32_t Get_TSV_EX_Method_Code(const Profile_Element* e);
float* Get_TSV_EX_Method_Data(Profile_Element* e);
void Set_PLO_Method_Code(Profile_Element* e, std::int32_t code);
std::int32_t Get_PLO_Method_Code(const Profile_Element* e);
float* Get_PLO_Method_Data(Profile_Element* e);

// Symbols of the report lines (code page 850 text).
struct Check_Symbols {
  const char* slenderness;  // "b/t" or "c/t"
  const char* shear;        // "Q" or "V"
  const char* torsion_p;
  const char* torsion_s;
  const char* bimoment;
};
// The EN set for kinds 1 and 2 or with the EN-symbols flag, else the DIN set.
const Check_Symbols& Select_Check_Symbols(const std::int32_t* code);

// Settings; every setter returns the previous value.
int Set_EN_Symbols(int on);
int Get_EN_Symbols();
// A positive value is stored, any other restores 1.2.
double Set_Alu_Yield_Criterion_C(double c);
double Get_Alu_Yield_Criterion_C();
inline constexpr int kStressModeAutomatic = 4096;
// A change invalidates the profile cache.
int Set_Profile_Stress_Mode(int mode);
// The stored mode, or automatic: 4 plane; spatial 7 for a round bar, else 1.
int Get_Profile_Stress_Mode(int type, int spatial);
int Set_Keep_Plastic_Results(int on);
int Get_Keep_Plastic_Results();
struct Kept_Plastic_Results {
  void* strain_iteration;
  void* tsv_extended;
};
// Null while the keep flag is clear.
Kept_Plastic_Results* Get_Kept_Plastic_Results();

// Report stream of the member check (null writes nothing) and its line
// prefix (three blanks by default; null restores it).
std::FILE* Set_Member_Check_Report(std::FILE* stream);
std::FILE* Member_Check_Report();
const char* Set_Member_Check_Prefix(const char* prefix);
const char* Member_Check_Prefix();
