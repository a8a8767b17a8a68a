// Construction of the thick-walled model and the current profile record.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "thickwall/profile_record.hpp"
#include "thickwall_helpers.hpp"

namespace {

// Walks the whole chain without stopping at a hit, so of several nodes with one number the last
// one made is returned, the same one a line takes as its end. Null when no node has the number.
DWQB_Node* Node(std::int32_t id) {
  DWQB_Node* hit = nullptr;
  for (DWQB_Node* n = Get_DWQB_First_Node(); n; n = n->next)
    if (n->id == id) hit = n;
  return hit;
}

// build fills a freshly cleared model and check reads it before the next case clears it again, so
// a check may follow pointers into the live records.
struct Construction_Case {
  const char* name;
  std::function<void()> build;
  std::function<void()> check;
};

}  // namespace

TEST(DwqbModel, ConstructionCases) {
  const std::vector<Construction_Case> cases = {
      {"line before its nodes: code 6, not repaired by the nodes",
       [] {
         // Nodes are looked up at the moment the line is added. Numbers 1 and 2 do not exist yet,
         // so both ends stay null and the error is set; the line record is still kept and can be
         // found.
         Add_DWQB_Line(1, 1, 2, 1.0);
         New_DWQB_Node(1, 0, 0);
         New_DWQB_Node(2, 10, 0);
       },
       [] {
         EXPECT_EQ(Get_DWQB_Error(), DWQB_ERR_MISSING_NODE);
         const DWQB_Line* l = Find_DWQB_Line(1);
         ASSERT_NE(l, nullptr);
         EXPECT_EQ(l->node_a, nullptr);
         EXPECT_EQ(l->node_e, nullptr);
         EXPECT_EQ(l->geometry.length, 0.0);
         EXPECT_EQ(Node(1)->n_lines, 0);
       }},
      {"null values: a straight line of thickness 0",
       [] {
         New_DWQB_Node(1, 0, 0);
         New_DWQB_Node(2, 3, 4);
         New_DWQB_Line(7, 3, 1, 2, nullptr);
       },
       [] {
         EXPECT_EQ(Get_DWQB_Error(), DWQB_OK);
         const DWQB_Line* l = Find_DWQB_Line(7);
         ASSERT_NE(l, nullptr);
         EXPECT_EQ(l->kind, 3);
         EXPECT_EQ(l->t, 0.0);
         EXPECT_EQ(l->t_a, 0.0);
         EXPECT_EQ(l->round_e_right, 0.0);
         EXPECT_EQ(l->geometry.pieces, 0);
         // The nodes lie 3 and 4 apart, so the chord is √(9 + 16) = 5 and half of it 2.5.
         EXPECT_DOUBLE_EQ(l->geometry.length, 5.0);
         EXPECT_DOUBLE_EQ(l->geometry.half_chord, 2.5);
         for (const DWQB_Outline_Segment& s : l->outline) EXPECT_EQ(s.flags, kSegEmpty);
       }},
      {"line from a node to itself counts 2",
       [] {
         New_DWQB_Node(1, 0, 0);
         Add_DWQB_Line(1, 1, 1, 1.0);
       },
       [] {
         EXPECT_EQ(Node(1)->n_lines, 2);
         EXPECT_EQ(Find_DWQB_Line(1)->node_a, Node(1));
         EXPECT_EQ(Find_DWQB_Line(1)->node_e, Node(1));
       }},
      {"two nodes with one number: both counted, the later one taken",
       [] {
         New_DWQB_Node(1, 0, 0);
         New_DWQB_Node(2, 5, 0);
         New_DWQB_Node(2, 0, 5);
         Add_DWQB_Line(1, 1, 2, 1.0);
       },
       [] {
         // The chain keeps the order of creation: node 1, then the number 2 at (5, 0), then the
         // number 2 at (0, 5).
         const DWQB_Node* first = Get_DWQB_First_Node()->next;
         const DWQB_Node* second = first->next;
         EXPECT_EQ(first->n_lines, 1);
         EXPECT_EQ(second->n_lines, 1);
         const DWQB_Line* l = Find_DWQB_Line(1);
         EXPECT_EQ(l->node_e, second);
         // z_e = 5 comes from the second of the two nodes; the first would have given 0.
         EXPECT_DOUBLE_EQ(l->geometry.z_e, 5.0);
       }},
      {"values in their places; t is the mean",
       [] {
         New_DWQB_Node(1, 0, 0);
         New_DWQB_Node(2, 0, 8);
         // Thickness 1 at node a and 3 at node e, rise 0, then six different values so that two
         // swapped places show up.
         const double v[9] = {1.0, 3.0, 0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6};
         New_DWQB_Line(4, 1, 1, 2, v);
       },
       [] {
         const DWQB_Line* l = Find_DWQB_Line(4);
         EXPECT_EQ(l->t, 2.0);
         EXPECT_EQ(l->cut_a, 0.1);
         EXPECT_EQ(l->cut_e, 0.2);
         EXPECT_EQ(l->round_a_left, 0.3);
         EXPECT_EQ(l->round_a_right, 0.4);
         EXPECT_EQ(l->round_e_left, 0.5);
         EXPECT_EQ(l->round_e_right, 0.6);
         EXPECT_EQ(l->geometry.half_t, 1.0);
         // Half of half the difference of the end thicknesses: (3 − 1) / 4 = 0.5. With half_t = 1
         // the half thickness thus runs from 0.5 to 1.5.
         EXPECT_EQ(l->geometry.half_dt, 0.5);
       }},
  };
  for (const Construction_Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Also resets the error code; otherwise the missing node of the first case would fail the next
    // case, which expects DWQB_OK.
    Clear_DWQB_Model();
    c.build();
    c.check();
  }
  Clear_DWQB_Model();
  EXPECT_EQ(Get_DWQB_Error(), DWQB_OK);
}

// Compares addresses from before and after a clear. The old pointers serve as values only and are
// not followed once the model is cleared.
TEST(DwqbModel, ClearRecyclesRecordsInTheirOldOrder) {
  Clear_DWQB_Model();
  for (int i = 1; i <= 3; ++i) New_DWQB_Node(i, i, 0);
  Add_DWQB_Line(10, 1, 2, 1.0);
  Add_DWQB_Line(11, 2, 3, 1.0);
  std::vector<const void*> nodes, lines;
  for (DWQB_Node* n = Get_DWQB_First_Node(); n; n = n->next) nodes.push_back(n);
  for (DWQB_Line* l = Get_DWQB_First_Line(); l; l = l->next) lines.push_back(l);
  ASSERT_EQ(Find_DWQB_Line(11), lines[1]);  // fills the find cache

  Clear_DWQB_Model();
  EXPECT_EQ(Get_DWQB_First_Node(), nullptr);
  EXPECT_EQ(Find_DWQB_Line(11), nullptr);
  EXPECT_EQ(Get_DWQB_Line_Outlines(10), nullptr);

  // One node more than before: three take the recycled records and the fourth needs another one.
  // The comparison below ends at k = 3, as nothing is said about the address of the fourth.
  for (int i = 1; i <= 4; ++i) New_DWQB_Node(i, 0, i);
  Add_DWQB_Line(20, 1, 2, 1.0);
  Add_DWQB_Line(21, 3, 4, 1.0);
  std::size_t k = 0;
  for (DWQB_Node* n = Get_DWQB_First_Node(); n && k < nodes.size(); n = n->next, ++k) EXPECT_EQ(n, nodes[k]);
  EXPECT_EQ(Get_DWQB_First_Line(), lines[0]);
  EXPECT_EQ(Get_DWQB_First_Line()->next, lines[1]);
  // the reused records start clean
  EXPECT_EQ(Node(1)->n_lines, 1);
  EXPECT_EQ(Find_DWQB_Line(21)->a_next, nullptr);
  EXPECT_EQ(Find_DWQB_Line(21)->prev, lines[0]);
  Clear_DWQB_Model();
}

TEST(DwqbModel, MoveRotate) {
  Clear_DWQB_Model();
  New_DWQB_Node(1, 1, 2);
  New_DWQB_Node(2, 7, 2);
  New_DWQB_Node(3, 9, 9);
  const double v[9] = {1.0, 2.0, 1.5, 0, 0, 0, 0, 0, 0};
  New_DWQB_Line(1, 0, 1, 2, v);
  Add_DWQB_Line(2, 2, 99, 1.0);  // no node 99: skipped when moving
  // A copy, not a reference, because moving rewrites the geometry in place.
  const DWQB_Geometry before = Find_DWQB_Line(1)->geometry;

  const double none[3] = {0, 0, 0};
  EXPECT_EQ(Move_Rotate_DWQB(none), 1);
  // Compared byte by byte: a zero move must not bring in even a rounding difference.
  EXPECT_EQ(std::memcmp(&before, &Find_DWQB_Line(1)->geometry, sizeof before), 0);
  EXPECT_EQ(Node(3)->y, 9.0);

  // (1, 2) moved by (-1, -2) is the origin; (7, 2) becomes (6, 0) and, turned
  // by 90°, (0, 6).
  const double m[3] = {-1, -2, M_PI / 2};
  Move_Rotate_DWQB(m);
  EXPECT_NEAR(Node(1)->y, 0.0, 1e-12);
  EXPECT_NEAR(Node(1)->z, 0.0, 1e-12);
  EXPECT_NEAR(Node(2)->y, 0.0, 1e-12);
  EXPECT_NEAR(Node(2)->z, 6.0, 1e-12);
  const DWQB_Geometry& g = Find_DWQB_Line(1)->geometry;
  EXPECT_NEAR(g.angle, M_PI / 2, 1e-12);
  // Rise and thicknesses belong to the line itself and do not change with its position; only the
  // angle turns, here from 0 to π/2.
  EXPECT_DOUBLE_EQ(g.rise, 1.5);
  EXPECT_DOUBLE_EQ(g.half_t, before.half_t);
  EXPECT_DOUBLE_EQ(g.half_dt, before.half_dt);
  EXPECT_NEAR(g.length, before.length, 1e-12);
  EXPECT_EQ(Get_DWQB_Error(), DWQB_ERR_MISSING_NODE);
  Clear_DWQB_Model();
}

TEST(DwqbModel, LookupsByNumber) {
  Clear_DWQB_Model();
  New_DWQB_Node(1, 0, 0);
  New_DWQB_Node(2, 10, 0);
  Add_DWQB_Line(5, 1, 2, 1.0);
  DWQB_Line* l = Find_DWQB_Line(5);
  ASSERT_NE(l, nullptr);
  // The result points into the line record itself and is no copy, so it holds only as long as the
  // record does.
  EXPECT_EQ(Get_DWQB_Line_Outlines(5), l->outline);
  EXPECT_EQ(Find_DWQB_Line(6), nullptr);
  EXPECT_EQ(Find_DWQB_Line(5), l);  // a miss keeps the cache

  l->omega_a = -2.5;
  l->omega_e = 4.0;
  double wa = 0, we = 0;
  EXPECT_EQ(Get_DWQB_Line_Omega(5, &wa, &we), 1);
  EXPECT_EQ(wa, -2.5);
  EXPECT_EQ(we, 4.0);
  EXPECT_EQ(Get_DWQB_Line_Omega(6, &wa, &we), 0);

  // The outputs come in another order than the stored entries: support is entry 4, first_pos entry
  // 2, first_inner entry 0, last_pos entry 3 and last_inner entry 1. All five values differ, so a
  // mix-up fails.
  const std::int32_t pp[5] = {1, 0, 3, 4, 2};
  std::memcpy(l->plate_part, pp, sizeof pp);
  l->part_cut_a = 0.1;
  l->part_cut_e = 0.2;
  l->part_c = 9.0;
  l->part_t = 1.0;
  std::int32_t support, first_pos, first_inner, last_pos, last_inner;
  double cut_a, cut_e, c, t;
  ASSERT_EQ(
      Get_DWQB_Line_Plate_Part(5, &support, &first_pos, &first_inner, &cut_a, &last_pos, &last_inner, &cut_e, &c, &t),
      1);
  EXPECT_EQ(support, 2);
  EXPECT_EQ(first_pos, 3);
  EXPECT_EQ(first_inner, 1);
  EXPECT_EQ(cut_a, 0.1);
  EXPECT_EQ(last_pos, 4);
  EXPECT_EQ(last_inner, 0);
  EXPECT_EQ(cut_e, 0.2);
  EXPECT_EQ(c, 9.0);
  EXPECT_EQ(t, 1.0);
  // For an unknown number the call must return 0 before it writes through the output pointers,
  // which are all null here.
  EXPECT_EQ(
      Get_DWQB_Line_Plate_Part(6, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
      0);
  Clear_DWQB_Model();
}

TEST(ProfileRecord, ResetStateKeyAndResultPoints) {
  Profile_Record& p = Current_Profile();
  std::strcpy(p.name, "IPE 200");
  p.number = 3;
  p.flags = 0x1002;
  p.n_lines = 5;
  p.A = 28.5;
  p.t_max = 0.85;
  p.y_m = 1.0;
  p.stress_mode = 4;
  p.sig_N[7] = 2.0;
  New_DWQB_Node(1, 0, 0);

  EXPECT_EQ(Reset_Profile_Record(), 0);
  EXPECT_STREQ(p.name, " ");
  EXPECT_EQ(p.number, -1);
  EXPECT_EQ(p.index_b, -1);
  EXPECT_EQ(p.index_c, -1);
  EXPECT_EQ(p.flags, 0u);
  EXPECT_EQ(p.n_lines, 0);
  EXPECT_EQ(p.n_cells, 0);
  // Reads the 49 doubles from A onwards as one run. This relies on the record's layout: a member
  // of another type put among them would break the loop.
  const double* values = &p.A;
  for (int i = 0; i < 49; ++i) EXPECT_EQ(values[i], 0.0) << i;
  EXPECT_EQ(p.stress_mode, 4);  // the stress tables stay
  EXPECT_EQ(p.sig_N[7], 2.0);
  EXPECT_EQ(Get_DWQB_First_Node(), nullptr);  // the model is cleared
  // The reset leaves these two alone and the record is shared by the whole process, so they are
  // put back by hand for the tests that follow.
  p.stress_mode = 0;
  p.sig_N[7] = 0.0;

  Profile_Cache_Key().type = PROFILE_I;
  Invalidate_Profile_Cache();
  EXPECT_EQ(Profile_Cache_Key().type, kProfileTypeNone);
  const Profile_Key k = Empty_Profile_Key();
  EXPECT_EQ(k.type, 99999);
  EXPECT_EQ(k.prefix, ' ');
  EXPECT_EQ(k.values[35], 0.0f);
  EXPECT_EQ(k.var_data, nullptr);

  // A profile of 100 lines: points 0 to 3299; line 99 from 3267 to 3297.
  EXPECT_EQ(Profile_Point(99, 0, 0), 3267);
  // Each line takes 33 points, 11 positions of 3: 99 × 33 = 3267, and position 10 adds 30. With
  // the last offset 2 this is 3299, one below the limit.
  EXPECT_EQ(Profile_Point(99, 10, 0), 3297);
  EXPECT_EQ(Profile_Point(99, 10, 2) + 1, kProfileMaxPoints);
}

// A capped address space does not go with the address sanitizer.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STAIRS_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Compilers announce the sanitizer in different ways, by a feature query or by a predefined macro,
// so both are asked.
#define STAIRS_TEST_ASAN 1
#endif

#ifndef STAIRS_TEST_ASAN
// In a child process whose address space is capped: records that cannot be
// had set error 7 and leave the model usable.
namespace {
// Reports by exit code, as it runs in a child: 2 the cap could not be set, 3 the nodes ended
// without error 7, 4 the model was not usable after clearing, 5 the lines ended without error 7,
// and 7 success.
[[noreturn]] void Exhaust_Records() {
  Clear_DWQB_Model();
  long pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
    std::fclose(f);
  }
  // The first number in statm is the present size in pages, taken as 4096 bytes each. The cap
  // leaves 64 MiB beyond it, so the records run out soon.
  const rlim_t cap = static_cast<rlim_t>(pages) * 4096 + (64u << 20);
  const rlimit lim{cap, cap};
  if (pages <= 0 || setrlimit(RLIMIT_AS, &lim) != 0) std::_Exit(2);
  int i = 0;
  while (Get_DWQB_Error() == DWQB_OK && i < 100000000) New_DWQB_Node(++i, 0, 0);
  if (Get_DWQB_Error() != DWQB_ERR_NO_MEMORY) std::_Exit(3);
  Clear_DWQB_Model();
  // the recycled nodes are had again; line records run out too
  New_DWQB_Node(1, 0, 0);
  New_DWQB_Node(2, 1, 0);
  if (Get_DWQB_Error() != DWQB_OK) std::_Exit(4);
  // Both nodes exist, so a missing node cannot end the loop early; the bound on k only keeps it
  // from running forever if the cap has no effect.
  for (int k = 0; Get_DWQB_Error() == DWQB_OK && k < 100000000; ++k) Add_DWQB_Line(k, 1, 2, 1.0);
  std::_Exit(Get_DWQB_Error() == DWQB_ERR_NO_MEMORY ? 7 : 5);
}
}  // namespace

// The exit check runs the function in a child process, so neither the cap nor the used-up memory
// reaches the other tests.
TEST(DwqbModelDeathTest, RecordsBeyondMemorySetErrorSeven) {
  EXPECT_EXIT(Exhaust_Records(), testing::ExitedWithCode(7), "");
}
#endif
