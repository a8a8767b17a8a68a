#pragma once
// The numbers of the design codes, one list for every subsystem: design
// records, material sets, grade lists, national annexes, option pages and the
// designations of Code_Designation (annex/designation.hpp) all use them.
// The numbers are stored in files and exchanged with the desktop, so they
// never change; the gaps are numbers without a code of their own.

enum Design_Code : int {
  kCode_DIN_1045 = 0,         // DIN 1045 (7.88)
  kCode_DIN_1045_1 = 1,
  kCode_DIN_Fb_102 = 2,       // DIN technical report 102, concrete bridges
  kCode_ONORM_B_4700 = 3,
  kCode_EN_1992_1_1 = 4,      // Eurocode 2, buildings
  kCode_DIN_Fb_101 = 5,
  kCode_DIN_Fb_103 = 6,
  kCode_DIN_Fb_104 = 7,
  kCode_DIN_1055_100 = 8,
  kCode_DIN_1053_100 = 9,
  kCode_EN_1992_1_2 = 10,     // Eurocode 2, fire design
  kCode_EN_1990 = 11,
  kCode_EN_1993_1_1 = 12,
  kCode_EN_1993_1_8 = 13,
  kCode_DIN_18800 = 16,       // 25 is designated DIN 18800 as well
  kCode_EN_1992_2 = 21,       // Eurocode 2, concrete bridges
  kCode_EN_1996_1_1 = 22,
  kCode_EN_1991 = 23,
  kCode_EN_1993_1_5 = 24,
  kCode_EN_1993_1_9 = 26,
  kCode_EN_1993_6 = 27,
  kCode_EN_1999_1_1 = 29,
  kCode_EN_1993_1_2 = 31,
  kCode_EN_1991_1_2 = 32,
  kCode_Count = 33,           // numbers run from 0 to kCode_Count - 1
};
