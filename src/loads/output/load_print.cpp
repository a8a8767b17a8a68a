// Printout of the load model.

#include "loads/output/load_print.hpp"

#include <string>

#include "common/text.hpp"
#include "common/text/cp850.hpp"
#include "loads/model/load_action_page.hpp"
#include "loads/model/load_model.hpp"

// The tree picture of the folders ----------------------------------------------

namespace {

// Writes the load model as text records: first a table of the alternative groups, then a picture
// in stripes for actions, folders, load cases and imperfections. Print_Load_Model fixes the order
// of the blocks, and Action_Stripes hands the top folders of an action to Print_Folder_Subtree,
// which calls itself for the folders below. The tree lines that pass through a row come from the
// shared stack g_levels, which must be set before a folder is printed and cleared after the
// action. Subfolders are printed before load cases, so a folder can only be the last child where
// no load case follows it.
std::string Blank_Trimmed(const char* name) {
  const char* t = Trim_Blanks(name);
  return t ? t : "";
}

// Printout level stack.
constexpr int kMax_Levels = 29;
// Each entry is the x of a vertical line that still has to run through the rows below it. A 0
// keeps the place of a level whose line has ended, so that push and pop stay in step.
int g_levels[kMax_Levels];
int g_level_count = 0;

// Draws the open lines over the full row height, 0 to 58, so that they join up from one row to the
// next.
void Print_Level_Lines(FILE* f) {
  for (int i = 0; i < g_level_count; ++i)
    if (g_levels[i] != 0) std::fprintf(f, " 1 %d 0 %d 58\n", g_levels[i], g_levels[i]);
}

// The vertical part covers the whole row while siblings follow. For the last child it covers only
// 30 to 58, so the line ends at the branch, which runs at height 30 from x to the symbol.
void Print_Connector(FILE* f, int x, int to, bool last) {
  if (last) std::fprintf(f, " 1 %d 30 %d 58\n", x, x);
  else std::fprintf(f, " 1 %d  0 %d 58\n", x, x);
  std::fprintf(f, " 1 %d 30 %d 30\n", x, to);
}

}  // namespace

// Prints the row of the folder, then its subfolders by recursion, then its load cases. The
// parameter x is the column of the folder symbol and last tells whether the branch line ends here.
// The level stack has the same depth on return as on entry, which callers printing several folders
// in a row rely on.
void Print_Folder_Subtree(FILE* f, Load_Case_Folder_Record* folder, int x, int last) {
  if (!f || !folder) return;
  Load_Case_Record* last_case = nullptr;
  Load_Case_Folder_Record* last_folder = nullptr;
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->folder == folder) last_case = c;
  // Load cases follow the subfolders, so a last folder is looked for only when there is no load
  // case. Otherwise the line must go on down to the cases.
  if (!last_case)
    for (Load_Case_Folder_Record* s = Load_Model.folders.head; s; s = s->next)
      if (s->parent == folder) last_folder = s;

  std::string name = Blank_Trimmed(folder->name);
  std::fprintf(f, "58 58\n");
  // The doubled percent signs print as single ones, so the document receives the text %FONT% in
  // front of the symbol file.
  std::fprintf(f, "27 %d 53 %%FONT%%\\LCSEFOLDER.OCM\n", x);
  std::fprintf(f, "7 4\n");
  std::fprintf(f, " 2 %d 16 \xAE%s\xAF\n", x + 90, name.c_str());
  std::fprintf(f, " 2 %d 16 \xAE%s\xAF\n", x + 91, name.c_str());
  // The right column of a folder row is taken from its parent, since that is where the folder is
  // combined; the load cases below use the text of this folder itself.
  std::string parent_text = Folder_Overlay_Text(folder->parent);
  std::fprintf(f, " 2 900 16 \xAE%s\xAF\n", parent_text.c_str());
  std::fprintf(f, " 2 901 16 \xAE%s\xAF\n", parent_text.c_str());
  Print_Level_Lines(f);
  Print_Connector(f, x - 20, x, last != 0);
  std::fprintf(f, "0\n");

  // With 29 levels in use nothing is pushed: the subtree is still printed, only without a further
  // line. The flag also guards the two later accesses, which would otherwise change the entry of
  // an outer level.
  bool pushed = g_level_count < kMax_Levels;
  if (pushed) g_levels[g_level_count++] = x + 25;
  for (Load_Case_Folder_Record* s = Load_Model.folders.head; s; s = s->next) {
    if (s->parent != folder) continue;
    // Cleared before the call, so that neither the row of the last subfolder nor the rows inside
    // it carry this line on.
    if (s == last_folder && pushed) g_levels[g_level_count - 1] = 0;
    Print_Folder_Subtree(f, s, x + 25, s == last_folder);
  }
  // Popped before the load cases, because Print_Connector draws the line at x + 25 for them and
  // can end it at the last one.
  if (pushed) --g_level_count;

  std::string own_text = Folder_Overlay_Text(folder);
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
    if (c->folder != folder) continue;
    std::fprintf(f, "58 58\n");
    std::fprintf(f, "27 %d 53 %%FONT%%\\LOADCASE.OCM\n", x + 45);
    std::fprintf(f, "7 4\n");
    std::fprintf(f, " 2 %d 16 \xAE%d: %s\xAF\n", x + 135, c->number, Blank_Trimmed(c->name).c_str());
    std::fprintf(f, " 2 900 16 \xAE%s\xAF\n", own_text.c_str());
    Print_Level_Lines(f);
    Print_Connector(f, x + 25, x + 45, c == last_case);
    std::fprintf(f, "0\n");
  }
}

// Drops whatever the stack held. One entry is then in use, which leaves room for 28 nested folders
// with a line of their own.
void Set_Print_Folder_Level(int x) {
  g_levels[0] = x;
  g_level_count = 1;
}

void Clear_Print_Folder_Levels() { g_level_count = 0; }

namespace {

// Removes blanks at both ends; "  ab " has its first letter at 2 and its last at 3, so 2
// characters are kept. A name of blanks only gives an empty text. The name must not be null,
// unlike in Blank_Trimmed.
std::string Trimmed(const char* name) {
  std::string s(name);
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

void Group_Table(FILE* f) {
  bool any = false;
  // A first pass looks for a name, so that no empty table with a bare heading is written.
  for (int g = 0; g < kGroup_Count; ++g)
    if (Group_Has_Name(g)) any = true;
  if (!any) return;
  std::fprintf(f, "#SHOWTABLE\n 0 1 0\n Bezeichnungen der alternativen Gruppen\n");
  std::fprintf(f, " 1 0 -1 -1 1\n 7\n Gruppe  Bezeichnung\n");
  for (int g = 0; g < kGroup_Count; ++g)
    if (Group_Has_Name(g)) std::fprintf(f, "    %c    %s\n", 'A' + g, Group_Name(g));
  std::fprintf(f, "#END_OF_TEXT\n\n");
}

// Opens the stripe picture with its heading and explanation; the legend and the object stripes
// must follow it.
void Picture_Head(FILE* f) {
  std::fprintf(f, "#STRIPEGRAFIC\n1 0 4\n Beschreibung der Belastungsstruktur\n \n");
  std::fprintf(f, "%s",
               " Auf der linken Seite sind die Beziehungen der Einwirkungen, Lastfallordner und "
               "Lastfälle zueinander in einer Baumstruktur dargestellt. Auf der\n"_cp);
  std::fprintf(f, "%s",
               " rechten Seite sind die überlagerungsspezifischen Eigenschaften den links "
               "stehenden Objekten zugeordnet angegeben. Ein Lastfallordner entspricht\n"_cp);
  std::fprintf(f, "%s",
               " überlagerungstechnisch einer Extremierung der in ihm definierten Objekte und "
               "kann seinerseits wiederum additiv oder alternativ überlagert werden.\n"_cp);
  std::fprintf(f, "0 0 0\n-2\n");
}

void Legend_Stripe(FILE* f) {
  std::fprintf(f, "0 2200 0 85\n7 4\n");
  std::fprintf(f, " 2 0 46 \xAEverwendete Symbole:\xAF\n");
  std::fprintf(f, "27 500 89 %%FONT%%\\EINWIRKUNG.OCM\n");
  // The literal is split because E is a hexadecimal digit: written in one piece, the escape \xAE
  // would swallow the first letter of the word. The codes AE and AF are the CP850 quotes « and ».
  std::fprintf(f, " 2 590 46 \xAE" "Einwirkung\xAF\n");
  std::fprintf(f, "27 860 87 %%FONT%%\\LCSEFOLDER.OCM\n");
  std::fprintf(f, " 2 950 46 \xAELastfallordner\xAF\n");
  std::fprintf(f, "27 1285 87 %%FONT%%\\LOADCASE.OCM\n");
  std::fprintf(f, " 2 1360 46 \xAELastfall\xAF\n");
  std::fprintf(f, "27 1550 89 %%FONT%%\\IMPRFOLDER.OCM\n");
  std::fprintf(f, "%s", " 2 1640 46 «Imperfektionsfälle»\n"_cp);
  std::fprintf(f, " 1 0 15 2200 15\n0\n");
}

// Groups count from 1 here but from 0 in Group_Table: group 3 gives 'A' + 3 - 1 = 'C', the letter
// of index 2 there. An unknown kind gives question marks.
std::string Kind_Text(const Load_Case_Record* c) {
  if (c->kind == 2) {
    char text[40];
    // Groups outside 1..10 have no letter.
    char letter = c->group >= 1 && c->group <= kGroup_Count ? static_cast<char>('A' + c->group - 1)
                                                             : '?';
    std::snprintf(text, sizeof text, "alternativ in Gruppe %c", letter);
    return text;
  }
  if (c->kind == 999) return "additiv (abschnittsweise aufzuteilen)";
  if (c->kind == 1) return "additiv";
  return "?????";
}

void Action_Stripes(FILE* f, Action_Record* a) {
  Load_Case_Record* last_case = nullptr;
  Load_Case_Folder_Record* last_folder = nullptr;
  // Only load cases directly under the action count here; those in folders are printed with their
  // folder.
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next)
    if (c->action == a && !c->folder) last_case = c;
  if (!last_case)
    for (Load_Case_Folder_Record* d = Load_Model.folders.head; d; d = d->next)
      if (d->action == a && !d->parent) last_folder = d;

  const char* cls = Action_Class_Text(a->type, a->sub_classification);
  std::fprintf(f, "65 260\n27 0 59 %%FONT%%\\EINWIRKUNG.OCM\n7 4\n");
  std::fprintf(f, " 2 90 16 \xAE%d: %s\xAF\n", a->number, a->name);
  std::fprintf(f, " 2 92 16 \xAE%d: %s\xAF\n", a->number, a->name);
  std::fprintf(f, " 2 900 16 \xAE%s\xAF\n", cls ? cls : "");
  std::fprintf(f, " 2 902 16 \xAE%s\xAF\n", cls ? cls : "");
  std::fprintf(f, "0\n");

  // Set once for all top folders, since each Print_Folder_Subtree call takes off what it pushed.
  // The 25 matches the connector of a folder at 45, which is drawn at 45 - 20.
  Set_Print_Folder_Level(25);
  for (Load_Case_Folder_Record* d = Load_Model.folders.head; d; d = d->next) {
    if (d->action != a || d->parent) continue;
    // No direct load case follows in this situation, so the line of the action must not run
    // through the contents of the last folder.
    if (d == last_folder) Set_Print_Folder_Level(0);
    Print_Folder_Subtree(f, d, 45, d == last_folder);
  }
  Clear_Print_Folder_Levels();  // a later folder printout starts without the action's line
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
    if (c->action != a || c->folder) continue;
    std::fprintf(f, "58 58\n27 45 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
    std::fprintf(f, " 2 135 16 \xAE%d: %s\xAF\n", c->number, Trimmed(c->name).c_str());
    std::fprintf(f, "2 900 16 \xAE%s\xAF\n", Kind_Text(c).c_str());
    std::fprintf(f, c == last_case ? " 1 25 30 25 58\n" : " 1 25  0 25 58\n");
    std::fprintf(f, " 1 25 30 45 30\n0\n");
  }
}

// Looks at the action alone, so a load case that sits in a folder but has no action of its own
// also gets a row here.
void Unassigned_Stripes(FILE* f) {
  for (Load_Case_Record* c = Load_Model.load_cases.head; c; c = c->next) {
    if (c->action) continue;
    std::fprintf(f, "58 58\n27 0 53 %%FONT%%\\LOADCASE.OCM\n7 4\n");
    std::fprintf(f, " 2 90 16 \xAE%d: %s\xAF\n", c->number, Trimmed(c->name).c_str());
    std::fprintf(f, "%s", "2 900 16 «bleibt bei den Nachweisen unberücksichtigt»\n"_cp);
    std::fprintf(f, "0\n");
  }
}

// An empty list writes nothing, not even the heading row.
void Imperfection_Stripes(FILE* f) {
  if (!Load_Model.imperfections.head) return;
  std::fprintf(f, "58 58\n27 0 53 %%FONT%%\\IMPRFOLDER.OCM\n7 4\n");
  std::fprintf(f, "%s", " 2 90 16 «Imperfektionsfälle»\n"_cp);
  std::fprintf(f, "%s", " 2 92 16 «Imperfektionsfälle»\n"_cp);
  std::fprintf(f, "0\n");
  for (Imperfection_Record* m = Load_Model.imperfections.head; m; m = m->next) {
    std::fprintf(f, "58 58\n27 45 53 %%FONT%%\\IMPERFEKTION.OCM\n7 4\n");
    std::fprintf(f, " 2 135 16 \xAE%d: %s\xAF\n", m->number, Trimmed(m->name).c_str());
    // The list is printed without a filter, so a missing successor is enough to tell the last row.
    std::fprintf(f, m->next ? " 1 25  0 25 58\n" : " 1 25 30 25 58\n");
    std::fprintf(f, " 1 25 30 45 30\n0\n");
  }
}

}  // namespace

void Print_Load_Model(FILE* f) {
  if (!f) return;
  // Runs before any output, so that the action stripes are written from the state it leaves.
  Derive_Action_KLED();
  Group_Table(f);
  Picture_Head(f);
  Legend_Stripe(f);
  for (Action_Record* a = Load_Model.actions.head; a; a = a->next) Action_Stripes(f, a);
  Unassigned_Stripes(f);
  Imperfection_Stripes(f);
}
