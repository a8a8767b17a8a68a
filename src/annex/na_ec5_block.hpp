#pragma once
// Timber block of a national-annex set (EN 1995-1-1 and EN 1995-1-2): the
// partial factors by material, k_mod, k_def, the deflection limits, k_cr,
// k_shape and the switches of the German annex's own rules.  One version
// for the whole block (17 now).

#include <cstdint>
#include <cstdio>

inline constexpr int kNA_EC5_Version = 17;

struct NA_EC5_Block {
  int32_t variant;                 // the set's extra flag after loading
  int32_t version;
  int32_t na1_actions;             // 2.3.1.2(2)P Table NA.1
  int32_t na11_nail_depth;         // 8.3.1.2 NA.11
  double gamma_M_lvl;              // "LVL, Sperrholz, OSB"
  double gamma_M_particleboard;
  double gamma_M_hard_fibreboard;
  double gamma_M_medium_fibreboard;
  double gamma_M_mdf;
  double gamma_M_soft_fibreboard;
  double gamma_M_connections;
  double gamma_M_nail_plates;
  double gamma_M_steel_connections;  // German rows only
  double gamma_M_gypsum;             // German rows only
  int32_t na4_kmod;                // 3.1.3 Table NA.4
  int32_t na15_profiled_nails;     // 8.3.2 Table NA.15
  int32_t threaded_rods_na;        // 8.5.3(2)
  int32_t ltb_na;                  // 6.3.3(7)
  int32_t fasteners_simplified_na; // 8.2.4(1)
  int32_t na1_index_b;             // Table NA.1 index (b)
  int32_t fire_switch;             // stored with gamma_M_fi
  double gamma_M_sawn;
  double gamma_M_glulam;
  double gamma_M_accidental;
  double gamma_M_fi;
  double kmod[5][3];               // load-duration class x service class
  double kdef[3];
  double w_limits[3][2];           // w_inst, w_fin, w_net,fin x (span, cantilever)
  int32_t kcr_rule;                // 1 EN 1995, 2 German annex
  int32_t wnetfin_rule;            // 1 characteristic, 2 quasi-permanent
  double kcr_sawn;
  double kcr_other;
  int32_t na20_wall_reduction;     // 9.2.4.2 NA.20
  int32_t na21_sill_increase;      // 9.2.4.2 NA.21
  int32_t na816_tension_reduction; // 6.1 NA.8.1.6
  int32_t na7_bore_hole;           // 8.6 NA.7
  double kshape_coeff;
  double kshape_max;
  double nci_633_factor;           // NCI to 6.3.3(2)
  double gamma_M_clt;
};

// Defaults, version 17.  Nothing for null.
void Init_NA_EC5_Block(NA_EC5_Block* block);
// Section body behind "#EC5"; stops at the first failing write.
void Write_NA_EC5_Block(std::FILE* stream, const NA_EC5_Block* block);
// new_format 1: set-file section; 0: a "#NAD" record of the older file.
void Read_NA_EC5_Block(std::FILE* stream, NA_EC5_Block* block, int new_format);
void Set_NA_EC5_Variant(NA_EC5_Block* block, int value);
// 1 when the blocks differ, 0 when equal; blocks of version 9 or lower
// compare equal.
int Compare_NA_EC5_Block(const NA_EC5_Block* a, const NA_EC5_Block* b);
// Every field but the version.
void Copy_NA_EC5_Block(NA_EC5_Block* destination, const NA_EC5_Block* source);
