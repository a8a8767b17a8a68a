// Option rules of the section design: the serviceability checks, the fire
// design, the fire-resistance proof and the shear design are brought into a
// consistent state before the calculation.  Each rule works on what the
// earlier ones left.

#include <algorithm>

#include "annex/designation.hpp"
#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "rcdesign/design_internal.hpp"
#include "rcdesign/section_design.hpp"

namespace rcdesign_detail {

namespace {

// A rebar entry with this grade index triggers the glass-fibre rules of Task0_Rules. Fatigue_Run
// in fatigue_check.cpp compares with the same number through its own constant, so the two must
// change together.
constexpr int kGradeComBAR = 5;
constexpr int kGradeLattice = 6;

// Settles the crack widths before the calculation. A failed rule only sets *error to 1 and nothing
// here sets it back to 0, so the caller must clear it beforehand. A negative method leaves the
// record as it is.
void Crack_Rules(Section_Design_Record* rec, std::FILE* protocol, int* error) {
  const Material_Set& ms = rec->materials;
  if (!rec->crack_check) return;
  if (rec->crack_method < 0) return;
  bool newer_handling = false;
  if (ms.newer_code && ms.onorm && rec->crack_method == 4) {
    rec->crack_method = 1;
    newer_handling = true;
  }
  // Method 0 works from the given bottom value instead of a crack width, so it returns before the
  // width rules. Otherwise the test at the end would demand a width that this method does not
  // need.
  if (!newer_handling && rec->crack_method == 0) {
    if (rec->crack_ds_bottom < 0.001) {
      Say(protocol, " Rissnachweis: zul. Dehnung ?\n");
      *error = 1;
    }
    return;
  }
  if (!ms.newer_code) {
    if (rec->crack_method == 1 || rec->crack_method == 4) {
      // Under the older code methods 1 and 4 take the width from the environment row and overwrite
      // a given one: row 0 gives 0.4, rows 1 to 3 give 0.25, row 4 gives 0.2 and higher rows 0.15.
      // A negative row is an error and leaves the width untouched.
      const int row = rec->environment_row;
      if (row < 0) {
        *error = 1;
      } else {
        rec->crack_width_bottom = row == 0 ? 0.4 : row <= 3 ? 0.25 : row == 4 ? 0.2 : 0.15;
      }
    }
    rec->crack_width_top = rec->crack_width_bottom;
  } else {
    // The newer codes do not derive the width from the row, so the row is reset to -1. A missing
    // top width follows the bottom one, while a given top width is kept.
    if (rec->environment_row >= 0) rec->environment_row = -1;
    if (rec->crack_width_top < 0.001) rec->crack_width_top = rec->crack_width_bottom;
  }
  if (rec->crack_width_bottom < 0.001) {
    Say(protocol, " Rissnachweis: Rissbreite ?\n");
    *error = 1;
  }
}

void Fatigue_Rules(Section_Design_Record* rec, std::FILE* protocol, int* error) {
  const Material_Set& ms = rec->materials;
  if (!rec->fatigue_check) return;
  // A stress range needs two load cases to lie between. Only the value 1 is tested against the bar
  // loads; other nonzero values pass.
  if (rec->fatigue_check == 1 && rec->loads.n_bar < 2) {
    *error = 1;
    Say(protocol, " Schwingnachweis: Anzahl Lastfälle ‗ 2 !\n"_cp);
  }
  // The older code has one strength for the steel and no shear fatigue. It returns here, so the
  // newer strengths and the concrete factor are not touched.
  if (!ms.newer_code) {
    rec->fatigue_strength_steel = rec->fatigue_range_old;
    if (rec->fatigue_strength_steel < 0.001) {
      Say(protocol, " Schwingnachweis: Schwingbreite ?\n");
      *error = 1;
    }
    if (rec->gamma_s_fat < 0.001) rec->gamma_s_fat = 1.0;
    rec->fatigue_shear = 0;
    return;
  }
  // The record holds one strength for the simplified and one for the damage method. The chosen one
  // is copied into the common field, so a later change of the method needs these rules to run
  // again.
  rec->fatigue_strength_steel = rec->fatigue_simplified ? rec->fatigue_strength_steel_simplified
                                                        : rec->fatigue_strength_steel_damage;
  if (rec->fatigue_steel && rec->fatigue_strength_steel < 0.001) {
    Say(protocol, " Schwingnachweis: Schwingbreite ?\n");
    *error = 1;
  }
  if (rec->fatigue_shear) {
    rec->fatigue_strength_stirrups = rec->fatigue_simplified
                                         ? rec->fatigue_strength_stirrups_simplified
                                         : rec->fatigue_strength_stirrups_damage;
    // the test of the steel switch is deliberate: the stirrup range is only
    // demanded together with the steel check
    if (rec->fatigue_steel && rec->fatigue_strength_stirrups < 0.001) {
      Say(protocol, " Ermüdungsnachweis: Schwingbreite für Querkraft ?\n"_cp);
      *error = 1;
    }
  }
  // The simplified method forces the steel factor to 1.0 even over a given value. Otherwise a
  // given factor stays, and a missing one is taken from the material set.
  if (rec->fatigue_simplified == 1)
    rec->gamma_s_fat = 1.0;
  else if (rec->gamma_s_fat < 0.001)
    rec->gamma_s_fat = ms.gamma_s;
  if (rec->gamma_c_fat < 0.001) rec->gamma_c_fat = ms.gamma_c;
}

void Stress_Rules(Section_Design_Record* rec) {
  const Material_Set& ms = rec->materials;
  if (!rec->stress_check) return;
  if (!ms.newer_code || !ms.din_fb102) {
    rec->stress_uncracked = 0;
    rec->stress_bar_model = 0;
  }
  const double fck = ms.concrete[0].fck;
  // Limit and factor are two forms of one value, and the flag says which one was entered. With fck
  // 30, a given limit of 18 yields the factor 0.6, and a factor of 0.6 yields the limit 18. The
  // test for zero strength keeps the old factor instead of dividing by zero.
  if (rec->stress_concrete_limit_given == 1) {
    if (fck > 0.0) rec->stress_concrete_factor = rec->stress_concrete_limit / fck;
  } else {
    rec->stress_concrete_limit = fck * rec->stress_concrete_factor;
  }
  // The characteristic steel strength is recovered from the design value, for example 1.15 * 434.8
  // = 500. It is therefore right only while fyd was formed with this same gamma_s.
  const double fyk1 = ms.gamma_s * ms.rebar[0].fyd, fyk2 = ms.gamma_s * ms.rebar[1].fyd;
  if (rec->stress_steel_limit_given == 1) {
    if (fyk1 > 0.0) rec->stress_steel_factor_1 = rec->stress_steel_limit_1 / fyk1;
    if (fyk2 > 0.0) rec->stress_steel_factor_2 = rec->stress_steel_limit_2 / fyk2;
  } else {
    rec->stress_steel_limit_1 = fyk1 * rec->stress_steel_factor_1;
    rec->stress_steel_limit_2 = fyk2 * rec->stress_steel_factor_2;
  }
}

void Water_Rules(Section_Design_Record* rec) {
  const Material_Set& ms = rec->materials;
  if (!rec->water_check) return;
  const int t = rec->design_type;
  // The switch water_check stays on here and only the mode falls to 0. This matters later, because
  // rule F4 of Task0_Rules removes the check only in mode 1.
  if (t == 1 || t == 2 || t == 3 || t == 6 || !ms.newer_code || ms.onorm) {
    rec->water_mode = 0;
    return;
  }
  if (rec->water_mode != 1) return;
  if (rec->water_depth_by_factor == 1) {
    if (rec->water_tension_factor < 0.001) rec->water_tension_factor = 1.25;
    if (rec->water_depth_factor < 0.001) rec->water_depth_factor = 1.5;
    if (rec->water_min_depth < 0.001) rec->water_min_depth = 20.0;
  } else if (rec->water_min_depth < 0.001) {
    rec->water_min_depth = 30.0;
  }
}

void Fire_Check_Rules(Section_Design_Record* rec) {
  const Material_Set& ms = rec->materials;
  if (!rec->fire_check) return;
  if (!ms.newer_code || ms.onorm || ms.en1992_2 || ms.din_fb102) {
    rec->fire_check_method = 0;
    return;
  }
  const int t = rec->design_type;
  const bool surface = t >= 5 && t <= 7;
  bool column = false;
  // Method 3 is the column variant. Types 5 to 7 cannot be columns and fall back to method 1;
  // methods other than 1 and 3 need none of the defaults below.
  if (rec->fire_check_method == 3) {
    if (surface)
      rec->fire_check_method = 1;
    else
      column = true;
  } else if (rec->fire_check_method != 1) {
    return;
  }
  if (rec->fire_load_ratio < 0.001) rec->fire_load_ratio = 0.7;
  const bool en = ms.en1992_1_1 != 0;
  // Only a table number of 0 is replaced. With EN 1992-1-1 a type 0 section gets table 57 under
  // method 3 and table 521 under method 1; without it the column flag makes no difference and both
  // get 31.
  if (rec->fire_table == 0) {
    if (t == 5)
      rec->fire_table = en ? 58 : 912;
    else if (t == 6 || t == 7)
      rec->fire_table = en ? 541 : 35;
    else
      rec->fire_table = en ? (column ? 57 : 521) : 31;
  }
  // This default must come before the allowed value is chosen: once it is filled, types 6 and 7
  // get 1.0 there instead of 0.7, except with table 57.
  if ((t == 6 || t == 7) && rec->fire_factor < 0.001) rec->fire_factor = en ? 0.7 : 1.0;
  // A negative flag respects an allowed value that is already present. With any other flag the
  // value is written anew on each run.
  if (rec->fire_table_flag < 0) {
    if (rec->fire_allowed_default < 0.001)
      rec->fire_allowed_default = rec->fire_factor >= 0.001 ? 1.0 : 0.7;
  } else if (rec->fire_table == 57) {
    rec->fire_allowed_default = 0.7;
  } else {
    rec->fire_allowed_default = rec->fire_factor >= 0.001 ? 1.0 : 0.7;
  }
}

// Adjusts the options for task 0 alone. The blocks F1 to F6 depend on their order, since a switch
// cleared in one block is tested again in a later one.
void Task0_Rules(Section_Design_Record* rec, std::FILE* protocol, int n_parts, int n_layers,
                  int* error) {
  Material_Set& ms = rec->materials;
  const int t = rec->design_type;
  const bool surface = t >= 5 && t <= 7;

  // F1 start reinforcement
  rec->given_as_m2[0] = rec->given_as_m2[1] = 0.0001;
  if (n_layers != 2) rec->given_as_m2[2] = 0.0001;
  if (n_layers == 4) rec->given_as_m2[3] = 0.0001;

  // F2 cross ratio
  rec->cross_ratio = surface ? std::clamp(rec->cross_ratio, 0.0, 1.0) : 0.0;

  // The older code leaves here, so the glass-fibre, fire and shear rules below do not apply to it.
  // Its stirrup grades are settled at the end of Validate_Check_Options.
  if (!ms.newer_code) return;

  // F3 glass-fibre bars
  bool combar = false;
  // One glass-fibre entry anywhere in the material set is enough to apply the restrictions to the
  // whole section.
  for (int i = 0; i < ms.n_rebar; ++i) combar = combar || ms.rebar[i].grade_index == kGradeComBAR;
  if (combar) {
    if (ms.onorm) rec->fire_design = 0;
    if (rec->crack_check) {
      auto clamp_ds = [](double* d) { *d = std::clamp(*d, 8.0, 32.0); };
      clamp_ds(&rec->crack_ds_bottom);
      clamp_ds(&rec->crack_ds_top);
      if (n_layers != 2) clamp_ds(&rec->crack_ds_bottom_2);
      if (n_layers == 4) clamp_ds(&rec->crack_ds_top_2);
      // Setting the restraint kind to 2 has a second effect: F4 below switches off a crack check
      // of value 1 whose restraint kind is 2. A check with the value 1, method 4 and kind 0 thus
      // ends up disabled.
      if (rec->restraint_kind < 2 && (rec->crack_method == 1 || rec->crack_method == 4)) {
        Say(protocol,
            " Rissnachweis - ComBAR GFK: Bestimmung der Mindestbewehrung nach 7.3.2 nicht "
            "zulässig  ê  deaktiviert !\n"_cp);
        rec->restraint_kind = 2;
      }
      if (rec->crack_load_check && rec->crack_method == 1) {
        Say(protocol,
            " Rissnachweis - ComBAR GFK: Begrenzung der Rissbreite nach 7.3.3 nicht zulässig  ê "
            " Wird geändert !\n"_cp);
        rec->crack_method = 4;
      }
    }
    if (rec->fatigue_check) {
      Say(protocol, " Ermüdungsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n"_cp);
      rec->fatigue_check = 0;
    }
    if (rec->water_check) {
      Say(protocol, " Dichtigkeitsnachweis - ComBAR GFK nicht zulässig  ê  deaktiviert !\n"_cp);
      rec->water_check = 0;
    }
    if (rec->fire_design) {
      Say(protocol,
          " Brandschutzsnachweis - ComBAR GFK nicht implementiert  ê  deaktiviert !\n"_cp);
      rec->fire_design = 0;
    }
  } else if (ms.onorm) {
    rec->fire_design = 0;
  }

  // F4 checks without load combinations of their own
  if (rec->crack_check == 1 && rec->restraint_kind == 2) {
    Say(protocol, " Rissnachweis - Lastkombination ?\n Wird deaktiviert !\n");
    rec->crack_check = 0;
  }
  if (rec->fatigue_check == 1) {
    Say(protocol, " Ermüdungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n"_cp);
    rec->fatigue_check = 0;
  }
  if (rec->stress_check == 1) {
    Say(protocol, " Spannungsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n");
    rec->stress_check = 0;
  }
  if (rec->water_check == 1 && rec->water_mode == 1) {
    Say(protocol, " Dichtigkeitsnachweis - Lastkombinationen ?\n Wird deaktiviert !\n");
    rec->water_check = 0;
  }

  // F5 fire design
  if (rec->fire_design) {
    // This changes the material set inside the record, and the function does not put the old value
    // back, even when the fire design is switched off again further down.
    ms.deduct_concrete_at_bars = 0;
    if (t > 3) {
      Say(protocol,
          " Brandschutzbemessung - Querschnittstyp ?\n Bemessung wird nicht durchgeführt !\n"_cp);
      rec->fire_design = 0;
    } else {
      if (rec->fire_heat_values[0] < ms.concrete[0].density)
        rec->fire_heat_values[0] = ms.concrete[0].density;
      // A negative method means that temperatures are given, so they are only held at 20 or above
      // and the zones at 0 or above. The other methods compute a profile and need its parameters
      // in range.
      if (rec->fire_method < 0) {
        rec->fire_given_concrete_temp = std::max(rec->fire_given_concrete_temp, 20.0);
        for (double& v : rec->fire_given_bar_temp) v = std::max(v, 20.0);
        rec->fire_given_zone_4 = std::max(rec->fire_given_zone_4, 0.0);
        rec->fire_given_zone_8 = std::max(rec->fire_given_zone_8, 0.0);
        rec->fire_zone_given = std::max(rec->fire_zone_given, 0.0);
      } else {
        rec->fire_heat_values[1] = std::max(rec->fire_heat_values[1], 0.0);
        rec->fire_heat_values[2] = std::clamp(rec->fire_heat_values[2], 0.0, 1.0);
        rec->fire_zone_given = std::max(rec->fire_zone_given, 0.0);
        if (rec->fire_method == 1) {
          if (rec->fire_zone_option < 0.001) rec->fire_zone_option = 500.0;
        } else {
          if (rec->fire_profile_points < 3) rec->fire_profile_points = 3;
          if (rec->fire_method == 2) rec->fire_column = 1;
        }
      }
      if (rec->fire_sides == 0) {
        Say(protocol,
            " Brandschutzbemessung - Brandseite ?\n Temperaturprofil kann nicht ermittelt "
            "werden !\n");
        rec->fire_design = 0;
        *error = 1;
      } else if (t == 3) {
        rec->fire_sides = 15;
      } else if (t == 1) {
        // For type 1 the bit of one side implies both flanks. With a web of 30 and a top of 100
        // the tested bit is 8, so sides 8 become 8 | 1 | 2 = 11, while sides 4 stay 4.
        const int bit = rec->web_width <= rec->top_width ? 8 : 4;
        if (rec->fire_sides & bit) rec->fire_sides |= 1 | 2;
      }
    }
  }

  // F6 shear design
  if (rec->shear_design) {
    if (!ms.onorm) {
      if (rec->plain_factor < 0.001) rec->plain_factor = 1.0;
    } else {
      rec->flange_share_top = rec->flange_share_bottom = 0.0;
      rec->flange_delta_m = rec->flange_length = 0.0;
      // Without bar loads the record gets a zeroed array with one entry for each part. An old
      // block is released first because the pointer is overwritten. If memory runs out, the count
      // is 0 and the shear design is off, which is why the switch is tested again below.
      if (rec->stress_loads.n_bar < 1) {
        if (rec->stress_loads.bar != nullptr)
          Mem_Free("calc_15", 910, "null", rec->stress_loads.bar);
        rec->stress_loads.bar = static_cast<Bar_Design_Load*>(Mem_Calloc(
            "calc_15", 7919, "null", static_cast<std::size_t>(n_parts), sizeof(Bar_Design_Load)));
        if (rec->stress_loads.bar == nullptr) {
          rec->stress_loads.n_bar = 0;
          Say(protocol, " Schubnachweis - Speicherfehler\n Wird deaktiviert !\n");
          rec->shear_design = 0;
        } else {
          rec->stress_loads.n_bar = n_parts;
        }
      }
      rec->plain_factor = 1.1;
    }
  }
  if (rec->shear_design) {
    if (rec->stirrup_grade == 14)
      rec->stirrup_grade = kGradeLattice;
    else if (rec->stirrup_grade > 14)
      rec->stirrup_grade = 13;
    auto onorm_grades = [&]() {
      if (!ms.onorm && (rec->stirrup_grade == 11 || rec->stirrup_grade == 12))
        rec->stirrup_grade = 13;
    };
    // Only types 5 and 7, and type 0 with a positive member kind, may keep lattice grade 6. For
    // example, grade 14 is first mapped to 6, and a type 2 section then turns it into 3. Grades 11
    // and 12 survive only under the ÖNORM.
    if (t == 5 || t == 7 || (t == 0 && rec->shear_member_kind > 0)) {
      onorm_grades();
    } else if (rec->stirrup_grade == kGradeLattice) {
      rec->stirrup_grade = 3;
    } else if (rec->stirrup_grade == 13 && ms.rebar[0].grade_index == kGradeLattice) {
      rec->stirrup_grade = 3;
    } else {
      onorm_grades();
    }
    if ((ms.din_fb102 && Get_DIN_1045_1_Edition() == 1) || t == 3) {
      rec->joint_check = 0;
    } else if (rec->joint_check) {
      if (rec->joint_defaults) {
        rec->joint_width = rec->web_width;
        rec->joint_side = 1;
        // The joint lies in the narrower part. For type 1 with a web of 100 and a top of 30 it
        // becomes 30 wide on side 2; the margin of 0.01 keeps equal widths on side 1.
        if (t == 1 && rec->web_width > rec->top_width + 0.01) {
          rec->joint_width = rec->top_width;
          rec->joint_side = 2;
        }
        rec->joint_surface = 2;
        rec->joint_dynamic = 0;
        rec->joint_beta = 1.0;
        rec->joint_normal_force = 0.0;
        rec->theta_joint = rec->theta_given;
      } else {
        if (ms.onorm && rec->joint_surface > 2) rec->joint_surface = 2;
        if (rec->stirrup_grade == kGradeLattice) {
          rec->joint_dynamic = 0;
          rec->joint_beta = 1.0;
          rec->joint_normal_force = 0.0;
        }
      }
    }
    if (rec->alpha < 0.001) rec->alpha = 90.0;
    if (t == 3 && rec->limit_value_1 >= 10.0 && rec->limit_value_1 <= 100.0) {
      // a circle keeps a value from 10 to 100
    } else {
      rec->limit_value_1 = 100.0;
    }
    if (plain_concrete_design) rec->surface_shear_mode = 0;
  }
}

}  // namespace

// The five check rules run for each task and go on after an error, so one call can report several
// problems. Task0_Rules must follow them, since it tests values they have already changed, such as
// water_mode and crack_method.
void Validate_Check_Options(Section_Design_Record* rec, std::FILE* protocol, int n_parts,
                            int n_layers, int* error) {
  Crack_Rules(rec, protocol, error);
  Fatigue_Rules(rec, protocol, error);
  Stress_Rules(rec);
  Water_Rules(rec);
  Fire_Check_Rules(rec);
  if (rec->task == 0) Task0_Rules(rec, protocol, n_parts, n_layers, error);
  // G: shear options of DIN 1045 (7.88)
  if (rec->task == 0 && !rec->materials.newer_code && rec->shear_design) {
    rec->surface_shear_mode = 0;
    if (rec->stirrup_grade > 2 && rec->stirrup_grade != 13) rec->stirrup_grade = 2;
  }
}

}  // namespace rcdesign_detail
