// The result document: contents line, head, the design-and-write driver
// with results and with the error list.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/errfile.hpp"
#include "common/text/cp850.hpp"
#include "common/workfiles.hpp"
#include "headless.hpp"
#include "host/layout.h"
#include "stairs/analysis/calc_driver.hpp"
#include "stairs/document/document_head.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"

namespace {

// DATA names the shipped data folder while it lives; the annex module
// starts afresh on both ends.
struct Annex_Data {
  Annex_Data() {
    setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
    Reset_NA_Module();
  }
  ~Annex_Data() {
    unsetenv("DATA");
    Reset_NA_Module();
  }
};

class DocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Set_Base_Path((host_.Dir() + "/TRP1").c_str());
    Set_Work_File_Suffixes(1);
    std::snprintf(Position_Ident.number, sizeof Position_Ident.number, "12");
    std::snprintf(Position_Ident.designation, sizeof Position_Ident.designation, "Treppe");
    Invalidate_Stairs_Snapshot();
    Stairs_Defaults(&rec_);
  }
  std::string Read(const char* suffix) const {
    std::ifstream in(host_.Dir() + "/TRP1" + suffix, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::string Document() const { return Read("_01.UVD"); }

  Headless_Host host_;
  test_support::Owned_Stairs_Record rec_;
};

TEST_F(DocumentTest, ContentsLineOfThePosition) {
  struct Case {
    const char* number;
    const char* designation;
    const char* line;
  };
  const Case cases[] = {
      {"12", "Treppe", " POS. 12: Treppe \n"},
      {"", "Treppe", " Treppe \n"},
      {"", "", " \n"},
      {"12", "", " POS. 12 \n"},
      // A line end in the position file must not break the document.
      {"1\n2", "Trep\r\npe\t", " POS. 12: Treppe \n"},
  };
  for (const Case& c : cases) {
    FILE* doc = Open_Result_Document(c.number, c.designation, 1);
    ASSERT_NE(doc, nullptr);
    std::fclose(doc);
    const std::string d = Document();
    const auto at = d.find("#CONTENTS\n");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(d.substr(at + 10), c.line) << c.number;
    EXPECT_EQ(d.find("#NEWPAGE"), std::string::npos);
  }
}

TEST_F(DocumentTest, HeadOfTheDefaultStaircase) {
  rec_.print_elevation = 1;
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  const std::string d = Document();
  EXPECT_NE(d.find("#CONTENTS\n POS. 12: Treppe \n"), std::string::npos);
  EXPECT_NE(d.find("#SHOWTABLE\n1 1 0\n Treppe aus Stahlbeton\n  Bemessung nach DIN 1045-1"),
            std::string::npos);
  // No material lines; the listing block without a heading has no empty
  // line before its layout line.
  EXPECT_NE(d.find("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n#END_OF_TEXT\n"), std::string::npos);
  EXPECT_EQ(d.find("0 0 0\n\n0 0 -1 -1"), std::string::npos);
  // The input listing follows in the block the head opened for it.
  EXPECT_NE(d.find("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n"), std::string::npos);
  EXPECT_NE(d.find("Ansicht"), std::string::npos);  // the system drawings
  // The result body follows the head.
  EXPECT_NE(d.find("Lastzusammenstellung"), std::string::npos);
  int pages = 0;
  EXPECT_EQ(UVD_Render_Document((host_.Dir() + "/TRP1_01.UVD").c_str(),
                                (host_.Dir() + "/doc.pdf").c_str(), nullptr, &pages),
            0);
  EXPECT_GE(pages, 1);
}

// The kept solver results and strain planes must not carry anything from
// one request into the next: the same staircase designed twice in one
// process gives the same document, byte for byte.
TEST_F(DocumentTest, SecondRequestInTheSameProcessGivesTheSameDocument) {
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  const std::string first = Document();
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  EXPECT_EQ(Document(), first);
  EXPECT_NE(first.find("Podest"), std::string::npos);
}

// A design request of a changed input gives the document and error list
// of a fresh run of that input, whatever changed since the last
// calculation: the annex (by its name or its values), a value by a little,
// a value off zero, an input the geometry check refuses.  The fresh run
// reads the saved input into a new record, with the annex module and the
// calculation started afresh.  A change undone keeps the results.
class DesignBasisTest : public DocumentTest {
 protected:
  struct Design {
    std::string document, errors;
  };
  Design Designed(Stairs_Record* r) {
    EXPECT_EQ(Design_And_Write_Document(r, 0, 1), 0) << host_.Transcript();
    return {Document(), Read("_01.ERR")};
  }
  // The record's input as its file holds it read into `to` (six decimals:
  // a session starts on its input file).
  static void Read_Back(Stairs_Record* from, Stairs_Record* to, bool fresh_annex = false) {
    const std::string text = Stairs_Input_Text(from);
    ASSERT_FALSE(text.empty());
    if (fresh_annex) Reset_NA_Module();
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    Stairs_Defaults(to);
    EXPECT_EQ(Read_Stairs_Input(f, to), 0);
    std::fclose(f);
  }
  Design Fresh(Stairs_Record* r) {
    test_support::Owned_Stairs_Record fresh;
    Read_Back(r, &fresh, true);
    Invalidate_Stairs_Snapshot();
    return Designed(&fresh);
  }
  // The session's record as a session starts with it: read from its file.
  void Start_Session() {
    test_support::Owned_Stairs_Record defaults;
    Stairs_Defaults(&defaults);
    defaults.design_code = rec_.design_code;
    defaults.print_ndp_list = rec_.print_ndp_list;
    Read_Back(&defaults, &rec_);
  }
  // A value as the input file keeps it.
  static double Six_Decimals(double v) { return std::round(v * 1e6) / 1e6; }
  // The same bytes (a document of more than its error list).
  static void Expect_Same(const Design& session, const Design& fresh) {
    EXPECT_GT(fresh.document.size(), 1000u);
    EXPECT_TRUE(session.document == fresh.document);
    EXPECT_TRUE(session.errors == fresh.errors) << session.errors << "\n---\n" << fresh.errors;
  }
};

TEST_F(DesignBasisTest, EveryChangeGivesTheDocumentOfAFreshRun) {
  Annex_Data data;
  const std::string dram = host_.Dir() + "/dram";
  std::filesystem::create_directories(dram + "/NADS");
  setenv("DRAM", dram.c_str(), 1);
  // A set of the user's: the German one with other shear values.
  const auto user_set = [](double alpha_ct, double cot_max) {
    NA_Set_Record set{};
    Reset_NA_Set(&set);
    ASSERT_EQ(Load_NA_Set(0, "Deutschland", &set), 1);
    std::snprintf(set.name, sizeof set.name, "%s", "Probe");
    set.user_set = 1;
    set.ec2.alpha_ct = alpha_ct;
    set.ec2.cot_theta_max = cot_max;
    ASSERT_EQ(Save_User_NA_Set(1, &set), 0);
  };
  const auto activate = [](const char* name) {
    Build_NA_List();
    Set_Active_NA_Name(name);
    ASSERT_EQ(Activate_NA(), 1) << name;
  };
  struct Case {
    const char* what;
    int code;
    std::function<void(Stairs_Record&)> before, change;
    bool differs = true;  // the change shows in the document
  };
  const Case cases[] = {
      {"annex switched to the recommended values", 2,
       [&](Stairs_Record&) { activate("Deutschland"); },
       [&](Stairs_Record&) { activate("EC-Standardparameter"); }},
      {"annex switched to the German one", 2,
       [&](Stairs_Record&) { activate("EC-Standardparameter"); },
       [&](Stairs_Record&) { activate("Deutschland"); }},
      {"annex set's file changed and read again", 2,
       [&](Stairs_Record&) {
         user_set(1.0, 3.0);
         activate("Probe");
       },
       [&](Stairs_Record&) {
         user_set(0.8, 2.0);
         ASSERT_EQ(Activate_NA(), 1);
       }},
      // Each step alone lies within what used to count as unchanged.
      {"landing cover in small steps", 0, [](Stairs_Record&) {},
       [&](Stairs_Record& r) {
         for (int i = 0; i < 3; ++i) {
           r.lower_landing_cover_bottom = Six_Decimals(r.lower_landing_cover_bottom + 0.0009);
           Designed(&r);
         }
       },
       false},
      {"base reinforcement off zero", 0,
       [](Stairs_Record& r) { r.lower_landing_base_reinf_top = 0; },
       [](Stairs_Record& r) { r.lower_landing_base_reinf_top = 0.001; }, false},
      // The grade table and the check blocks of the good one must go.
      {"refused after a good one", 2,
       [&](Stairs_Record& r) {
         activate("Deutschland");
         r.print_additional_info = 1;
       },
       [](Stairs_Record& r) { r.flight_width = 200; }},  // wider than half the stairwell
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reset_NA_Module();
    Invalidate_Stairs_Snapshot();
    Stairs_Defaults(&rec_);
    rec_.design_code = c.code;
    rec_.print_ndp_list = 1;
    Start_Session();
    c.before(rec_);
    const Design first = Designed(&rec_);
    c.change(rec_);
    const Design changed = Designed(&rec_);
    if (c.differs) {
      EXPECT_FALSE(changed.document == first.document);
    }
    Expect_Same(changed, Fresh(&rec_));
  }
  unsetenv("DRAM");
}

TEST_F(DesignBasisTest, AChangeUndoneKeepsTheResults) {
  Annex_Data data;
  rec_.design_code = 2;
  Start_Session();
  const Design first = Designed(&rec_);
  const std::string basis = Stairs_Design_Basis(&rec_);
  // What the save compares: the annex by its values, a value below the
  // input file's precision.
  Set_Active_NA_Name("EC-Standardparameter");
  ASSERT_EQ(Activate_NA(), 1);
  EXPECT_NE(Stairs_Design_Basis(&rec_), basis);
  Set_Active_NA_Name("Deutschland");
  ASSERT_EQ(Activate_NA(), 1);
  rec_.lower_landing_cover_top += 1e-9;
  EXPECT_NE(Stairs_Design_Basis(&rec_), basis);
  rec_.lower_landing_cover_top -= 1e-9;
  EXPECT_EQ(Stairs_Design_Basis(&rec_), basis);
  rec_.flight_live_load += 1;
  rec_.flight_live_load -= 1;
  const Design again = Designed(&rec_);
  EXPECT_TRUE(again.document == first.document);
  EXPECT_TRUE(again.errors == first.errors);
  Expect_Same(again, Fresh(&rec_));
}

TEST_F(DocumentTest, NormLineNamesTheCodeAndTheEdition) {
  rec_.design_code = 1;
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  const std::string din = Document();
  rec_.design_code = 2;
  rec_.print_ndp_list = 0;
  Annex_Data data;
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0) << host_.Transcript();
  const std::string en = Document();
  EXPECT_NE(din.find(" Bemessung nach DIN 1045-1"), std::string::npos);
  EXPECT_NE(en.find(" Bemessung nach EN 1992-1-1"), std::string::npos);
  EXPECT_NE(en.find(" / NA: "), std::string::npos);
  // The annex list has its entry in the outline, just before it.
  EXPECT_EQ(en.find("Bemessungsparameter des nationalen Anhangs"), std::string::npos);
  rec_.print_ndp_list = 1;
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  const std::string listed = Document();
  const size_t entry = listed.find("#BOOKMARK\n16\n Bemessungsparameter des nationalen Anhangs\n");
  ASSERT_NE(entry, std::string::npos);
  EXPECT_LT(entry, listed.find(" Ausgewählte Bemessungsparameter des nationalen Anhangs"_cp));
}

// What the calculation found without stopping stands in one list after
// the last summary: every line of the error list, a failing console among
// them, which the flight's summary names as well. A staircase without any
// says so. The outline leads to the drawings, the listing and the list.
TEST_F(DocumentTest, NotesAndWarningsOfTheCalculationInOneList) {
  const std::string section = "#SHOWTABLE\n1 0 0\n Hinweise und Warnungen\n";
  auto notes_of = [&](const std::string& d) {
    const size_t at = d.find(section);
    return at == std::string::npos ? std::string() : d.substr(at);
  };
  rec_.print_elevation = 1;
  // Landing bars of 16 mm at 3.5 cm keep c = 27 mm >= cnom = 26 mm.
  for (double* a : {&rec_.lower_landing_cover_top, &rec_.lower_landing_cover_bottom,
                    &rec_.upper_landing_cover_top, &rec_.upper_landing_cover_bottom,
                    &rec_.intermediate_landing_cover_top, &rec_.intermediate_landing_cover_bottom})
    *a = 3.5;
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  std::string d = Document();
  std::string e = Read("_01.ERR");
  ASSERT_EQ(e.find(" Fehler"), std::string::npos) << e;
  ASSERT_EQ(e.find(" Warnung"), std::string::npos) << e;
  EXPECT_NE(notes_of(d).find(" Die Berechnung hat keine Hinweise oder Warnungen ergeben.\n"),
            std::string::npos);
  for (const char* entry : {"Systemzeichnungen", "Eingabedaten", "Hinweise und Warnungen"})
    EXPECT_NE(d.find(std::string("#BOOKMARK\n16\n ") + entry + "\n"), std::string::npos) << entry;
  EXPECT_LT(d.find(" Systemzeichnungen\n"), d.find(" ╬HAnsicht"_cp));
  EXPECT_LT(d.find(" Eingabedaten\n"), d.find(" Treppenhaush"));

  // A load console no deeper than its axis distance has no effective
  // depth: the intermediate landing's at the head of flight 1.
  rec_.intermediate_load_console_thickness = 3.0;
  Invalidate_Stairs_Snapshot();
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  d = Document();
  e = Read("_01.ERR");
  const std::string line =
      "Fehler: Treppenlauf 1: Lastkonsole am Kopf: Konsolmodell nicht anwendbar, Bemessung nicht "
      "möglich"_cp;
  EXPECT_NE(e.find(" " + line + "\n"), std::string::npos) << e;
  // A note longer than a line goes on in the next, indented.
  std::string notes = notes_of(d);
  for (size_t at; (at = notes.find("\n   ")) != std::string::npos;) notes.replace(at, 4, " ");
  EXPECT_NE(notes.find(" " + line + "\n"), std::string::npos) << notes;
  EXPECT_EQ(notes.find("keine Hinweise"), std::string::npos);
  // Every line of the list stands among the notes.
  std::istringstream list(e);
  for (std::string l; std::getline(list, l);) {
    if (l.rfind(" Warnung", 0) == 0 || l.rfind(" Fehler", 0) == 0) {
      EXPECT_NE(notes.find(l.substr(0, 60)), std::string::npos) << l;
    }
  }
  // The first flight's summary, before its consoles.
  const size_t summary = d.find("1 0 0\n Zusammenfassung\n");
  const size_t consoles = d.find(" Bemessung der Konsolen am Kopf");
  const size_t in_summary = d.find(" Lastkonsole am Kopf: Konsolmodell nicht anwendbar", summary);
  EXPECT_LT(summary, in_summary);
  EXPECT_LT(in_summary, consoles);
  // There it stands under the summary's frame: a failure, not a remark.
  const size_t frame = d.find(" ╬H>>>          Fehler            <<<\n"_cp, summary);
  EXPECT_LT(frame, in_summary);
  EXPECT_EQ(UVD_Render_Document((host_.Dir() + "/TRP1_01.UVD").c_str(),
                                (host_.Dir() + "/doc.pdf").c_str(), nullptr, nullptr),
            0);
}

// The outline's entry of the drawings leads to drawings: without the
// elevation and the plan, or with the system drawing off, there is none.
TEST_F(DocumentTest, TheOutlineNamesTheDrawingsOnlyWhereTheyAreDrawn) {
  const std::string entry = "#BOOKMARK\n16\n Systemzeichnungen\n";
  const struct {
    int system, elevation, plan;
    bool drawn;
  } cases[] = {{1, 1, 0, true}, {1, 0, 1, true}, {1, 0, 0, false}, {0, 1, 1, false}};
  for (const auto& c : cases) {
    rec_.print_system_drawing = c.system;
    rec_.print_elevation = c.elevation;
    rec_.print_plan = c.plan;
    ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
    const std::string d = Document();
    EXPECT_EQ(d.find(entry) != std::string::npos, c.drawn) << c.system << c.elevation << c.plan;
    EXPECT_EQ(d.find(" ╬HAnsicht"_cp) != std::string::npos || d.find(" ╬HDraufsicht"_cp) != std::string::npos,
              c.drawn);
  }
}

TEST_F(DocumentTest, FailedGeometryGivesTheErrorListInTheDocument) {
  rec_.flight_width = 200;  // wider than half the stairwell
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  const std::string d = Document();
  const auto head = d.find(" Treppe aus Stahlbeton");
  const auto list = d.find("Treppenlaufbreite > halbe Treppenhausbreite");
  ASSERT_NE(head, std::string::npos);
  ASSERT_NE(list, std::string::npos);
  EXPECT_LT(head, list);
  EXPECT_EQ(d.find("Ergebnisausgabe"), std::string::npos);
  EXPECT_EQ(d.find("Systemzeichnungen"), std::string::npos);
  EXPECT_EQ(d.substr(d.size() - 13), "#END_OF_TEXT\n");
  EXPECT_EQ(UVD_Render_Document((host_.Dir() + "/TRP1_01.UVD").c_str(),
                                (host_.Dir() + "/doc.pdf").c_str(), nullptr, nullptr),
            0);
}

TEST_F(DocumentTest, StopOnErrorWritesNoDocumentAndClosesTheList) {
  rec_.flight_width = 200;
  EXPECT_EQ(Design_And_Write_Document(&rec_, 1, 1), 1);
  EXPECT_TRUE(Document().empty());
  const std::string e = Read("_01.ERR");
  EXPECT_EQ(e.rfind("#SHOWTABLE\n0 0 0\n0 0 -1 -1\n", 0), 0u);
  EXPECT_EQ(e.substr(e.size() - 13), "#END_OF_TEXT\n");
}

TEST_F(DocumentTest, DocumentThatCannotBeOpenedWritesNothing) {
  Set_Base_Path((host_.Dir() + "/missing/TRP1").c_str());
  EXPECT_EQ(Design_And_Write_Document(&rec_, 0, 1), -1);
  const std::string t = host_.Transcript();
  EXPECT_NE(t.find("| Schreibfehler !!!\n| Datei: " + host_.Dir() + "/missing/TRP1_01.UVD\n"
                   "| Ursache: nicht vorhanden"),
            std::string::npos)
      << t;
}

TEST_F(DocumentTest, FailedWriteLeavesTheOldDocumentAsItWas) {
  const std::string old_text = "#CONTENTS\n old document\n";
  std::ofstream(host_.Dir() + "/TRP1_01.UVD") << old_text;
  // The file size limit stops the new document half-way (a full disk).
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old_limit {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 3000;
  setrlimit(RLIMIT_FSIZE, &small);
  const int rc = Design_And_Write_Document(&rec_, 0, 1);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(rc, -1);
  EXPECT_EQ(Document(), old_text);
  const std::string t = host_.Transcript();
  // The first file that stops growing is named: the document, or a work
  // file of the landings' calculation.
  EXPECT_NE(t.find("| Schreibfehler !!!\n| Datei: " + host_.Dir() + "/TRP1_01."),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("| Ursache: Datei zu groß"), std::string::npos) << t;
  EXPECT_EQ(t.find("Netzinformation"), std::string::npos) << t;  // not read back
  // No temporary file is left beside it, and no error list of the
  // document that was not written.
  for (const auto& e : std::filesystem::directory_iterator(host_.Dir())) {
    EXPECT_EQ(e.path().filename().string().find("TRP1_01.UVD."), std::string::npos) << e.path();
    EXPECT_EQ(e.path().filename().string().find("TRP1_01.ERR"), std::string::npos) << e.path();
  }
  // Without the limit the same request replaces it.
  host_.Use_Script("");
  EXPECT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  EXPECT_NE(Document().find(" Treppe aus Stahlbeton"), std::string::npos);
}

TEST_F(DocumentTest, AnnexSetThatCannotBeReadStopsTheDesign) {
  const std::string old_text = "#CONTENTS\n old document\n";
  const std::string empty = host_.Dir() + "/nodata";
  std::filesystem::create_directories(empty + "/NAD");
  // The German set cut before its concrete block: the design must not run
  // on the recommended values under the German name.
  const std::string cut = host_.Dir() + "/cutdata";
  std::filesystem::create_directories(cut + "/NAD");
  {
    std::ifstream in(STAIRS_SOURCE_DIR "/data/install/NAD/Deutschland.NAD", std::ios::binary);
    std::ofstream out(cut + "/NAD/Deutschland.NAD", std::ios::binary);
    for (std::string line; std::getline(in, line) && line != "#EC2";) out << line << "\n";
  }
  struct Case {
    const char* data;  // null: DATA not set
    std::string names;
  } cases[] = {
      {empty.c_str(), empty + "/NAD/Deutschland.NAD: nicht vorhanden"},
      {cut.c_str(), cut + "/NAD/Deutschland.NAD: Block #EC2 fehlt"},
      {nullptr, "DATA/NAD/Deutschland.NAD (DATA nicht gesetzt)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names);
    std::ofstream(host_.Dir() + "/TRP1_01.UVD") << old_text;
    if (c.data) setenv("DATA", c.data, 1);
    else unsetenv("DATA");
    Reset_NA_Module();
    host_.Use_Script("");
    rec_.design_code = 2;
    EXPECT_EQ(Design_And_Write_Document(&rec_, 0, 1), -1);
    unsetenv("DATA");
    Reset_NA_Module();
    EXPECT_EQ(Document(), old_text);
    const std::string t = host_.Transcript();
    EXPECT_NE(t.find("| Nationaler Anhang nicht lesbar:\n| " + c.names +
                     "\n| Bemessung abgebrochen"),
              std::string::npos)
        << t;
  }
  // A DIN design does not use the annex.
  rec_.design_code = 0;
  EXPECT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
}

TEST_F(DocumentTest, RecordOutsideTheRangesEndsWithItsErrorLine) {
  // The construction rules are off and the data check suppressed: only the
  // ranges stand between these records and the calculation.
  struct Case {
    const char* what;
    std::function<void(Stairs_Record&)> change;
    const char* line;
  } cases[] = {
      {"0 flights", [](Stairs_Record& r) { r.flight_count = 0; },
       " Berechnung abgebrochen: Anzahl Treppenläufe = 0 außerhalb des zulässigen Bereichs 1 "
       "bis 999\n"},
      {"-5 flights", [](Stairs_Record& r) { r.flight_count = -5; },
       " Berechnung abgebrochen: Anzahl Treppenläufe = -5 außerhalb"},
      {"a count of 2147483647", [](Stairs_Record& r) { r.steps_per_flight = 2147483647; },
       " Berechnung abgebrochen: Anzahl Stufen pro Treppenlauf = 2147483647 außerhalb"},
      {"0 tread", [](Stairs_Record& r) { r.tread = 0; },
       " Berechnung abgebrochen: Auftrittsbreite a = 0 cm außerhalb"},
      {"1e20 slab", [](Stairs_Record& r) { r.slab_thickness = 1e20; },
       " Berechnung abgebrochen: Dicke der Treppenlaufplatte = 1e+20 cm außerhalb"},
      {"nan rise", [](Stairs_Record& r) { r.total_rise = std::nan(""); },
       " Berechnung abgebrochen: Gesamthöhe = nan cm außerhalb"},
      // No room for the reinforcement between the faces of the flight slab
      // (axis distances 4 + 5 cm).
      {"flight slab of 9 cm",
       [](Stairs_Record& r) {
         r.slab_thickness = 9;
         r.bar_options->Axis_Dist_Top = 4;
         r.bar_options->Axis_Dist_Bottom = 5;
       },
       " Berechnung abgebrochen: Dicke der Treppenlaufplatte = 9 cm nicht größer als die Summe "
       "der Achsabstände oben und unten (9 cm)\n"},
      // Geometries and options no design honours: the list line is one
      // line where the box shows two.
      {"3 flights of 17.5 cm in 2.75 m",
       [](Stairs_Record& r) {
         r.flight_count = 3;
         r.riser = 17.5;
       },
       " Berechnung abgebrochen: Höhe der Ausgleichsstufe = -30.8 cm außerhalb des zulässigen "
       "Bereichs 0.1 bis 500 cm: Stufenhöhe s = 17.5 cm zu groß, höchstens 13.08 cm bei n = 8 "
       "Stufen und der Geschosshöhe H / m = 91.7 cm\n"},
      {"50 flights on 2.75 m", [](Stairs_Record& r) { r.flight_count = 50; },
       " Berechnung abgebrochen: Höhe der Ausgleichsstufe = -114.8 cm"},
      {"a flight 0.1 cm wide", [](Stairs_Record& r) { r.flight_width = 0.1; },
       " Berechnung abgebrochen: Breite eines Treppenlaufs = 0.1 cm außerhalb des zulässigen "
       "Bereichs 50 bis 5000 cm\n"},
      {"axis distance -5 cm", [](Stairs_Record& r) { r.bar_options->Axis_Dist_Top = -5; },
       " Berechnung abgebrochen: Achsabstand der Bewehrung oben = -5 cm außerhalb"},
      {"XS3 under DIN 1045-1", [](Stairs_Record& r) { r.bar_options->Din_Exposure_XC = 11; },
       " Berechnung abgebrochen: Betonfestigkeitsklasse"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Invalidate_Stairs_Snapshot();
    Stairs_Defaults(&rec_);
    rec_.step_rules_on = 0;
    rec_.suppress_data_check = 1;
    c.change(rec_);
    ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
    const std::string d = Document();
    EXPECT_NE(d.find(" Treppe aus Stahlbeton"), std::string::npos);
    EXPECT_NE(cp850::ToUtf8(d).find(c.line), std::string::npos) << cp850::ToUtf8(d);
    EXPECT_EQ(d.find("Ergebnisausgabe"), std::string::npos);
    EXPECT_LT(d.size(), 100000u);  // listed, not drawn step by step
  }
}

// A console that fails the cantilever design beyond the corbel model and
// the strut check is listed with both, in the flight's summary, the error
// list and the notes.
TEST_F(DocumentTest, ConsoleFailingBothWaysIsListedWithBoth) {
  rec_.intermediate_console_thickness = rec_.intermediate_load_console_thickness = 5.0;
  rec_.flight_live_load = 40.0;
  ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
  const std::string d = Document(), e = Read("_01.ERR");
  const std::string both[2] = {
      "Auflagerkonsole am Kopf: außerhalb des Konsolmodells, Bemessung als Kragarm nicht möglich"_cp,
      "Auflagerkonsole am Kopf: Querkraftnachweis nicht erfüllt, VEd = "_cp};
  // The first flight's summary ends before its consoles.
  const size_t summary = d.find("1 0 0\n Zusammenfassung\n");
  const size_t consoles = d.find(" Bemessung der Konsolen am Kopf", summary);
  const size_t notes = d.find("#SHOWTABLE\n1 0 0\n Hinweise und Warnungen\n");
  ASSERT_LT(summary, consoles);
  ASSERT_NE(notes, std::string::npos);
  // A note longer than a line goes on in the next, indented.
  std::string listed = d.substr(notes);
  for (size_t at; (at = listed.find("\n   ")) != std::string::npos;) listed.replace(at, 4, " ");
  for (const std::string& line : both) {
    EXPECT_NE(e.find(" Fehler: Treppenlauf 1: " + line), std::string::npos) << line << "\n" << e;
    const size_t in_summary = d.find(line, summary);
    EXPECT_LT(in_summary, consoles) << line;
    EXPECT_NE(listed.find(line), std::string::npos) << line;
  }
  // The console's own section says both.
  EXPECT_NE(d.find("Biegebemessung nicht möglich!"_cp, consoles), std::string::npos);
  EXPECT_NE(d.find("nicht erfüllt!"_cp, consoles), std::string::npos);
}

// The landings count the flights by their place, the sections by their
// type (first, last, middle flights; from four flights on the middle ones
// by their direction): a flight a landing table names is found under that
// name as a section, for one to six flights.
TEST_F(DocumentTest, EveryFlightALandingNamesHasItsSection) {
  const char* kWhere[4] = {"unten", "oben", "zwischen", "zwischen"};
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE(n);
    Stairs_Defaults(&rec_);
    rec_.flight_count = n;
    rec_.total_rise = n * 137.5;  // storeys as high as the default's
    Invalidate_Stairs_Snapshot();
    ASSERT_EQ(Design_And_Write_Document(&rec_, 0, 1), 0);
    const std::string d = cp850::ToUtf8(Document());
    // The sections of the flight types and the flights (places) each holds.
    std::map<std::string, std::set<int>> sections;
    const std::string head = "#SHOWTABLE\n1 0 0\n Treppenlauf";
    for (size_t at = d.find(head); at != std::string::npos; at = d.find(head, at + 1)) {
      const size_t from = at + head.size() - 11, end = d.find('\n', from);
      const std::string title = d.substr(from, end - from);
      const size_t places = title.find(" = Lauf ");
      const std::string name = title.substr(0, places);
      std::set<int> flights;
      if (places == std::string::npos) {
        flights.insert(n == 1 ? 1 : std::atoi(title.c_str() + 12));  // "Treppenlauf k (...)"
      } else {
        // "a", "a bis b", or a list "a, b und c".
        const std::string rest = title.substr(places + 8);
        int a = 0, b = 0;
        if (rest.find(" bis ") != std::string::npos &&
            std::sscanf(rest.c_str(), "%d bis %d", &a, &b) == 2) {
          for (int f = a; f <= b; ++f) flights.insert(f);
        } else {
          for (size_t p = 0; p < rest.size();) {
            flights.insert(std::atoi(rest.c_str() + p));
            const size_t next = rest.find_first_of(",u", p);
            if (next == std::string::npos) break;
            p = rest.find_first_of("0123456789", next);
          }
        }
      }
      sections[name].insert(flights.begin(), flights.end());
    }
    ASSERT_EQ(sections.size(), static_cast<size_t>(n <= 3 ? n : 4));
    // A plate that stands for several landings names them.
    if (n == 6) {
      EXPECT_NE(
          d.find(" Podestplatte 3 (Zwischenpodest) = Podeste zwischen Lauf 2 und 3, 4 und 5\n"),
          std::string::npos);
    }
    // Every flight on some landing's edge: its place and, where it differs,
    // the section of its type; the type by the test's own rule.
    int named = 0;
    const std::string beside = ", neben Lauf ";
    for (size_t at = d.find(beside); at != std::string::npos; at = d.find(beside, at + 1), ++named) {
      const int flight = std::atoi(d.c_str() + at + beside.size());
      const int type = flight == 1 ? 0 : flight == n ? 1 : (n >= 4 && flight % 2 != 0 ? 3 : 2);
      const std::string section = n == 1 ? std::string("Treppenlauf")
                                         : "Treppenlauf " + std::to_string(type + 1) + " (" +
                                               kWhere[type] + ")";
      const std::string text = d.substr(at + 2, d.find(')', at) - at - 2);
      if (flight != type + 1)
        EXPECT_EQ(text, "neben Lauf " + std::to_string(flight) + " = " + section.substr(0, section.size() - 1))
            << text;
      else
        EXPECT_EQ(text, "neben Lauf " + std::to_string(flight)) << text;
      ASSERT_TRUE(sections.count(section)) << section;
      EXPECT_TRUE(sections[section].count(flight)) << section << " holds no Lauf " << flight;
    }
    EXPECT_GT(named, 0);
    // Each flight of the staircase in exactly one section.
    for (int f = 1; f <= n; ++f) {
      int holding = 0;
      for (const auto& [name, flights] : sections) holding += static_cast<int>(flights.count(f));
      EXPECT_EQ(holding, 1) << "Lauf " << f;
    }
  }
}

TEST_F(DocumentTest, HeadCountsOnlyTheMaterialLinesPresent) {
  FILE* doc = Open_Result_Document("1", "x", 1);
  ASSERT_NE(doc, nullptr);
  Document_Head_Frame f{};
  f.title = "T";
  f.norm_line = "N";
  f.logo_number = -1;
  f.concrete = "C20/25";
  f.steel_1 = "B500";
  f.write_listing = 0;
  EXPECT_EQ(Write_Document_Head(doc, &f), 0);
  std::fclose(doc);
  EXPECT_NE(Document().find("#SHOWTABLE\n0 2 0\n Bewehrung B500\n Beton C20/25\n0 0 -1 -1\n"),
            std::string::npos);
}

}  // namespace
