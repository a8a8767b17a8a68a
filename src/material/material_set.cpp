// Material set: allocation, clearing, copying, user values and grade names.

#include "material/material_set.hpp"

#include <cstdio>
#include <cstring>

#include "common/memory.hpp"
#include "material/material_values.hpp"

namespace {

// Two buffers, so that a class name and a grade name can be used in the same output call.
char class_name_buffer[32];
char grade_name_buffer[32];

// The pointers must be null or owned by the set. Setting them to null makes a repeated call
// harmless; the counts are left to the caller.
void Free_Owned(Material_Set* set) {
  if (set->concrete) MEM_FREE(set->concrete);
  if (set->rebar) MEM_FREE(set->rebar);
  if (set->ec2) MEM_FREE(set->ec2);
  set->concrete = nullptr;
  set->rebar = nullptr;
  set->ec2 = nullptr;
}

// A zeroed entry has class or grade index 0, which is a real old class or grade and not a mark for
// "empty".
void Clear_Concrete(Concrete_Entry* c) { std::memset(c, 0, sizeof *c); }
void Clear_Rebar(Rebar_Entry* r) { std::memset(r, 0, sizeof *r); }

}  // namespace

// The old content is freed before the counts are checked, so a refused call also loses it. New
// blocks are held in locals and handed to the set only when all of them exist. A set in fresh
// memory must go through Material_Set_Reset first, because its pointers are freed here.
int Material_Set_Alloc(Material_Set* set, int n_concrete, int n_rebar) {
  if (!set) return 1;
  Free_Owned(set);
  set->n_concrete = 0;
  set->n_rebar = 0;
  if (n_concrete < 0 || n_rebar < 0) return 1;

  // An entry count of 0 needs no array.
  Concrete_Entry* concrete =
      n_concrete > 0
          ? static_cast<Concrete_Entry*>(MEM_CALLOC(static_cast<size_t>(n_concrete), sizeof(Concrete_Entry)))
          : nullptr;
  Rebar_Entry* rebar =
      n_rebar > 0 ? static_cast<Rebar_Entry*>(MEM_CALLOC(static_cast<size_t>(n_rebar), sizeof(Rebar_Entry)))
                  : nullptr;
  // The annex block is allocated even when both counts are 0.
  NA_EC2_Block* ec2 = static_cast<NA_EC2_Block*>(MEM_CALLOC(1, sizeof(NA_EC2_Block)));
  // A null array is a failure only where entries were asked for.
  if ((n_concrete > 0 && !concrete) || (n_rebar > 0 && !rebar) || !ec2) {
    // Nothing half-made stays behind: no arrays, no counts.
    if (concrete) MEM_FREE(concrete);
    if (rebar) MEM_FREE(rebar);
    if (ec2) MEM_FREE(ec2);
    return 1;
  }
  set->concrete = concrete;
  set->rebar = rebar;
  set->ec2 = ec2;
  // The counts must be in place before Material_Set_Clear, whose loops run over them. The clearing
  // does not touch the block, so the defaults written to it just before survive.
  set->n_concrete = n_concrete;
  set->n_rebar = n_rebar;
  Init_NA_EC2_Block_For_Code(1, set->ec2);
  Material_Set_Clear(set);
  return 0;
}

// The pointers are set to null before the clearing, which would otherwise follow whatever the
// fresh memory holds. On a set that owns arrays this would lose them.
void Material_Set_Reset(Material_Set* set) {
  if (!set) return;
  set->n_concrete = 0;
  set->n_rebar = 0;
  set->concrete = nullptr;
  set->rebar = nullptr;
  set->ec2 = nullptr;
  Material_Set_Clear(set);
}

void Material_Set_Clear(Material_Set* set) {
  if (!set) return;
  set->newer_code = 0;
  set->din_fb102 = 0;
  set->onorm = 0;
  set->en1992_1_1 = 0;
  set->en1992_2 = 0;
  set->situation = 0;
  set->deduct_concrete_at_bars = 0;
  set->exposure_class = 0;
  set->law_selector = 0;
  set->calc_values = 0;
  set->gamma_c = 0.0;
  set->gamma_s = 0.0;
  set->modular_ratio = 0.0;
  set->limit_xd = 0.0;
  // The null tests let Material_Set_Reset use this function on a set without arrays.
  if (set->concrete)
    for (int i = 0; i < set->n_concrete; ++i) Clear_Concrete(&set->concrete[i]);
  if (set->rebar)
    for (int i = 0; i < set->n_rebar; ++i) Clear_Rebar(&set->rebar[i]);
}

// The counts keep their old values, so a reader must test the pointer as well as the count, as
// Material_Set_Copy does. The set can be allocated again afterwards.
void Material_Set_Free(Material_Set* set) {
  if (!set) return;
  Free_Owned(set);
}

void Copy_Rebar_Entry(const Rebar_Entry* src, Rebar_Entry* dst) {
  if (!src || !dst || src == dst) return;
  *dst = *src;
}

int Material_Set_Copy(const Material_Set* src, Material_Set* dst) {
  if (!src || !dst || src == dst) return 1;
  // A count without its array is taken as 0, so a freed source yields a copy without entries.
  const int n_concrete = src->concrete ? src->n_concrete : 0;
  const int n_rebar = src->rebar ? src->n_rebar : 0;
  // This frees what dst held; on failure its arrays are gone and its counts are 0.
  if (Material_Set_Alloc(dst, n_concrete, n_rebar) != 0) return 1;

  dst->newer_code = src->newer_code;
  dst->din_fb102 = src->din_fb102;
  dst->onorm = src->onorm;
  dst->en1992_1_1 = src->en1992_1_1;
  dst->en1992_2 = src->en1992_2;
  dst->situation = src->situation;
  dst->deduct_concrete_at_bars = src->deduct_concrete_at_bars;
  dst->exposure_class = src->exposure_class;
  dst->gamma_c = src->gamma_c;
  dst->gamma_s = src->gamma_s;
  dst->law_selector = src->law_selector;
  dst->modular_ratio = src->modular_ratio;
  dst->calc_values = src->calc_values;
  dst->limit_xd = src->limit_xd;

  for (int i = 0; i < n_concrete; ++i) dst->concrete[i] = src->concrete[i];
  for (int i = 0; i < n_rebar; ++i) Copy_Rebar_Entry(&src->rebar[i], &dst->rebar[i]);
  // If the source has no block, dst keeps the defaults from the allocation.
  if (src->ec2) Copy_NA_EC2_Block(dst->ec2, src->ec2);
  return 0;
}

// Checks come before the first write, so a refused call changes nothing. Kind 0 ignores index, and
// kind 1 ignores c, f and g.
int Set_Material_Values(Material_Set* set, int kind, int index, double a, double b, double c,
                        double d, double e, double f, double g) {
  if (!set) return 1;
  // A strength of zero (or below, or not a number) would divide by zero
  // here and in the derivation.
  if (!(a > 0)) return 1;
  if (kind == 0) {
    if (!set->concrete || set->n_concrete < 1) return 1;
    Concrete_Entry& ce = set->concrete[0];
    ce.fck = a;
    // b is the strength the design uses, alpha times fck; the factor is the
    // working alpha and is marked as given by the user.
    ce.alpha_cc = b / a;
    // fck = 30 with b = 25.5 gives 0.85. With b = 0 the factor is 0, which in this field means
    // "not given".
    ce.alpha_given = ce.alpha_cc;
    ce.eps_c2 = c;
    ce.eps_cu = d;
    ce.exponent_n = e;
    ce.ecm = f;
    ce.fctm = g;
    // Design and mean strength belong to the previous fck and must not outlive it.
    ce.fcd = 0;
    ce.fcm = 0;
    return 0;
  }
  if (kind == 1) {
    if (!set->rebar || index < 0 || index >= set->n_rebar) return 1;
    Rebar_Entry& re = set->rebar[index];
    re.fyk = a;
    // One yield strength is given for both directions, which also keeps the compression value from
    // exceeding fyk.
    re.fyk_compression = a;
    re.ftk = b;
    re.eps_su = d;
    re.es = e;
    re.reserved_strain = 0;
    re.fyd = 0;
    re.ftd = 0;
    return 0;
  }
  return 1;
}

// Old classes index their own name list, table classes are shifted by the first table class, and
// the free class has a fixed text. An unknown index gives an empty text, not null.
const char* Concrete_Class_Name(int class_index) {
  const char* name = "";
  if (class_index >= 0 && class_index <= 4)
    name = kOldConcreteNames[class_index];
  else if (class_index >= kFirstTableClass && class_index <= kLastTableClass)
    name = kConcreteClassTable[class_index - kFirstTableClass].name;
  else if (class_index == kFreeConcreteClass)
    name = "frei";
  std::snprintf(class_name_buffer, sizeof class_name_buffer, "%s", name);
  return class_name_buffer;
}

// bending matters only for the free grade; the other grades ignore it.
const char* Rebar_Grade_Name(int grade, int bending) {
  const char* name = "";
  if (grade >= 0 && grade < kFirstTableGrade)
    name = kOldRebarNames[grade];
  else if (grade >= kFirstTableGrade && grade <= kLastTableGrade)
    name = kRebarGradeTable[grade - kFirstTableGrade].name;
  else if (grade == kFreeRebarGrade)
    name = bending ? "Biegebemessung" : "frei";
  std::snprintf(grade_name_buffer, sizeof grade_name_buffer, "%s", name);
  return grade_name_buffer;
}
