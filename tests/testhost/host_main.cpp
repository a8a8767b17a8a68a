// load_proof_host: a scripted host program of the load model and the proof
// management.  It reads a command file, one command a line, and calls the
// host entry points; what they give goes into files of the output folder.
//
//   load_proof_host <command file> <output folder>
//
// Commands (names and texts are the rest of the line, UTF-8; "\n" in a note
// is a line break; positions are 0-based, folder numbers 1-based, 0 none):
//   action <number> <type> <sub-classification> <tree open> <name>
//   folder <kind> <bridge type> <parent folder number> <action position> <name>
//   loadcase <number> <kind> <group> <action position> <folder number> <name>
//   imperfection <number> <type> <eccentricity> <creep number> <name>
//   pair <load-case number> <factor>          (to the last imperfection)
//   group <index 0..9> <name>
//   note <kind 1..4> <position> <text>
//   new_load_case <action position> <pictures> <name>   logs the new key
//   remove_load_case <key> <mode>
//   settings <display code> <imperfection flags> <limit> <program name>
//   wizard <selected> <flag> ...  offers the wizard's schemes whose flag is 1
//                       (slot 0 first) and preselects one
//   counts <actions> <folders> <load cases>   fails when the lists hold others
//   write <file>        the structure, argument and settings blocks
//   read <file>         the same three blocks
//   read_fixture <file> the same, from the command file's folder
//   dump <file>         the lists as canonical text, then the settings
//   print_load_model <file>  the printout of the load model (a result document)
//   segment <start> <end> <e_h> <e_h> <e_v> <e_v> <e_w> <e_w> <sigma> <sigma>
//           <cohesion> <K cal> <K a> <K 0> <delta> <delta0> <minimum governs>
//                       appends an earth-pressure diagram segment (pairs top,
//                       bottom; the coefficients of soil weight)
//   segment_source <pair 0..4> <literature entry>|<source>   (last segment)
//   earth_pressure <kind> <mode> <flags A> <flags B> <share> <file>
//                       the earth-pressure listing of the segments
//   free
//   bridge_kind <kind>
//   bridge <proof type> <folder code>      logs the factor quadruple
//   track_factors                          logs psi1 [0] and [6] of railway bridges
//   compare <file> <file>                  fails when they differ
//   proof_types <file>  loads the proof types (path from the command file's
//                       folder); logs their ids
//   proof <type id> <number> <name>        a new active proof of that type
//   export              hands the load model over to proof management
//   load_tables <file>  the proof load tables as text
//   editor <script> <flags>  runs the editor sheet headless on the script
//                       (from the command file's folder) with these flags;
//                       logs its result and the selected keys and copies
//                       the transcript to editor_transcript.txt
//   proof_module <auto generation> <collective limit> <program name>
//   manage <script> <option bits>  runs the proof-management sheet headless
//                       on the script with these option bits and a host
//                       button (event 47) that switches the type chooser on
//                       and off; logs its result and the numbers handed
//                       back and copies the transcript to manage_transcript.txt
//   write_proofs <file> the proof block and the sheet's argument block
//   proof_read <file>   the proof, argument and module-argument blocks
//   proof_read_fixture <file>  the same, from the command file's folder
//   proof_write <file>  the three proof blocks; fails when refused
//   proof_export <linear> <nonlinear> <file>  "#NACHWEISE"; fails when the
//                       export is refused
//   proof_report <file>  the proof report of the result document
//   proof_limit <n>     the generation limit of the collectives
//   take_over_limit <n> the take-over limit of generated collectives
//   generate <rule index> <limit-state index> <combination index>
//            <leading unfavourable> <file>
//                       generates the collectives of the first proof with
//                       standard factors and writes them as text
//   factor_table <in> <out>  reads a collective factor table (from the
//                       command file's folder) and writes it back
//   collective_table <script> <file>  a new collective of the last proof
//                       through the collective-table dialog on the script;
//                       writes the proof's collectives as printed
// The log is host.log in the output folder.  A failing command ends the
// program with exit code 1 and its line on the standard error.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <vector>
#include <sstream>
#include <string>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "host/winlib.h"
#include "loads/editor/load_editor.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/model/bridge_settings.hpp"
#include "loads/model/load_blocks.hpp"
#include "loads/model/load_dump.hpp"
#include "loads/model/load_model.hpp"
#include "loads/output/earth_pressure_table.hpp"
#include "loads/output/load_print.hpp"
#include "proofs/model/load_export.hpp"
#include "proofs/model/collective_tables.hpp"
#include "proofs/model/generation.hpp"
#include "proofs/model/generation_settings.hpp"
#include "proofs/model/proof_blocks.hpp"
#include "proofs/model/proof_export.hpp"
#include "proofs/model/proof_load_tables.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/output/collective_print.hpp"
#include "proofs/output/proof_report.hpp"
#include "proofs/sheets/collective_factor_table.hpp"
#include "proofs/sheets/collective_sheets.hpp"
#include "proofs/sheets/proof_sheet.hpp"

namespace {

std::string g_out;
std::string g_cases;
std::FILE* g_log = nullptr;
Load_Model_Sheet_Args* g_args = nullptr;
Proof_Sheet_Args* g_proof_args = nullptr;
std::vector<Diagram_Segment> g_segments;
std::deque<std::string> g_segment_texts;  // the segments' texts point into it
Proof_Sheet_Args g_manage_args;  // of the case's sheet session

void Toggle_Type_Chooser() { Proof_Structure_Ok = !Proof_Structure_Ok; }

// Points the host at the script (from the command file's folder) and opens
// screen, fonts and sheets; false when the screen cannot be opened.
bool Start_Headless(const std::string& script) {
  host::Config c = host::GetConfig();  // headless, or a window (HOST_MODE=window)
  c.script = g_cases + "/" + script;
  host::SetConfig(c);
  host::ResetEventSource();
  if (Init_Grafik_Mode() != 0) return false;
  Init_RFont();
  Init_Prop_Sheets();
  return true;
}

// Runs a headless sheet call on the script and copies its transcript to the
// output folder.
template <class Call>
bool Run_Headless(const std::string& script, const std::string& transcript, Call call) {
  if (!Start_Headless(script)) return false;
  const host::Config c = host::GetConfig();
  call();
  host::ResetEventSource();  // closes the transcript
  std::ifstream t(c.out_dir + "/transcript.txt");  // none in a window
  std::ofstream copy(g_out + "/" + transcript);
  // An empty transcript copies nothing (streaming it would set the fail bit).
  if (t && t.peek() != std::ifstream::traits_type::eof()) copy << t.rdbuf();
  return static_cast<bool>(copy);
}

struct Line {
  std::istringstream in;
  explicit Line(const std::string& text) : in(text) {}
  template <class T>
  bool Get(T& v) {
    return static_cast<bool>(in >> v);
  }
  // The rest of the line without its leading blanks, in code page 850.
  std::string Rest() {
    std::string rest;
    std::getline(in, rest);
    std::size_t start = rest.find_first_not_of(' ');
    return cp850::FromUtf8(start == std::string::npos ? "" : rest.substr(start));
  }
};

template <class Record>
Record* At(Record* head, int position) {
  for (int i = 0; head && i < position; ++i) head = head->next;
  return position >= 0 ? head : nullptr;
}

void Set_Name(char* field, int length, const std::string& name) {
  std::memcpy(field, Pad_Blanks(name.c_str(), length), static_cast<std::size_t>(length) + 1);
}

std::string Path(const std::string& file) { return g_out + "/" + file; }

bool Write_File(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  Write_EINWIRK_Block(f);
  Write_EINWIRK_Args(f, g_args);
  Load_Model_State state;
  Get_Load_Model_State(&state);
  int ok = Write_EINWIRK_State(f, &state);
  return std::fclose(f) == 0 && ok;
}

bool Read_File(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  Read_EINWIRK_Block(f);
  Free_Load_Model_Sheet_Args(g_args);
  g_args = Read_EINWIRK_Args(f);
  Load_Model_State state;
  Get_Load_Model_State(&state);
  if (Read_EINWIRK_State(f, &state)) Set_Load_Model_State(&state);
  std::fclose(f);
  return true;
}

bool Dump_File(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  Dump_Load_Model(f);
  Load_Model_State s;
  Get_Load_Model_State(&s);
  std::fprintf(f, "settings display %d imperfections %d limit %d program [%s] help [%s]\n",
               s.display_code, s.imperfection_flags, s.load_case_limit, s.program_name,
               s.help_key);
  const Load_Model_Sheet_Args& a = g_args ? *g_args : kDefault_Sheet_Args;
  std::fprintf(f, "arguments flags %d selected %d %d %d protected %d %d %d lists %d %d %d\n",
               a.flags, a.selected_action_key, a.selected_load_case_key,
               a.selected_imperfection_key, a.protected_action_key, a.protected_load_case_key,
               a.protected_imperfection_key, a.display_code_count, a.load_case_kind_count,
               a.folder_kind_count);
  return std::fclose(f) == 0;
}

bool Write_Proof_File(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool block = Write_NACHWEISE_Block(f) >= 0;
  const bool args = Write_NACHWEISE_Args(f, g_proof_args) == 1;
  Proof_Module_Args m{};
  const bool state = Get_Proof_Module_Args(&m) && Write_NACHWEISE_State(f, &m) == 1;
  return std::fclose(f) == 0 && block && args && state;
}

bool Read_Proof_File(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  Read_NACHWEISE_Block(f);
  Free_NACHWEISE_Args(g_proof_args);
  g_proof_args = Read_NACHWEISE_Args(f);
  Proof_Module_Args m{};
  Get_Proof_Module_Args(&m);
  if (Read_NACHWEISE_State(f, &m)) Set_Proof_Module_Args(&m);
  std::fclose(f);
  std::fprintf(g_log, "proofs read: %d, kept aside %d, arguments %s\n", Count_Proofs(),
               Count_Kept_Proofs(), g_proof_args ? "read" : "none");
  return true;
}

bool Export_Proof_File(int linear, int nonlinear, const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const int written = Write_NACHWEISE_Export_Default(f, linear, nonlinear);
  std::fprintf(g_log, "export %s\n", written >= 0 ? "written" : "refused");
  return std::fclose(f) == 0 && written >= 0;
}

bool Report_Proof_File(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  Print_Proof_Settings(f);
  return std::fclose(f) == 0;
}

// Generates with standard factors and writes the collectives.
bool Generate_File(int rule, int limit_state, int combination, int leading, const std::string& path) {
  Build_Generation_Factor_Tables();
  Load_Generation_Rule(nullptr);
  Generation_Settings_Record& s = Generation_Settings;
  s.proof_position = 0;
  s.combination_rule = rule;
  s.limit_state = limit_state;
  s.combination = combination;
  s.leading_unfavourable = leading;
  s.main_combinations = 1;
  s.factorisation = 1;
  s.design_situation = 0;
  Compute_Standard_Generation_Factors();
  Do_Generate_Lkoms();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fprintf(f, "collectives %d aborted %d\n", N_GENERATED_LKOMS_EXIST, Generation_Aborted);
  for (const Load_Collective_Record* c = Generation_Proof.first_collective; c; c = c->next) {
    std::fprintf(f, "%d [%s] rule %d/%d variant %d limit state %d/%d type %d/%d class %d\n",
                 c->number, c->name, c->combination_rule[0], c->combination_rule[1], c->variant[0],
                 c->limit_state[0], c->limit_state[1], c->combination_type[0],
                 c->combination_type[1], c->collective_class[0]);
    for (int i = 0; i < c->entry_count; ++i)
      std::fprintf(f, "  %d psi %.3f gamma %.3f factor %.4f\n", c->entries[i].number,
                   c->entries[i].psi, c->entries[i].gamma, c->entries[i].factor);
  }
  Prepare_Generation_Proof();
  return std::fclose(f) == 0;
}

bool Load_Tables_File(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const Proof_Load_Table_Set& t = Proof_Load_Tables;
  std::fprintf(f, "actions %d non-permanent %d\n", t.actions.count, Proof_Non_Permanent_Actions);
  for (int i = 0; i < t.actions.count; ++i) {
    const Proof_Action_Entry& a = t.actions.entries[i];
    std::fprintf(f, "  %d [%s] type %d category %d fatigue %d duration %d auto %d\n", a.index,
                 a.label, a.type_code, a.category_index, a.fatigue, a.duration_class,
                 a.duration_automatic);
  }
  std::fprintf(f, "folders %d\n", t.folders.count);
  for (int i = 0; i < t.folders.count; ++i) {
    const Proof_Folder_Entry& e = t.folders.entries[i];
    std::fprintf(f, "  [%s] type %d own %d group %d action %d\n", e.label, e.folder_type,
                 e.own_index, e.group, e.action_entry ? e.action_entry->index : -1);
  }
  std::fprintf(f, "load cases %d\n", t.load_cases.count);
  for (int i = 0; i < t.load_cases.count; ++i) {
    const Proof_Load_Case_Entry& c = t.load_cases.entries[i];
    std::fprintf(f, "  [%s] group %d folder %d action %d\n", c.label, c.group,
                 c.folder_entry ? c.folder_entry->own_index : -1,
                 c.action_entry ? c.action_entry->index : -1);
  }
  std::fprintf(f, "imperfections %d\n", t.imperfections.count);
  for (int i = 0; i < t.imperfections.count; ++i)
    std::fprintf(f, "  [%s]\n", t.imperfections.entries[i].label);
  std::fprintf(f, "last group %d\n", Proof_Last_Group_Number);
  return std::fclose(f) == 0;
}

bool Same_Files(const std::string& a, const std::string& b) {
  std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
  if (!fa || !fb) return false;
  std::stringstream sa, sb;
  sa << fa.rdbuf();
  sb << fb.rdbuf();
  return sa.str() == sb.str();
}

bool Run(const std::string& text) {
  Line line(text);
  std::string command;
  if (!line.Get(command) || command[0] == '#') return true;  // blank line or remark
  if (command == "action") {
    int number, type, sub, open;
    if (!line.Get(number) || !line.Get(type) || !line.Get(sub) || !line.Get(open)) return false;
    Action_Record* a = New_Action();
    if (!a) return false;
    a->key = ++Load_Model.last_action_key;
    a->number = number;
    a->type = type;
    a->sub_classification = sub;
    a->tree_open = open;
    Set_Name(a->name, kLoad_Name_Length, line.Rest());
    return true;
  }
  if (command == "folder") {
    int kind, type, parent, action;
    if (!line.Get(kind) || !line.Get(type) || !line.Get(parent) || !line.Get(action))
      return false;
    Load_Case_Folder_Record* parent_folder =
        parent > 0 ? At(Load_Model.folders.head, parent - 1) : nullptr;
    if (parent > 0 && !parent_folder) return false;
    Load_Case_Folder_Record* f = New_Load_Case_Folder();
    if (!f) return false;
    f->kind = kind;
    f->bridge_folder_type = type;
    f->parent = parent_folder;
    f->action = Action_At_Position(action);
    Set_Name(f->name, kFolder_Name_Length, line.Rest());
    return true;
  }
  if (command == "loadcase") {
    int number, kind, group, action, folder;
    if (!line.Get(number) || !line.Get(kind) || !line.Get(group) || !line.Get(action) ||
        !line.Get(folder))
      return false;
    Load_Case_Record* c = New_Load_Case();
    if (!c) return false;
    c->key = ++Load_Model.last_load_case_key;
    c->number = number;
    c->kind = kind;
    c->group = group;
    c->action = Action_At_Position(action);
    c->folder = folder > 0 ? At(Load_Model.folders.head, folder - 1) : nullptr;
    Set_Name(c->name, kLoad_Name_Length, line.Rest());
    return true;
  }
  if (command == "imperfection") {
    int number, type;
    double eccentricity, creep;
    if (!line.Get(number) || !line.Get(type) || !line.Get(eccentricity) || !line.Get(creep))
      return false;
    Imperfection_Record* m = New_Imperfection();
    if (!m) return false;
    m->key = ++Load_Model.last_imperfection_key;
    m->number = number;
    m->type = type;
    m->eigenvalue_option = 1;
    m->eigenform = 1;
    m->eccentricity = eccentricity;
    m->creep_number = creep;
    Set_Name(m->name, kLoad_Name_Length, line.Rest());
    return true;
  }
  if (command == "pair") {
    int number;
    double factor;
    Imperfection_Record* m = Load_Model.imperfections.tail;
    if (!m || !line.Get(number) || !line.Get(factor)) return false;
    auto* pairs = static_cast<Imperfection_Pair*>(
        std::realloc(m->pairs, sizeof(Imperfection_Pair) * static_cast<std::size_t>(m->pair_count + 1)));
    if (!pairs) return false;
    m->pairs = pairs;
    m->pairs[m->pair_count++] = Imperfection_Pair{number, factor};
    return true;
  }
  if (command == "group") {
    int index;
    if (!line.Get(index) || index < 0 || index >= kGroup_Count) return false;
    Set_Group_Name(index, line.Rest().c_str());
    return true;
  }
  if (command == "note") {
    int kind, position;
    if (!line.Get(kind) || !line.Get(position)) return false;
    std::string text = line.Rest();
    for (std::size_t p; (p = text.find("\\n")) != std::string::npos;) text.replace(p, 2, 1, '\n');
    char** slot = nullptr;
    if (kind == 1) {
      if (auto* r = At(Load_Model.actions.head, position)) slot = &r->comment;
    } else if (kind == 2) {
      if (auto* r = At(Load_Model.folders.head, position)) slot = &r->comment;
    } else if (kind == 3) {
      if (auto* r = At(Load_Model.load_cases.head, position)) slot = &r->comment;
    } else if (kind == 4) {
      if (auto* r = At(Load_Model.imperfections.head, position)) slot = &r->comment;
    }
    if (!slot) return false;
    std::free(*slot);
    *slot = strdup(text.c_str());
    return *slot != nullptr;
  }
  if (command == "new_load_case") {
    int action, pictures;
    if (!line.Get(action) || !line.Get(pictures)) return false;
    std::string name = line.Rest();
    std::fprintf(g_log, "new load case key %d\n", Host_New_Load_Case(action, name.c_str(), pictures));
    return true;
  }
  if (command == "remove_load_case") {
    int key, mode;
    if (!line.Get(key) || !line.Get(mode)) return false;
    Host_Remove_Load_Case(key, mode);
    return true;
  }
  if (command == "settings") {
    int display, flags, limit;
    if (!line.Get(display) || !line.Get(flags) || !line.Get(limit)) return false;
    Load_Model_State s;
    Get_Load_Model_State(&s);
    s.display_code = display;
    s.imperfection_flags = flags;
    Set_Load_Model_State(&s);
    Set_Load_Case_Limit(limit, line.Rest().c_str());
    return true;
  }
  if (command == "wizard") {
    Load_Model_State s;
    Get_Load_Model_State(&s);
    int selected, flag, n = 0;
    if (!line.Get(selected)) return false;
    while (n < 20 && line.Get(flag)) s.wizard_values[n++] = flag;
    s.wizard_selection = selected;
    s.wizard_count = n;
    Set_Load_Model_State(&s);
    return true;
  }
  if (command == "counts") {
    int actions, folders, load_cases;
    if (!line.Get(actions) || !line.Get(folders) || !line.Get(load_cases)) return false;
    std::fprintf(g_log, "counts: %d actions, %d folders, %d load cases\n", Load_Model.actions.count,
                 Load_Model.folders.count, Load_Model.load_cases.count);
    return Load_Model.actions.count == actions && Load_Model.folders.count == folders &&
           Load_Model.load_cases.count == load_cases;
  }
  std::string file, other;
  if (command == "write") return line.Get(file) && Write_File(Path(file));
  if (command == "read") return line.Get(file) && Read_File(Path(file));
  if (command == "read_fixture") return line.Get(file) && Read_File(g_cases + "/" + file);
  if (command == "dump") return line.Get(file) && Dump_File(Path(file));
  if (command == "segment") {
    Diagram_Segment s;
    Init_Diagram_Segments(1, &s);
    double* fields[] = {&s.start, &s.end, &s.main_pair[0], &s.main_pair[1], &s.second_pair[0],
                        &s.second_pair[1], &s.third_pair[0], &s.third_pair[1], &s.sigma_soil[0],
                        &s.sigma_soil[1], &s.cohesion, &s.k_soil[0], &s.k_soil[1], &s.k_soil[2],
                        &s.angle, &s.delta_rest};
    for (double* f : fields)
      if (!line.Get(*f)) return false;
    if (!line.Get(s.minimum_governs)) return false;
    s.sigma_slope[0] = s.sigma_soil[0];
    s.sigma_slope[1] = s.sigma_soil[1];
    g_segments.push_back(s);
    return true;
  }
  if (command == "segment_source") {
    int pair;
    if (!line.Get(pair) || pair < 0 || pair > 4 || g_segments.empty()) return false;
    std::string rest = line.Rest();
    std::size_t bar = rest.find('|');
    if (bar == std::string::npos) return false;
    g_segment_texts.push_back(rest.substr(bar + 1));
    g_segments.back().texts[2 * pair] = g_segment_texts.back().data();
    g_segment_texts.push_back(rest.substr(0, bar));
    g_segments.back().texts[2 * pair + 1] = g_segment_texts.back().data();
    return true;
  }
  if (command == "earth_pressure") {
    std::string kind;
    int mode, a, b;
    double share;
    if (!line.Get(kind) || !line.Get(mode) || !line.Get(a) || !line.Get(b) || !line.Get(share))
      return false;
    std::string name;
    if (!line.Get(name)) return false;
    Earth_Pressure_Data record{};
    Init_Earth_Pressure_Data(&record, 0, 0, 0, nullptr);
    record.value8 = share;
    std::FILE* f = std::fopen(Path(name).c_str(), "wb");
    if (!f) return false;
    Write_Earth_Pressure_Table(f, kind[0], &record, nullptr, static_cast<int>(g_segments.size()),
                               g_segments.data(), 0.0, 0, nullptr, mode, a, b);
    Free_Earth_Pressure_Data(&record);
    return std::fclose(f) == 0;
  }
  if (command == "print_load_model") {
    if (!line.Get(file)) return false;
    std::FILE* f = std::fopen(Path(file).c_str(), "wb");
    if (!f) return false;
    Print_Load_Model(f);
    return std::fclose(f) == 0;
  }
  if (command == "compare")
    return line.Get(file) && line.Get(other) && Same_Files(Path(file), Path(other));
  if (command == "proof_types") {
    if (!line.Get(file) || !Load_Proof_Types_From((g_cases + "/" + file).c_str())) return false;
    std::fprintf(g_log, "proof types %d:", Proof_Type_Count);
    for (const Proof_Type_Record* t = Proof_Types.first; t; t = t->next) std::fprintf(g_log, " %d", t->id);
    std::fprintf(g_log, " structure %d\n", Proof_Structure_Ok);
    return true;
  }
  if (command == "proof") {
    int id, number;
    if (!line.Get(id) || !line.Get(number)) return false;
    Proof_Type_Record* type = Find_Proof_Type(id);
    Proof_Record* p = type ? New_Proof() : nullptr;
    if (!p) return false;
    p->type = type;
    p->number = number;
    p->active = 1;
    std::snprintf(p->name, sizeof p->name, "%s", line.Rest().c_str());
    std::fprintf(g_log, "proof %d of type %d: [%s], %d proofs\n", p->number, id, p->name, Count_Proofs());
    return true;
  }
  if (command == "export") {
    Export_Load_Model_To_Proofs(0);
    return true;
  }
  if (command == "proof_read") return line.Get(file) && Read_Proof_File(Path(file));
  if (command == "proof_read_fixture") return line.Get(file) && Read_Proof_File(g_cases + "/" + file);
  if (command == "proof_write") return line.Get(file) && Write_Proof_File(Path(file));
  if (command == "proof_export") {
    int linear, nonlinear;
    return line.Get(linear) && line.Get(nonlinear) && line.Get(file) &&
           Export_Proof_File(linear, nonlinear, Path(file));
  }
  if (command == "proof_report") return line.Get(file) && Report_Proof_File(Path(file));
  if (command == "take_over_limit") {
    int limit;
    if (!line.Get(limit)) return false;
    int storage, generation, further, take_over;
    Get_Lkom_Limits(&storage, &generation, &further, &take_over);
    Set_Lkom_Limits(storage, generation, further, limit);
    return true;
  }
  if (command == "proof_limit") {
    int limit;
    if (!line.Get(limit)) return false;
    int storage, generation, further, take_over;
    Get_Lkom_Limits(&storage, &generation, &further, &take_over);
    Set_Lkom_Limits(storage, limit, further, take_over);
    return true;
  }
  if (command == "load_tables") return line.Get(file) && Load_Tables_File(Path(file));
  if (command == "editor") {
    int flags;
    if (!line.Get(file) || !line.Get(flags)) return false;
    return Run_Headless(file, "editor_transcript.txt", [flags] {
      Load_Model_Sheet_Args args = kDefault_Sheet_Args;
      args.flags = flags;
      int result = Load_Model_Sheet(&args);
      std::fprintf(g_log, "editor %d: keys %d %d %d\n", result, args.selected_action_key,
                   args.selected_load_case_key, args.selected_imperfection_key);
    });
  }
  if (command == "proof_module") {
    int generation, limit;
    if (!line.Get(generation) || !line.Get(limit)) return false;
    Set_Auto_Generation(generation);
    Set_Lkom_Limit(limit, line.Rest().c_str());
    return true;
  }
  if (command == "manage") {
    int bits;
    if (!line.Get(file) || !line.Get(bits)) return false;
    g_manage_args = Proof_Sheet_Args{};
    g_manage_args.option_bits = bits;
    if (Count_Proof_Sheet_Buttons() == 0)
      Add_Proof_Sheet_Button("infospot.bmp", "Typenauswahl", Toggle_Type_Chooser);
    return Run_Headless(file, "manage_transcript.txt", [] {
      const bool done = Manage_Proofs_Sheet(&g_manage_args);
      std::fprintf(g_log, "manage %d: numbers %d %d %d\n", done ? 1 : 0, g_manage_args.proof_number,
                   g_manage_args.extremal_rule_number, g_manage_args.collective_number);
    });
  }
  if (command == "write_proofs") {
    if (!line.Get(file)) return false;
    std::FILE* f = std::fopen(Path(file).c_str(), "wb");
    if (!f) return false;
    const bool ok = Write_NACHWEISE_Block(f) > 0 && Write_NACHWEISE_Args(f, &g_manage_args);
    return std::fclose(f) == 0 && ok;
  }
  if (command == "generate") {
    int rule, limit_state, combination, leading;
    if (!line.Get(rule) || !line.Get(limit_state) || !line.Get(combination) || !line.Get(leading) ||
        !line.Get(file))
      return false;
    return Generate_File(rule, limit_state, combination, leading, Path(file));
  }
  if (command == "free") {
    Free_Load_Model();
    return true;
  }
  if (command == "bridge_kind") {
    Bridge_Design_Settings s = Bridge_Settings;
    if (!line.Get(s.bridge_kind)) return false;
    Set_Bridge_Design_Settings(s);
    return true;
  }
  if (command == "bridge") {
    int type, code;
    if (!line.Get(type) || !line.Get(code)) return false;
    double q[4];
    const int options[20] = {};
    Calc_Bridge_Folder_Factors(type, code, options, &q[0], &q[1], &q[2], &q[3]);
    std::fprintf(g_log, "bridge %d %d: %g %g %g %g\n", type, code, q[0], q[1], q[2], q[3]);
    return true;
  }
  if (command == "track_factors") {
    std::fprintf(g_log, "rail psi1 [0] %g [6] %g\n", Bridge_Settings.psi[2][1][0],
                 Bridge_Settings.psi[2][1][6]);
    return true;
  }
  if (command == "factor_table") {  // IN (of the cases) OUT: read and written back
    std::string out;
    if (!line.Get(file) || !line.Get(out)) return false;
    std::FILE* in = std::fopen((g_cases + "/" + file).c_str(), "rb");
    if (!in) return false;
    Collective_Factor_Table* t = Read_Collective_Factor_Table(in, nullptr);
    std::fclose(in);
    std::FILE* f = t ? std::fopen(Path(out).c_str(), "wb") : nullptr;
    if (f) Write_Collective_Factor_Table(f, t);
    Free_Collective_Factor_Table(t);
    return f && std::fclose(f) == 0;
  }
  if (command == "collective_table") {  // SCRIPT FILE: a new collective of the last proof
    std::string out;
    Proof_Record* p = Current_Proofs.last;
    if (!p || !line.Get(file) || !line.Get(out) || !Start_Headless(file)) return false;
    Load_Collective_Record* k = New_Load_Collective(p);
    if (!k) return false;
    ++p->collective_count;
    k->number = p->collective_count;
    k->combination_rule[0] = k->combination_rule[1] = p->type->default_combination_rule;
    k->limit_state[0] = k->limit_state[1] = p->type->default_limit_state;
    k->combination_type[0] = k->combination_type[1] = p->type->default_combination_type;
    Generate_Collective_Table_Sheet(p->type, k);
    host::ResetEventSource();
    std::FILE* f = std::fopen(Path(out).c_str(), "wb");
    if (!f) return false;
    Print_Generated_Collectives(p, nullptr, f);
    return std::fclose(f) == 0;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <command file> <output folder>\n", argv[0]);
    return 2;
  }
  g_out = argv[2];
  const std::string commands = argv[1];
  const std::size_t slash = commands.rfind('/');
  g_cases = slash == std::string::npos ? "." : commands.substr(0, slash);
  std::ifstream in(commands);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
    return 2;
  }
  g_log = std::fopen(Path("host.log").c_str(), "wb");
  if (!g_log) {
    std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], argv[2]);
    return 2;
  }
  std::string text;
  int number = 0;
  int status = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    if (!Run(text)) {
      std::fprintf(stderr, "%s:%d: command failed: %s\n", argv[1], number, text.c_str());
      status = 1;
      break;
    }
  }
  Free_Load_Model();
  Free_Load_Model_Sheet_Args(g_args);
  Free_NACHWEISE_Args(g_proof_args);
  Free_Proof_Load_Tables();
  Release_Proof_Management();
  if (std::fclose(g_log) != 0) status = 1;
  return status;
}
