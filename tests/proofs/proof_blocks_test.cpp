// The proof blocks of the component file: the proofs with their settings,
// the sheet arguments and the module arguments.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "proofs/model/proof_blocks.hpp"
#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_settings.hpp"
#include "proofs/model/proof_types.hpp"
#include "proofs/proof_fixture.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"
#include "support/state/common.hpp"

namespace {

using test_support::From_Text;
using test_support::Written;

std::vector<std::string> g_box;
// Stands in for the message box: the start of a box empties g_box and each text is appended, so
// g_box holds the lines of the latest box.
int Box_Sink(int op, const char* text, int) {
  if (op == MSG_BOX_INIT) g_box.clear();
  if (op == MSG_BOX_FILL && text) g_box.push_back(text);
  return 0;
}

// Puts the text between the code page 850 guillemets that delimit names in the file, which lets a
// name contain blanks.
std::string Q(const std::string& text) { return "\xAE" + text + "\xAF"; }

// The values that the tests look up differ from the defaults (for example 6 instead of 0 on the
// "rest:" line), so finding them proves that the lines were read.
const std::string kSettings =
    "Snow: 1\nPara: 4 2 1.60 1.20 1.30 1.10 1.40 1.05 1.70 1.25\n"
    "Holz: 1 0 1 0 1.25 1.20 1.05 0.80 0.50 0.60 0.70 0.85 1.05\n"
    "more: 0 300 150 200 100 250 125\nrest: 6 0\n";

class Proof_Blocks_Test
    : public test_support::ModuleStateTest<test_support::Proof_Management,
                                           test_support::Message_Boxes,
                                           test_support::Proof_Settings> {
 protected:
  void SetUp() override {
    Release_Proof_Management();
    Current_Proof_Settings = Default_Proof_Settings();
    Reset_Proof_Module();
    // The types have to be loaded before a block is read, because a proof whose type number is not
    // found does not enter the normal list.
    ASSERT_EQ(Load_Proof_Types_From(proof_fixture::Definition_File()), 1);
    Set_Message_Box_Sink(Box_Sink);
    g_box.clear();
  }
  proof_fixture::Shipped_Annex annex_;
  static std::string Write() {
    return Written([](std::FILE* f) { Write_NACHWEISE_Block(f); });
  }
  // Reads the text as the whole component file; the trace it wrote.
  static std::string Read(const std::string& text) {
    std::FILE* f = From_Text(text);
    // The reader reports problems on standard output; capturing it lets a test check the messages
    // along with the data.
    testing::internal::CaptureStdout();
    Read_NACHWEISE_Block(f);
    std::string trace = testing::internal::GetCapturedStdout();
    if (f) std::fclose(f);
    return trace;
  }
  static std::vector<int> Numbers() {
    std::vector<int> n;
    for (const Proof_Record* p = Current_Proofs.first; p; p = p->next) n.push_back(p->number);
    return n;
  }
};

}  // namespace

TEST_F(Proof_Blocks_Test, FixtureMatchesItsGoldenBlockAndReadsBackToIt) {
  proof_fixture::Build();
  const std::string block = Write();
  test_support::Expect_Golden(block, test_support::Golden_Path("proofs", "proof_block.txt"));
  // The 65 chosen members: lines of 30, 30 and 5 ids.
  EXPECT_NE(block.find("    65 101 102"), std::string::npos);
  EXPECT_NE(block.find(" 130\n       131 "), std::string::npos);
  // The count 65 stands before the ids and each line takes at most 30 of them: 101 to 130, 131 to
  // 160, then 161 to 165.
  EXPECT_NE(block.find(" 160\n       161 162 163 164 165\n"), std::string::npos);

  // The block is put between other text, so the reader has to find its own keyword and stop before
  // the next one. The built proofs are still in the list; getting numbers 1 and 2 once shows that
  // reading replaces them.
  Read("component text before\n" + block + "EINWIRK-ARGS 0\n");
  ASSERT_EQ(Numbers(), (std::vector<int>{1, 2}));
  const Proof_Record& p = *Current_Proofs.first;
  ASSERT_NE(p.notes, nullptr);
  EXPECT_STREQ(p.notes, "Erste Zeile\nzweite Zeile");
  // Element 0 holds the count and the ids follow from index 1, so the last of the 65 is at index
  // 65.
  EXPECT_EQ(p.selections[0][0], 65);
  EXPECT_EQ(p.selections[0][65], 165);
  ASSERT_NE(p.first_collective, nullptr);
  EXPECT_DOUBLE_EQ(p.first_collective->entries[0].factor, 1.35);
  const Generation_Rule_Record& g = *p.first_generation_rule;
  EXPECT_EQ(g.generation_settings[4], 2);
  EXPECT_EQ(g.factor_list_counts[kFactors_Actions], 1);
  // Writing again what was read must give the same bytes, which also covers members not checked
  // one by one above.
  EXPECT_EQ(Write(), block);
}

TEST_F(Proof_Blocks_Test, EmptyListWritesKeywordVersionAndSettings) {
  const std::string block = Write();
  EXPECT_EQ(block,
            "\nNACHWEISE-2003 0\n5\nSnow: 0\nPara: 4 1 1.50 1.15 1.30 1.00 1.50 1.15 1.50 1.15\n"
            "Holz: 0 1 1 1 1.30 1.30 1.00 0.60 0.60 0.70 0.80 0.90 1.10\n"
            "more: 1 300 150 200 100 200 100\nrest: 0 0\n");
  Read("\nNACHWEISE-2003 0\n5\n" + kSettings);
  EXPECT_TRUE(Numbers().empty());
  const Proof_Settings& s = Current_Proof_Settings;
  EXPECT_EQ(s.snow_above_1000m, 1);
  EXPECT_EQ(s.permanent_variant, 2);
  EXPECT_DOUBLE_EQ(s.concrete_factors[7], 1.25);
  EXPECT_DOUBLE_EQ(s.kmod[4], 1.05);
  EXPECT_DOUBLE_EQ(s.deflection_limits[5], 125.0);
  EXPECT_EQ(s.automatic_rules, 6);
}

TEST_F(Proof_Blocks_Test, OlderVersionsAndLayouts) {
  // The 2001 form has no version line, and its proof line carries one number fewer before the name
  // than proof_v. Its proof comes out without a generation rule.
  const std::string proof_v1 = " 3 41 1 0 0 2 1 1 " + Q("Alt") + "\n     0\n     0\n     0\n     1 0\n";
  // Ten numbers stand before the name up to version 3. Version 4 adds an eleventh, the 7 in the
  // last case, which becomes generation_settings[4]; older rules get 0 there.
  const std::string rule_v3 = "     4 2 0 1 0 1 0 1 0 1 " + Q("G") + "\n";
  // Follows the rule from version 3 on and yields one action factor. In version 2 the settings
  // come directly after the rule line.
  const std::string extension = "0 1 1 1 0\n 5 1 1.000000 1.000000 1.350000 1.000000\n";
  const std::string proof_v = " 3 41 1 0 0 1 2 1 1 " + Q("Neu") + "\n     0\n     0\n     0\n     1 0\n";
  struct Case {
    std::string text;
    int generation_rules;
    int fifth_setting;
    int action_factors;
  };
  const Case cases[] = {
      {"\nNACHWEISE-2001 1\n" + proof_v1 + kSettings, 0, 0, 0},
      {"\nNACHWEISE-2003 1\n2\n" + proof_v + rule_v3 + kSettings, 1, 0, 0},
      {"\nNACHWEISE-2003 1\n3\n" + proof_v + rule_v3 + extension + kSettings, 1, 0, 1},
      {"\nNACHWEISE-2003 1\n4\n" + proof_v + "     4 2 0 1 0 1 0 1 0 1 7 " + Q("G") + "\n" +
           extension + kSettings, 1, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    // Without this reset the 6 read in one round would still be there in the next, and the last
    // check of the loop would pass even if the settings were not read.
    Current_Proof_Settings = Default_Proof_Settings();
    Read(c.text);
    ASSERT_EQ(Numbers(), (std::vector<int>{3}));
    const Proof_Record& p = *Current_Proofs.first;
    EXPECT_EQ(p.generation_rule_count, c.generation_rules);
    EXPECT_EQ(p.notes, nullptr);
    if (c.generation_rules) {
      EXPECT_EQ(p.first_generation_rule->number, 4);
      EXPECT_EQ(p.first_generation_rule->generation_settings[4], c.fifth_setting);
      EXPECT_EQ(p.first_generation_rule->factor_list_counts[kFactors_Actions], c.action_factors);
    }
    // The reader gets here only if it took the right amount of text for the older layout.
    EXPECT_EQ(Current_Proof_Settings.automatic_rules, 6);  // the settings after the proofs
  }
}

TEST_F(Proof_Blocks_Test, SettingsLinesOfOlderFilesAndLongNames) {
  // These marks show that values absent from the file do not keep their old state: the factor
  // becomes 1.5 and the automatic rules 0.
  Current_Proof_Settings.concrete_factors[6] = 9.0;
  Current_Proof_Settings.automatic_rules = 5;
  // Eight values on "Para:", no "rest:" line, a name of 60 characters.
  Read("\nNACHWEISE-2003 1\n5\n 1 41 1 0 0 0 1 1 1 " + Q(std::string(50, 'a') + "0123456789") +
       "\n     0\n     0\n     0\n     0\nTXB0\nSnow: 0\nPara: 4 1 1.40 1.10 1.30 1.00 1.50 1.15\n"
       "Holz: 0 1 1 0 1.30 1.30 1.00 0.60 0.60 0.70 0.80 0.90 1.10\nmore: 1 300 150 300 150 200 100\n");
  EXPECT_DOUBLE_EQ(Current_Proof_Settings.concrete_factors[0], 1.40);
  EXPECT_DOUBLE_EQ(Current_Proof_Settings.concrete_factors[6], 1.5);
  EXPECT_DOUBLE_EQ(Current_Proof_Settings.concrete_factors[7], 1.15);
  EXPECT_EQ(Current_Proof_Settings.automatic_rules, 0);
  ASSERT_EQ(Numbers(), (std::vector<int>{1}));
  // The name is cut to 50 characters and the ten digits are dropped, while the lines after it are
  // still read correctly.
  EXPECT_EQ(std::string(Current_Proofs.first->name), std::string(50, 'a'));
}

TEST_F(Proof_Blocks_Test, UnknownTypeIsKeptAsideAndWrittenBack) {
  // Type 777 is not in the definition file. The proof carries selections, a collective and a text
  // end mark, so that keeping it covers more than the head line.
  const std::string unknown = " 7 777 1 1 0 0 1 1 1 " + Q("Fremd") +
                              "\n     2 4 5\n     0\n     0\n     3 1 0 1\n"
                              "     1 1 2 2 2 0 0 1 1 1 1 0 0 " + Q("R") +
                              "\n          1 1.000000 0.700000 1.350000 1.000000\nTXB0\n";
  const std::string known = " 1 41 1 0 0 0 1 1 1 " + Q("Bekannt") + "\n     0\n     0\n     0\n     1 1\nTXB0\n";
  const std::string trace = Read("\nNACHWEISE-2003 2\n5\n" + unknown + known + kSettings);
  // The kept proof is in neither the list nor the count of proofs; it has a count of its own.
  EXPECT_EQ(Numbers(), (std::vector<int>{1}));
  EXPECT_EQ(Count_Proofs(), 1);
  EXPECT_EQ(Count_Kept_Proofs(), 1);
  EXPECT_NE(trace.find("Nachweis 7: Nachweistyp 777"), std::string::npos);
  const std::string block = Write();
  // The count in the head is 2 because it includes the kept proof along with the known one. A
  // result of 0 from rfind with start 0 means that the block begins with this text.
  EXPECT_EQ(block.rfind("\nNACHWEISE-2003 2\n5\n", 0), 0u);
  const std::string name_50 = "Fremd" + std::string(45, ' ');
  const std::string name_30 = "R" + std::string(29, ' ');
  // The kept proof came first in the input but is written last, directly before the settings. Its
  // content is unchanged except that the names are padded to 50 and 30 characters.
  EXPECT_NE(block.find(" 7 777 1 1 0 0 1 1 1 " + Q(name_50) + "\n     2 4 5\n     0\n     0\n     3 1 0 1\n"
                       "     1 1 2 2 2 0 0 1 1 1 1 0 0 " + Q(name_30) +
                       "\n          1 1.000000 0.700000 1.350000 1.000000\nTXB0\nSnow:"),
            std::string::npos);
  // Freeing all proofs also drops those kept aside, so they cannot turn up in the next component's
  // file.
  Free_All_Proofs();
  EXPECT_EQ(Count_Kept_Proofs(), 0);
}

TEST_F(Proof_Blocks_Test, MissingDefinitionFileRefusesTheWrite) {
  // The types loaded in SetUp must go first; only then does the write need the definition file,
  // whose name now leads to no file.
  Release_Proof_Management();
  Set_Nachweis_Def_Name("fehlt.def");
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  std::fputs("Vorher\n", f);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Write_NACHWEISE_Block(f), -1);
  const std::string trace = testing::internal::GetCapturedStdout();
  // A refused write leaves the file as it was, without even the keyword line.
  EXPECT_EQ(test_support::All_Text(f), "Vorher\n");
  std::fclose(f);
  ASSERT_EQ(g_box.size(), 2u);
  EXPECT_NE(g_box[1].find("fehlt.def"), std::string::npos);
  EXPECT_NE(trace.find("fehlt.def"), std::string::npos);
}

TEST_F(Proof_Blocks_Test, HugeCountEndsTheReading) {
  const std::string trace =
      Read("\nNACHWEISE-2003 2\n5\n 1 41 1 0 0 0 2 1 1 " + Q("A") + "\n 100001 1 2 3\n" + kSettings);
  EXPECT_NE(trace.find("100001"), std::string::npos);
  ASSERT_EQ(Numbers(), (std::vector<int>{1}));
  // The proof read so far stays in the list, but no selection is stored for the count that was
  // refused.
  EXPECT_EQ(Current_Proofs.first->selections[0], nullptr);
  EXPECT_EQ(Current_Proof_Settings.automatic_rules, 0);  // the settings were not reached
}

TEST_F(Proof_Blocks_Test, ArgumentsAndModuleArguments) {
  EXPECT_EQ(Written([](std::FILE* f) { Write_NACHWEISE_Args(f, nullptr); }),
            "\nNACHWEISE-ARGS 0\n0\n-1 -1 -1 -1\n-1 -1 -1 -1\n");
  Proof_Sheet_Args a;
  a.option_bits = 2 | 32;
  a.proof_number = 3;
  a.reserved[3] = 9;
  a.type_filter = [](int) { return 0; };
  std::FILE* f = From_Text("x\n");
  ASSERT_NE(f, nullptr);
  // The arguments are appended after the existing text. The reader is then called without a
  // rewind, so it has to look for its keyword from the start by itself.
  std::fseek(f, 0, SEEK_END);
  EXPECT_EQ(Write_NACHWEISE_Args(f, &a), 1);
  Proof_Sheet_Args* back = Read_NACHWEISE_Args(f);
  ASSERT_NE(back, nullptr);
  // The option bits 2 and 32 add up to 34.
  EXPECT_EQ(back->option_bits, 34);
  EXPECT_EQ(back->proof_number, 3);
  EXPECT_EQ(back->extremal_rule_number, -1);
  EXPECT_EQ(back->reserved[3], 9);
  // A function pointer means nothing in a file, so the filter is not stored and comes back null.
  EXPECT_EQ(back->type_filter, nullptr);
  Free_NACHWEISE_Args(back);
  std::fclose(f);
  EXPECT_EQ(Read_NACHWEISE_Args(nullptr), nullptr);
  // Only two of the eight closing values are present; a block cut short gives null instead of
  // partly filled arguments.
  f = From_Text("\nNACHWEISE-ARGS 0\n0\n-1 -1\n");
  EXPECT_EQ(Read_NACHWEISE_Args(f), nullptr);
  std::fclose(f);

  Proof_Module_Args m{};
  ASSERT_EQ(Get_Proof_Module_Args(&m), 1);
  m.lkom_limits[1] = 1234;
  m.generation_defaults[4] = 1;
  std::snprintf(m.help_key, sizeof m.help_key, "XNCHW_GLOBAL");
  std::snprintf(m.program_name, sizeof m.program_name, "Programm");
  const std::string state = Written([&](std::FILE* s) { EXPECT_EQ(Write_NACHWEISE_State(s, &m), 1); });
  Proof_Module_Args r{};
  std::snprintf(r.factor_file_name, sizeof r.factor_file_name, "alt");
  f = From_Text(state);
  EXPECT_EQ(Read_NACHWEISE_State(f, &r), 1);
  std::fclose(f);
  EXPECT_EQ(r.lkom_limits[1], 1234);
  EXPECT_EQ(r.generation_defaults[4], 1);
  EXPECT_STREQ(r.help_key, "XNCHW_GLOBAL");
  EXPECT_STREQ(r.program_name, "Programm");
  EXPECT_STREQ(r.definition_file_name, m.definition_file_name);
  // A null file or null arguments give 0. The second call passes a valid stream so that only the
  // missing arguments can be the cause.
  EXPECT_EQ(Write_NACHWEISE_State(nullptr, &m), 0);
  EXPECT_EQ(Write_NACHWEISE_State(stdout, nullptr), 0);
}
