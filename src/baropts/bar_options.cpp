// Bar design-options record: template, allocation and group copies.
#include "baropts/bar_options.hpp"

#include <cstring>

#include "common/memory.hpp"
#include "host/desktop.h"

namespace {

// Source path that the option code gives the tracked allocator.
constexpr const char* kAllocSource = "zqltruva2/stbemop";

// Static storage leaves this all zero until Build_Template runs, so code that reads it calls
// Build_Template first.
Bar_Options_Record g_template;
bool g_template_built = false;

int g_mode = 0;
int g_creep_group = 1;
int g_exposure_group = 0;
int g_page_mask = 23;
int g_stirrup_switch = 0;
int g_material_concrete_pos = -1;

// The application number is read on the first call only. A later change of it in the host does not
// reach records filled from g_template.
void Build_Template() {
  if (g_template_built) return;
  Bar_Options_Template_For(CurOb_Application_Number(), &g_template);
  g_template_built = true;
}

// T must match the row's is_double: double for 1, int32_t for 0. Any other pairing would read or
// write the wrong number of bytes at the offset.
template <class T>
T& Field_Ref(Bar_Options_Record* record, const Bar_Option_Field& field) {
  return *reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(record) + field.offset);
}

}  // namespace

// The field list is expanded a second time here, now into table rows. The offsets come from
// offsetof, so they follow the record layout when a field is added or moved.
const Bar_Option_Field Bar_Option_Fields[] = {
#define BAR_OPTION_INT(name, value, groups) \
  {#name, 0, offsetof(Bar_Options_Record, name), value, groups},
#define BAR_OPTION_DBL(name, value, groups) \
  {#name, 1, offsetof(Bar_Options_Record, name), value, groups},
#include "baropts/bar_options_fields.def"
#undef BAR_OPTION_INT
#undef BAR_OPTION_DBL
};
// Computed beside the definition because the header declares the array without a bound, where
// sizeof cannot be applied.
const int Bar_Option_Field_Count =
    static_cast<int>(sizeof(Bar_Option_Fields) / sizeof(Bar_Option_Fields[0]));

// The const_cast only lets Field_Ref serve for reading too; nothing is written. An int32_t
// converts to double exactly.
double Bar_Option_Value(const Bar_Options_Record* record, const Bar_Option_Field& field) {
  auto* r = const_cast<Bar_Options_Record*>(record);
  return field.is_double ? Field_Ref<double>(r, field) : Field_Ref<int32_t>(r, field);
}

// Integer fields drop the fraction towards zero, so 2.9 is stored as 2. The value must fit
// int32_t, since the cast is undefined outside that range.
void Set_Bar_Option_Value(Bar_Options_Record* record, const Bar_Option_Field& field,
                          double value) {
  if (field.is_double)
    Field_Ref<double>(record, field) = value;
  else
    Field_Ref<int32_t>(record, field) = static_cast<int32_t>(value);
}

// The results 104, 105 and 33 map to themselves, so applying this twice does no harm.
int Bar_Options_Effective_Application(int application) {
  if (application == 114) return 104;
  if (application == 115) return 105;
  if (application == 35) return 33;
  return application;
}

void Bar_Options_Template_For(int application, Bar_Options_Record* record) {
  if (!record) return;
  // Clears the padding between fields as well as the fields themselves.
  std::memset(record, 0, sizeof(*record));
#define BAR_OPTION_INT(name, value, groups) record->name = value;
#define BAR_OPTION_DBL(name, value, groups) record->name = value;
#include "baropts/bar_options_fields.def"
#undef BAR_OPTION_INT
#undef BAR_OPTION_DBL
  // 114 and 115 (the bridge variants) keep their own defaults; 35 is 33.
  if (application == 114 || application == 115) {
    // These overrides must follow the list expansion, which would otherwise overwrite them. The
    // test uses the raw number, because after the mapping 114 could no longer be told from 104.
    record->Din_Fatigue_dSigma_Rsk = 125.00000000000001;
    record->Ec2_Fatigue_dSigma_Rsk = 125.00000000000001;
    record->Din_Crack_Width = 0.2;
    record->Ec2_Crack_Width = 0.2;
    record->Din_Crack_Width_Outer = 0.2;
    record->Ec2_Crack_Width_Outer = 0.2;
  }
  // Here the mapped number is tested, so 33 and 35 both get the density 2400.
  if (Bar_Options_Effective_Application(application) == 33) {
    record->Din_Fire_Density = 2400;
    record->Ec2_Fire_Density = 2400;
  }
  // Set last so that the result does not depend on what the field list gives for these two.
  record->Member_Kind = -1;
  record->Group_Mask = 0;
}

const Bar_Options_Record* Bar_Options_Template() {
  Build_Template();
  return &g_template;
}

Bar_Options_Record* Bar_Options_New() {
  // The caller owns the record and releases it with Bar_Options_Free.
  auto* record = static_cast<Bar_Options_Record*>(
      Mem_Calloc(kAllocSource, __LINE__, "1, sizeof(Bar_Options_Record)", 1,
                 sizeof(Bar_Options_Record)));
  if (!record) return nullptr;
  Build_Template();
  Bar_Options_Defaults(&g_template, record, 0);
  return record;
}

void Bar_Options_Set_Defaults(Bar_Options_Record* record) {
  if (!record) return;
  Build_Template();
  // A full copy: whatever the caller had set in the record is replaced, including Member_Kind,
  // which becomes -1 again.
  Bar_Options_Defaults(&g_template, record, 0);
}

void Bar_Options_Free(Bar_Options_Record* record) {
  if (!record) return;
  Mem_Free(kAllocSource, __LINE__, "record", record);
}

void Bar_Options_Defaults(Bar_Options_Record* source, Bar_Options_Record* destination,
                          int selective) {
  if (!source || !destination) return;
  // This writes to the source, which is why the parameter cannot be const.
  if (selective == 0) source->Group_Mask = 0;
  const int32_t mask = source->Group_Mask;
  // A selective call with an empty mask falls back to a full copy. With selective 1 and mask 8
  // only the axis group is taken; with selective 1 and mask 0 everything is.
  const bool full = !(selective != 0 && mask != 0);
  if (full) {
    // Everything not taken from the source below keeps the built-in value:
    // the reserved fields become 0.
#define BAR_OPTION_INT(name, value, groups) \
  if ((groups) == 0) destination->name = 0;
#define BAR_OPTION_DBL(name, value, groups) \
  if ((groups) == 0) destination->name = 0;
#include "baropts/bar_options_fields.def"
#undef BAR_OPTION_INT
#undef BAR_OPTION_DBL
  }
  // The mask was read into a local beforehand, so clearing it here does not affect the group tests
  // below.
  destination->Group_Mask = 0;
  // Must come after the zeroing pass, which clears the fields without a group.
  destination->Member_Kind = source->Member_Kind;
// A field may belong to several groups, and one shared bit is enough: groups 12 with mask 8 gives
// 8, so it is copied. In a selective copy the other fields keep the destination's values.
#define BAR_OPTION_INT(name, value, groups) \
  if ((groups) != 0 && (full || ((groups) & mask) != 0)) destination->name = source->name;
#define BAR_OPTION_DBL(name, value, groups) \
  if ((groups) != 0 && (full || ((groups) & mask) != 0)) destination->name = source->name;
#include "baropts/bar_options_fields.def"
#undef BAR_OPTION_INT
#undef BAR_OPTION_DBL
}

void Copy_Bar_Options(Bar_Options_Record* source, Bar_Options_Record* destination,
                      int selective) {
  if (!source || !destination) return;
  Bar_Options_Defaults(source, destination, selective);
}

// The caller must go on with the returned pointer: a null source frees the destination, and a null
// destination is replaced by a new record.
Bar_Options_Record* Bar_Options_Assign(Bar_Options_Record* source,
                                       Bar_Options_Record* destination) {
  if (!source) {
    Bar_Options_Free(destination);
    return nullptr;
  }
  if (!destination) destination = Bar_Options_New();
  if (!destination) return nullptr;
  // The full copy also resets the source's Group_Mask, so a pending group selection there is lost.
  Bar_Options_Defaults(source, destination, 0);
  return destination;
}

Bar_Options_Record* Bar_Options_Set_Design_Flag(Bar_Options_Record* record, int value) {
  if (record) record->Design_Member = value;
  return record;
}

// The setters store the value as given, without a range check. The numbered export reads the mode
// and writes its long block from 2 upwards.
void Set_Bar_Options_Mode(int mode) { g_mode = mode; }
void Set_Bar_Options_Creep_Group(int flag) { g_creep_group = flag; }
void Set_Bar_Options_Exposure_Group(int flag) { g_exposure_group = flag; }
void Set_Bar_Options_Page_Mask(int mask) { g_page_mask = mask; }
void Set_Bar_Options_Stirrup_Switch(int flag) { g_stirrup_switch = flag; }
int Get_Bar_Options_Mode() { return g_mode; }
int Get_Bar_Options_Creep_Group() { return g_creep_group; }
int Get_Bar_Options_Exposure_Group() { return g_exposure_group; }
int Get_Bar_Options_Page_Mask() { return g_page_mask; }
int Get_Bar_Options_Stirrup_Switch() { return g_stirrup_switch; }
int Get_Bar_Options_Material_Concrete_Pos() { return g_material_concrete_pos; }
void Set_Bar_Options_Material_Concrete_Pos(int position) { g_material_concrete_pos = position; }
