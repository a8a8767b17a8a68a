#pragma once
// Proof types as the proof definition file declares them.  Every proof
// refers to one; the records are read from the file and kept in a list in
// file order.

#include <cstdint>
#include <cstdio>

inline constexpr int kProof_Option_Capacity = 20;
inline constexpr int kProof_Object_Type_Capacity = 3;

// One line of a proof type's option dialog.
struct Proof_Option_Entry {
  int32_t id;            // 0..99; radio buttons of one group share it
  int32_t kind;          // 1 check box, 2 radio button, 3 text line, 0 blank line
  int32_t group;         // radio button: its group number
  int32_t value_or_style;// radio button: its value; text line: style flags
  int32_t default_value; // check box and radio button: value of a new proof
  int32_t depends_on;    // 0, or the id of an option that must be non-zero
  int32_t second_dependency;  // read and kept, not used
  int32_t indent;        // pixels
  int32_t gap;           // extra pixels above the entry
  char text[64];
};

struct Proof_Type_Record {
  char name[51];         // blank-padded to 50
  char description[71];
  char help_key[30];
  int32_t id;            // positive; proofs refer to their type by it
  int32_t material;      // 1 reinforced concrete, 2 steel, ... 16 bridges
  int32_t extremal_modes;     // bit m: extremal rules in calculation mode m
  int32_t collective_modes;   // bit m: load collectives in calculation mode m
  int32_t option_count;       // 0..19
  int32_t limit_states;       // bits: 1 ultimate, 2 serviceability
  int32_t default_limit_state;
  int32_t combination_types;  // bits: 1 rare, 2 frequent, 4 quasi-permanent, 8 infrequent
  int32_t default_combination_type;
  int32_t combination_rules;  // bits: 1 DIN 1055-100, 2 Eurocode, 4 DIN 18800,
                              // 8 characteristic, 16 DIN 1072, 32 bridges
  int32_t default_combination_rule;
  int32_t calculation;        // 1 linear, 2 nonlinear, other: no statement
  int32_t list_colour[3];     // red, green, blue
  int32_t object_type_count;  // 0..3
  int32_t object_types[kProof_Object_Type_Capacity];
  int32_t default_selection_modes[kProof_Object_Type_Capacity];  // 0 all, 1 none, 2 selected
  char object_type_labels[kProof_Object_Type_Capacity][40];
  int32_t option_dialog_height;
  int32_t option_dialog_width;
  double characteristic_factor;
  Proof_Option_Entry options[kProof_Option_Capacity];
  Proof_Type_Record* previous;
  Proof_Type_Record* next;
};

// One node of the proof-type tree of the definition file.
struct Proof_Type_Node {
  int32_t type_id;        // leaf: the proof type; 0 for a group
  int32_t expanded;       // group: 1 while open; the root is always 1
  int32_t font;           // 0x1000 normal, 0x11000 bold; 0 without attributes
  int32_t text_colour;    // window colours
  int32_t icon_colour;
  int32_t background;
  int32_t selected_background;
  char label[52];         // leaf: the type's name, "????????" for an unknown id
  Proof_Type_Node* next_sibling;
  Proof_Type_Node* first_child;
  Proof_Type_Node* parent;
};

struct Proof_Type_List {
  Proof_Type_Record* first;
  Proof_Type_Record* last;
};
extern Proof_Type_List Proof_Types;
extern int Proof_Type_Count;       // complete types read
extern int Proof_Types_Loaded;     // 1 once the definition file was read
extern int Proof_Structure_Ok;     // 1 when colours and tree were read without error
inline constexpr int kProof_Colour_Count = 33;
extern int32_t Proof_Colours[kProof_Colour_Count];  // window colours of the indexes 0..32
extern Proof_Type_Node* Proof_Type_Root;
// The node the type chooser shows selected; kept until the tree is read
// again.
extern Proof_Type_Node* Proof_Type_Chosen_Node;

// Reads the definition file of the module arguments from the private data
// folder, its structure sections and then the factor file.  1 (also for a
// file without types), or 0 after a message box when the file cannot be
// opened; the loaded flag then stays clear.
int Load_Proof_Types();
// The same from the given path.
int Load_Proof_Types_From(const char* path);
// Reads "#COLORS" and "#STRUCTURE" of an open definition file; 1 when the
// structure ended with its "#".
int Read_Nachweis_Def_Structure(std::FILE* stream);
// One node after its "*" (kind 1) or "+" (kind 2); null after a format error.
Proof_Type_Node* Read_Structure_Node(std::FILE* stream, int kind);
// The type of the id, or null.
Proof_Type_Record* Find_Proof_Type(int id);
// Frees the types and the tree; the loaded flag becomes clear.  The caller
// frees the proofs first.
void Release_Proof_Types();
// Frees every proof and every proof type; the next use reads the
// definition file again.  Settings and module arguments stay.
void Release_Proof_Management();

// Value texts of the type columns.
const char* Proof_Material_Text(int material);
const char* Proof_Calculation_Text(int calculation);
const char* Proof_Combination_Rule_Text(int rule);
// The limit-state and combination-type texts; a value outside the table is
// stored back into the type first (limit states 0, combination types 7).
const char* Proof_Limit_State_Text(Proof_Type_Record& type);
const char* Proof_Combination_Type_Text(Proof_Type_Record& type);
// The short forms of the type descriptions.
const char* Proof_Limit_State_Short_Text(int limit_states);
const char* Proof_Combination_Type_Short_Text(int combination_types);
const char* Proof_Combination_Rule_Short_Text(int rule);
// Whether extremal rules and collectives are possible, allowed or required
// in the calculation mode.
const char* Proof_Extremal_Mode_Text(const Proof_Type_Record& type);
const char* Proof_Collective_Mode_Text(const Proof_Type_Record& type);
// 1 when the type admits new extremal rules (collectives) in the
// calculation mode.
int Proof_Type_Allows_Extremal_Rules(const Proof_Type_Record* type);
int Proof_Type_Allows_Collectives(const Proof_Type_Record* type);
// What a type description stores back: a material outside the table
// becomes 15, limit states outside 1..3 become 0, combination types outside
// the table 7.
void Normalise_Proof_Type_Values(Proof_Type_Record& type);
