// Section model text format: round trip, hand-made files and broken files.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "common/text/cp850.hpp"
#include "section/section_io.hpp"
#include "section_helpers.hpp"

using namespace section_test;

namespace {

// A temporary stream holding the text; the caller closes it.
FILE* StreamOf(const std::string& text) {
  FILE* f = std::tmpfile();
  std::fputs(text.c_str(), f);
  // C requires a repositioning call between writing and reading on the same stream; this one also
  // puts the reader at the start.
  std::rewind(f);
  return f;
}

// Reads from the start whatever the position was and leaves the stream at its end, so a caller
// that wants to parse it afterwards must rewind.
std::string Contents(FILE* f) {
  std::rewind(f);
  std::string s;
  int c;
  while ((c = std::fgetc(f)) != EOF) s.push_back(static_cast<char>(c));
  return s;
}

// Combines a law with its own parameters, a predefined one that refers to it, and area, point,
// circle and line groups. The caller frees the model.
Section_Model* BuildModel() {
  Section_Model* m = New_Section_Model(42, 0);
  const double p[10] = {17500, 17500, -2, 0, -3.5, 0, 2, 0, 0, 0};
  Stress_Strain_Law* conc = New_Stress_Strain_Law(7, 1, "Beton eigen", p);
  Add_Section_Law(m, conc);
  Stress_Strain_Law* steel = AddPredefined(m, "BSt 500 S");
  Set_Law_Reference(steel, conc, -1.0);
  AddRectangle(m, conc, -0.15, -0.25, 0.15, 0.25);
  AddBar(m, steel, -0.1, -0.2, 3.14e-4);
  AddCircle(m, conc, 0.0, 0.1, -0.05);
  // The non-zero last argument gives this edge a rise, which the round trip checks as type 1. It
  // follows the rectangle's four edges and so has index 4.
  Section_Edge* wall = New_Section_Edge(9, Get_Section_Node(m, 0), Get_Section_Node(m, 1), 0.0125);
  Add_Section_Edge(m, wall);
  Section_Group* lines = New_Line_Group(9, steel);
  Add_Group_Line(lines, wall, 0.004);
  Add_Section_Group(m, lines);
  return m;
}

}  // namespace

TEST(SectionText, RoundTripKeepsStructureAndForces) {
  Section_Model* m = BuildModel();
  FILE* f = std::tmpfile();
  ASSERT_EQ(Write_Section_Model(f, m), 1);
  const std::string text = Contents(f);
  // The predefined steel is recognised by its negative id, and its name is enclosed in the CP850
  // bytes 0xAE and 0xAF.
  EXPECT_NE(text.find("M -500 "), std::string::npos);
  EXPECT_NE(text.find(std::string("«BSt 500 S»"_cp)), std::string::npos);
  std::rewind(f);
  Section_Model* r = Read_Section_Model(f);
  std::fclose(f);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->header.id, 42);
  ASSERT_EQ(Count_Section_Nodes(r), Count_Section_Nodes(m));
  ASSERT_EQ(Count_Section_Edges(r), Count_Section_Edges(m));
  ASSERT_EQ(Count_Section_Laws(r), 2);
  ASSERT_EQ(Count_Section_Groups(r), Count_Section_Groups(m));
  for (int i = 0; i < Count_Section_Groups(m); ++i) {
    const Section_Group* a = Get_Section_Group(m, i);
    const Section_Group* b = Get_Section_Group(r, i);
    EXPECT_EQ(a->kind, b->kind);
    EXPECT_EQ(a->header.id, b->header.id);
    EXPECT_EQ(a->header.number, b->header.number);
    // The two models own separate law objects, so numbers are compared instead of pointers.
    EXPECT_EQ(Get_Element_Number(a->law), Get_Element_Number(b->law));
  }
  const Stress_Strain_Law* steel = Get_Section_Law(r, 1);
  EXPECT_STREQ(steel->name, "BSt 500 S");
  // The reference must point into the new model. It is carried by the pointer, while the bit in
  // the word stays clear after reading.
  EXPECT_EQ(steel->reference, Get_Section_Law(r, 0));
  EXPECT_EQ(steel->word & LAW_HAS_REFERENCE, 0u);
  EXPECT_EQ(Get_Section_Edge(r, 4)->type, 1);
  EXPECT_EQ(r->largest_number, m->largest_number);

  // At the rectangle's corners this plane gives strains of about 0.91 and -1.91, so tension and
  // compression both take part in the comparison.
  const Strain_Plane plane = Polar(0.4, -0.5, 6.0);
  double fm[4], fr[4];
  Calc_Plane_Forces(m, &plane, 1.0, fm);
  Calc_Plane_Forces(r, &plane, 1.0, fr);
  for (int k = 0; k < 3; ++k) ExpectRel(fr[k], fm[k]);
  Free_Section_Model(r);
  Free_Section_Model(m);
}

TEST(SectionText, HandMadeRecords) {
  // Extern law by name, word in hexadecimal: the predefined parameters.
  FILE* f = StreamOf(std::string("M -25 0\n0x8001 «B25»\n"_cp));
  Stress_Strain_Law* law = Read_Stress_Strain_Law(f, nullptr);
  std::fclose(f);
  ASSERT_NE(law, nullptr);
  // 0x8001 is 32768 + 1. The high bit marks an extern law, whose record has no parameter line.
  EXPECT_EQ(law->word, 32769u);
  EXPECT_EQ(law->betaD, 17500);
  Free_Stress_Strain_Law(law);

  // Reference number 0: the factor is kept, no reference law.
  f = StreamOf(std::string("M 3 0\n8388609 «x y»\n 1 2 3 4 5 6 7 8 9 10\n -0.5 0\n"_cp));
  law = Read_Stress_Strain_Law(f, nullptr);
  std::fclose(f);
  ASSERT_NE(law, nullptr);
  EXPECT_STREQ(law->name, "x y");
  EXPECT_EQ(law->reference, nullptr);
  EXPECT_EQ(law->reference_factor, -0.5);
  EXPECT_EQ(law->pre_angle, 10);
  Free_Stress_Strain_Law(law);
}

TEST(SectionText, BrokenFilesAreRejected) {
  const std::string name112(112, 'a');
  // After the Q line come counted blocks of nodes, edges, laws and groups. The lengths 21 and 112
  // are each one above the limit. One literal is split before B25 because a hex escape would
  // otherwise take in the hex digits that follow it.
  const std::string cases[] = {
      "Q 0 0\n1\nE 1 1\n0 0\n0\n0\n0\n",                                 // node record with token E
      "Q 0 0\n-1\n0\n0\n0\n",                                            // negative count
      "Q 0 0\n1\n" + std::string(21, 'N') + " 1 1\n0 0\n0\n0\n0\n",  // token over 20 characters
      "Q 0 0\n0\n0\n1\nM 1 0\n1 \xAE" + name112 + "\xAF\n 1 1 1 1 1 1 1 1 1 1\n0\n",  // name over 111
      "Q 0 0\n0\n0\n1\nM 1 0\n1 \xAEunclosed\n",                          // name without closing byte
      "Q 0 0\n0\n0\n1\nM 1 0\n32768 \xAEnot a grade\xAF\n0\n",            // extern without grade
      "Q 0 0\n2\nN 1 1\n0 0\nN 2 2\n1 0\n1\nE 1 0\n0 1 3 0\n0\n0\n",      // edge to a missing node
      "Q 0 0\n1\nN 1 1\n0 0\n0\n0\n1\nG 1 0\n1 5\n0\n",                   // group of a missing law
      "Q 0 0\n1\nN 1 1\n0 0\n0\n1\nM 1 0\n32769 \xAE" "B25\xAF\n1\nG 1 0\n4 1\n0\n",  // group kind 4
      "Q 0 0\n1\nN 1 1\n0 x\n",                                          // number that is no number
      "Q 0 0\n0\n0\n1\nM 1 0\n8388608 \xAEr\xAF\n 1 1 1 1 1 1 1 1 1 1\n -1 5\n0\n",  // missing reference
  };
  for (const std::string& text : cases) {
    FILE* f = StreamOf(text);
    EXPECT_EQ(Read_Section_Model(f), nullptr) << text;
    // The stream remains the caller's to close, even when reading fails.
    std::fclose(f);
  }
  EXPECT_EQ(Read_Section_Model(nullptr), nullptr);
}

TEST(SectionText, ListingShowsIdsAndTheFileShowsNumbers) {
  Section_Model* m = New_Section_Model(1, 0);
  // The ids 11, 12 and 5 differ on purpose from the numbers 1, 2 and 3, which are given in the
  // order of adding.
  Section_Node* a = New_Section_Node(11, 0, 0);
  Section_Node* b = New_Section_Node(12, 1, 0);
  Add_Section_Node(m, a);
  Add_Section_Node(m, b);
  Section_Edge* e = New_Section_Edge(5, a, b, 0.0);
  Add_Section_Edge(m, e);
  FILE* f = std::tmpfile();
  Print_Section_Edge(f, e);
  // The listing names the end nodes by id and shows the edge's own number in brackets.
  EXPECT_EQ(Contents(f),
            " Querschnittskante 5 (3, R0)\n     type = 0, anf = 11, end = 12, stich = 0\n");
  std::fclose(f);
  f = std::tmpfile();
  Write_Section_Edge(f, e);
  // The second line holds type, start node, end node and rise, with the nodes given by number so
  // that a reader can link them.
  EXPECT_EQ(Contents(f), "E 5 3\n0 1 2 0\n");
  std::fclose(f);
  Free_Section_Model(m);
}
