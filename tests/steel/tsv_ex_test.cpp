// The extended partial internal forces method through its client interface.

#include "steel/tsv_ex.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "host/layout.h"
#include "steel/member_data.hpp"
#include "steel/read_profile.hpp"
#include "support/module_state.hpp"
#include "support/state/steel.hpp"
#include "support/text_files.hpp"
#include "thickwall/dwqb_model.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// A client that hands out one handle per key and answers with fixed values.
struct Recording_Client {
  int acquired = 0, computed = 0, released = 0;
  int line_count = 3;
  std::vector<std::uint32_t> option_flags;
  std::vector<double> keys;
  // The address of this member is the handle. Compute checks that the same address comes back, and
  // the value itself is not read.
  int handle_value = 0;

  static void* Acquire(const double* key, void* user) {
    auto* c = static_cast<Recording_Client*>(user);
    ++c->acquired;
    // Only the first double of the key is kept. WarpingCriterion finds 30 here for the material
    // {23.5, 30}, so the second material value leads the key.
    c->keys.push_back(*key);
    return &c->handle_value;
  }
  static int Compute(void* handle, void* options, void* forces, void*, void* result, void* lines_out, void* user) {
    auto* c = static_cast<Recording_Client*>(user);
    EXPECT_EQ(handle, &c->handle_value);
    ++c->computed;
    // The options are read without a null check, so the tests that pass null options rely on
    // Calc_TSV_EX handing the client a record of its own.
    c->option_flags.push_back(static_cast<TSV_EX_Options*>(options)->flags);
    const double N = static_cast<double*>(forces)[0];
    if (auto* r = static_cast<TSV_EX_Result*>(result)) {
      // Or-ing keeps the bits already set before the call. ReportsOfTheClientsResult expects
      // kTsvExHandle next to these two, and this client does not set it.
      r->flags |= kTsvExValid | kTsvExWithoutWarping;
      r->f_pl = 1.25, r->U_pl = 0.8, r->B_pl = 2000;
      r->V_y = 1, r->V_z = 2, r->M_y = 300, r->M_z = -400;
    }
    if (auto** out = static_cast<TSV_EX_Lines**>(lines_out)) {
      // The caller's list may still be null here. On failure the caller's pointer stays as it was
      // and the 0 reports the failed calculation.
      TSV_EX_Lines* l = Resize_TSV_EX_Lines(*out, c->line_count);
      if (!l) return 0;
      *out = l;
      l->count = c->line_count;
      for (int i = 0; i < l->count; ++i) {
        TSV_EX_Line& x = l->records[i];
        // Records 0 and 1 share id 10 as pieces 0 and 1. Record 2 gets id 11, kind 1 and piece -1,
        // so a lookup of 11 must give records[2] and one of 12 must find nothing.
        x.id = 10 + i / 2, x.kind = i == 2 ? 1 : 0, x.piece = i < 2 ? i : -1;
        x.angle = 0.5 * i, x.V_y = i, x.V_z = 2 * i, x.T = 100 * i, x.U_tau = 0.1 * i;
        x.y_s = i, x.z_s = -i, x.w_s = 3 * i, x.t = 1, x.b = 10;
        x.N = N / 3, x.M_y = 50 * i, x.M_z = -50 * i, x.U_sigma = 0.2 * i, x.U = 0.3 * i;
      }
    }
    return 1;
  }
  // Nothing is freed, because the handle is part of the client object. The count alone shows when
  // a handle was given back.
  static void Release(void*, void* user) { ++static_cast<Recording_Client*>(user)->released; }
};

// Each test runs with the thick-walled switch on and an empty profile cache. The client found at
// the start is put back before the base class restores its state, so later tests meet the
// installed one again.
class TsvEx : public test_support::ModuleStateTest<test_support::Thick_Walled_Switch,
                                                   test_support::Profile_Cache> {
 protected:
  void SetUp() override {
    installed_ = Get_DWQB_Client();
    Set_DWQB_Force_Thick_Walled(1);
    Invalidate_Profile_Cache();
  }
  void TearDown() override {
    Set_DWQB_Client(installed_);
    With_Module_State::TearDown();
  }
  // The client outlives the test body: TearDown hands its handle back.
  Recording_Client client_;
  void Use(Recording_Client& c) {
    // The table is a member because its address is handed over and must stay valid after this
    // function returns. The last entry comes back as the user argument of each callback.
    table_ = DWQB_Client{Recording_Client::Acquire, Recording_Client::Compute, Recording_Client::Release, &c};
    Set_DWQB_Client(&table_);
  }
  const DWQB_Client* installed_ = nullptr;
  DWQB_Client table_{};
};

Profile_Description Typed(int type) {
  Profile_Description d{};
  d.v[5] = type;
  return d;
}

TEST_F(TsvEx, MarkingAndApplicability) {
  Profile_Element e{};
  const std::int32_t options = 0x123456;
  for (int type : {11, 12}) {
    const Profile_Description bar = Typed(type);
    EXPECT_EQ(Is_TSV_EX_Applicable(&bar, &e, "    "), 0);
    EXPECT_EQ(Init_TSV_EX_Model(&options, &bar, &e, "    "), 2);
  }
  const Profile_Description polygon = Typed(99), i = Typed(1);
  EXPECT_EQ(Init_TSV_EX_Model(&options, &polygon, &e, "    X"), 5);
  // The low 20 bits of the options survive: 0x123456 becomes 0x23456, and the mark 0x1000000 is
  // added. Null options leave the mark alone.
  EXPECT_EQ(e.method_code(), 0x23456 | 0x1000000);
  EXPECT_EQ(e.method_data()[0], 1.0f);
  EXPECT_EQ(e.method_data()[1], 1.0f);
  EXPECT_EQ(Init_TSV_EX_Model(nullptr, &i, &e, "    "), 5);
  EXPECT_EQ(e.method_code(), 0x1000000);
  // A catalogue flat by its family.
  Profile_Description flat{};
  flat.v[3] = 1;
  EXPECT_EQ(Is_TSV_EX_Applicable(&flat, &e, "    F20X5"), 0);

  // With the switch off, the polygon that was just accepted is refused, and the refusal also
  // clears the factors stored in the element.
  Set_DWQB_Force_Thick_Walled(0);
  EXPECT_EQ(Is_TSV_EX_Applicable(&polygon, &e, "    X"), 0);
  EXPECT_EQ(Init_TSV_EX_Model(&options, &polygon, &e, "    X"), 2);
  EXPECT_EQ(e.method_data()[0], 0.0f);
}

TEST_F(TsvEx, NullClientAndNoClientFallBack) {
  const double forces[8] = {100, 0, 0, 0, 500, 0, 0, 0}, material[2] = {23.5, 21.36};
  TSV_EX_Result r{};
  // Stale bits are set beforehand so that the zero below proves that the call clears them even
  // when no client answers.
  r.flags = 0xFFFF;
  Set_DWQB_Client(nullptr);
  EXPECT_EQ(Calc_TSV_EX(forces, material, nullptr, &r, nullptr), 0);
  EXPECT_EQ(r.flags, 0u);
  EXPECT_EQ(r.U_pl, -1.0);
  Set_DWQB_Client(&Null_DWQB_Client);
  EXPECT_EQ(Calc_TSV_EX(forces, material, nullptr, &r, nullptr), 0);
  EXPECT_EQ(r.flags, 0u);
  EXPECT_EQ(r.U_pl, -1.0);
  EXPECT_EQ(Write_TSV_EX_Section_Lines(stdout, 0, ""), 0);
}

// With L 100 the warping equilibrium is left out for I_w <= I_T / 240.
TEST_F(TsvEx, WarpingCriterion) {
  Recording_Client& c = client_;
  Use(c);
  const double forces[8] = {}, material[2] = {23.5, 21.36};
  Profile_Record& p = Current_Profile();
  struct Case {
    double I_T, I_w;
    std::uint32_t given, sent;
  };
  // The limit is 6 / 240 = 0.025. Just below it bit 1 is added, just above it the flags pass
  // unchanged. A given 4 stops the addition even for I_w = 0, and a given 1 stays however large
  // I_w is.
  const Case cases[] = {{6, 6 / 240.0 * 0.999, 0, 1}, {6, 6 / 240.0 * 1.001, 0, 0}, {6, 0, 0, 1},
                        {6, 0, 4, 4},                 {6, 1e6, 1, 1}};
  for (const Case& k : cases) {
    p.I_T = k.I_T, p.I_w = k.I_w;
    TSV_EX_Options o{};
    o.flags = k.given, o.L = 100;
    EXPECT_EQ(Calc_TSV_EX(forces, material, &o, nullptr, nullptr), 1);
    EXPECT_EQ(c.option_flags.back(), k.sent) << k.I_w << " " << k.given;
  }
  // The element's method code is the options word.
  Profile_Element e{};
  // The code contains the bit 4, so I_w = 0 must not add bit 1 and the word reaches the client
  // unchanged.
  e.set_method_code(0x1000004);
  p.I_w = 0;
  EXPECT_EQ(Calc_TSV_EX_Element(forces, material, nullptr, &e, nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(c.option_flags.back(), 0x1000004u);
  EXPECT_EQ(c.acquired, 1);  // one handle for the one key
  const double other[2] = {23.5, 30};
  EXPECT_EQ(Calc_TSV_EX(forces, other, nullptr, nullptr, nullptr), 1);
  // The changed material value makes a new key: a second handle is acquired and the first one
  // released. The second is still held when the test body ends.
  EXPECT_EQ(c.acquired, 2);
  EXPECT_EQ(c.released, 1);
  EXPECT_EQ(c.keys.back(), 30);
}

// Returns an empty string for exactly one page without faults. A wrong page count also gives a
// message, even with 0 faults. The process id keeps parallel runs from sharing the file, which is
// removed in either case.
std::string Render_Check(const std::string& lines) {
  const std::string doc = "#SHOWTABLE\n0 0 0\n0 0 -1 -1\n" + lines + "#END_OF_TEXT\n";
  const auto pdf = std::filesystem::temp_directory_path() / ("tsv_ex_" + std::to_string(::getpid()) + ".pdf");
  int pages = 0;
  const int faults = UVD_Render_Text(doc, pdf.c_str(), nullptr, &pages);
  std::filesystem::remove(pdf);
  return faults == 0 && pages == 1 ? "" : "render faults " + std::to_string(faults);
}

TEST_F(TsvEx, ReportsOfTheClientsResult) {
  Recording_Client& c = client_;
  Use(c);
  // The normal force 90 gives each of the three records N = 30. The bimoment 3000 is chosen
  // against the client's fixed B_pl so that an imbalance is left to report.
  const double forces[8] = {90, 0, 0, 0, 500, 0, 0, 3000}, material[2] = {23.5, 21.36};
  TSV_EX_Result r{};
  TSV_EX_Lines* lines = nullptr;
  ASSERT_EQ(Calc_TSV_EX(forces, material, nullptr, &r, &lines), 1);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(r.flags, kTsvExHandle | kTsvExValid | kTsvExWithoutWarping);
  EXPECT_EQ(Find_TSV_EX_Line(lines, 11), &lines->records[2]);
  EXPECT_EQ(Find_TSV_EX_Line(lines, 12), nullptr);
  // Within the capacity the list is returned unchanged.
  EXPECT_EQ(Resize_TSV_EX_Lines(lines, 2), lines);
  EXPECT_EQ(lines->capacity, 3);
  EXPECT_EQ(lines->count, 3);

  const std::string text = test_support::Written([&](std::FILE* f) {
    EXPECT_EQ(Write_TSV_EX_Section_Lines(f, 0, "  "), 1);
    EXPECT_EQ(Write_TSV_EX_Result(f, 0, "   ", forces, &r, lines), 1);
    lines->count = 0;  // an empty list: the headings only
    EXPECT_EQ(Write_TSV_EX_Result(f, 0, nullptr, forces, &r, lines), 1);
    // Dropping kTsvExWithoutWarping makes the last report cover a result with warping, this time
    // without a list of lines.
    r.flags = kTsvExHandle | kTsvExValid;
    EXPECT_EQ(Write_TSV_EX_Result(f, 0, "   ", forces, &r, nullptr), 1);
  });
  Free_TSV_EX_Lines(lines);
  EXPECT_EQ(Write_TSV_EX_Result(nullptr, 0, "", forces, &r, nullptr), 0);
  // The imbalance (B f_pl - B_pl) in kNm²: (3000 * 1.25 - 2000) / 1e4.
  EXPECT_NE(text.find("B = 0.175 kNm"), std::string::npos);
  test_support::Expect_Golden(text, test_support::Golden_Path("steel", "tsv_ex_report.txt"));
  EXPECT_EQ(Render_Check(text), "");
  Free_TSV_EX_Lines(nullptr);
}

}  // namespace
