// Result-document descriptions of imported sections: the frame and picture
// of the first form, the outline picture and tables of the second form, the
// thick-walled table, and the notes that stand in for what cannot be drawn.

#include "thickwall/section_description.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "common/text/cp850.hpp"
#include "host/layout.h"
#include "thickwall/qimport.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"

namespace {

using test_support::Count_Of;
using test_support::Written;

class SectionDescription : public test_support::ModuleStateTest<test_support::QImport_Sections> {
 protected:
  static QImport_Section* Section(int kind, const char* name, const std::string& text) {
    QImport_Section* r = New_QImport_Section();
    r->kind = kind;
    std::snprintf(r->name, sizeof r->name, "%-24.24s", name);
    r->text = static_cast<char*>(std::malloc(text.size() + 1));
    std::memcpy(r->text, text.c_str(), text.size() + 1);
    r->text_length = static_cast<int>(text.size()) + 1;
    return r;
  }
  static void Expect_Renders(const std::string& doc, const char* name) {
    const auto pdf =
        std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()) + ".pdf");
    int pages = 0;
    EXPECT_EQ(UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages), 0) << doc;
    EXPECT_GE(pages, 1);
    std::filesystem::remove(pdf);
  }
};

const std::string kStrip = "\nOBJECT\n1 0 1\n\nVALUES\n.A__ 10\n.EY_ 5\n.EZ_ 0\n.I11 0.8333\n.W1+ -1.667\n"
                           "\nNODES 2\n1 0 0\n2 10 0\n\nLINES 1\n1 1 2 1\n";

// Nodes (0, 0) and (10, 0) cm with a wall of 1 cm: w 11 and h 1; the margin
// m makes (w + m)(h + m) = 1.5 w h; the width ratio asks for W = 7.
TEST_F(SectionDescription, FirstFormFrameOfAStrip) {
  const QImport_Frame fr = QImport_Picture_Frame(11, 1);
  const double m = std::sqrt(41.5) - 6;
  EXPECT_NEAR(fr.m, m, 1e-12);
  EXPECT_NEAR(fr.m, 0.44205, 5e-6);
  EXPECT_NEAR((11 + fr.m) * (1 + fr.m), 1.5 * 11, 1e-9);
  EXPECT_EQ(fr.W, 7);
  EXPECT_NEAR(fr.H, 7 * (1 + m) / (11 + m), 1e-12);
  EXPECT_NEAR(fr.H, 0.88221, 5e-6);
  EXPECT_EQ(fr.margin, 8.5);
  // Tall sections are 9 cm high and the tables stand beside them.
  const QImport_Frame tall = QImport_Picture_Frame(1, 11);
  EXPECT_EQ(tall.H, 9);
  EXPECT_NEAR(tall.margin, tall.W + 1.5, 1e-12);

  const QImport_Section* r = Section(1, "Strip", kStrip);
  const std::string doc = Written([&](std::FILE* f) { Describe_QImport_Section(f, r); });
  EXPECT_NE(doc.find("\n10560\n"), std::string::npos) << doc;
  const double x_hi = (10 + 11 + m) / 2, x_lo = (10 - 11 - m) / 2, z = (1 + m) / 2;
  char frame[128];
  std::snprintf(frame, sizeof frame, "\n%f %f %f %f\n", x_hi * 10, x_lo * 10, z * 10, -z * 10);
  EXPECT_NE(doc.find(frame), std::string::npos) << frame;
  EXPECT_NE(doc.find("18 4\n0.00 5.00  0.00 -5.00  100.00 -5.00  100.00 5.00\n"), std::string::npos);
  EXPECT_NE(doc.find("#SETMARGINS\n257 8.500000 0\n#SETYPOS\n1024 1\n#SETYPOS\n256 1.0\n"), std::string::npos);
  EXPECT_NE(doc.find(" ╬b   2╬r    100.0     0.0\n"_cp), std::string::npos);
  EXPECT_NE(doc.find(" ╬b   1╬r     1    2   10.0\n"_cp), std::string::npos);
  EXPECT_EQ(doc.rfind("#SETFLAGS\n 4295\n\n#SETYPOS\n768 1\n#SHOWGRAFIC\n1 0 1\n Sonderquerschnitt: Strip", 0), 0u);
  // Axes from the centroid (5, 0): half the distance to the nearest frame
  // edge, here the edge 0.72 cm above and below.
  char axis[128];
  std::snprintf(axis, sizeof axis, " 6 0.04\n 1 %f %f %f %f\n", 50.0, 0.0, (5 + z / 2) * 10, 0.0);
  EXPECT_NE(doc.find(axis), std::string::npos) << axis;
  EXPECT_EQ(Count_Of(doc, " 210 \xAEm\xAF\n"), 1);
  EXPECT_EQ(Count_Of(doc, " 210 \xAEn\xAF\n"), 1);
  EXPECT_EQ(Count_Of(doc, " 210 \xAES\xAF\n"), 1);
  Expect_Renders(doc, "qimport_first_form");

  // Without a heading; without a centroid no axes.
  const QImport_Section* plain = Section(1, "Plain", "\nNODES 2\n1 0 0\n2 10 0\n\nLINES 1\n1 1 2 1\n");
  const std::string bare = Written([&](std::FILE* f) { Write_QImport_Thin_Description(f, plain, 4); });
  EXPECT_EQ(bare.rfind("#SETFLAGS\n 4295\n\n#SETYPOS\n768 1\n#SHOWGRAFIC\n0 0 0\n0 0 0\n", 0), 0u);
  EXPECT_EQ(bare.find("256 1.0"), std::string::npos);
  EXPECT_EQ(bare.find(" 6 0.04\n"), std::string::npos);
  Expect_Renders(bare, "qimport_first_form_bare");
}

// What cannot be drawn: a section without extent gets a note in place of
// its picture; a wall line naming a missing node is left out with a note.
TEST_F(SectionDescription, NotesForWhatCannotBeDrawn) {
  const QImport_Section* point = Section(1, "Point", "\nNODES 1\n1 2 3\n\nLINES 0\n");
  const std::string a = Written([&](std::FILE* f) { Write_QImport_Thin_Description(f, point, 0); });
  EXPECT_EQ(a.find("#SHOWGRAFIC"), std::string::npos);
  EXPECT_EQ(a.find("nan"), std::string::npos);
  EXPECT_EQ(Count_Of(a, "keine Abbildung"), 1);
  EXPECT_NE(a.find(" ╬b   1╬r     20.0    30.0\n"_cp), std::string::npos);
  Expect_Renders(a, "qimport_no_extent");
  // A wall line of the first form naming a missing node: nothing at all.
  const QImport_Section* bad = Section(1, "Bad", "\nNODES 1\n1 0 0\n\nLINES 1\n1 1 9 1\n");
  EXPECT_EQ(Written([&](std::FILE* f) { Write_QImport_Thin_Description(f, bad, 0); }), "");

  const std::string text =
      "\nVALUES\n.A__ 10\n.EY_ 5\n.EZ_ 0\n.ALF 0\n.W1+ -1.5\n"
      "\nNODES 3\n1 0 0\n2 10 0\n3 10 5\n"
      "\nNEWLINES\n1 1 2 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n2 2 9 0 0 1 1 0 0 0 0 0 0 1 0 0 0\n"
      "3 2 3 0 0 1 1 0 5 0 0 0 0 1 0 0 0\n -1\n";
  const QImport_Section* model = Section(1, "Model", text);
  const std::string b = Written([&](std::FILE* f) { Describe_QImport_Section_Flags(f, model, 1); });
  EXPECT_EQ(Count_Of(b, "Linie 2: Knoten 2 oder 9 fehlt"), 1) << b;
  // The one strip of kind 0 that is left: 10 x 1 cm about the centroid,
  // b / h = 10 gives a picture 6 x 0.6.
  EXPECT_NE(b.find(" Querschnittsbreite/höhe:  b = 10.00 cm, h = 1.00 cm\n"_cp), std::string::npos) << b;
  EXPECT_NE(b.find("\n-1\n0.000000 6.000000 0.000000 0.600000\n"), std::string::npos);
  EXPECT_EQ(Count_Of(b, " 18 "), 1);
  EXPECT_NE(b.find(" Querschnittsfläche         A   =        10.00 cm╬/2╬r\n"_cp), std::string::npos);
  EXPECT_NE(b.find(" Widerstandsmoment          W┴+ =         1.50 cm╬/3╬r\n"_cp), std::string::npos);
  EXPECT_EQ(b.find("I╬\\┴╬r"_cp), std::string::npos);  // not among the values
  Expect_Renders(b, "qimport_second_form");
  // In millimetres, with the shear-centre line.
  const std::string mm = Written([&](std::FILE* f) { Write_QImport_Model_Description(f, model, 0xB); });
  EXPECT_NE(mm.find(" Querschnittsbreite/höhe:  b = 100.0 mm, h = 10.0 mm\n"_cp), std::string::npos);
  EXPECT_EQ(Count_Of(mm, " Abstand Schubmittelpunkt vom Schwerpunkt:  y╬\\SM╬r = -50.0 mm"_cp), 1);
  Expect_Renders(mm, "qimport_second_form_mm");
}

TEST_F(SectionDescription, MarkedSectionsByKind) {
  QImport_Section* thick = Section(2, "Block", "\nVALUES\n.A__ 12.5\n.ALF 0.25\n.W2- -3\n");
  QImport_Section* thin = Section(1, "Strip", kStrip);
  Section(1, "Unmarked", kStrip);
  Mark_QImport_For_Print(thick);
  Mark_QImport_For_Print(thin);
  const std::string doc = Written([](std::FILE* f) { Write_Marked_QImport_Sections(f, 1); });
  EXPECT_EQ(Count_Of(doc, "Typ: dickwandig (ohne Abbildung)\n"), 1);
  EXPECT_NE(doc.find("     Hauptachsenwinkel          ║   =         0.25 °\n"_cp), std::string::npos);
  EXPECT_NE(doc.find("     Widerstandsmoment          WË- =         3.00 cm╬/3╬r\n"_cp), std::string::npos);
  EXPECT_EQ(Count_Of(doc, "Sonderquerschnitt: "), 1);  // no NEWLINES: no second form of the strip
  const std::string plain = Written([](std::FILE* f) { Write_Marked_QImport_Sections_Plain(f); });
  EXPECT_EQ(Count_Of(plain, "Typ: dickwandig (ohne Abbildung)\n"), 1);
  EXPECT_EQ(Count_Of(plain, "Sonderquerschnitt: Strip"), 1);
  EXPECT_EQ(Count_Of(plain, "Punktkoordinaten"), 1);
  EXPECT_EQ(Count_Of(plain, "Unmarked"), 0);
  Expect_Renders(plain, "qimport_marked");
}

}  // namespace
