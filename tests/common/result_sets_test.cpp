// Import of internal-force result sets with a fake selection tool.

#include "common/result_sets.hpp"

#include <cstring>

#include "tool_fixture.hpp"

namespace {

using test_support::Count_Of;
using test_support::File_Text;

class ResultSets : public Tool_Test {
 protected:
  void SetUp() override {
    Tool_Test::SetUp();
    // The fake tool keeps its arguments and the exchange file it was given
    // and answers with the fixture.
    Tool("Tarvemux",
         "echo \"$@\" > \"$TEMP/args.txt\"\n"
         "[ -f \"$1\" ] && cp \"$1\" \"$TEMP/exchange_seen.txt\"\n"
         "[ -f \"$TEMP/fixture.res\" ] && cp \"$TEMP/fixture.res\" \"$TEMP/Tarvemux.res\"\n"
         "exit 0");
    component_ = Component_Selection{};
    std::snprintf(component_.name, sizeof component_.name, "Balken 3");
    std::snprintf(component_.path, sizeof component_.path, "%s/balken3", dir_.Dir().c_str());
    Write(dir_.Dir() + "/balken3.EX2", "Austausch Balken 3\n");
  }
  void TearDown() override {
    Free_Result_Import();
    Tool_Test::TearDown();
  }
  void Fixture(const std::string& text) const { Write(temp_ + "/fixture.res", text); }
  std::string Args() const { return File_Text(temp_ + "/args.txt"); }

  static void Expect_Nothing_Imported() {
    double values[12] = {};
    EXPECT_EQ(Get_Result_Set_Values(0, values), 0);
    EXPECT_EQ(Result_Set_Id(0), 0);
    EXPECT_EQ(Result_Set_Value(0), 0.0);
    EXPECT_EQ(Result_Set_Text_1(0), nullptr);
    EXPECT_EQ(Result_Set_Info_1(0), nullptr);
    EXPECT_EQ(Result_Cut_Object(0), nullptr);
    EXPECT_EQ(Result_Cut_Set_Count(0), 0);
  }

  Component_Selection component_{};
};

std::string Set_Line(int first, int id, const char* value, const char* t1, const char* t2) {
  std::string s;
  for (int k = 0; k < 12; ++k) s.append(" ").append(std::to_string(first + k));
  s.append("\n").append(std::to_string(id)).append(" ").append(value);
  s.append(" \xAE").append(t1).append("\xAF\n\xAE").append(t2).append("\xAF\n");
  return s;
}

const std::string kCuts =
    "\n0x3 1 \xAESchnitt 1\xAF 0 0\n0\n1 0 0\n 11\n"
    "\n0x3 2 \xAESchnitt 2\xAF 0 0\n0\n0 1 0\n 2.5\n";

std::string Multi_Cut(int count) {
  return "Kopf\nMULTICUT 1\n" + std::to_string(count) + "\n" + kCuts + "\nRESULTS\n 1 2\n" +
         Set_Line(0, 7, "1.5", "LF 1", "") + Set_Line(100, 8, "-2.25", "LF 2", "max") +
         Set_Line(200, 9, "0", "", "min");
}

TEST_F(ResultSets, MultiCutImport) {
  Fixture(Multi_Cut(2));
  const char* texts[2] = {"x=0.5", "x=2.0"};
  ASSERT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 2, texts), 3);
  EXPECT_EQ(Args(), dir_.Dir() + "/balken3.EX2 1 2 3 4 2 x=0.5 x=2.0\n");
  EXPECT_EQ(File_Text(temp_ + "/exchange_seen.txt"), "Austausch Balken 3\n");
  EXPECT_FALSE(Exists(temp_ + "/Tarvemux.res"));
  EXPECT_EQ(Result_Set_Count(), 3);
  EXPECT_EQ(Result_Set_Value_Count(), 12);

  double values[12];
  ASSERT_EQ(Get_Result_Set_Values(1, values), 1);
  EXPECT_EQ(values[0], 100.0);
  EXPECT_EQ(values[11], 111.0);
  EXPECT_EQ(Result_Set_Id(1), 8);
  EXPECT_EQ(Result_Set_Value(1), -2.25);
  EXPECT_STREQ(Result_Set_Text_1(1), "LF 2");
  EXPECT_STREQ(Result_Set_Text_2(1), "max");
  EXPECT_EQ(Result_Set_Text_2(0), nullptr);  // an empty text
  EXPECT_EQ(Result_Set_Text_1(2), nullptr);
  EXPECT_EQ(Result_Set_Id(3), 0);
  EXPECT_EQ(Result_Set_Text_1(-1), nullptr);
  ASSERT_NE(Result_Cut_Object(1), nullptr);
  EXPECT_STREQ(Result_Cut_Object(1)->header.name, "Schnitt 2");
  EXPECT_EQ(QXP_Param_Double(&Result_Cut_Object(1)->params, 0), 2.5);
  EXPECT_EQ(Result_Cut_Set_Count(0), 1);
  EXPECT_EQ(Result_Cut_Set_Count(1), 2);
  EXPECT_EQ(Result_Cut_Object(2), nullptr);
  EXPECT_EQ(std::string(Result_Component_Path()), component_.path);

  // Without a component the user is asked about the last one (default yes).
  std::remove((temp_ + "/args.txt").c_str());
  EXPECT_EQ(Import_BeamCutMultiResults(1, 2, 3, 4, 2, texts), 3);
  EXPECT_NE(dir_.Transcript().find("| (Balken 3)"), std::string::npos);
  EXPECT_EQ(Args(), dir_.Dir() + "/balken3.EX2 1 2 3 4 2 x=0.5 x=2.0\n");
}

TEST_F(ResultSets, MultiCutRefusals) {
  const char* texts[2] = {"a", "b"};
  // A count after MULTICUT other than n.
  Fixture(Multi_Cut(3));
  EXPECT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 2, texts), 0);
  Expect_Nothing_Imported();
  // n = 0: the arguments end after the four integers, and nothing is imported.
  Fixture("MULTICUT\n0\nRESULTS\n");
  EXPECT_EQ(Import_BeamCutMultiResults0(&component_, 5, 6, 7, 8, 0, nullptr), 0);
  EXPECT_EQ(Args(), dir_.Dir() + "/balken3.EX2 5 6 7 8\n");
  // Damaged counts, a missing text and no result file at all.
  for (const std::string& bad :
       {Multi_Cut(2).substr(0, Multi_Cut(2).size() - 8),
        "MULTICUT\n2\n" + kCuts + "RESULTS\n 1 -2\n",
        "MULTICUT\n2\n" + kCuts + "RESULTS\n 1 2000000000\n" + Set_Line(0, 1, "1", "a", "b")}) {
    Fixture(bad);
    EXPECT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 2, texts), 0);
    Expect_Nothing_Imported();
  }
  std::remove((temp_ + "/fixture.res").c_str());
  EXPECT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 2, texts), 0);
  // More cuts than the store holds: refused before the tool starts.
  std::remove((temp_ + "/args.txt").c_str());
  std::vector<const char*> many(17, "c");
  EXPECT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 17, many.data()), 0);
  EXPECT_FALSE(Exists(temp_ + "/args.txt"));
}

TEST_F(ResultSets, StaleResultIsNotImported) {
  const char* texts[2] = {"a", "b"};
  Fixture(Multi_Cut(2));
  ASSERT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 2, texts), 3);
  // The user cancels: the tool writes nothing, an old result file is not read.
  std::remove((temp_ + "/fixture.res").c_str());
  Write(temp_ + "/Tarvemux.res", Multi_Cut(2));
  EXPECT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 2, texts), 0);
  Expect_Nothing_Imported();
}

TEST_F(ResultSets, SingleCutWithInfo) {
  const std::string sets =
      "V:3\n2 3\n 1 2 3\n7 0.5 \xAE" "a\xAF \xAE\xAF\n 4 5 6\n8 0.25 \xAE" "b\xAF \xAE" "c\xAF\n";
  Fixture(sets + "2 Info\n\xAEi1\xAF\xAEi2\xAF\xAEi3\xAF\xAEi4\xAF\xAEi5\xAF\n\xAEj1\xAF\xAEj2\xAF\n");
  ASSERT_EQ(Import_BeamCutResults0(&component_, 1, 0, 0, 2), 2);
  EXPECT_EQ(Args(), dir_.Dir() + "/balken3.EX2 1 0 0 2\n");
  double values[3];
  ASSERT_EQ(Get_Result_Set_Values(1, values), 1);
  EXPECT_EQ(values[2], 6.0);
  EXPECT_EQ(Result_Set_Value(0), 0.5);
  EXPECT_STREQ(Result_Set_Text_2(1), "c");
  EXPECT_STREQ(Result_Set_Info_5(0), "i5");
  EXPECT_STREQ(Result_Set_Info_2(1), "j2");
  EXPECT_EQ(Result_Set_Info_3(1), nullptr);  // the info part ended early
  EXPECT_EQ(Result_Cut_Object(0), nullptr);

  // An info count other than the number of sets is not read.
  Fixture(sets + "3 Info\n\xAEi1\xAF\n");
  ASSERT_EQ(Import_BeamCutResults0(&component_, 1, 0, 0, 2), 2);
  EXPECT_EQ(Result_Set_Info_1(0), nullptr);
  for (const char* bad : {"V:3\n0 3\n", "2 3\n", "V:3\n2 3\n 1 2 3\n7 0.5 \xAE" "a\xAF\n"}) {
    Fixture(bad);
    EXPECT_EQ(Import_BeamCutResults0(&component_, 1, 0, 0, 2), 0);
    Expect_Nothing_Imported();
  }
}

TEST_F(ResultSets, PackedComponent) {
  Link_Archiver();
  const std::string src = dir_.Dir() + "/src";
  mkdir(src.c_str(), 0755);
  Write(src + "/AAAA.EX2", "gepackt\n");
  Pack(src, dir_.Dir() + "/balken.7z", "AAAA.EX2");
  component_.packed = 1;
  std::snprintf(component_.archive, sizeof component_.archive, "%s/balken.7z", dir_.Dir().c_str());
  Fixture(Multi_Cut(2));
  const char* texts[2] = {"a", "b"};
  ASSERT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 2, texts), 3);
  EXPECT_EQ(Args(), temp_ + "/AAAA.EX2 1 2 3 4 2 a b\n");
  EXPECT_EQ(File_Text(temp_ + "/exchange_seen.txt"), "gepackt\n");
  EXPECT_FALSE(Exists(temp_ + "/AAAA.EX2"));  // the copy goes after the run

  // An archive without the exchange file: a message, and the tool does not start.
  Write(src + "/anderes.txt", "x\n");
  Pack(src, dir_.Dir() + "/leer.7z", "anderes.txt");
  std::remove((temp_ + "/args.txt").c_str());
  std::snprintf(component_.archive, sizeof component_.archive, "%s/leer.7z", dir_.Dir().c_str());
  EXPECT_EQ(Import_BeamCutMultiResults0(&component_, 1, 2, 3, 4, 2, texts), 0);
  EXPECT_FALSE(Exists(temp_ + "/args.txt"));
  EXPECT_NE(dir_.Transcript().find("| konnten nicht aus seinem Archiv entpackt werden."),
            std::string::npos);
  Expect_Nothing_Imported();
}

}  // namespace
