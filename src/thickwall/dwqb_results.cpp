// Result tree of the thick-walled method: the result buffer, the shear
// groups of every part and the visits of the tree.

#include "thickwall/dwqb_results.hpp"

#include <cstring>
#include <initializer_list>

#include "common/memory.hpp"
#include "common/text.hpp"
#include "thickwall/dwqb_internal.hpp"

namespace {

// Two blocks that are kept from build to build and only grow. block holds groups, line results and
// pointer arrays; entries holds the shear entries. entry_count is the capacity, not the number in
// use. section and lines point into block.
struct Result_Buffer {
  void* block = nullptr;
  std::size_t block_size = 0;
  DWQB_Shear_Entry* entries = nullptr;
  std::size_t entry_count = 0;
  DWQB_Result_Group* section = nullptr;
  DWQB_Result_Group* lines = nullptr;
};
Result_Buffer g_buf;

double g_section_block[kSectionBlock];

// Grows a block to at least size bytes; false (block unchanged) when memory
// runs out.
bool Grow(void** block, std::size_t* have, std::size_t size) {
  // A block that is already large enough is kept, so pointers into it stay valid; otherwise the
  // reallocation may move it.
  if (size <= *have && *block) return true;
  void* p = MEM_REALLOC(*block, size);
  if (!p) return false;
  *block = p;
  *have = size;
  return true;
}

bool Is_Cell_Side(std::uint32_t flags, const DWQB_Line* link) { return (flags & 0x10000u) && link; }

// Identity of the cell on one side of a line. An invalid id equals nothing, not even another
// invalid one, so two lines without cells never seem to share one.
struct Cell_Id {
  const DWQB_Line* link = nullptr;
  std::uint32_t bits = 0;
  bool valid = false;
  bool operator==(const Cell_Id& o) const { return valid && o.valid && link == o.link && bits == o.bits; }
};

// The side belongs to a cell only with bit 0x10000 and an outline link; the cell is then named by
// that link and the start-side bits 0x30.
Cell_Id Left_Cell(const DWQB_Line* l) {
  Cell_Id c;
  if (Is_Cell_Side(l->flags_left, l->outline_left)) c = {l->outline_left, l->flags_left & 0x30u, true};
  return c;
}
Cell_Id Right_Cell(const DWQB_Line* l) {
  Cell_Id c;
  if (Is_Cell_Side(l->flags_right, l->outline_right)) c = {l->outline_right, l->flags_right & 0x30u, true};
  return c;
}

// Order in which a line without an entry is taken as the start of a chain:
// lines whose cells a chain already entered come last; among the rest,
// lines bounding fewer neighbouring cells come first.
long Chain_Score(const DWQB_Line* l, const DWQB_Result_Group* part) {
  const Cell_Id lc = Left_Cell(l), rc = Right_Cell(l);
  // Above every score a line with a cell can normally reach, since those gain at most 2000000 for
  // entered cells. Lines without a cell are therefore the last choice.
  if (!lc.valid && !rc.valid) return 10000001;
  auto is_l_cell = [&](const Cell_Id& c) { return c == lc || c == rc; };
  long score = (lc.valid ? 1 : 0) + (rc.valid ? 1 : 0);
  for (const DWQB_Line* m = DWQB_State().first_line; m; m = m->next) {
    if (m == l) continue;
    const Cell_Id m1 = Left_Cell(m), m2 = Right_Cell(m);
    if (!m1.valid || !m2.valid) continue;
    Cell_Id other;
    // Line m counts only when it separates a cell of l from a foreign one; that foreign cell is
    // the neighbour.
    if (is_l_cell(m1) && !is_l_cell(m2))
      other = m2;
    else if (is_l_cell(m2) && !is_l_cell(m1))
      other = m1;
    else
      continue;
    bool counted_before = false;
    // Two cells may share several lines, so the lines before m are searched and each neighbour is
    // counted once.
    for (const DWQB_Line* k = DWQB_State().first_line; k && k != m; k = k->next) {
      const Cell_Id k1 = Left_Cell(k), k2 = Right_Cell(k);
      if (!k1.valid || !k2.valid) continue;
      if ((k1 == other || k2 == other) && (is_l_cell(k1) || is_l_cell(k2))) {
        counted_before = true;
        break;
      }
    }
    if (!counted_before) ++score;
  }
  // One cell of its own and two neighbours give 3 · 10 + 1 = 31. Each own cell already touched by
  // an entered line adds 1000000, so the neighbour count decides only among lines with equally
  // many entered cells.
  score = score * 10 + 1;
  bool left = lc.valid, right = rc.valid;
  for (std::int32_t i = 0; i < part->n_shear && (left || right); ++i) {
    const DWQB_Line* m = part->shear[i].line;
    const DWQB_Line* links[2] = {Left_Cell(m).valid ? m->outline_left : nullptr,
                                 Right_Cell(m).valid ? m->outline_right : nullptr};
    auto among = [&](const DWQB_Line* x) { return x && (x == links[0] || x == links[1]); };
    if (left && among(l->outline_left)) {
      if (right && among(l->outline_right)) {
        score += 2000000;
        break;
      }
      score += 1000000;
      // Clearing the side keeps a later entry from adding the same cell again.
      left = false;
    } else if (right && among(l->outline_right)) {
      score += 1000000;
      right = false;
    }
  }
  return score;
}

// Valid only for groups whose items are line results, that is the parts and the all-lines group;
// the items of the section group are parts.
DWQB_Line_Result* Line_Result_At(const DWQB_Result_Group* part, std::int32_t i) {
  return static_cast<DWQB_Line_Result*>(Group_Items(part)[i]);
}

}  // namespace

DWQB_Result_Group* Get_DWQB_Section_Group() { return g_buf.section; }
// Drops only the access to the tree. The memory stays for the next build, and the result pointers
// of the lines are left as they are until Prepare_Result_Buffer clears them.
void Forget_Result_Tree() { g_buf.section = g_buf.lines = nullptr; }
DWQB_Result_Group* Get_DWQB_Lines_Group() { return g_buf.lines; }
double* DWQB_Section_Block() { return g_section_block; }

// Must run before each _Init_Result_Buffer, which uses up the work counts of the nodes while it
// forms the chains.
void Prepare_Result_Buffer() {
  std::memset(g_section_block, 0, sizeof g_section_block);
  Set_DWQB_Section_Extended(nullptr);
  Set_DWQB_Section_Shear_Centre(nullptr);
  DWQB_Model_State& m = DWQB_State();
  for (DWQB_Line* l = m.first_line; l; l = l->next) l->result = nullptr;
  for (DWQB_Node* n = m.first_node; n; n = n->next) {
    n->flags = 0;
    n->part_omega = 0.0;
    n->sums[0] = n->sums[1] = n->sums[2] = 0.0;
    n->work_count = n->n_lines;
  }
}

// Counts parts and lines, lays out the whole tree in one block, then fills part by part and orders
// the lines of each part into shear chains. If memory runs out, both group pointers stay null and
// no tree exists.
void _Init_Result_Buffer() {
  DWQB_Model_State& m = DWQB_State();
  g_buf.section = g_buf.lines = nullptr;
  int n_parts = 0, n_lines = 0;
  for (DWQB_Line* l = m.first_line; l; l = l->next) {
    ++n_lines;
    // The line that names itself as its part is the head of that part, so counting heads counts
    // parts.
    if (l->part == l) ++n_parts;
  }
  const std::size_t groups = 2 + static_cast<std::size_t>(n_parts);
  // Order in the block: section group, all-lines group, part groups, line results, part pointers,
  // line pointers. The pointer arithmetic below relies on it.
  const std::size_t size = groups * sizeof(DWQB_Result_Group) + n_lines * sizeof(DWQB_Line_Result) +
                           (n_parts + n_lines) * sizeof(DWQB_Result_Group*);
  std::size_t entry_bytes = g_buf.entry_count * sizeof(DWQB_Shear_Entry);
  void* entries = g_buf.entries;
  const bool grown_block = Grow(&g_buf.block, &g_buf.block_size, size);
  const bool grown_entries =
      grown_block && Grow(&entries, &entry_bytes, (n_lines > 0 ? n_lines : 1) * sizeof(DWQB_Shear_Entry));
  // Stored before the failure test, because a successful reallocation may already have released
  // the old block.
  g_buf.entries = static_cast<DWQB_Shear_Entry*>(entries);
  g_buf.entry_count = entry_bytes / sizeof(DWQB_Shear_Entry);
  if (!grown_block || !grown_entries) return;

  std::memset(g_buf.block, 0, size);
  std::memset(g_buf.entries, 0, n_lines * sizeof(DWQB_Shear_Entry));
  auto* group_base = static_cast<DWQB_Result_Group*>(g_buf.block);
  auto* line_base = reinterpret_cast<DWQB_Line_Result*>(group_base + groups);
  auto** part_ptrs = reinterpret_cast<DWQB_Result_Group**>(line_base + n_lines);
  DWQB_Result_Group** line_ptrs = part_ptrs + n_parts;
  DWQB_Result_Group* section = group_base;
  DWQB_Result_Group* lines = group_base + 1;
  section->kind = kResultGroup;
  section->items = part_ptrs;
  lines->kind = kResultGroup;
  lines->items = line_ptrs;
  g_buf.section = section;
  g_buf.lines = lines;

  int parts_used = 0, lines_used = 0, entries_used = 0;
  bool stopped = false;
  for (DWQB_Line* h = m.first_line; h && !stopped; h = h->next) {
    if (h->part != h) continue;
    if (parts_used >= n_parts) {
      stopped = true;
      break;
    }
    DWQB_Result_Group* part = group_base + 2 + parts_used++;
    part_ptrs[section->count++] = part;
    part->kind = kResultGroup;
    // Each part's list is a slice of the all-lines array, so the lines of a part must be stored
    // one after another.
    part->items = line_ptrs + lines_used;
    for (DWQB_Line* l = m.first_line; l; l = l->next) {
      if (l->part != h) continue;
      if (lines_used >= n_lines) {
        stopped = true;
        break;
      }
      DWQB_Line_Result* r = line_base + lines_used;
      line_ptrs[lines_used++] = r;
      r->count = 1;
      r->items = l;
      r->kind = l->kind == 1 ? kResultLineAside : kResultLine;
      ++part->count;
      l->result = r;
    }
    if (stopped) break;

    // Shear groups of the part.
    part->shear = g_buf.entries + entries_used;
    part->n_shear = 0;
    // Each round forms one chain and ends when no line of the part can start another.
    for (;;) {
      DWQB_Line* start_line = nullptr;
      DWQB_Node* s = nullptr;
      std::uint32_t start_flags = kShearFirst;
      for (std::int32_t i = 0; i < part->count && !start_line; ++i) {
        DWQB_Line_Result* r = Line_Result_At(part, i);
        DWQB_Line* l = Result_Line(r);
        if (r->shear) continue;
        // A work count of 1 means that this is the only line at the node not yet in a chain. Such
        // ends are taken first, since no other open line can still bring flow there.
        if (l->node_a && l->node_a->work_count == 1)
          start_line = l, s = l->node_a;
        else if (l->node_e && l->node_e->work_count == 1)
          start_line = l, s = l->node_e;
      }
      if (!start_line) {
        long best = 0;
        for (std::int32_t i = 0; i < part->count; ++i) {
          DWQB_Line_Result* r = Line_Result_At(part, i);
          DWQB_Line* l = Result_Line(r);
          if (r->shear) continue;
          const long score = Chain_Score(l, part);
          for (DWQB_Node* n : {l->node_a, l->node_e}) {
            if (!n || n->work_count <= 0) continue;
            // The lowest score wins; on a tie the node with fewer open lines does.
            if (!start_line || score < best || (score == best && n->work_count < s->work_count)) {
              start_line = l;
              s = n;
              best = score;
            }
          }
        }
        if (!start_line) break;
        start_flags = s->work_count > 1 ? (kShearFirst | kShearOpenStart) : kShearFirst;
      }
      DWQB_Line* l = start_line;
      bool first = true;
      DWQB_Shear_Entry* last = nullptr;
      while (l) {
        // Stops the build when the counts do not fit the model. The tree formed so far stays in
        // place.
        if (entries_used >= n_lines || !l->node_a || !l->node_e || l->node_a->work_count < 1 ||
            l->node_e->work_count < 1) {
          Trace_Printf("_Init_Result_Buffer: Linie %d kann nicht in Schub-Gruppe eingefuegt werden\n", l->id);
          stopped = true;
          break;
        }
        // The work count is the number of lines at the node still without an entry, so both ends
        // are reduced as soon as the line joins.
        l->node_a->work_count--;
        l->node_e->work_count--;
        DWQB_Shear_Entry* e = g_buf.entries + entries_used++;
        e->line = l;
        DWQB_Node* f;
        if (s == l->node_e) {
          e->flags = kShearBackward;
          f = l->node_a;
        } else {
          e->flags = kShearForward;
          f = l->node_e;
        }
        l->result->shear = e;
        if (first) e->flags |= start_flags;
        first = false;
        ++part->n_shear;
        last = e;
        DWQB_Line* next = nullptr;
        // The chain goes on only if one open line is left, because all other flows into that node
        // are then known. At a junction of two flanges and a web, the first flange leaves 2 open
        // lines and its chain ends; the second leaves 1 and runs on into the web.
        if (f->work_count == 1) {
          for (std::int32_t i = 0; i < part->count && !next; ++i) {
            DWQB_Line_Result* r = Line_Result_At(part, i);
            DWQB_Line* c = Result_Line(r);
            if (!r->shear && (c->node_a == f || c->node_e == f)) next = c;
          }
        }
        s = f;
        l = next;
      }
      // A chain of a single line carries both the first and the last flag.
      if (last) last->flags |= kShearLast;
      if (stopped) break;
    }
  }

  lines->count = lines_used;
  lines->n_shear = entries_used;
  lines->shear = g_buf.entries;
  if (!stopped && (parts_used != n_parts || lines_used != n_lines || entries_used != n_lines))
    Trace_Printf(
        "_Init_Result_Buffer: (%d Teile, %d Linien, %d Schub-Linien) != (%d Teile, %d Linien, %d Schub-Linien)\n",
        parts_used, lines_used, entries_used, n_parts, n_lines, n_lines);
}

// Visits ----------------------------------------------------------------------

bool Visit_DWQB_Part(DWQB_Result_Group* part, const DWQB_Visitor* v) {
  if (!part || part->kind != kResultGroup || !v) return false;
  if (v->part_begin && !v->part_begin(part, v->part_user)) return false;
  if (v->line) {
    for (std::int32_t i = 0; i < part->count; ++i) {
      DWQB_Result_Group* r = Group_Items(part)[i];
      if (!r) continue;
      if (!v->line(Result_Line(r), r->kind, v->line_user)) return false;
    }
  }
  if (v->shear_line)
    for (std::int32_t i = 0; i < part->n_shear; ++i)
      if (!v->shear_line(&part->shear[i], v->shear_user)) return false;
  if (v->part_end && !v->part_end(part, v->part_user)) return false;
  return true;
}

bool Visit_DWQB_Results(const DWQB_Visitor* v) {
  DWQB_Result_Group* section = g_buf.section;
  if (!v || !section || section->kind != kResultGroup) return false;
  if (v->tree_begin && !v->tree_begin(section, v->tree_user)) return false;
  // Parts are walked only if some callback needs them. After an abort tree_end is not called, so
  // work placed there runs only on a complete walk.
  if ((v->part_begin || v->line || v->shear_line || v->part_end) && section->count > 0)
    for (std::int32_t i = 0; i < section->count; ++i)
      if (!Visit_DWQB_Part(Group_Items(section)[i], v)) return false;
  return v->tree_end ? v->tree_end(section, v->tree_user) != 0 : true;
}

int Count_Shear_Lines(DWQB_Shear_Entry* entry, void* counter) {
  if (entry && entry->line && counter) ++*static_cast<std::int32_t*>(counter);
  return 1;
}

// Search step for Get_DWQB_Line_Code; code must start at 0. The count runs on across chains and
// parts. For the third entry, last in its chain and walked backwards, it goes 1, 2, 3, then 2003
// and finally −2003.
int Get_Shear_Line_Code(DWQB_Shear_Entry* entry, void* search) {
  auto* s = static_cast<DWQB_Shear_Search*>(search);
  if (!entry || !s) return 1;
  if (entry->line != s->target) {
    s->code += 1;
    return 1;
  }
  s->sign = (entry->flags & kShearBackward) ? -1 : 1;
  s->code += 1;
  if (entry->flags & kShearFirst) s->code += 1000;
  if (entry->flags & kShearLast) s->code += 2000;
  if (entry->flags & kShearOpenStart) s->code += 10000;
  if (entry->flags & kShearBackward) s->code = -s->code;
  // Returning 0 ends the visit, so later entries cannot change the code.
  return 0;
}
