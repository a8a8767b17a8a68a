// The shipped proof definition file, its help file and the table of
// docs/proof-types.md that documents every type's choices.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "proofs/model/proof_records.hpp"
#include "proofs/model/proof_types.hpp"
#include "support/text_files.hpp"
#include "support/module_state.hpp"
#include "support/state/proofs.hpp"

namespace {

// Every id the program refers to: the proof types of proof management,
// the bridge factors and the timber writers, and the check types the
// national-annex, material and bar-option code count.
std::vector<int> Required_Ids() {
  std::vector<int> ids = {31, 33, 39, 43, 71, 72, 81, 82, 121, 122, 123, 124, 125, 214, 221, 222,
                          224, 225, 301, 311, 312, 316, 317, 321, 322, 323, 324, 331, 332, 333,
                          336, 337, 338, 341, 342, 343, 350, 351, 352, 353, 355, 360, 361, 362,
                          363, 364, 371, 372, 373, 380, 531, 532, 533, 536, 537, 538, 541, 542,
                          543, 550, 551, 560, 561, 562, 564, 571, 572, 989, 999};
  for (int base : {0, 30, 40, 60, 90})
    for (int k = 1; k <= 9; ++k) ids.push_back(base + k);
  return ids;
}

struct Doc_Row {
  int id, rule, limit_state, combination_type, calculation, extremal, collectives;
};

// The rows "| id | name | code | material | rule | limit state | combination
// type | calculation | extremal | collectives | why |".
std::vector<Doc_Row> Doc_Rows() {
  std::ifstream in(STAIRS_SOURCE_DIR "/docs/proof-types.md");
  std::vector<Doc_Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() < 3 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
    std::vector<std::string> cells;
    std::stringstream s(line.substr(1));
    for (std::string cell; std::getline(s, cell, '|');) cells.push_back(cell);
    if (cells.size() < 10) continue;
    rows.push_back({std::stoi(cells[0]), std::stoi(cells[4]), std::stoi(cells[5]), std::stoi(cells[6]),
                    std::stoi(cells[7]), std::stoi(cells[8]), std::stoi(cells[9])});
  }
  return rows;
}

void Collect_Leaves(const Proof_Type_Node* node, std::multiset<int>& ids) {
  for (; node; node = node->next_sibling) {
    if (node->type_id) ids.insert(node->type_id);
    Collect_Leaves(node->first_child, ids);
  }
}

class Shipped_Proof_Types : public test_support::ModuleStateTest<test_support::Proof_Management> {
 protected:
  void SetUp() override {
    Release_Proof_Management();
    ASSERT_EQ(Load_Proof_Types_From(STAIRS_SOURCE_DIR "/data/private/nachweis.def"), 1);
  }
};

}  // namespace

TEST_F(Shipped_Proof_Types, EveryRequiredTypeIsThereAndComplete) {
  EXPECT_EQ(Proof_Structure_Ok, 1);
  for (int id : Required_Ids()) {
    SCOPED_TRACE(id);
    const Proof_Type_Record* t = Find_Proof_Type(id);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(std::string(t->name).find_first_not_of(' '), std::string::npos);
    EXPECT_NE(t->help_key[0], '\0');
    EXPECT_GE(t->object_type_count, 1);
    EXPECT_TRUE(t->default_limit_state & t->limit_states);
    EXPECT_TRUE(t->default_combination_rule & t->combination_rules);
    EXPECT_TRUE(t->extremal_modes || t->collective_modes);
    // A nonlinear analysis cannot superpose: such types take collectives only.
    if (t->calculation == 2) {
      EXPECT_EQ(t->extremal_modes, 0);
    }
  }
  // The tree holds every type once and no unknown leaf.
  std::multiset<int> leaves;
  Collect_Leaves(Proof_Type_Root, leaves);
  EXPECT_EQ(static_cast<int>(leaves.size()), Proof_Type_Count);
  for (const Proof_Type_Record* t = Proof_Types.first; t; t = t->next) EXPECT_EQ(leaves.count(t->id), 1u) << t->id;
}

TEST_F(Shipped_Proof_Types, ColumnsFollowTheDocumentedTable) {
  const std::vector<Doc_Row> rows = Doc_Rows();
  EXPECT_EQ(static_cast<int>(rows.size()), Proof_Type_Count);
  for (const Doc_Row& r : rows) {
    SCOPED_TRACE(r.id);
    const Proof_Type_Record* t = Find_Proof_Type(r.id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->default_combination_rule, r.rule);
    EXPECT_EQ(t->default_limit_state, r.limit_state);
    EXPECT_EQ(t->default_combination_type, r.combination_type);
    EXPECT_EQ(t->calculation, r.calculation);
    EXPECT_EQ(t->extremal_modes, r.extremal);
    EXPECT_EQ(t->collective_modes, r.collectives);
  }
  // Code families by the public codes: DIN 1045 global factors, DIN 1055-100,
  // EN 1990, bridges, DIN 1072.
  for (int id : {1, 5, 9}) EXPECT_EQ(Find_Proof_Type(id)->default_combination_rule, 8);
  for (int id : {31, 39, 71, 72, 121, 125}) EXPECT_EQ(Find_Proof_Type(id)->default_combination_rule, 1);
  for (int id : {41, 49, 81, 82, 214, 221, 225}) EXPECT_EQ(Find_Proof_Type(id)->default_combination_rule, 2);
  for (int id : {61, 91, 331, 380, 531, 572, 999}) EXPECT_EQ(Find_Proof_Type(id)->default_combination_rule, 32);
  for (int id : {301, 311, 324}) EXPECT_EQ(Find_Proof_Type(id)->default_combination_rule, 16);
  // DIN 1055-100 ultimate checks keep the ordinary factors (type 2); fatigue takes type 1.
  EXPECT_EQ(Find_Proof_Type(31)->default_combination_type, 2);
  EXPECT_EQ(Find_Proof_Type(33)->default_combination_type, 1);
}

TEST_F(Shipped_Proof_Types, OptionsWhereTheFactorsReadThem) {
  // 222: the check boxes 2, 3 and 4 switch the deflection parts.
  const Proof_Type_Record* t = Find_Proof_Type(222);
  for (int i = 2; i <= 4; ++i) {
    EXPECT_EQ(t->options[i].kind, 1);
    EXPECT_EQ(t->options[i].id, i);
  }
  // 343 and 543: option 3 is the first entry of the radio group 1 / 2.
  for (int id : {343, 543}) {
    t = Find_Proof_Type(id);
    EXPECT_EQ(t->options[3].kind, 2);
    EXPECT_EQ(t->options[3].value_or_style, 1);
    EXPECT_EQ(t->options[4].value_or_style, 2);
    EXPECT_EQ(t->options[3].default_value, 1);
  }
  // 571 and 572: option 0 chooses 1..4 and 1..5.
  EXPECT_EQ(Find_Proof_Type(571)->option_count, 4);
  EXPECT_EQ(Find_Proof_Type(572)->option_count, 5);
  EXPECT_EQ(Find_Proof_Type(572)->options[4].value_or_style, 5);
  EXPECT_EQ(Find_Proof_Type(371)->options[1].value_or_style, 2);
}

TEST_F(Shipped_Proof_Types, HelpFileHasEveryTopic) {
  const std::string help = test_support::File_Text(STAIRS_SOURCE_DIR "/data/private/NACHWEIS.HLP");
  ASSERT_FALSE(help.empty());
  std::vector<std::string> keys = {"XEINW_GLOBAL", "XNCHW_GLOBAL", "XNCHW_NEWNCHW", "XNCHW_OBJSELECT",
                                   "XNCHW_UDEFLKOM", "LKOM_GENERATION", "kus_fb"};
  for (const Proof_Type_Record* t = Proof_Types.first; t; t = t->next) keys.emplace_back(t->help_key);
  for (const std::string& key : keys) EXPECT_NE(help.find("@topic " + key + "\n"), std::string::npos) << key;
}
