#pragma once
// Proof types as the proof definition file declares them.  Every proof
// refers to one; the records are read from the file and kept in a list in
// file order.

#include <cstdint>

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
