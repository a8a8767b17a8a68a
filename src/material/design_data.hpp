#pragma once
// Design-data helpers: the numbered parameters through which the section
// design reads the options of the member it designs, the check-type
// decoding that selects their code group, the colour table of the drawings
// and two small file and flag helpers.
//
// Design_Data_Blocks: an int block of 100 and a float block of 250 values,
// owned by the provider and cleared before each conversion. A parameter id
// names a position in the layout of code group 1/2 (DIN 1045-1,
// DIN-Fb 102); code groups 0 (DIN 1045 (7.88)) and 4/21 (EN 1992-1-1,
// EN 1992-2) keep their values at other positions and the getters
// translate. Bar members and surface members use the float block
// differently; each getter belongs to one kind of member.

#include <cstdint>
#include <cstdio>

struct Surface_Options_Record;

inline constexpr int DESIGN_INT_BLOCK_SIZE = 100;
inline constexpr int DESIGN_FLOAT_BLOCK_SIZE = 250;

struct Design_Data_Blocks {
  int32_t ints[DESIGN_INT_BLOCK_SIZE];
  float floats[DESIGN_FLOAT_BLOCK_SIZE];
};

// The provider of the blocks of the member being designed or checked:
// (request number or member handle, int-block out, float-block out, third
// out) -> int.  One provider is installed at a time.
using Design_Data_Hook = int (*)(int request, int32_t** int_block, float** float_block, void** third);
// Installs the provider (null: none); returns the one installed before.
Design_Data_Hook Set_Design_Data_Hook(Design_Data_Hook hook);
// Calls the installed provider with its own arguments and returns its
// result; 0 without one (the out pointers are left untouched).
int Get_Design_Data_Blocks(int request, int32_t** int_block, float** float_block, void** third);

// Check types: the base type is the kind of check, the same number for
// every code (1, 2, 3, 7, 8, 9 of DIN 1045 (7.88); 31.. DIN 1045-1;
// 41.. EN 1992-1-1; 61.. DIN-Fb 102; 91.. EN 1992-2; 71/72 and 81/82 the
// checks 11 and 17). Replaces the check type by its base type (0 for an
// unknown number), clears the four flags and sets the flag of its code;
// the reserved flag stays 0. 1 for a check type of a newer code, else 0.
// Null flag pointers are skipped.
int Split_Check_Type(int* check_type, int* din_fb102, int* en1992_1_1, int* reserved,
                     int* en1992_2);
int Base_Check_Type(int check_type);

// Getters by id for a code group (0, 1, 2, 4, 21). Ids that the group does
// not carry, ids outside the block, other code groups and a null block
// answer 0.
float Get_Bar_Design_Value(const float* block, int code_group, int id);
int Get_Design_Int_Value(const int32_t* block, int code_group, int id);
float Get_Surface_Design_Value(const float* block, int code_group, int id);

// Writes the values of a surface record that belong to the code group into
// the blocks (integers unchanged, doubles as single precision). 0, or 1
// when a block or the record is missing (nothing written).
int Surface_Options_To_Design_Blocks(int32_t* int_block, float* float_block,
                                     const Surface_Options_Record* record, int code_group);

// Colours of the drawings: 30 RGB entries and 37 colour-role slots, each a
// colour number (some lie outside the table; the drawings use them as
// they are).
inline constexpr int PLOT_COLOUR_COUNT = 30;
inline constexpr int PLOT_COLOUR_ROLE_COUNT = 37;
struct Plot_Colour_Table {
  int rgb[PLOT_COLOUR_COUNT][3];
  int roles[PLOT_COLOUR_ROLE_COUNT];
};
// Fills the table and the role slots; call once before the first drawing.
void Init_Plot_Colours();
const Plot_Colour_Table* Get_Plot_Colour_Table();
// Drawing colour of the result document from entry 0 ... 29; nothing for
// other numbers or an entry with a negative component.
void Set_Plot_Colour(int colour);

// With the number of the previous call (initially -1): the stream as it
// is. Otherwise closes the given stream (when there is one) and opens
// "_NNN.ERR" in the base folder for "w+"; the new stream or null.
FILE* Open_Numbered_Error_File(FILE* stream, int number);

// Sets bits of a flags word by kind: 1 bit 0 (and bit 1 when a != 0, bit
// 14 when b != 0); 2 bit 2; 4 bit 5; 5 bit 22; other kinds nothing.
void Set_Flag_Bits_By_Kind(int32_t* flags, int kind, int a, int b);
