// The proof types and the reader of the proof definition file.

#include "proofs/model/proof_types.hpp"

#include <algorithm>
#include <cstring>
#include <new>

#include "common/messages.hpp"
#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "host/graphics.h"
#include "host/help.h"
#include "proofs/model/factor_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"

// Reads the proof types from a definition file into a linked list in file order, builds the
// chooser tree over them and turns the types' codes into German display texts. Loading runs
// strictly forward through the file: help file name, type entries, colours, structure, and then
// the separate factor file. The list has to stand before the tree, because a leaf takes its label
// from the type with its id, and the colours before the nodes that index them. The loaded flag
// turns further loads into no-ops until the types are released. The list owns the records and
// proofs only point to them, so proofs have to be freed first.
Proof_Type_List Proof_Types = {nullptr, nullptr};
int Proof_Type_Count = 0;
int Proof_Types_Loaded = 0;
int Proof_Structure_Ok = 0;
int32_t Proof_Colours[kProof_Colour_Count] = {};
Proof_Type_Node* Proof_Type_Root = nullptr;
Proof_Type_Node* Proof_Type_Chosen_Node = nullptr;

namespace {

constexpr int kNormal_Font = 0x1000;
constexpr int kBold_Font = 0x11000;
constexpr int kCounted_Options = kProof_Option_Capacity - 1;  // the 20th place is surplus

// Keeps at most size - 1 bytes and always terminates, so a 51-byte field takes 50 characters. size
// must be at least 1, since size - 1 would wrap round for 0.
void Copy_Cut_(char* to, std::size_t size, const char* from) {
  const std::size_t n = std::min(std::strlen(from), size - 1);
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// «text» into a field of size bytes (cut); false without a text.
bool Read_Text_(std::FILE* f, char* field, std::size_t size) {
  char buffer[256];
  if (Read_Quoted_Long_String(f, buffer) < 0) {
    field[0] = '\0';
    return false;
  }
  Copy_Cut_(field, size, buffer);
  return true;
}

// On a failed read the target keeps its old value. The option reader ignores the result and relies
// on this: its entry starts zeroed, so an unreadable number stays 0.
bool Read_Int_(std::FILE* f, int32_t* value) {
  int v = 0;
  if (std::fscanf(f, "%d", &v) != 1) return false;
  *value = v;
  return true;
}

// "#" or "(" dependency second-number ")"; any other character counts as "#".
void Read_Dependency(std::FILE* f, Proof_Option_Entry& e) {
  // The marker character is consumed even when it is no bracket, so each entry that can have a
  // dependency needs one. Both numbers are stored together or not at all; otherwise the entry
  // keeps 0, no dependency.
  if (Read_Nonblank_Char(f) != '(') return;
  int a = 0, b = 0;
  if (std::fscanf(f, "%d%d", &a, &b) == 2) {
    e.depends_on = a;
    e.second_dependency = b;
  }
  Read_Nonblank_Char(f);  // ")"
}

// Reads entries until a negative id or something that is no number. The letter after the id
// decides which fields come next; indent and text then follow for every kind except 'Y'. For
// example 3 A 1 2 5 # 10 «text» gives a radio button with id 3, default 1, group 2, value 5, no
// dependency and indent 10.
void Read_Options(std::FILE* f, Proof_Type_Record& t) {
  int pending_gap = 0;
  int count = 0;
  for (;;) {
    int id = 0;
    if (std::fscanf(f, "%d", &id) != 1 || id < 0) break;
    const int letter = Read_Nonblank_Char(f);
    Proof_Option_Entry e{};
    e.id = id;
    // Carries the gap of a preceding 'Y' entry; a text line replaces it below with the gap of its
    // own.
    e.gap = pending_gap;
    switch (letter) {
      case 'L':
        e.kind = 1;
        Read_Int_(f, &e.default_value);
        Read_Dependency(f, e);
        break;
      case 'A':
        e.kind = 2;
        Read_Int_(f, &e.default_value);
        Read_Int_(f, &e.group);
        Read_Int_(f, &e.value_or_style);
        Read_Dependency(f, e);
        break;
      case 'T':
        e.kind = 3;
        Read_Int_(f, &e.gap);
        Read_Int_(f, &e.value_or_style);
        e.value_or_style |= kNormal_Font;
        break;
      case 'Y': {
        int32_t gap = 0;
        Read_Int_(f, &gap);
        // A 'Y' entry is only spacing and has neither indent nor text, hence the jump past the
        // common tail. With 0 Y 12 before a check box, the check box gets gap 12. A second 'Y' in
        // a row replaces the first instead of adding to it.
        pending_gap = gap;
        continue;  // the next entry takes this place
      }
      // An unknown letter makes a blank line, but its indent and text are still read so that the
      // next entry starts at the right place.
      default: e.kind = 0; break;
    }
    Read_Int_(f, &e.indent);
    Read_Text_(f, e.text, sizeof e.text);
    pending_gap = 0;
    if (count >= kCounted_Options) {
      Trace_Printf("maximale Anzahl von <IndivNachweisPropsButtons> erreicht!!\n");
      // Surplus entries are still parsed to keep the stream aligned. Each one overwrites the last
      // place, which option_count leaves out, so the count stops at 19.
      t.options[kCounted_Options] = e;
    } else {
      t.options[count++] = e;
    }
  }
  t.option_count = count;
}

// Reads a count and then that many groups of type, selection mode and label. With 5 declared, the
// first three are stored and the other two only parsed, so that the characteristic factor is the
// next thing in the stream.
void Read_Object_Types(std::FILE* f, Proof_Type_Record& t) {
  int declared = 0;
  t.object_type_count = 0;
  if (std::fscanf(f, "%d", &declared) != 1) return;
  for (int k = 0; k < declared; ++k) {
    int type = 0, mode = 0;
    char label[40];
    if (std::fscanf(f, "%d%d", &type, &mode) != 2) return;
    if (!Read_Text_(f, label, sizeof label) || label[0] == '\0') return;
    if (k >= kProof_Object_Type_Capacity) continue;  // read past, not taken
    t.object_types[k] = type;
    t.default_selection_modes[k] = mode;
    std::memcpy(t.object_type_labels[k], label, sizeof label);
    // Raised only after all three parts are stored, so an early return leaves a count that covers
    // complete entries only.
    t.object_type_count = k + 1;
  }
}

// Adds up the dialog size in pixels from the options. A check box with gap 12 and a blank line
// give 90 + 19 + 12 + 19 = 140 in height. With indent 10 and a text 120 wide, the check box needs
// 10 + 70 + 120 = 200, more than the minimum width of 170. A type without options keeps size 0.
void Size_Option_Dialog(Proof_Type_Record& t) {
  if (t.option_count <= 0) return;
  int height = 90;
  int width = 170;
  for (int i = 0; i < t.option_count; ++i) {
    const Proof_Option_Entry& e = t.options[i];
    height += 19;
    // A blank line counts its 19 pixels only; a gap or text it may have does not affect the size.
    if (e.kind == 0) continue;
    height += e.gap;
    const int text = Get_Text_Width_In_Font(Trim_Blanks(e.text), kNormal_Font);
    width = std::max(width, e.indent + (e.kind == 3 ? 50 : 70) + text);
  }
  t.option_dialog_height = height;
  t.option_dialog_width = width;
}

// One type entry; null at the end of the entries (or when it is incomplete).
Proof_Type_Record* Read_Type(std::FILE* f) {
  int id = 0;
  int c[10];
  // The codes are read with %i, which also accepts hexadecimal and octal: 0x10 is 16, and a
  // leading zero makes 010 an 8. The id is read with %d and is always decimal. Fewer than eleven
  // numbers end the list of types.
  if (std::fscanf(f, "%d%i%i%i%i%i%i%i%i%i%i", &id, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5],
                  &c[6], &c[7], &c[8], &c[9]) != 11)
    return nullptr;
  auto* t = new (std::nothrow) Proof_Type_Record{};
  if (!t) return nullptr;
  t->id = id;
  t->material = c[0], t->extremal_modes = c[1], t->collective_modes = c[2];
  t->limit_states = c[3], t->default_limit_state = c[4];
  t->combination_types = c[5], t->default_combination_type = c[6];
  t->combination_rules = c[7], t->default_combination_rule = c[8];
  t->calculation = c[9];
  char name[51];
  bool ok = Read_Text_(f, name, sizeof name) && Read_Text_(f, t->description, sizeof t->description) &&
            Read_Text_(f, t->help_key, sizeof t->help_key);
  // Pads with blanks to exactly 50 characters, which together with the terminator fill the field.
  // The name was cut to 50 when read, so it always fits.
  std::snprintf(t->name, sizeof t->name, "%-50s", name);
  ok = ok && std::fscanf(f, "%d%d%d", &t->list_colour[0], &t->list_colour[1], &t->list_colour[2]) == 3;
  float factor = 0.0f;
  // Options, object types and factor follow each other without keywords, so this order is fixed by
  // the file. A missing factor discards the whole record, and the loader then stops at it.
  if (ok) {
    Read_Options(f, *t);
    Read_Object_Types(f, *t);
    ok = std::fscanf(f, "%f", &factor) == 1;
  }
  if (!ok) {
    delete t;
    return nullptr;
  }
  t->characteristic_factor = factor;
  Size_Option_Dialog(*t);
  return t;
}

// Recurses into children but loops over siblings, so the stack depth follows the nesting and not
// the number of nodes. The sibling is fetched before its node is deleted. Callers must clear their
// own pointers into the tree.
void Free_Tree(Proof_Type_Node* node) {
  while (node) {
    Proof_Type_Node* next = node->next_sibling;
    Free_Tree(node->first_child);
    delete node;
    node = next;
  }
}

// An index outside the table gives white when light is set, else black. Callers pass -1 on purpose
// to get this default.
int32_t Colour_(int index, bool light) {
  if (index < 0 || index >= kProof_Colour_Count)
    return light ? Nearest_RGB_Color(255, 255, 255) : Nearest_RGB_Color(0, 0, 0);
  return Proof_Colours[index];
}

// The table ends at a negative index or at a line without four numbers. Indexes from 33 on are
// skipped and reading goes on; an index the file does not list keeps its previous colour.
void Read_Colours(std::FILE* f) {
  if (!Find_Keyword_Line("#COLORS", f, nullptr)) return;
  char line[200];
  for (;;) {
    if (std::feof(f) || Read_Line_Bounded(f, line, sizeof line) < 0) return;
    int index, r, g, b;
    if (std::sscanf(line, "%d%d%d%d", &index, &r, &g, &b) != 4 || index < 0) return;
    if (index < kProof_Colour_Count) Proof_Colours[index] = Nearest_RGB_Color(r, g, b);
  }
}

}  // namespace

// Expects that the caller has already consumed the "*" or "+". The node comes back without links;
// the caller hangs it into the tree and so takes ownership.
Proof_Type_Node* Read_Structure_Node(std::FILE* f, int kind) {
  auto* node = new (std::nothrow) Proof_Type_Node{};
  if (!node) return nullptr;
  if (kind == 1) {
    // A group without its «label» keeps an empty one and goes on with the
    // attributes.
    const int c = Read_Nonblank_Char(f);
    // The character was only looked at. Pushing it back lets the text reader find its opening
    // quote, or leaves the bracket for the attribute part when there is no label.
    if (c >= 0) std::ungetc(c, f);
    char label[256] = "";
    if (c == kQuoteOpen) Read_Quoted_Long_String(f, label);
    Copy_Cut_(node->label, 51, label);
  } else {
    int id = 0;
    // Ids below 1 are refused because type_id 0 marks a group.
    if (std::fscanf(f, "%d", &id) != 1 || id < 1) {
      Trace_Printf("Formatfehler in Nachweis.def (Kap. STRUCTURE); Nachweis-Id?\n");
      delete node;
      return nullptr;
    }
    node->type_id = id;
    const Proof_Type_Record* t = Find_Proof_Type(id);
    // An id without a type is no error: the leaf stays in the tree with the placeholder, and the
    // rest of the structure is still read.
    Copy_Cut_(node->label, sizeof node->label, t ? t->name : "????????");
  }
  Read_Nonblank_Char(f);  // opening bracket
  int a[5];
  // The first number chooses the font, the other four are indexes into the colour table. If any of
  // the five is missing, all colours take the defaults and font stays 0.
  if (std::fscanf(f, "%d%d%d%d%d", &a[0], &a[1], &a[2], &a[3], &a[4]) == 5) {
    node->font = a[0] ? kBold_Font : kNormal_Font;
    node->text_colour = Colour_(a[1], false);
    node->icon_colour = Colour_(a[2], false);
    node->background = Colour_(a[3], true);
    node->selected_background = Colour_(a[4], false);
  } else {
    node->text_colour = node->icon_colour = node->selected_background = Colour_(-1, false);
    node->background = Colour_(-1, true);
  }
  Read_Nonblank_Char(f);  // closing bracket, or the one skipped
  return node;
}

// Builds the tree with one cursor, current, and the flag open, which says whether the next node
// becomes the first child of current or its next sibling. In * { + + } * the first group hangs
// below the root, the two leaves below that group, "}" moves the cursor back to the group, and the
// last group becomes its sibling. On a format error the part built so far stays attached to
// Proof_Type_Root, to be freed with it.
int Read_Nachweis_Def_Structure(std::FILE* f) {
  Free_Tree(Proof_Type_Root);
  Proof_Type_Root = nullptr;
  // The chosen node lay in the tree just freed, so it may not survive the new reading.
  Proof_Type_Chosen_Node = nullptr;
  Read_Colours(f);
  if (!Find_Keyword_Line("#STRUCTURE", f, nullptr)) return 0;
  Proof_Type_Root = new (std::nothrow) Proof_Type_Node{};
  if (!Proof_Type_Root) return 0;
  Proof_Type_Root->expanded = 1;
  std::snprintf(Proof_Type_Root->label, sizeof Proof_Type_Root->label, "ROOT");
  Proof_Type_Node* current = Proof_Type_Root;
  // Starts true so that the first node becomes a child of the root, without a "{" in the file.
  bool open = true;
  for (;;) {
    const int c = Read_Nonblank_Char(f);
    if (c == '#') return 1;
    if (c == '*' || c == '+') {
      Proof_Type_Node* node = Read_Structure_Node(f, c == '*' ? 1 : 2);
      if (!node) return 0;
      if (open) {
        node->parent = current;
        current->first_child = node;
        open = false;
      } else {
        node->parent = current->parent;
        current->next_sibling = node;
      }
      current = node;
    } else if (c == '{') {
      open = true;
    } else if (c == '}') {
      // Closing an empty pair of brackets only withdraws the pending level, since current never
      // went down. Otherwise the cursor climbs to the parent, and at the root it stays where it
      // is.
      if (open) open = false;
      else if (current->parent) current = current->parent;
    } else {
      if (c >= 0) Trace_Printf("Formatfehler in Nachweis.def (Kap. STRUCTURE); erwarte * + { }\n");
      return 0;
    }
  }
}

// Once the types are loaded, the path is ignored and the call succeeds at once; another file needs
// a release first.
int Load_Proof_Types_From(const char* path) {
  if (Proof_Types_Loaded) return 1;
  std::FILE* f = path ? std::fopen(path, "r") : nullptr;
  if (!f) {
    Show_Message_Box_Lines("Dateier÷ffungsfehler:"_cp, path ? path : "");
    return 0;
  }
  char help[256];
  if (Read_Quoted_Long_String(f, help) >= 0 && help[0] != '\0') {
    char help_path[kBaseNameMax + 1];
    const int n = std::snprintf(help_path, sizeof help_path, "%s/%s", Private_Data_Path, help);
    // A path that would be cut off is not registered at all.
    if (n > 0 && static_cast<std::size_t>(n) < sizeof help_path) Append_Helpfile(help_path);
  }
  // Takes over each complete record at the end of the list. The first incomplete entry ends the
  // loop without an error, so a file without types still loads.
  while (Proof_Type_Record* t = Read_Type(f)) {
    t->previous = Proof_Types.last;
    if (Proof_Types.last) Proof_Types.last->next = t; else Proof_Types.first = t;
    Proof_Types.last = t;
    ++Proof_Type_Count;
  }
  // The result goes only into the flag: a faulty structure does not make loading fail, and the
  // types stay usable.
  Proof_Structure_Ok = Read_Nachweis_Def_Structure(f);
  std::fclose(f);
  Read_Nachweis_Val();
  Proof_Types_Loaded = 1;
  return 1;
}

int Load_Proof_Types() {
  // Room for the folder, the slash, the longest definition file name and the terminator.
  char path[kBaseNameMax + kProof_File_Name_Max + 2];
  std::snprintf(path, sizeof path, "%s/%s", Private_Data_Path, Proof_Module.definition_file_name);
  return Load_Proof_Types_From(path);
}

// Walks the list from the front, so of two types with the same id the first in the file is found.
Proof_Type_Record* Find_Proof_Type(int id) {
  for (Proof_Type_Record* t = Proof_Types.first; t; t = t->next)
    if (t->id == id) return t;
  return nullptr;
}

// Resets the count, both flags and the tree pointers along with the list, so that the next load
// starts from nothing. Proof_Colours keeps its values.
void Release_Proof_Types() {
  while (Proof_Type_Record* t = Proof_Types.first) {
    Proof_Types.first = t->next;
    delete t;
  }
  Proof_Types = Proof_Type_List{nullptr, nullptr};
  Proof_Type_Count = 0;
  Free_Tree(Proof_Type_Root);
  Proof_Type_Root = nullptr;
  Proof_Type_Chosen_Node = nullptr;
  Proof_Structure_Ok = 0;
  Proof_Types_Loaded = 0;
}

void Release_Proof_Management() {
  Free_All_Proofs();
  Release_Proof_Types();
}

// The values 1 to 7 combine 1 concrete, 2 steel and 4 timber, so 5 is concrete and timber.
// Anything not listed, such as 15, reads as all materials.
const char* Proof_Material_Text(int material) {
  switch (material) {
    case 1: return "Stahlbeton"_cp;
    case 2: return "Stahl"_cp;
    case 3: return "Stahlbeton und Stahl"_cp;
    case 4: return "Holz"_cp;
    case 5: return "Stahlbeton und Holz"_cp;
    case 6: return "Stahl und Holz"_cp;
    case 7: return "Stahlbeton, Stahl und Holz"_cp;
    case 8: return "benutzerdefinierte Materialien"_cp;
    case 16: return "Stahlbeton (Brückenbau)"_cp;
    default: return "alle Materialien"_cp;
  }
}

const char* Proof_Calculation_Text(int calculation) {
  switch (calculation) {
    case 1: return "lineare Schnittgrößenberechnung"_cp;
    case 2: return "nichtlineare Schnittgrößenberechnung"_cp;
    default: return "keine Angaben"_cp;
  }
}

// Only single bits have a text of their own; a combination such as 3 reads as adjustable.
const char* Proof_Combination_Rule_Text(int rule) {
  switch (rule) {
    case 1: return "Kombinationsregel: DIN1055-100"_cp;
    case 2: return "Kombinationsregel: Eurocode"_cp;
    case 4: return "Kombinationsregel: DIN 18800"_cp;
    case 8: return "Kombinationsregel: charakteristisch"_cp;
    case 16: return "Kombinationsregel: DIN 1072"_cp;
    case 32: return "Kombinationsregel: Brückenbau"_cp;
    default: return "Kombinationsregel: einstellbar"_cp;
  }
}

namespace {

// 7, all three basic kinds together, is left out because it is the value the callers store for
// anything unknown.
bool Known_Combination_Type(int v) { return (v >= 1 && v <= 6) || v == 8; }
bool Known_Material(int v) { return (v >= 1 && v <= 8) || v == 16; }

// Tests the bit of the current calculation mode: with modes 5 (binary 101), mode 2 gives true and
// mode 1 false. A mode outside 0 to 30 gives false for every type and keeps the shift defined.
bool Mode_Bit(int modes) {
  const int m = Proof_Module.calculation_mode;
  return m >= 0 && m < 31 && ((modes >> m) & 1);
}

}  // namespace

// Takes the type by reference because it corrects the stored value as well as naming it.
const char* Proof_Limit_State_Text(Proof_Type_Record& type) {
  if (type.limit_states < 1 || type.limit_states > 3) type.limit_states = 0;
  switch (type.limit_states) {
    case 1: return "Tragfähigkeitsnachweis"_cp;
    case 2: return "Gebrauchstauglichkeitsnachweis"_cp;
    case 3: return "Nachweistyp frei wählbar"_cp;
    default: return "Nachweistyp irelevant";
  }
}

const char* Proof_Limit_State_Short_Text(int limit_states) {
  switch (limit_states) {
    case 1: return "Tragfähigkeitsnachweis"_cp;
    case 2: return "Gebrauchstauglichkeitsnachweis"_cp;
    case 3: return "frei wählbar"_cp;
    default: return "irelevant";
  }
}

const char* Proof_Combination_Type_Text(Proof_Type_Record& type) {
  if (!Known_Combination_Type(type.combination_types)) type.combination_types = 7;
  switch (type.combination_types) {
    case 1: return "für seltene Kombinationen"_cp;
    case 2: return "für häufige Kombinationen"_cp;
    case 3: return "für seltene oder häufige Kombinationen"_cp;
    case 4: return "für quasiständige Kombinationen"_cp;
    case 5: return "für seltene oder quasiständige Kombinationen"_cp;
    case 6: return "für häufige oder quasiständige Kombinationen"_cp;
    case 8: return "für nicht-häufige Kombinationen"_cp;
    default: return "für frei wählbare Kombinationen"_cp;
  }
}

const char* Proof_Combination_Type_Short_Text(int combination_types) {
  switch (combination_types) {
    case 1: return "selten";
    case 2: return "häufig"_cp;
    case 3: return "selten oder häufig"_cp;
    case 4: return "quasiständig"_cp;
    case 5: return "selten oder quasiständig"_cp;
    case 6: return "häufig oder quasiständig"_cp;
    case 8: return "nicht-häufig"_cp;
    default: return "frei wählbar"_cp;
  }
}

const char* Proof_Combination_Rule_Short_Text(int rule) {
  switch (rule) {
    case 1: return "DIN1055-100";
    case 2: return "Eurocode";
    case 4: return "DIN 18800";
    case 8: return "charakteristisch";
    case 16: return "DIN 1072";
    case 32: return "Brückenbau"_cp;
    default: return "einstellbar";
  }
}

// Needs both masks: extremal rules are required when they are the only way in this mode, and
// merely allowed when collectives are possible too. The collective text mirrors this.
const char* Proof_Extremal_Mode_Text(const Proof_Type_Record& type) {
  if (!Mode_Bit(type.extremal_modes)) return "Extremierungen nicht möglich"_cp;
  return Mode_Bit(type.collective_modes) ? "Extremierungen erlaubt" : "Extremierungen erforderlich";
}

const char* Proof_Collective_Mode_Text(const Proof_Type_Record& type) {
  if (!Mode_Bit(type.collective_modes)) return "Lastkollektive nicht möglich"_cp;
  return Mode_Bit(type.extremal_modes) ? "Lastkollektive erlaubt" : "Lastkollektive erforderlich";
}

// A null type admits nothing and gives 0.
int Proof_Type_Allows_Extremal_Rules(const Proof_Type_Record* type) {
  return type && Mode_Bit(type->extremal_modes) ? 1 : 0;
}

int Proof_Type_Allows_Collectives(const Proof_Type_Record* type) {
  return type && Mode_Bit(type->collective_modes) ? 1 : 0;
}

// The replacements 15 and 7 are values that the text functions show as all materials and freely
// selectable combinations.
void Normalise_Proof_Type_Values(Proof_Type_Record& type) {
  if (!Known_Material(type.material)) type.material = 15;
  if (type.limit_states < 1 || type.limit_states > 3) type.limit_states = 0;
  if (!Known_Combination_Type(type.combination_types)) type.combination_types = 7;
}
