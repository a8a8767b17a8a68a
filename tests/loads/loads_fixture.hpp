/*
 * Gives the load tests a common base: small factories fill Load_Model record by record, and text
 * helpers turn the whole model into a string that a test can compare. Dump and Block write the
 * model out, and Read_Block fills it from text in the form that Block produces. The factories link
 * records only as told, so a test has to create an action before the folders and load cases that
 * point to it. Messages raised by the code under test are read back through Transcript.
 */
#pragma once
// A load model built in memory, a headless host whose message boxes land in
// the transcript, and the lists put back empty after every test.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <array>
#include <string>
#include <utility>

#include "common/text/cp850.hpp"
#include "config.hpp"
#include "events.hpp"
#include "loads/editor/load_host.hpp"
#include "loads/editor/wizard.hpp"
#include "loads/model/bridge_settings.hpp"
#include "loads/model/load_blocks.hpp"
#include "loads/model/load_dump.hpp"
#include "loads/model/load_model.hpp"
#include "proofs/model/proof_altitude.hpp"
#include "host/winlib.h"
#include "loads/editor/load_host.hpp"
#include "loads/editor/wizard.hpp"
#include "loads/model/bridge_settings.hpp"
#include "loads/model/load_blocks.hpp"
#include "loads/model/load_dump.hpp"
#include "loads/model/load_model.hpp"
#include "proofs/model/proof_altitude.hpp"
#include "sheets_internal.hpp"
#include "support/headless_script.hpp"
#include "support/module_state.hpp"
#include "support/state/host.hpp"
#include "support/state/loads.hpp"
#include "support/text_files.hpp"

class Loads_Test : public test_support::ModuleStateTest<test_support::Load_Model_Defaults,
                                                        test_support::Host_Config> {
 protected:
  void SetUp() override {
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without a
    // working script.
    ASSERT_TRUE(script_.Ok());
    script_.Use("");
  }

  std::string Transcript() const { return script_.Transcript(); }

  static Action_Record* Action(int number, int type, int sub, const char* name) {
    Action_Record* a = New_Action();
    // The key comes from the model's counter while the number is the caller's, so two actions may
    // share a number and still differ in key.
    a->key = ++Load_Model.last_action_key;
    a->number = number;
    a->type = type;
    a->sub_classification = sub;
    // Actions start open, so a tree built from them shows their load cases; a folder has to be
    // opened by the test itself.
    a->tree_open = 2;
    std::snprintf(a->name, sizeof a->name, "%s", Pad_Name(name, kLoad_Name_Length).c_str());
    return a;
  }
  static Load_Case_Folder_Record* Folder(int kind, int bridge_type, Load_Case_Folder_Record* parent,
                                         Action_Record* action, const char* name) {
    Load_Case_Folder_Record* f = New_Load_Case_Folder();
    f->kind = kind;
    f->bridge_folder_type = bridge_type;
    // The action is not derived from the parent: the caller passes both and keeps them consistent.
    f->parent = parent;
    f->action = action;
    std::snprintf(f->name, sizeof f->name, "%s", Pad_Name(name, kFolder_Name_Length).c_str());
    return f;
  }
  static Load_Case_Record* Case(int number, Action_Record* action, Load_Case_Folder_Record* folder,
                                const char* name, int kind = 1, int group = 1) {
    Load_Case_Record* c = New_Load_Case();
    c->key = ++Load_Model.last_load_case_key;
    c->number = number;
    c->kind = kind;
    c->group = group;
    // Null stands for a load case without an action; as with folders, nothing checks that the
    // folder belongs to the same action.
    c->action = action;
    c->folder = folder;
    std::snprintf(c->name, sizeof c->name, "%s", Pad_Name(name, kLoad_Name_Length).c_str());
    return c;
  }
  static std::string Pad_Name(const char* name, int width) {
    std::string s(name);
    // resize works both ways: a short name is filled with blanks, a longer one is cut. The width
    // counts bytes.
    s.resize(static_cast<std::size_t>(width), ' ');
    return s;
  }
  static std::string Dump() {
    return test_support::Written([](std::FILE* f) { Dump_Load_Model(f); });
  }
  static std::string Block() {
    return test_support::Written([](std::FILE* f) { Write_EINWIRK_Block(f); });
  }
  // Reads the structure block from the text.
  static void Read_Block(const std::string& text) {
    std::FILE* f = test_support::From_Text(text);
    ASSERT_NE(f, nullptr);
    Read_EINWIRK_Block(f);
    std::fclose(f);
  }

  test_support::Headless_Script script_{"loads_test"};
};
