// The structure, argument and settings blocks: what the writer puts down,
// what the reader makes of current, older, newer and damaged blocks.

#include "loads_fixture.hpp"

namespace {

using test_support::Count_Of;

// No SetUp is added here: a test that wants the full model calls Build_Model itself, while the
// others feed literal blocks to the reader. Changing Build_Model also changes the golden file, the
// hand-checked lines of the first test and the cut point of the truncation test.
class Load_Blocks_Test : public Loads_Test {
 protected:
  // Three actions, a folder inside a folder, five load cases, one
  // imperfection with two pairs, two group names and notes.
  void Build_Model() {
    Action_Record* g = Action(1, 1, 1, "Eigengewicht");
    Action_Record* q = Action(2, 2, 7, "Schnee");
    Action_Record* w = Action(3, 2, 8, "Wind");
    w->fatigue = 0;
    // The line break makes this a note of two lines; the newer-block test compares the exact text
    // after reading.
    g->comment = strdup("erste Zeile\nzweite Zeile");
    Load_Case_Folder_Record* outer = Folder(1, 0, nullptr, q, "Schneefälle"_cp);
    Load_Case_Folder_Record* inner = Folder(2, 21, outer, q, "Bahn");
    inner->comment = strdup("innen");
    Case(1, g, nullptr, "Platte");
    Case(2, q, outer, "voll");
    Case(3, q, inner, "halb", 2, 3);
    Case(4, w, nullptr, "Wind links")->comment = strdup("links");
    Case(5, nullptr, nullptr, "ohne");
    Imperfection_Record* m = New_Imperfection();
    // The key is drawn from the model's own counter, so the header's last imperfection key becomes
    // 1, matching the one record.
    m->key = ++Load_Model.last_imperfection_key;
    m->number = 1;
    m->type = 2;
    m->eigenvalue_option = 1;
    m->eigenform = 3;
    m->eccentricity = 0.025;
    m->creep_number = 2.5;
    // Padded by hand to 24 characters, the form in which a load case name comes back from the
    // reader in the oldest-block test.
    std::snprintf(m->name, sizeof m->name, "%s", Pad_Name("Schiefstellung", 24).c_str());
    m->pairs = static_cast<Imperfection_Pair*>(calloc(2, sizeof(Imperfection_Pair)));
    m->pairs[0] = {1, 1.35};
    m->pairs[1] = {2, 0.5};
    // pair_count has to agree with the two entries allocated above, since it tells how many pairs
    // there are to write.
    m->pair_count = 2;
    Set_Group_Name(0, "Verkehr");
    // Indices 1 and 2 stay unnamed. The block writes the index in front of each name, which is how
    // " 3 " ends up before "Wind".
    Set_Group_Name(3, "Wind");
    Load_Model.display_code = 1;
  }
};

TEST_F(Load_Blocks_Test, AModelWrittenAndReadBackGivesTheSameLists) {
  Build_Model();
  const std::string block = Block();
  const std::string before = Dump();  // after the writer's duration classes
  test_support::Expect_Golden(block, test_support::Golden_Path("loads", "einwirk_2003.txt"));
  // Figures of the block checked by hand: the header, the snow action with
  // its duration class computed before writing, the inner folder's parent
  // and action, and the pair lines.
  EXPECT_NE(block.find("\nEINWIRK-2003 7\n 3 3 5 5 1 1 2 1\n"), std::string::npos);
  // The line opens with key 2, number 2, and the type 2 and class 7 given to Action().
  EXPECT_NE(block.find(" 2 2 2 7 1 3 1 2 \xAE" "Schnee"), std::string::npos);
  // Parent 1 counts from one and means the first folder; action 1 counts from zero and means the
  // second action, Schnee. The literal is split after \xAE because B and a are hex digits and
  // would otherwise be taken into the escape.
  EXPECT_NE(block.find(" 2 21 0 0 1 1 0 \xAE" "Bahn"), std::string::npos);
  EXPECT_NE(block.find("     2 0.500000\n"), std::string::npos);
  EXPECT_NE(block.find(" 3 \xAEWind\xAF\n -1\n"), std::string::npos);

  // The lists, the group names and the display code are all cleared, so that whatever the second
  // dump shows must have come from the block.
  Free_Load_Model();
  Reset_Group_Names();
  Load_Model.display_code = 0;
  // Foreign text in front and behind: the reader has to look for its header and stop at its own
  // end.
  Read_Block("other block\n" + block + "\nTRAILER 1\n");
  EXPECT_EQ(Dump(), before);
  // Writing the model just read must give the same bytes, so a round trip neither loses nor adds a
  // field.
  EXPECT_EQ(Block(), block);
  EXPECT_EQ(Transcript(), "");
}

TEST_F(Load_Blocks_Test, HeaderlessBlocksAreReadFromWhereTheStreamStands) {
  Build_Model();
  // Without a header the stream can't tell its version, so it is passed here. The switch outlives
  // the call and has to be on for the writing and the reading alike.
  Set_Load_Blocks_Headerless(1, kLoad_Block_Version);
  const std::string block = Block();
  const std::string args =
      test_support::Written([](std::FILE* f) { Write_EINWIRK_Args(f, nullptr); });
  const std::string before = Dump();
  // The built model is still in place, so the dumps can agree only if the old lists are replaced
  // and not added to.
  Read_Block(block);
  std::FILE* f = test_support::From_Text(args);
  Load_Model_Sheet_Args* read = Read_EINWIRK_Args(f);
  std::fclose(f);
  // Switched back before the checks: a failing ASSERT leaves the test at once and would carry the
  // headerless mode into later tests.
  Set_Load_Blocks_Headerless(0, kLoad_Block_Version);
  EXPECT_EQ(block.find("EINWIRK"), std::string::npos);
  EXPECT_EQ(args.find("EINWIRK"), std::string::npos);
  EXPECT_EQ(Dump(), before);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->selected_action_key, -1);
  Free_Load_Model_Sheet_Args(read);
}

TEST_F(Load_Blocks_Test, TheOldestBlockGetsDefaultsForWhatItLacks) {
  // This header has six numbers, count and last key for actions, load cases and imperfections. The
  // current one adds the folder count and the display code. There is no folder section either: the
  // first -1 ends the actions, the second the load cases, the third the imperfections.
  Read_Block(
      "EINWIRK-2001\n 2 4 2 6 0 0\n"
      " 3 1 2 1 0 \xAEG\xAF\n 4 2 2 8 0 \xAEW\xAF\n -1\n"
      " 5 1 1 1 0 \xAE" "eins\xAF\n 6 2 2 4 1 \xAEzwei\xAF\n -1\n -1\n"
      " 1 \xAEGruppe\xAF\n -1\n");
  ASSERT_EQ(Load_Model.actions.count, 2);
  const Action_Record* a = Load_Model.actions.head;
  EXPECT_EQ(a->fatigue + a->next->fatigue, 0);
  EXPECT_EQ(a->duration_automatic + a->next->duration_automatic, 0);
  EXPECT_EQ(a->duration_class, 0);
  EXPECT_EQ(a->next->duration_class, 2);
  EXPECT_EQ(Load_Model.display_code, 0);
  EXPECT_EQ(Load_Model.folders.count, 0);
  ASSERT_EQ(Load_Model.load_cases.count, 2);
  // The last number before the name is the action's position counted from zero, so the 1 in the
  // line of "zwei" means the second action.
  EXPECT_EQ(Load_Model.load_cases.tail->action, a->next);
  EXPECT_EQ(Load_Model.load_cases.tail->folder, nullptr);
  EXPECT_STREQ(Load_Model.load_cases.tail->name, Pad_Name("zwei", 24).c_str());
  EXPECT_STREQ(Group_Name(1), "Gruppe");
  EXPECT_EQ(Load_Model.last_load_case_key, 6);
  EXPECT_EQ(Transcript(), "");
}

TEST_F(Load_Blocks_Test, ANewerBlockWarnsOnceAndReadsAsTheCurrentOne) {
  Build_Model();
  std::string block = Block();
  // The 14 characters replaced are the whole of "EINWIRK-2003 7" and the new text is as long. Only
  // the version changes; the body keeps the current layout and must therefore read the same.
  block.replace(block.find("EINWIRK-2003 7"), 14, "EINWIRK-2003 8");
  Free_Load_Model();
  Read_Block(block);
  EXPECT_EQ(Load_Model.actions.count, 3);
  EXPECT_EQ(Load_Model.load_cases.count, 5);
  ASSERT_NE(Load_Model.actions.head->comment, nullptr);
  EXPECT_STREQ(Load_Model.actions.head->comment, "erste Zeile\nzweite Zeile");
  const std::string t = Transcript();
  EXPECT_EQ(Count_Of(t, "message \"Warnung\""), 1) << t;
  EXPECT_NE(t.find("einer jüngeren Version des Eingabemoduls erzeugt."), std::string::npos);
}

TEST_F(Load_Blocks_Test, ATruncatedBlockKeepsWhatWasReadAndSaysSo) {
  Build_Model();
  const std::string block = Block();
  Free_Load_Model();
  // Cut inside the fourth load case's line.
  Read_Block(block.substr(0, block.find(" 4 4 1 1 2 0 ")));
  EXPECT_EQ(Load_Model.actions.count, 3);
  EXPECT_EQ(Load_Model.folders.count, 2);
  // The stream ends after the third load case. Sections come in the order actions, folders, load
  // cases, imperfections, so the first two are complete and the last is empty.
  EXPECT_EQ(Load_Model.load_cases.count, 3);
  EXPECT_EQ(Load_Model.imperfections.count, 0);
  // The folder section was read to its end, so parents are resolved although the damage comes
  // later.
  EXPECT_EQ(Load_Model.folders.tail->parent, Load_Model.folders.head);
  EXPECT_EQ(Load_Model.last_load_case_key, 5);  // from the header
  EXPECT_EQ(Count_Of(Transcript(), "unvollständig oder beschädigt"), 1);
}

TEST_F(Load_Blocks_Test, BadFolderParentsMoveTheFolderToTheTopOfItsAction) {
  // Folder 1 names itself, 2 and 3 close a cycle, 4 lies under 5, which
  // belongs to another action; 6 is a proper child of 5.
  Read_Block(
      "EINWIRK-2003 7\n 2 2 0 0 0 0 6 0\n"
      " 1 1 1 1 1 1 1 2 \xAE" "A\xAF\n 2 2 2 1 1 1 1 2 \xAE" "B\xAF\n -1\n"
      " 0 0 0 0 1 0 0 \xAE" "eins\xAF\n"
      " 0 0 0 0 3 0 0 \xAEzwei\xAF\n"
      " 0 0 0 0 2 0 0 \xAE" "drei\xAF\n"
      " 0 0 0 0 5 0 0 \xAEvier\xAF\n"
      " 0 0 0 0 0 1 0 \xAF" "f\xAF\n"
      " 0 0 0 0 5 1 0 \xAEsechs\xAF\n -1\n -1\n -1\n -1\n -1\n");
  // The name of "f" opens with \xAF where \xAE belongs, which ends the reading at the fifth
  // folder.
  ASSERT_EQ(Load_Model.folders.count, 4);  // the fifth name is damaged
  Load_Case_Folder_Record* f = Load_Model.folders.head;
  EXPECT_EQ(f->parent, nullptr);
  // The reading stopped before the parents were resolved.
  Free_Load_Model();
  // The same block with the opening mark of "f" in order. The fifth number is the parent's
  // position from one, 0 for none; the sixth is the action's position from zero. So "zwei" names
  // 3, "drei" names 2, and "vier" names 5, whose action is 1 and not 0.
  Read_Block(
      "EINWIRK-2003 7\n 2 2 0 0 0 0 6 0\n"
      " 1 1 1 1 1 1 1 2 \xAE" "A\xAF\n 2 2 2 1 1 1 1 2 \xAE" "B\xAF\n -1\n"
      " 0 0 0 0 1 0 0 \xAE" "eins\xAF\n"
      " 0 0 0 0 3 0 0 \xAEzwei\xAF\n"
      " 0 0 0 0 2 0 0 \xAE" "drei\xAF\n"
      " 0 0 0 0 5 0 0 \xAEvier\xAF\n"
      " 0 0 0 0 0 1 0 \xAE" "f\xAF\n"
      " 0 0 0 0 5 1 0 \xAEsechs\xAF\n -1\n -1\n -1\n -1\n -1\n");
  ASSERT_EQ(Load_Model.folders.count, 6);
  Load_Case_Folder_Record* fs[6];
  f = Load_Model.folders.head;
  // Copies the list into an array for access by position; the ASSERT on six folders keeps f from
  // running off the end.
  for (auto& x : fs) x = f, f = f->next;
  EXPECT_EQ(fs[0]->parent, nullptr);
  // One link of the cycle is dropped, the other stays.
  EXPECT_EQ(fs[1]->parent, nullptr);
  // "zwei" lost its link to "drei", so "drei" can stay beneath it without closing a loop.
  EXPECT_EQ(fs[2]->parent, fs[1]);
  EXPECT_EQ(fs[3]->parent, nullptr);
  EXPECT_EQ(fs[5]->parent, fs[4]);
  const std::string t = Transcript();
  EXPECT_EQ(Count_Of(t, "message \"Warnung\""), 2) << t;  // damaged, then links
  EXPECT_EQ(Count_Of(t, "ihrer Einwirkung."), 1) << t;
  // Every walk over the folders ends.
  Delete_Folder_Contents(fs[1]);
  // Only "drei" lies under fs[1], and the folder itself stays: 6 - 1 = 5.
  EXPECT_EQ(Load_Model.folders.count, 5);
}

TEST_F(Load_Blocks_Test, KeyCountersCoverTheKeysRead) {
  // The header's last keys are too low on purpose: 1, 3 and 0 for actions, load cases and
  // imperfections, against keys 7, 9 and 4 in the lines. The counters must end at the higher value
  // or new objects would get keys already in use.
  Read_Block(
      "EINWIRK-2003 7\n 1 1 2 3 1 0 0 0\n"
      " 7 1 1 1 1 0 1 2 \xAE" "A\xAF\n -1\n -1\n"
      " 2 1 1 1 0 0 \xAE" "a\xAF\n 9 2 1 1 0 0 \xAE" "b\xAF\n -1\n"
      " 4 1 1 0 1 1 0.000000 0.000000 \xAEi\xAF\n -1\n -1\n -1\n");
  EXPECT_EQ(Load_Model.last_action_key, 7);
  EXPECT_EQ(Load_Model.last_load_case_key, 9);
  EXPECT_EQ(Load_Model.last_imperfection_key, 4);
  // The next key after 9. Had the counter kept the header's 3, this would be 4.
  EXPECT_EQ(Host_New_Load_Case(0, "neu", 0), 10);
}

TEST_F(Load_Blocks_Test, ImperfectionPairCounts) {
  // Announces two imperfections and closes the actions, folders and load cases at once with a -1
  // each, so the text appended to it starts in the imperfection section.
  const std::string head =
      "EINWIRK-2003 7\n 0 0 0 0 2 2 0 0\n -1\n -1\n -1\n";
  // More pairs than any list may hold: no pairs, and the reading ends.
  Read_Block(head + " 1 1 1 100001 1 1 0.0 0.0 \xAEi\xAF\n 1 1.0\n" +
             " 2 2 1 0 1 1 0.0 0.0 \xAEj\xAF\n -1\n -1\n -1\n");
  // The record with the impossible count of 100001 is kept without pairs; the second record is
  // never reached.
  ASSERT_EQ(Load_Model.imperfections.count, 1);
  EXPECT_EQ(Load_Model.imperfections.head->pair_count, 0);
  EXPECT_EQ(Load_Model.imperfections.head->pairs, nullptr);
  // Fewer pairs than announced: those read are kept.
  Read_Block(head + " 1 1 1 3 1 1 0.0 0.0 \xAEi\xAF\n 1 1.0\n 2 0.5\n");
  // Still one, not two: this reading replaced the result of the one before.
  ASSERT_EQ(Load_Model.imperfections.count, 1);
  // Three pairs were announced and two are there; the count is set to those really read, so that
  // no loop over it meets an empty entry.
  EXPECT_EQ(Load_Model.imperfections.head->pair_count, 2);
  EXPECT_DOUBLE_EQ(Load_Model.imperfections.head->pairs[1].factor, 0.5);
}

TEST_F(Load_Blocks_Test, NotesAndGroupsEndAtTheirFirstBadEntry) {
  // The four -1 after the action close the actions, folders, load cases and imperfections, so " 2
  // " already belongs to the group names.
  Read_Block(
      "EINWIRK-2003 7\n 1 1 0 0 0 0 0 0\n 1 1 1 1 1 0 1 2 \xAE" "A\xAF\n -1\n -1\n -1\n -1\n"
      " 2 \xAE" "C\xAF\n 10 \xAE" "K\xAF\n"
      " 1 0 TXB4\n\xAE" "eins\xAF\n -1\n");
  EXPECT_STREQ(Group_Name(2), "C");
  EXPECT_EQ(Group_Has_Name(0), 0);
  // Index 10 ends the groups; what follows is no note.
  EXPECT_EQ(Load_Model.actions.head->comment, nullptr);
  // Here a lone -1 ends the groups, and the notes follow. "1 0" addresses the first action; "1 5"
  // points past the single action and ends the notes before "zwei" is taken.
  Read_Block(
      "EINWIRK-2003 7\n 1 1 0 0 0 0 0 0\n 1 1 1 1 1 0 1 2 \xAE" "A\xAF\n -1\n -1\n -1\n -1\n"
      " -1\n 1 0 TXB4\n\xAE" "eins\xAF\n 1 5 TXB4\n\xAE" "zwei\xAF\n -1\n");
  ASSERT_NE(Load_Model.actions.head->comment, nullptr);
  EXPECT_STREQ(Load_Model.actions.head->comment, "eins");
}

TEST_F(Load_Blocks_Test, ArgumentBlock) {
  int32_t codes[2] = {0, 5}, kinds[1] = {2};
  // After the flags come three keys, three protected keys, then three pairs of count and array.
  // The arrays are locals that the struct merely points to, so args must not go to
  // Free_Load_Model_Sheet_Args; that is for what the reader returns.
  Load_Model_Sheet_Args args{3, 10, 11, 12, 20, 21, 22, 2, codes, 1, kinds, 0, nullptr};
  const std::string text =
      test_support::Written([&](std::FILE* f) { EXPECT_EQ(Write_EINWIRK_Args(f, &args), 1); });
  // The three counts lead, so the reader knows how many values to expect for each array after the
  // flags and the six keys.
  EXPECT_EQ(text, "\nEINWIRK-ARGS 7\n2 1 0\n3\n10 11 12\n20 21 22\n0\n5\n2\n");
  std::FILE* f = test_support::From_Text("x\n" + text);
  Load_Model_Sheet_Args* read = Read_EINWIRK_Args(f);
  std::fclose(f);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->flags, 3);
  EXPECT_EQ(read->protected_imperfection_key, 22);
  ASSERT_EQ(read->display_code_count, 2);
  EXPECT_EQ(read->display_codes[1], 5);
  ASSERT_EQ(read->load_case_kind_count, 1);
  EXPECT_EQ(read->load_case_kinds[0], 2);
  EXPECT_EQ(read->folder_kind_count, 0);
  Free_Load_Model_Sheet_Args(read);

  EXPECT_EQ(test_support::Written([](std::FILE* f) { Write_EINWIRK_Args(f, nullptr); }),
            "\nEINWIRK-ARGS 7\n0 0 0\n0\n-1 -1 -1\n-1 -1 -1\n");
  EXPECT_EQ(Write_EINWIRK_Args(nullptr, &args), 0);

  struct Case_ {
    const char* text;
    bool ok;
    int first_count;
  };
  // A negative count is taken as 0, so in the first row the 9 belongs to the folder kinds. A count
  // of 1001 or a missing value gives no result at all instead of a partial one.
  const Case_ cases[] = {
      {"EINWIRK-ARGS 7\n-4 0 1\n1\n1 2 3\n4 5 6\n9\n", true, 0},
      {"EINWIRK-ARGS 7\n1001 0 0\n1\n1 2 3\n4 5 6\n", false, 0},
      {"EINWIRK-ARGS 7\n2 0 0\n1\n1 2 3\n4 5 6\n9\n", false, 0},  // a value short
      {"EINWIRK-STATE 0\n", false, 0},
  };
  for (const Case_& c : cases) {
    f = test_support::From_Text(c.text);
    read = Read_EINWIRK_Args(f);
    std::fclose(f);
    EXPECT_EQ(read != nullptr, c.ok) << c.text;
    if (read) {
      EXPECT_EQ(read->display_code_count, c.first_count);
      // Holds for any row marked ok: a new one needs a single folder kind of 9, or these checks
      // must change.
      ASSERT_EQ(read->folder_kind_count, 1);
      EXPECT_EQ(read->folder_kinds[0], 9);
    }
    // Runs for the refused rows too, where read is null.
    Free_Load_Model_Sheet_Args(read);
  }
}

TEST_F(Load_Blocks_Test, SettingsBlock) {
  Load_Model_State s;
  EXPECT_STREQ(s.help_key, "XEINW_GLOBAL");
  EXPECT_EQ(s.imperfection_flags, 3);
  EXPECT_EQ(s.load_case_limit, -1);
  s.display_code = 5;
  s.wizard_selection = 1;
  s.wizard_count = 3;
  // The middle value is left out and must be written as 0, for wizard_count says three.
  s.wizard_values[0] = 1, s.wizard_values[2] = 1;
  s.notes_switches[1] = 1;
  s.fatigue_shown = 1;
  std::snprintf(s.program_name, sizeof s.program_name, "%s", "Brücke"_cp);
  const std::string text = test_support::Written(
      [&](std::FILE* f) { EXPECT_EQ(Write_EINWIRK_State(f, &s), 1); });
  // \x81 is the ü of code page 850, which _cp produced; the literal is split after it because c is
  // a hex digit.
  EXPECT_EQ(text, "\nEINWIRK-STATE 0\n5 3\n1 3\n1\n0\n1\n0 1 0 0\n1\n0\n\xAEXEINW_GLOBAL\xAF\n-1\n"
                  "\xAE" "Br\x81" "cke\xAF\n");
  Load_Model_State r;
  // The default is 3, the very value in the text, so without clearing it the test couldn't tell
  // whether the field was read.
  r.imperfection_flags = 0;
  std::FILE* f = test_support::From_Text(text);
  EXPECT_NE(Read_EINWIRK_State(f, &r), 0);
  std::fclose(f);
  EXPECT_EQ(test_support::Written([&](std::FILE* g) { Write_EINWIRK_State(g, &r); }), text);

  // 25 wizard values: the first 20 are kept, the rest read past.
  std::string many = "EINWIRK-STATE 0\n0 3\n0 25\n";
  // Value i + 1 stands at index i, so the last one kept, index 19, is 20.
  for (int i = 0; i < 25; ++i) many += std::to_string(i + 1) + "\n";
  many += "1 1 1 1\n0\n0\n\xAEH\xAF\n7\n\xAEP\xAF\n";
  f = test_support::From_Text(many);
  EXPECT_NE(Read_EINWIRK_State(f, &r), 0);
  std::fclose(f);
  EXPECT_EQ(r.wizard_count, 20);
  EXPECT_EQ(r.wizard_values[19], 20);
  // Shows that the five surplus values were consumed: had the reader stopped at 20, the switches
  // would be 21 to 24.
  EXPECT_EQ(r.notes_switches[3], 1);
  EXPECT_EQ(r.load_case_limit, 7);
  EXPECT_STREQ(r.program_name, "P");

  // A cut block keeps what was read before the cut.
  f = test_support::From_Text("EINWIRK-STATE 0\n4 1\n0 0\n1 1");
  EXPECT_EQ(Read_EINWIRK_State(f, &r), 0);
  std::fclose(f);
  // r still held 0 here and 20 wizard values from the reading before, so both new values were
  // stored although the call reports failure.
  EXPECT_EQ(r.display_code, 4);
  EXPECT_EQ(r.wizard_count, 0);
}

}  // namespace
