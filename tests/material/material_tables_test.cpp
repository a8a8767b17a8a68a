// Material tables of the result document: concrete and reinforcement of a
// derived material set with their legends and notes.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "material/material_derive.hpp"
#include "material/material_set.hpp"
#include "material/material_tables.hpp"
#include "material/material_values.hpp"

namespace {

// A derived set with one concrete and n reinforcement entries.
struct Owned_Set {
  Material_Set s{};
  explicit Owned_Set(int n_rebar = 1) {
    Material_Set_Reset(&s);
    Material_Set_Alloc(&s, 1, n_rebar);
  }
  // Frees the arrays and the block, so pass an Owned_Set by reference: a copy would hold the same
  // pointers and free them a second time.
  ~Owned_Set() { Material_Set_Free(&s); }
  Concrete_Entry& c() { return s.concrete[0]; }
  Rebar_Entry& r(int i = 0) { return s.rebar[i]; }
  // EN 1992-1-1 (en 1), DIN 1045-1 (en 0) or ÖNORM (onorm 1) with the
  // persistent factors, derived from the set's own block.
  void Derive_Newer(int en, int onorm = 0) {
    // Class and grade indices, density and hand-entered values must be in place before this call.
    // Names, strengths and strains that the tables print are filled in from them here, so a later
    // change of an index does not update those values.
    s.newer_code = 1;
    s.en1992_1_1 = en;
    s.onorm = onorm;
    s.gamma_c = 1.5;
    s.gamma_s = 1.15;
    Material_Set_Derive(&s, 0);
  }
};

// Runs the writer on a temporary file, since it takes a stream, and returns all it wrote as one
// string. The defaults ask for no extra grade, the first reinforcement entry only, design values
// and legends.
std::string Tables(const Material_Set* set, int extra_grade = -1, int more_rebar = 0,
                   int mean_values = 0, int legends = 1) {
  std::FILE* f = std::tmpfile();
  Write_Material_Tables(f, set, extra_grade, more_rebar, mean_values, legends, 0.0, 0);
  std::fflush(f);
  std::string out;
  // Goes back to the start; a stream open for both directions also needs a flush or a reposition
  // between writing and reading.
  std::rewind(f);
  char buf[4096];
  // Holds the bytes of the last read, so the final, shorter block is appended without leftovers of
  // the one before it.
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

// Looks for a complete line, blanks included, so a longer line that merely contains the text does
// not count. A last line without a newline is compared too: in "a\nb" the search looks at 0 and 2,
// then stops at 4, past the size of 3.
bool Has_Line(const std::string& text, const std::string& line) {
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, end - at, line) == 0) return true;
    at = end + 1;
  }
  return false;
}

// Moves on by one character after a hit, so overlapping hits count: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

}  // namespace

// The staircase's set: C25/30 with B500B and stirrups of B500A.
TEST(Material_Tables, ConcreteAndReinforcementWithLegends) {
  Owned_Set m(2);
  m.c().class_index = 8;
  m.c().density = 2200;
  m.r(0).grade_index = 4;
  m.r(1).grade_index = 3;
  m.Derive_Newer(1);
  const std::string text = Tables(&m.s, -1, 1);
  // The whole text is compared, which pins each blank and the order of the layout calls; the later
  // tests look at single lines. The concrete row can be worked out by hand: the mean strength is
  // 25 + 8 = 33, the modulus 22000 * 3.3^0.3 = 31475.8 and the tensile strength 0.3 * 25^(2/3) =
  // 2.565.
  EXPECT_EQ(text,
            "#SETMARGINSCHAR\n1 0 0 0 0\n#RESETMAXMARGIN\n#RESERVESPACE\n3.5\n"
            "#STOREYPOS\n8\n"
            "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n8.5\n"
            " Beton     f╬\\ck╬r   ║    ¥╬\\c2╬r   ¥╬\\c2u╬r   n╬\\c╬r     E╬\\cm╬r   f╬\\ctm╬r \n"
            "          MN/m╬/2╬r  -     ë     ë     -     MN/m╬/2╬r  MN/m╬/2╬r\n"
            " C25/30   25.0 0.850 -2.00 -3.50  2.00  31475.8 2.565\n"
            "#END_OF_TEXT\n#SETYPOS\n1 -0.5\n"
            "#SHOWTABLE\n0 0 4\n"
            " Bemessungswert der Zylinderdruckfestigkeit f╬\\cd╬r = ║╬\\c╬r f╬\\ck╬r / └╬\\c╬r\n"
            " Dehnung beim Erreichen der Festigkeitsgrenze ¥╬\\c2╬r,  Bruchdehnung ¥╬\\c2u╬r\n"
            " Betonspannungen ╠╬\\c╬r = f╬\\cd╬r (1-(1-¥╬\\c╬r/¥╬\\c2╬r)╬/n╬r) für "
            "0‗¥╬\\c╬r>¥╬\\c2╬r  und  ╠╬\\c╬r = f╬\\cd╬r für ¥╬\\c2╬r‗¥╬\\c╬r>¥╬\\c2u╬r\n"
            " Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen Zugfestigkeit f╬\\ctm╬r\n"
            "0 0 -1 -1\n#END_OF_TEXT\n"
            "#RESTOREYPOS\n8\n#SETMARGINSCHAR\n524289 1.5 7 0 7\n"
            "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n"
            " Bewehrung     f╬\\yk╬r    f╬\\tk╬r   ¥╬\\su╬r     E╬\\s╬r\n"
            "              MN/m╬/2╬r  MN/m╬/2╬r   ë     MN/m╬/2╬r\n"
            " B500B        500.0  540.0 45.00 200000.0\n"
            " B500A        500.0  525.0 22.50 200000.0\n"
            "#END_OF_TEXT\n#SETYPOS\n1 -0.5\n"
            "#SHOWTABLE\n0 0 3\n"
            " Bemessungswert der Streckgrenze f╬\\yd╬r = f╬\\yk╬r / └╬\\s╬r\n"
            " Bemessungswert der Zugfestigkeit f╬\\td╬r = f╬\\tk╬r / └╬\\s╬r\n"
            " Stahlbruchdehnung ¥╬\\su╬r, Elastizitätsmodul E╬\\s╬r\n"
            "0 0 -1 -1\n#END_OF_TEXT\n"
            "#SETMARGINSCHAR\n1 0 0 0 0\n#SETYPOS\n4 0\n"_cp);

  // Feeds the same text to the renderer, which must accept the layout calls and fit both tables
  // with their legends on one page.
  auto pdf = std::filesystem::temp_directory_path() / "material_tables_test.pdf";
  int pages = 0;
  EXPECT_EQ(UVD_Render_Text(text, pdf.c_str(), nullptr, &pages), 0);
  EXPECT_EQ(pages, 1);
  std::filesystem::remove(pdf);

  // The staircase's own call lists the first entry only and no legends.
  const std::string plain = Tables(&m.s, -1, 0, 0, 0);
  EXPECT_EQ(Count(plain, "B500"), 1);
  // One table for concrete and one for reinforcement; each legend is a table of its own, so the
  // text with legends has four.
  EXPECT_EQ(Count(plain, "#SHOWTABLE"), 2);
  EXPECT_EQ(Count(plain, "#END_OF_TEXT"), 2);
  EXPECT_EQ(plain.find("#SETYPOS\n1 -0.5\n"), std::string::npos);
}

// Each result is six characters wide, because the concrete row prints it with a bare %s and the
// columns after it would shift otherwise. Negative values become dashes, and from 100 on the word
// replaces the number; 99.994 is still printed as a number.
TEST(Material_Tables, ExponentColumn) {
  const struct {
    double n;
    const char* text;
  } cases[] = {{2.0, "  2.00"}, {1.75, "  1.75"}, {0.0, "  0.00"}, {-0.5, "  --- "},
               {99.994, " 99.99"}, {100.0, " Block"}, {1e9, " Block"}};
  for (const auto& c : cases) EXPECT_STREQ(Exponent_Text(c.n), c.text) << c.n;
}

TEST(Material_Tables, ConcreteColumnsFollowCodeAndConcrete) {
  {  // Lightweight concrete: its name, the density column and clause.
    Owned_Set m;
    m.c().class_index = 8;
    // Class index 8 stays the one that is printed as C25/30 elsewhere; together with the density
    // of 1800 this flag turns the row into LC25/28.
    m.c().lightweight = 1;
    m.c().density = 1800;
    m.r().grade_index = 4;
    m.Derive_Newer(1);
    const std::string text = Tables(&m.s);
    EXPECT_TRUE(Has_Line(text, " Beton     f╬\\ck╬r   ║    ¥╬\\c2╬r   ¥╬\\c2u╬r   n╬\\c╬r   "
                               "╦╬\\c╬r     E╬\\cm╬r   f╬\\ctm╬r "_cp));
    EXPECT_TRUE(Has_Line(text, "          MN/m╬/2╬r  -     ë     ë     -   kg/m╬/3╬r  MN/m╬/2╬r  "
                               "MN/m╬/2╬r"_cp));
    // Only 25.0 and 1800.0 are fixed here. The other numbers are read from the derived entry, so
    // this row checks column order and widths and not the formulas behind the values.
    char row[128];
    std::snprintf(row, sizeof row, " LC25/28%6.1lf%6.3lf%6.2lf%6.2lf%s%5.0lf%9.1lf%6.3lf", 25.0,
                  m.c().alpha_cc, m.c().eps_c2, m.c().eps_cu, Exponent_Text(m.c().exponent_n),
                  1800.0, m.c().ecm, m.c().fctm);
    EXPECT_TRUE(Has_Line(text, row)) << text;
    EXPECT_TRUE(Has_Line(text, " Elastizitätsmodul E╬\\cm╬r, Mittelwert der zentrischen "
                               "Zugfestigkeit f╬\\ctm╬r, Rohdichte ╦╬\\c╬r"_cp));
  }
  {  // ÖNORM: the shear-stress column and a five-line legend.
    Owned_Set m;
    m.c().class_index = 22;
    m.r().grade_index = 11;
    m.Derive_Newer(0, 1);
    const std::string text = Tables(&m.s);
    EXPECT_TRUE(Has_Line(text, " Beton     f╬\\ck╬r   Í╬\\d╬r   ¥╬\\c2╬r   ¥╬\\c2u╬r   n╬\\c╬r  "
                               "   E╬\\cm╬r   f╬\\ctm╬r "_cp));
    EXPECT_TRUE(Has_Line(text, "          MN/m╬/2╬r MN/m╬/2╬r  ë     ë     -     MN/m╬/2╬r  "
                               "MN/m╬/2╬r"_cp));
    // Only the start of the row is built: name, strength, and the shear stress that stands where
    // the other codes print alpha_cc.
    char row[128];
    std::snprintf(row, sizeof row, "%-8s%6.1lf%6.3lf", m.c().name, m.c().fck,
                  Tau_Rd_Oenorm(22, m.c().fck));
    // Must come first: if the name were missing, both searches below would return npos and compare
    // equal.
    ASSERT_NE(text.find(m.c().name), std::string::npos);
    EXPECT_EQ(text.find(row), text.find(m.c().name)) << text;
    EXPECT_NE(text.find("#SHOWTABLE\n0 0 5\n Bemessungswert der Zylinderdruckfestigkeit "
                        "f╬\\cd╬r = f╬\\ck╬r / └╬\\c╬r\n  Rechenwert der Schubspannungen "
                        "Í╬\\d╬r\n"_cp),
              std::string::npos);
  }
  {  // Mean values instead of the design column.
    Owned_Set m;
    m.c().class_index = 8;
    m.c().density = 2200;
    m.r().grade_index = 4;
    m.Derive_Newer(1);
    // With mean_values set, the second number column holds the mean strength 25 + 8 = 33.0 in
    // place of the factor 0.850.
    const std::string text = Tables(&m.s, -1, 0, 1);
    EXPECT_TRUE(Has_Line(text, " Beton     f╬\\ck╬r   f╬\\cm╬r  ¥╬\\c1╬r   ¥╬\\c1u╬r   n╬\\c╬r  "
                               "   E╬\\cm╬r   f╬\\ctm╬r "_cp));
    EXPECT_TRUE(Has_Line(text, " C25/30   25.0  33.0 -2.00 -3.50  2.00  31475.8 2.565"));
    EXPECT_TRUE(Has_Line(text, " Charakteristische Druckfestigkeit f╬\\ck╬r, Mittelwert der "
                               "Zylinderdruckfestigkeit f╬\\cm╬r"_cp));
  }
  {  // DIN 1045 (07.88): the old tables.
    Owned_Set m(2);
    m.c().class_index = 1;
    m.r(0).grade_index = 2;
    m.r(1).grade_index = 1;
    // Derived directly and not through Derive_Newer, which would set newer_code; the allocation
    // has left that flag at 0, and this selects the old tables.
    m.s.gamma_c = m.s.gamma_s = 1.0;
    Material_Set_Derive(&m.s, 0);
    // Grade 0 is in neither entry, so it is added as a third row. The second entry is listed here
    // although more_rebar is 0.
    const std::string text = Tables(&m.s, 0);
    const std::vector<std::string> lines = {
        "5.5",
        " Beton   ╗╬\\WN╬r    ╗╬\\R╬r    ¥╬\\b1╬r     n       E╬\\b╬r"_cp,
        "        MN/m╬/2╬r  MN/m╬/2╬r   ë      -      MN/m╬/2╬r"_cp,
        "  B25   25.0   17.5 -2.00    2.00  30000.0",
        "  Würfeldruckfestigkeit ╗╬\\WN╬r,  Rechenwert der Betondruckfestigkeit ╗╬\\R╬r"_cp,
        " Bewehrung      ╗╬\\S╬r      E╬\\s╬r"_cp,
        " BSt 500       500.0 210000.0",
        " BSt 420       420.0 210000.0",
        " BSt 220/340   220.0 210000.0",  // the extra grade, in neither entry
        " Streckgrenze der Bewehrung ╗╬\\S╬r"_cp};
    for (const auto& line : lines) EXPECT_TRUE(Has_Line(text, line)) << line << "\n" << text;
    // The last number of the call is the count of legend lines: three for concrete and two for
    // reinforcement under the old code, against four and three in the first test.
    EXPECT_EQ(Count(text, "#SHOWTABLE\n0 0 3\n"), 1);
    EXPECT_EQ(Count(text, "#SHOWTABLE\n0 0 2\n"), 1);
  }
}

TEST(Material_Tables, ReinforcementRowsExtraGradeAndNotes) {
  const struct {
    int first, second, extra, more;
    // Left empty where a case is only about the notes; the row check is then skipped.
    std::vector<std::string> rows;  // in this order, after the units line
    bool combar, lattice;
  } cases[] = {
      // EN 1992-1-1 with the recommended values: k and 0.9 eps_uk of the
      // ductility class (B 1.08 and 45, A 1.05 and 22.5 per mille).  The
      // second entry only with more_rebar; an extra grade already listed stays out.
      {4, 3, 4, 1, {" B500B        500.0  540.0 45.00 200000.0",
                    " B500A        500.0  525.0 22.50 200000.0"}, false, false},
      {4, 3, -1, 0, {" B500B        500.0  540.0 45.00 200000.0"}, false, false},
      {4, 4, -1, 1, {" B500B        500.0  540.0 45.00 200000.0"}, false, false},
      // An old extra grade with its own values; a table grade from the steel table.
      {4, 3, 1, 0, {" B500B        500.0  540.0 45.00 200000.0",
                    " BSt 420      420.0  420.0  5.00 210000.0"}, false, false},
      {4, 3, 8, 0, {" B500B        500.0  540.0 45.00 200000.0",
                    " B550B        550.0  594.0 50.00 200000.0"}, false, false},
      // The notes of the two special grades.
      {5, 4, -1, 0, {}, true, false},
      {4, 3, 6, 0, {}, false, true},
      {4, 6, -1, 0, {}, false, true},
  };
  for (const auto& c : cases) {
    Owned_Set m(2);
    m.c().class_index = 8;
    m.c().density = 2200;
    m.r(0).grade_index = c.first;
    m.r(1).grade_index = c.second;
    m.Derive_Newer(1);
    const std::string text = Tables(&m.s, c.extra, c.more);
    const std::string_view units_line =
        "              MN/m╬/2╬r  MN/m╬/2╬r   ë     MN/m╬/2╬r\n"_cpv;
    const std::size_t found = text.find(units_line);
    ASSERT_NE(found, std::string::npos);
    // Position of the first row. The ASSERT above has to come first, because adding to npos would
    // wrap round to a small, wrong offset.
    const std::size_t units = found + units_line.size();
    if (!c.rows.empty()) {
      std::string expected;
      for (const auto& r : c.rows) expected += r + "\n";
      EXPECT_EQ(text.compare(units, expected.size(), expected), 0)
          << c.first << " " << c.second << " " << c.extra << "\n" << text.substr(units);
      // The 13 is the length of the end mark with its newline. Finding it right behind the
      // expected rows proves that no further row follows, such as a repeated grade.
      EXPECT_EQ(text.compare(units + expected.size(), 13, "#END_OF_TEXT\n"), 0);
    }
    EXPECT_EQ(text.find(" ComBAR GFK: Bewehrung aus glasfaserverstärktem Kunststoff"_cp) !=
                  std::string::npos,
              c.combar);
    // Grade 6 calls for this note as the extra grade and also as the second entry, even with
    // more_rebar at 0, when that entry has no row of its own.
    EXPECT_EQ(text.find(" Gitterträger: Synonym für Bewehrung mit f╬\\yk╬r = 420 N/mm╬/2╬r "
                        "(weitere Informationen s. Handbuch)\n"_cp) != std::string::npos,
              c.lattice);
    // The note is a table of one line, set apart from the legend by its own vertical step.
    if (c.combar || c.lattice) {
      EXPECT_NE(text.find("#SETYPOS\n1 -0.6\n#SHOWTABLE\n0 0 1\n"), std::string::npos);
    }
  }
}

TEST(Material_Tables, FreeGradesAreMarkedWithTheirPlace) {
  Owned_Set m(2);
  m.c().class_index = 8;
  m.c().density = 2200;
  m.r(0).grade_index = 13;
  m.r(1).grade_index = 13;
  // Grade 13 has no strengths of its own, so they are entered before Derive_Newer, which works
  // from them.
  ASSERT_EQ(Set_Material_Values(&m.s, 1, 0, 450, 480, 0, 20, 200000, 0, 0), 0);
  ASSERT_EQ(Set_Material_Values(&m.s, 1, 1, 400, 440, 0, 20, 200000, 0, 0), 0);
  m.Derive_Newer(1);
  char first[80], second[80];
  std::snprintf(first, sizeof first, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf",
                (std::string(m.r(0).name) + " ╬T(unten)╬r"_cp).c_str(), m.r(0).fyk, m.r(0).ftk,
                m.r(0).eps_su, m.r(0).es);
  // "oben" is one letter shorter than "unten"; the blank after the mark makes up for it and keeps
  // the numbers of both rows in line.
  std::snprintf(second, sizeof second, "%-13s%6.1lf %6.1lf%6.2lf%9.1lf",
                (std::string(m.r(1).name) + " ╬T(oben)╬r "_cp).c_str(), m.r(1).fyk, m.r(1).ftk,
                m.r(1).eps_su, m.r(1).es);
  const std::string text = Tables(&m.s, -1, 1);
  EXPECT_TRUE(Has_Line(text, first)) << text;
  EXPECT_TRUE(Has_Line(text, second)) << text;
  // The expected rows are built from the entry itself, so this literal is what shows that deriving
  // has kept the entered 450.
  EXPECT_NE(text.find("450.0"), std::string::npos);
  // Without more_rebar the first free grade has no mark.
  EXPECT_EQ(Tables(&m.s).find("╬T"_cp), std::string::npos);
}

TEST(Material_Tables, MissingConcreteOrReinforcement) {
  Owned_Set m;
  m.c().class_index = 8;
  m.c().density = 2200;
  m.r().grade_index = 4;
  // Derived once with both materials present. Afterwards only the indices change, so the writer
  // has to go by the index -1 although the strengths of the entry are still filled in.
  m.Derive_Newer(1);
  const std::string layout = "#SETMARGINSCHAR\n1 0 0 0 0\n#RESETMAXMARGIN\n#RESERVESPACE\n3.5\n";

  // Without concrete: the reinforcement table alone, in place.
  m.c().class_index = -1;
  std::string text = Tables(&m.s);
  // rfind with position 0 can match at the start only, so this tests how the text begins.
  EXPECT_EQ(text.rfind(layout + "#SHOWTABLE\n0 0 0\n1 1 -1 -1 1\n12.5\n", 0), 0u) << text;
  for (const char* gone : {"#STOREYPOS", "#RESTOREYPOS", "524289", "#SETYPOS\n4 0\n", "Beton"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone;
  // The reinforcement rows and their legend.
  EXPECT_EQ(Count(text, "#SHOWTABLE"), 2);

  // Neither: the layout calls only.
  m.r().grade_index = -1;
  EXPECT_EQ(Tables(&m.s), layout);

  // Concrete without reinforcement: the concrete table, nothing after it.
  m.c().class_index = 8;
  // Extra grade 6 would bring a row and the lattice note, but without a reinforcement entry
  // neither may appear.
  text = Tables(&m.s, 6);
  EXPECT_EQ(Count(text, "#SHOWTABLE"), 2);
  EXPECT_EQ(text.find("#RESTOREYPOS"), std::string::npos);
  EXPECT_EQ(text.find("Gitter"), std::string::npos);

  // A set without entries, a null set and a null stream write nothing else.
  Owned_Set empty;
  // Replaces the single entries made by the constructor with none, so the writer must check the
  // counts before it looks at a first entry.
  Material_Set_Alloc(&empty.s, 0, 0);
  EXPECT_EQ(Tables(&empty.s), layout);
  EXPECT_EQ(Tables(nullptr), "");
  // Has no result to compare; the test passes if the call returns.
  Write_Material_Tables(nullptr, &m.s, -1, 1, 0, 1, 0.0, 0);
}
