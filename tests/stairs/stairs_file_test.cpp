// The staircase input file: round trip, older versions, refused files and
// the safe save by path.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "annex/na_set.hpp"
#include "baropts/bar_options.hpp"
#include "common/text/cp850.hpp"
#include "fixture_staircase.hpp"
#include "headless.hpp"
#include "material/grade_lists.hpp"
#include "stairs/model/stairs_file.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"
#include "support/owned_records.hpp"
#include "support/text_files.hpp"

namespace {

using test_support::Count_Of;

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Fixture(const char* name) {
  return std::string(STAIRS_SOURCE_DIR) + "/tests/stairs/fixtures/" + name;
}

// The file's fields, for the round trip.
struct Int_Field {
  const char* name;
  int32_t Stairs_Record::*field;
};
struct Dbl_Field {
  const char* name;
  double Stairs_Record::*field;
};
#define F(x) {#x, &Stairs_Record::x}
const Int_Field kInts[] = {
    F(adjust_tread), F(adjust_riser), F(compatibility_rules), F(rule_2s_plus_a),
    F(rule_a_minus_s), F(rule_a_plus_s), F(step_rules_on), F(adjust_step_count),
    F(flight_count), F(steps_per_flight), F(design_code), F(print_system_drawing),
    F(print_drawing_scale), F(print_dimensions), F(print_material), F(print_loads),
    F(print_design_parameters), F(print_flight), F(print_consoles), F(print_landings),
    F(print_load_summary), F(print_design_values), F(print_support_forces),
    F(print_connection_forces), F(print_internal_forces), F(print_check_results),
    F(print_load_summary_graphic), F(print_load_summary_table), F(print_design_flight_graphic),
    F(print_design_landing_contour), F(print_design_table), F(print_checks_flight_graphic),
    F(print_checks_landing_contour), F(print_checks_table), F(print_bending_design),
    F(print_shear_design), F(print_crack_check), F(print_stress_check),
    F(print_min_reinforcement), F(print_crack_width_limit), F(print_stress_rebar),
    F(print_stress_concrete), F(print_graphics_a), F(print_tables_a), F(print_contours_b),
    F(print_tables_b), F(print_max_reinforcement), F(print_additional_info),
    F(print_check_summary), F(print_extent_minimal), F(print_flight_lower),
    F(print_flight_upper), F(print_flight_intermediate), F(print_landing_lower),
    F(print_landing_upper), F(print_landing_intermediate), F(print_ndp_list),
    F(print_elevation), F(print_plan), F(console_load_indirect), F(deflection_check),
    F(suppress_data_check),
};
// Choice fields: values inside their ranges.
const Int_Field kChoices[] = {
    F(foot_connection), F(head_connection), F(intermediate_connection),
    F(lower_landing_support), F(upper_landing_support), F(intermediate_landing_support),
    F(live_load_category),
};
const Dbl_Field kDbls[] = {
    F(tread_max), F(riser_min), F(rule_2s_plus_a_value), F(rule_a_minus_s_value),
    F(rule_a_plus_s_value), F(flight_width), F(flight_length), F(total_rise),
    F(slab_thickness), F(tread), F(riser), F(lower_landing_thickness), F(lower_landing_length),
    F(upper_landing_thickness), F(upper_landing_length), F(stairwell_width),
    F(intermediate_landing_thickness), F(foot_step_on_length), F(head_step_on_length),
    F(lower_landing_cover_top), F(lower_landing_cover_bottom), F(upper_landing_cover_top),
    F(upper_landing_cover_bottom), F(intermediate_landing_cover_top),
    F(intermediate_landing_cover_bottom), F(lower_landing_base_reinf_top),
    F(lower_landing_base_reinf_bottom), F(upper_landing_base_reinf_top),
    F(upper_landing_base_reinf_bottom), F(intermediate_landing_base_reinf_top),
    F(intermediate_landing_base_reinf_bottom), F(lower_console_thickness),
    F(upper_console_thickness), F(intermediate_console_thickness),
    F(lower_load_console_thickness), F(upper_load_console_thickness),
    F(intermediate_load_console_thickness), F(lower_console_length), F(upper_console_length),
    F(intermediate_console_length), F(lower_console_bearing_distance),
    F(upper_console_bearing_distance), F(intermediate_console_bearing_distance),
    F(lower_console_axis_distance), F(upper_console_axis_distance),
    F(intermediate_console_axis_distance), F(unit_weight_slab), F(unit_weight_steps),
    F(lower_landing_live_load), F(flight_live_load), F(upper_landing_live_load),
    F(intermediate_landing_live_load), F(lower_landing_extra_dead_load),
    F(flight_extra_dead_load), F(upper_landing_extra_dead_load),
    F(intermediate_landing_extra_dead_load), F(tread_min), F(riser_max), F(rule_tolerance),
    F(lower_console_strip_width), F(upper_console_strip_width),
    F(intermediate_console_strip_width), F(foot_step_offset), F(variant2_foot_height),
    F(variant2_foot_length), F(variant2_head_height), F(variant2_head_length),
};
#undef F

class StairsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stairs_Defaults(&a_);
    Stairs_Defaults(&b_);
  }
  std::string Path(const char* name) const { return host_.Dir() + "/" + name; }
  int Write(const std::string& path, Stairs_Record* r) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return -1;
    const int rc = Write_Stairs_Input(f, r);
    std::fclose(f);
    return rc;
  }
  int Read(const std::string& path, Stairs_Record* r) {
    FILE* f = std::fopen(path.c_str(), "r");
    if (!f) return -1;
    const int rc = Read_Stairs_Input(f, r);
    std::fclose(f);
    return rc;
  }
  Headless_Host host_;
  test_support::Owned_Stairs_Record a_;
  test_support::Owned_Stairs_Record b_;
};

TEST_F(StairsFileTest, RoundTripOfVersion10) {
  // Every stored value changed from its default, six decimals at most.
  int i = 0;
  for (const auto& f : kInts) a_.*f.field = 3 + i++;
  for (const auto& f : kChoices) a_.*f.field = (i++ % 2) ? 1 : 0;
  a_.input_variant = 1;
  double d = 0.125;
  for (const auto& f : kDbls) a_.*f.field = (d += 1.015625);
  a_.bar_options->Din_Crack_Width = 0.15;
  // Fixed by every geometry derivation after reading.
  a_.plate_analysis_param = 20;
  a_.print_reserved_752 = 0;
  a_.print_selection_index = -1;
  a_.lower_landing_support = 1;  // no one-way question
  a_.upper_landing_support = 1;
  // Risers of 10 cm from the total rise, and the steps of 10 cm as well; a
  // flight a person walks.
  a_.total_rise = 10.0 * a_.flight_count * a_.steps_per_flight;
  a_.riser = 10;
  a_.flight_width = 115.5;

  const std::string path = Path("round.inp");
  ASSERT_EQ(Write(path, &a_), 0);
  b_.calc_state = 7;
  b_.landing_result_count = 2;
  ASSERT_EQ(Read(path, &b_), 0) << host_.Transcript();

  for (const auto& f : kInts) EXPECT_EQ(b_.*f.field, a_.*f.field) << f.name;
  for (const auto& f : kChoices) EXPECT_EQ(b_.*f.field, a_.*f.field) << f.name;
  for (const auto& f : kDbls) EXPECT_NEAR(b_.*f.field, a_.*f.field, 1e-9) << f.name;
  EXPECT_EQ(b_.input_variant, 1);
  EXPECT_EQ(b_.plate_analysis_param, 20);
  ASSERT_NE(b_.bar_options, nullptr);
  EXPECT_NE(b_.bar_options, a_.bar_options);
  EXPECT_DOUBLE_EQ(b_.bar_options->Din_Crack_Width, 0.15);
  EXPECT_EQ(b_.calc_state, 0);
  EXPECT_EQ(b_.landing_result_count, 0);

  // The text itself: the version first, the annex block by its keyword.
  const std::string text = Slurp(path);
  EXPECT_EQ(text.rfind(" 10\n", 0), 0u);
  EXPECT_NE(text.find("\n\nACTIV_NADNAME\n\xAE"), std::string::npos);
}

TEST_F(StairsFileTest, OlderVersionsGetTheirDefaults) {
  struct Expect {
    const char* file;
    int version;
  } files[] = {{"stairs_v0.inp", 0}, {"stairs_v5.inp", 5}, {"stairs_v9.inp", 9}};
  for (const auto& e : files) {
    SCOPED_TRACE(e.file);
    Stairs_Defaults(&b_);  // gives back the options of the last read
    ASSERT_EQ(Read(Fixture(e.file), &b_), 0) << host_.Transcript();
    const Stairs_Record& r = b_;
    // What every version holds.
    EXPECT_EQ(r.step_rules_on, 1);
    EXPECT_EQ(r.steps_per_flight, 9);
    EXPECT_DOUBLE_EQ(r.flight_length, 270);
    EXPECT_DOUBLE_EQ(r.riser, 16.666667);
    EXPECT_EQ(r.intermediate_connection, 2);
    EXPECT_DOUBLE_EQ(r.upper_landing_length, 155);
    EXPECT_EQ(r.intermediate_landing_support, 1);
    EXPECT_DOUBLE_EQ(r.flight_extra_dead_load, 4);
    EXPECT_EQ(r.print_drawing_scale, 50);
    EXPECT_EQ(r.print_extent_minimal, 0);
    ASSERT_NE(r.bar_options, nullptr);
    EXPECT_EQ(r.bar_options->Din_Concrete_Pos, 9);

    const bool v1 = e.version >= 1, v3 = e.version >= 3, v6 = e.version >= 6;
    EXPECT_EQ(r.print_flight_lower, v1 ? 0 : 1);
    EXPECT_EQ(r.print_flight_upper, 1);
    EXPECT_EQ(r.print_ndp_list, v1 ? 0 : 1);
    EXPECT_EQ(r.print_elevation, v1 ? 0 : 1);
    EXPECT_DOUBLE_EQ(r.tread_min, v3 ? 20 : 22);   // min(tread_max 37, 22)
    EXPECT_DOUBLE_EQ(r.riser_max, v3 ? 19 : 20);   // max(riser_min 15, 20)
    EXPECT_DOUBLE_EQ(r.rule_tolerance, v3 ? 2 : 1.5);
    EXPECT_DOUBLE_EQ(r.intermediate_console_strip_width, e.version >= 4 ? 7 : 0);
    EXPECT_DOUBLE_EQ(r.foot_step_offset, e.version >= 5 ? -30.5 : 0);
    EXPECT_EQ(r.input_variant, v6 ? 2 : 1);
    EXPECT_DOUBLE_EQ(r.variant2_head_length, v6 ? 13 : 0);
    EXPECT_DOUBLE_EQ(r.variant2_foot_height, v6 ? 18 : 0);
    EXPECT_EQ(r.console_load_indirect, v6 ? 0 : 1);
    EXPECT_EQ(r.deflection_check, e.version >= 9 ? 0 : 1);
    EXPECT_EQ(r.suppress_data_check, 0);
    if (e.version == 5) {
      // Before version 8 the Eurocode 2 materials start as the DIN ones.
      EXPECT_DOUBLE_EQ(r.bar_options->Ec2_Rebar_Es, r.bar_options->Din_Rebar_Es);
      EXPECT_DOUBLE_EQ(r.bar_options->Ec2_Rebar_Ftk, 525);
    }
  }
}

// A new staircase used to be saved with a largest riser of 0, below its
// smallest (14): such a file gets the largest riser an older file gets,
// max(s_min, 20). A range the right way round stays as it was saved, and so
// do the tread limits.
TEST_F(StairsFileTest, ARiserRangeTheWrongWayRoundGetsTheLimitOfOlderFiles) {
  struct Case {
    double tread_min, tread_max, riser_min, riser_max;
    double read_tread_min, read_riser_max;
  } cases[] = {
      {0.0, 37.0, 14.0, 0.0, 0.0, 20.0},
      {22.0, 37.0, 21.0, 18.0, 22.0, 21.0},
      {24.0, 36.0, 15.0, 19.0, 24.0, 19.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.riser_max);
    a_.tread_min = c.tread_min, a_.tread_max = c.tread_max;
    a_.riser_min = c.riser_min, a_.riser_max = c.riser_max;
    const std::string path = Path("limits.inp");
    ASSERT_EQ(Write(path, &a_), 0);
    ASSERT_EQ(Read(path, &b_), 0) << host_.Transcript();
    EXPECT_DOUBLE_EQ(b_.tread_min, c.read_tread_min);
    EXPECT_DOUBLE_EQ(b_.riser_max, c.read_riser_max);
    EXPECT_DOUBLE_EQ(b_.tread_max, c.tread_max);
    EXPECT_DOUBLE_EQ(b_.riser_min, c.riser_min);
  }
}

TEST_F(StairsFileTest, UnreadableAndNewerFilesAreRefused) {
  const std::string good_path = Path("good.inp");
  ASSERT_EQ(Write(good_path, &a_), 0);
  const std::string good = Slurp(good_path);
  const size_t annex = good.find("ACTIV_NADNAME");
  ASSERT_NE(annex, std::string::npos);
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"newer version", " 11" + good.substr(3)},
      {"empty file", ""},
      {"no number first", "x" + good},
      {"a value missing", good.substr(0, good.find('\n', 5))},
      {"no annex block", good.substr(0, annex) + "\n"},
      {"cut in the print switches", good.substr(0, good.find('\n', annex + 30) + 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("bad.inp");
    std::ofstream(path, std::ios::binary) << c.text;
    host_.Use_Script("");
    EXPECT_EQ(Read(path, &b_), 1);
    EXPECT_EQ(Count_Of(host_.Transcript(), "Lesefehler !!!"), 1) << host_.Transcript();
    EXPECT_EQ(Slurp(path), c.text);
  }
}

// Each line of the file holds its count of values: a value too few or too
// many would move every later value into the next field.  The box names
// the line (the design parameters' lines by their number in their block).
TEST_F(StairsFileTest, ALineWithAValueTooFewOrTooManyIsRefusedByItsNumber) {
  const std::string good_path = Path("good.inp");
  ASSERT_EQ(Write(good_path, &a_), 0);
  std::vector<std::string> lines;
  {
    std::istringstream in(Slurp(good_path));
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  const int last = static_cast<int>(lines.size());
  int annex = 0;
  for (int i = 0; i < last; ++i)
    if (lines[i] == "ACTIV_NADNAME") annex = i + 1;
  ASSERT_GT(annex, 0);
  const int options = 10;  // "number version" of the design parameters
  ASSERT_EQ(lines[options - 1], "0 58");
  ASSERT_EQ(annex, options + 47 + 3);
  const auto at = [](int n) { return std::to_string(n); };
  // The file with lines changed, dropped or inserted (line n is l[n - 1]).
  const auto edit = [&](const std::function<void(std::vector<std::string>&)>& change) {
    std::vector<std::string> l = lines;
    change(l);
    std::string t;
    for (const std::string& x : l) t += x + "\n";
    return t;
  };
  const auto append = [&](int n, const char* token) {
    return edit([&](std::vector<std::string>& l) { l[n - 1] += token; });
  };
  const auto drop_last = [&](int n) {
    return edit([&](std::vector<std::string>& l) {
      std::string& x = l[n - 1];
      while (!x.empty() && x.back() == ' ') x.pop_back();
      x.erase(x.find_last_of(' '));
    });
  };
  const auto insert = [&](int n, const char* line) {
    return edit([&](std::vector<std::string>& l) { l.insert(l.begin() + n - 1, line); });
  };
  const struct {
    const char* what;
    std::string text;
    std::string reason;
  } cases[] = {
      {"rule switches, one too many", append(2, " 1"), "Zeile 2: 9 Werte statt 8"},
      {"dimensions, one too few", drop_last(4), "Zeile 4: 13 Werte statt 14"},
      {"the design code twice", append(9, " 0"), "Zeile 9: 2 Werte statt 1"},
      {"a fraction for a switch", edit([](auto& l) { l[1] = " 1.5" + l[1].substr(2); }),
       "Zeile 2: \"1.5\" ist keine ganze Zahl"},
      {"options head with a third value", append(options, " 1"),
       "Nachweisparameter Zeile 1: Nummer und Version 0..58 erwartet"},
      {"an option too many", append(options + 19, " 1"), "Nachweisparameter Zeile 20: 6 Werte statt 5"},
      {"stress factors, one too few", drop_last(options + 47),
       "Nachweisparameter Zeile 48: 3 Werte statt 4"},
      {"a line between the options and the annex", insert(options + 48, " 5"),
       "Zeile " + at(options + 48) + ": ACTIV_NADNAME erwartet statt \"5\""},
      {"a value behind the annex name", append(annex + 1, " 3"),
       "Zeile " + at(annex + 1) + ": «Name» des nationalen Anhangs erwartet"},
      {"print switches, one too few", drop_last(annex + 2),
       "Zeile " + at(annex + 2) + ": 5 Werte statt 6"},
      {"input variant, one too few", drop_last(last - 2),
       "Zeile " + at(last - 2) + ": 5 Werte statt 6"},
      {"the last switch twice", append(last, " 0"), "Zeile " + at(last) + ": 2 Werte statt 1"},
      {"a line too many", insert(last + 1, " 0"), "Zeile " + at(last + 1) + ": eine Zeile zu viel"},
      {"the last line cut off", edit([](auto& l) { l.pop_back(); }),
       "Zeile " + at(last) + ": 1 Werte fehlen (Dateiende)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = Path("bad.inp");
    std::ofstream(path, std::ios::binary) << c.text;
    host_.Use_Script("");
    EXPECT_EQ(Read(path, &b_), 1);
    const std::string t = host_.Transcript();
    EXPECT_EQ(Count_Of(t, "Lesefehler !!!"), 1) << t;
    EXPECT_EQ(Count_Of(t, c.reason), 1) << t;
  }
  // Blank lines carry nothing and stand anywhere.
  const std::string path = Path("blank.inp");
  std::ofstream(path, std::ios::binary) << insert(5, "") + "\n\n";
  EXPECT_EQ(Read(path, &b_), 0) << host_.Transcript();
}

// A stream over a text in memory that counts the position queries made of
// it: on a file each of them is a system call.
struct Counted_Text {
  std::string text;
  std::size_t at = 0;
  long queries = 0;
};
ssize_t Counted_Read(void* cookie, char* buffer, size_t size) {
  auto* t = static_cast<Counted_Text*>(cookie);
  const std::size_t n = std::min(size, t->text.size() - t->at);
  std::memcpy(buffer, t->text.data() + t->at, n);
  t->at += n;
  return static_cast<ssize_t>(n);
}
int Counted_Seek(void* cookie, off64_t* offset, int whence) {
  auto* t = static_cast<Counted_Text*>(cookie);
  ++t->queries;
  const off64_t base = whence == SEEK_SET ? 0
                       : whence == SEEK_CUR ? static_cast<off64_t>(t->at)
                                            : static_cast<off64_t>(t->text.size());
  const off64_t to = base + *offset;
  if (to < 0 || to > static_cast<off64_t>(t->text.size())) return -1;
  t->at = static_cast<std::size_t>(to);
  *offset = to;
  return 0;
}

TEST_F(StairsFileTest, BlankLinesAreReadWithoutAskingThePosition) {
  // Blank lines before the first line and between the lines: the reader
  // asks the stream for its position no more often than without them, so
  // that reading stays linear in the file's length.  Lines are still
  // counted from the file's first, blank ones included.
  a_.riser = 16.5;
  const std::string path = Path("plain.inp");
  ASSERT_EQ(Write(path, &a_), 0);
  const std::string plain = Slurp(path);
  // (The annex name's line follows its keyword directly.)
  std::string spaced;
  std::istringstream lines(plain);
  for (std::string line; std::getline(lines, line);)
    spaced += line + (line == "ACTIV_NADNAME" ? "\n" : "\n \n\t\n");
  const auto read = [&](const std::string& text, long* queries) {
    Counted_Text t{text};
    cookie_io_functions_t io{Counted_Read, nullptr, Counted_Seek, nullptr};
    std::FILE* f = fopencookie(&t, "r", io);
    if (!f) return -1;
    const int rc = Read_Stairs_Input(f, &b_);
    std::fclose(f);
    *queries = t.queries;
    return rc;
  };
  long plain_queries = 0;
  ASSERT_EQ(read(plain, &plain_queries), 0) << host_.Transcript();
  const std::string five_mb(5 << 20, '\n');
  for (const std::string& text : {five_mb + plain, spaced}) {
    b_.riser = 0;
    long queries = 0;
    EXPECT_EQ(read(text, &queries), 0) << host_.Transcript();
    EXPECT_DOUBLE_EQ(b_.riser, 16.5);
    EXPECT_EQ(queries, plain_queries);
  }
  // The line of a refused value counts the blank lines before it.
  std::string bad = plain;
  bad.insert(bad.find('\n', bad.find('\n') + 1), " 1");  // line 2, a value too many
  host_.Use_Script("");
  long queries = 0;
  EXPECT_EQ(read(std::string(1000, '\n') + " \n" + bad, &queries), 1);
  EXPECT_EQ(Count_Of(host_.Transcript(), "Zeile 1003: 9 Werte statt 8"), 1) << host_.Transcript();
}

// The design parameters' own ranges, at and beyond each bound: the factors
// of the admissible stresses and kzt, kzt0 above 0 and at most 1; a given
// strut angle within DIN 1045-1 10.3.4 (3), 0.58 <= cot theta <= 3.0
// (18.43° … 59.89°), and EN 1992-1-1 6.2.3 (2) with the annex set's bounds
// (recommended 1.0 … 2.5: 21.80° … 45.00°; the German annex's set 1.0 …
// 3.0: 18.43° … 45.00°); 0 leaves the angle to the design. A value beyond is
// refused before the design (the range check of the calculation and the
// editor) and on reading, with the value named.
TEST_F(StairsFileTest, DesignParametersBeyondTheCodesRangesAreRefused) {
  struct Case {
    const char* what;
    std::function<void(Bar_Options_Record&)> change;
    const char* reason;  // null: within the range
  };
  const Case cases[] = {
      {"concrete factor 1", [](Bar_Options_Record& o) { o.Din_Stress_Factor_Concrete = 1.0; },
       nullptr},
      {"concrete factor 3", [](Bar_Options_Record& o) { o.Din_Stress_Factor_Concrete = 3.0; },
       "Faktor der zulässigen Betondruckspannung (DIN 1045-1) = 3 außerhalb des zulässigen "
       "Bereichs über 0 bis 1"},
      {"concrete factor 0", [](Bar_Options_Record& o) { o.Ec2_Stress_Factor_Concrete = 0.0; },
       "Faktor der zulässigen Betondruckspannung (EN 1992-1-1) = 0 außerhalb"},
      {"steel factor 1.0001", [](Bar_Options_Record& o) { o.Din_Stress_Factor_Steel = 1.0001; },
       "Faktor der zulässigen Stahlzugspannung (DIN 1045-1) = 1.0001 außerhalb"},
      {"steel factor 2", [](Bar_Options_Record& o) { o.Ec2_Stress_Factor_Steel = 2.0; },
       "Faktor der zulässigen Stahlzugspannung (EN 1992-1-1) = 2 außerhalb"},
      {"kzt 1", [](Bar_Options_Record& o) { o.Din_Kzt = o.Ec2_Kzt = 1.0; }, nullptr},
      {"kzt 3", [](Bar_Options_Record& o) { o.Din_Kzt = 3.0; }, "Beiwert kzt (DIN 1045-1) = 3 au"},
      {"kzt -1", [](Bar_Options_Record& o) { o.Ec2_Kzt = -1.0; }, "Beiwert kzt (EN 1992-1-1) = -1 au"},
      {"kzt0 1.2", [](Bar_Options_Record& o) { o.Din_Kzt0 = 1.2; }, "Beiwert kzt0 (DIN 1045-1) = 1.2 au"},
      {"kzt0 1.5", [](Bar_Options_Record& o) { o.Ec2_Kzt0 = 1.5; }, "Beiwert kzt0 (EN 1992-1-1) = 1.5 au"},
      {"DIN angle 0: the design's", [](Bar_Options_Record& o) { o.Din_Strut_Angle = 0.0; }, nullptr},
      {"DIN angle at cot 3.0", [](Bar_Options_Record& o) { o.Din_Strut_Angle = 18.43; }, nullptr},
      {"DIN angle beyond cot 3.0", [](Bar_Options_Record& o) { o.Din_Strut_Angle = 18.4; },
       "Druckstrebenwinkel (DIN 1045-1) = 18.4"},
      {"DIN angle at cot 0.58", [](Bar_Options_Record& o) { o.Din_Strut_Angle = 59.89; }, nullptr},
      {"DIN angle 89.99", [](Bar_Options_Record& o) { o.Din_Strut_Angle = 89.99; },
       "Druckstrebenwinkel (DIN 1045-1) = 89.99"},
      {"EN angle at cot 2.5", [](Bar_Options_Record& o) { o.Ec2_Strut_Angle = 21.80; }, nullptr},
      {"EN angle 45", [](Bar_Options_Record& o) { o.Ec2_Strut_Angle = 45.0; }, nullptr},
      {"EN angle 89.99", [](Bar_Options_Record& o) { o.Ec2_Strut_Angle = 89.99; },
       "Druckstrebenwinkel (EN 1992-1-1) = 89.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stairs_Defaults(&a_);
    c.change(*a_.bar_options);
    char why[320] = "";
    EXPECT_EQ(Stairs_Record_In_Range(&a_, why, sizeof why), c.reason == nullptr)
        << cp850::ViewerToUtf8(why);
    if (c.reason) {
      EXPECT_NE(cp850::ViewerToUtf8(why).find(c.reason), std::string::npos)
          << cp850::ViewerToUtf8(why);
    }
    const std::string path = Path("options.inp");
    ASSERT_EQ(Write(path, &a_), 0);
    host_.Use_Script("");
    EXPECT_EQ(Read(path, &b_), c.reason ? 1 : 0) << host_.Transcript();
    if (c.reason) {
      EXPECT_NE(host_.Transcript().find(c.reason), std::string::npos) << host_.Transcript();
    }
  }
  // The full reason of an angle: the bounds in degrees and of cot theta.
  Stairs_Defaults(&a_);
  a_.bar_options->Din_Strut_Angle = 89.99;
  char why[320] = "";
  EXPECT_FALSE(Stairs_Record_In_Range(&a_, why, sizeof why));
  EXPECT_EQ(cp850::ViewerToUtf8(why),
            "Druckstrebenwinkel (DIN 1045-1) = 89.99° außerhalb des zulässigen Bereichs 18.43 bis "
            "59.89° (cot zwischen 0.58 und 3.00)");

  // EN 1992-1-1: the bounds of the active annex set.
  setenv("DATA", (std::string(STAIRS_SOURCE_DIR) + "/data/install").c_str(), 1);
  const struct {
    bool recommended;
    double theta;
    bool within;
  } annex[] = {{true, 21.80, true},  {true, 21.79, false}, {true, 45.0, true},
               {true, 45.01, false}, {true, 18.43, false}, {false, 18.43, true},
               {false, 18.42, false}, {false, 45.0, true},  {false, 45.01, false}};
  for (const auto& c : annex) {
    SCOPED_TRACE(std::to_string(c.theta) + (c.recommended ? " recommended" : " German annex"));
    Reset_NA_Module();
    if (c.recommended) {
      Set_Active_NA_Name("EC-Standardparameter");
      Activate_NA();
    }
    Stairs_Defaults(&a_);
    a_.bar_options->Ec2_Strut_Angle = c.theta;
    EXPECT_EQ(Stairs_Record_In_Range(&a_, nullptr, 0), c.within);
  }
  Reset_NA_Module();
  unsetenv("DATA");
}

TEST_F(StairsFileTest, ValuesNoStaircaseHasAreRefusedAndTheFileKept) {
  // Each file is the writer's text of a record with one value changed; the
  // writer prints "nan" and "inf" as such.
  struct Case {
    const char* what;
    std::function<void(Stairs_Record&)> change;
    const char* reason;  // the second line of the box
    const char* written = nullptr;  // the count's text in the file, when set
  } cases[] = {
      {"nan slab", [](Stairs_Record& r) { r.slab_thickness = std::nan(""); }, nullptr},
      {"inf flight length", [](Stairs_Record& r) { r.flight_length = HUGE_VAL; }, nullptr},
      {"-inf load", [](Stairs_Record& r) { r.flight_live_load = -HUGE_VAL; }, nullptr},
      {"0 flights", [](Stairs_Record& r) { r.flight_count = 0; },
       "Anzahl Treppenläufe = 0 außerhalb des zulässigen Bereichs 1 bis 999"},
      {"-5 flights", [](Stairs_Record& r) { r.flight_count = -5; },
       "Anzahl Treppenläufe = -5 außerhalb"},
      {"0 steps", [](Stairs_Record& r) { r.steps_per_flight = 0; },
       "Anzahl Stufen pro Treppenlauf = 0 außerhalb"},
      {"0 tread, data check off",
       [](Stairs_Record& r) {
         r.tread = 0;
         r.suppress_data_check = 1;
       },
       "Auftrittsbreite a = 0 cm außerhalb des zulässigen Bereichs 0.1 bis 500 cm"},
      {"1e20 slab", [](Stairs_Record& r) { r.slab_thickness = 1e20; },
       "Dicke der Treppenlaufplatte = 1e+20 cm außerhalb des zulässigen Bereichs 0.1 bis 500 cm"},
      {"negative riser", [](Stairs_Record& r) { r.riser = -17; }, "Stufenhöhe s = -17 cm"},
      {"landing without slab", [](Stairs_Record& r) { r.lower_landing_thickness = 0; },
       "Dicke Podest unten = 0 cm"},
      // A landing too short for its plate's mesh (0 is none).
      {"landing of 0.05 cm", [](Stairs_Record& r) { r.lower_landing_length = 0.05; },
       "Länge Podest unten = 0.05 cm außerhalb des zulässigen Bereichs 10 bis 5000 cm "
       "(0 cm: kein Podest)"},
      {"landing of 9.99 cm", [](Stairs_Record& r) { r.upper_landing_length = 9.99; },
       "Länge Podest oben = 9.99 cm außerhalb"},
      {"steeper than a ladder",
       [](Stairs_Record& r) {
         r.tread = 1;
         r.riser = 20;
       },
       "Steigungsverhältnis s/a = 20/1 größer als 10"},
      // 275 cm over 999 flights of 8 steps: risers of 275 / 7992 cm.
      {"999 flights on 275 cm",
       [](Stairs_Record& r) {
         r.flight_count = 999;
         r.steps_per_flight = 8;
         r.total_rise = 275;
       },
       "Stufenhöhe aus Gesamthöhe H / (m n) = 0.0344094 cm außerhalb des zulässigen Bereichs "
       "0.1 bis 500 cm"},
      {"negative live load", [](Stairs_Record& r) { r.flight_live_load = -5; },
       "Verkehrslast Treppenlauf = -5 kN/m² außerhalb des zulässigen Bereichs 0 bis 10000 kN/m²"},
      {"negative finish", [](Stairs_Record& r) { r.upper_landing_extra_dead_load = -1.5; },
       "Ausbaulast Podest oben = -1.5 kN/m² außerhalb"},
      {"negative unit weight", [](Stairs_Record& r) { r.unit_weight_steps = -24; },
       "Wichte Treppenstufen = -24 kN/m"},
      // Counts beyond 32 bits: 4294967298 is 2 modulo 2^32.
      {"4294967298 flights", [](Stairs_Record& r) { r.flight_count = 4321; },
       "Anzahl Treppenläufe = 4294967298 außerhalb des zulässigen Bereichs 1 bis 999",
       "4294967298"},
      {"99999999999 flights", [](Stairs_Record& r) { r.flight_count = 4321; },
       "Anzahl Treppenläufe = 99999999999 außerhalb", "99999999999"},
      {"steps beyond 64 bits", [](Stairs_Record& r) { r.steps_per_flight = 4321; },
       "Anzahl Stufen pro Treppenlauf = -99999999999999999999 außerhalb",
       "-99999999999999999999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stairs_Defaults(&a_);
    c.change(a_);
    const std::string path = Path("bad.inp");
    ASSERT_EQ(Write(path, &a_), 0);
    if (c.written) {
      // The count as a file may hold it, in place of the marker 4321.
      std::string edited = Slurp(path);
      const std::size_t at = edited.find(" 4321");
      ASSERT_NE(at, std::string::npos);
      ASSERT_EQ(edited.find(" 4321", at + 1), std::string::npos);
      edited.replace(at + 1, 4, c.written);
      std::ofstream(path, std::ios::binary) << edited;
    }
    const std::string text = Slurp(path);
    host_.Use_Script("");
    EXPECT_EQ(Read(path, &b_), 1);
    const std::string t = host_.Transcript();
    EXPECT_EQ(Count_Of(t, "Lesefehler !!!"), 1) << t;
    if (c.reason) {
      EXPECT_NE(t.find(c.reason), std::string::npos) << t;
    }
    EXPECT_EQ(Slurp(path), text);
  }
  // The limits themselves are values a staircase may have.
  Stairs_Defaults(&a_);
  a_.flight_count = 999;
  a_.total_rise = 999 * a_.steps_per_flight * 10.0;  // risers of 10 cm from it
  a_.slab_thickness = 500;
  a_.tread = 1;
  a_.riser = 10;
  a_.suppress_data_check = 1;
  a_.lower_landing_length = kStairsMinLandingLength;
  a_.upper_landing_length = 0.0;
  ASSERT_EQ(Write(Path("limits.inp"), &a_), 0);
  host_.Use_Script("");
  EXPECT_EQ(Read(Path("limits.inp"), &b_), 0) << host_.Transcript();
  EXPECT_EQ(b_.flight_count, 999);
}

TEST_F(StairsFileTest, InputADesignCannotHonourIsRefusedWithItsReasonAndTheFileKept) {
  // Saved input files of staircases and design options no design honours.
  // A marker value of the record is replaced in the file's text where a
  // case needs what the writer never prints.
  const int free_concrete = Concrete_List_Free_Index(1);
  struct Case {
    const char* what;
    std::function<void(Stairs_Record&)> change;
    const char* reason;  // the box, after "Lesefehler !!!"
    const char* marker = nullptr;
    const char* written = nullptr;
  } cases[] = {
      // 275 / 3 = 91.67 cm a storey, 7 × 17.5 = 122.5 cm of full steps:
      // -30.8 cm left; (91.67 - 0.1) / 7 = 13.08 cm the largest riser.
      {"3 flights of 8 steps of 17.5 cm in 2.75 m",
       [](Stairs_Record& r) {
         r.flight_count = 3;
         r.riser = 17.5;
       },
       "| Höhe der Ausgleichsstufe = -30.8 cm außerhalb des zulässigen Bereichs 0.1 bis 500 "
       "cm:\nStufenhöhe s = 17.5 cm zu groß, höchstens 13.08 cm bei n = 8 Stufen und der "
       "Geschosshöhe H / m = 91.7 cm\n"},
      // 55 - 122.5 = -67.5 cm; (55 - 0.1) / 7 = 7.84 cm.
      {"5 flights of 55 cm",
       [](Stairs_Record& r) {
         r.flight_count = 5;
         r.riser = 17.5;
       },
       "| Höhe der Ausgleichsstufe = -67.5 cm außerhalb des zulässigen Bereichs 0.1 bis 500 "
       "cm:\nStufenhöhe s = 17.5 cm zu groß, höchstens 7.84 cm bei n = 8 Stufen"},
      // 5.5 - 122.5 = -117 cm.
      {"50 flights of 5.5 cm",
       [](Stairs_Record& r) {
         r.flight_count = 50;
         r.riser = 17.5;
       },
       "| Höhe der Ausgleichsstufe = -117.0 cm"},
      {"a flight 0.1 cm wide", [](Stairs_Record& r) { r.flight_width = 0.1; },
       "| Breite eines Treppenlaufs = 0.1 cm außerhalb des zulässigen Bereichs 50 bis 5000 cm\n"},
      // 999 × 29 cm of steps in plan.
      {"999 steps", [](Stairs_Record& r) { r.steps_per_flight = 999; },
       "| Länge der Stufen n a = 28971 cm außerhalb des zulässigen Bereichs 0 bis 5000 cm\n"},
      {"axis distance -5 cm", [](Stairs_Record& r) { r.bar_options->Axis_Dist_Top = -5; },
       "| Achsabstand der Bewehrung oben = -5 cm außerhalb des zulässigen Bereichs 0.1 bis 500 "
       "cm\n"},
      {"axis distance -0.5 cm", [](Stairs_Record& r) { r.bar_options->Axis_Dist_Bottom = -0.5; },
       "| Achsabstand der Bewehrung unten = -0.5 cm außerhalb"},
      {"axis distance 0", [](Stairs_Record& r) { r.bar_options->Axis_Dist_Bottom = 0; },
       "| Achsabstand der Bewehrung unten = 0 cm außerhalb"},
      {"landing axis distance 0", [](Stairs_Record& r) { r.lower_landing_cover_bottom = 0; },
       "| Achsabstand Podest unten unten = 0 cm außerhalb des zulässigen Bereichs 0.1 bis 500 "
       "cm\n"},
      {"console axis distance 0",
       [](Stairs_Record& r) {
         r.foot_connection = 2;
         r.lower_console_axis_distance = 0;
       },
       "| Achsabstand Konsole unten = 0 cm außerhalb des zulässigen Bereichs 0.1 bis 500 cm\n"},
      {"bar diameter -16 mm", [](Stairs_Record& r) { r.bar_options->Din_Bar_Dia_Bottom = -16; },
       "| Stabdurchmesser unten (DIN 1045-1) = -16 mm außerhalb des zulässigen Bereichs 4 bis "
       "50 mm\n"},
      {"all bar diameters 0",
       [](Stairs_Record& r) {
         Bar_Options_Record& o = *r.bar_options;
         o.Din_Bar_Dia_Top = o.Din_Bar_Dia_Top_2 = o.Din_Bar_Dia_Bottom = 0;
         o.Din_Bar_Dia_Bottom_2 = o.Ec2_Bar_Dia_Top = o.Ec2_Bar_Dia_Top_2 = 0;
         o.Ec2_Bar_Dia_Bottom = o.Ec2_Bar_Dia_Bottom_2 = 0;
       },
       "| Stabdurchmesser oben (DIN 1045-1) = 0 mm außerhalb"},
      {"crack width nan", [](Stairs_Record& r) { r.bar_options->Din_Crack_Width = 0.271828; },
       "| Nachweisparameter Zeile 26, Rechenwert der Rissbreite (DIN 1045-1): \"nan\" ist keine "
       "Dezimalzahl\n",
       " 0.271828", " nan"},
      {"bar diameter nan", [](Stairs_Record& r) { r.bar_options->Ec2_Bar_Dia_Top = 16.271828; },
       "| Nachweisparameter Zeile 29, Stabdurchmesser oben (EN 1992-1-1): \"-nan\" ist keine "
       "Dezimalzahl\n",
       " 16.271828", " -nan"},
      {"hexadecimal axis distance", [](Stairs_Record& r) { r.bar_options->Axis_Dist_Top = 4.321; },
       "| Nachweisparameter Zeile 24, Achsabstand der Bewehrung oben: \"0x1p2\" ist keine "
       "Dezimalzahl\n",
       "4.321000 ", "0x1p2 "},
      {"free concrete of f_ck 1e5",
       [free_concrete](Stairs_Record& r) {
         r.bar_options->Din_Concrete_Pos = free_concrete;
         r.bar_options->Din_Fck = 1e5;
       },
       "| Baustoff (DIN 1045-1): Druckfestigkeit fck = 100000 MN/m² außerhalb des zulässigen "
       "Bereichs 12 bis 100 MN/m²\n"},
      {"nan width", [](Stairs_Record& r) { r.flight_width = 115.271828; },
       "| Zeile 4: Breite eines Treppenlaufs = \"nan\" ist keine Dezimalzahl\n", " 115.271828",
       " nan"},
      {"inf length", [](Stairs_Record& r) { r.upper_landing_length = 160.271828; },
       "| Zeile 5: Länge Podest oben = \"inf\" ist keine Dezimalzahl\n", " 160.271828", " inf"},
      {"hexadecimal width", [](Stairs_Record& r) { r.flight_width = 115.271828; },
       "| Zeile 4: Breite eines Treppenlaufs = \"0x1p7\" ist keine Dezimalzahl\n",
       " 115.271828", " 0x1p7"},
      {"version -3", [](Stairs_Record&) {},
       "| Version -3 der Eingabedatei unzulässig (0 bis 10)\n", " 10\n", " -3\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture_Staircase(&a_);
    c.change(a_);
    const std::string path = Path("refused.inp");
    ASSERT_EQ(Write(path, &a_), 0);
    if (c.marker) {
      std::string edited = Slurp(path);
      const std::size_t at = edited.find(c.marker);
      ASSERT_NE(at, std::string::npos) << edited;
      ASSERT_EQ(edited.find(c.marker, at + 1), std::string::npos);
      edited.replace(at, std::strlen(c.marker), c.written);
      std::ofstream(path, std::ios::binary) << edited;
    }
    const std::string text = Slurp(path);
    host_.Use_Script("");
    EXPECT_EQ(Read(path, &b_), 1);
    const std::string t = host_.Transcript();
    EXPECT_EQ(Count_Of(t, "| Lesefehler !!!\n"), 1) << t;
    EXPECT_NE(t.find(c.reason), std::string::npos) << t;
    EXPECT_EQ(Slurp(path), text);
  }
}

TEST_F(StairsFileTest, WriterReportsWhatFailsOnlyWhenFlushed) {
  // A full device takes the buffered text and fails when it is written out.
  FILE* f = std::fopen("/dev/full", "w");
  if (!f) GTEST_SKIP() << "no /dev/full";
  EXPECT_EQ(Write_Stairs_Input(f, &a_), 1);
  std::fclose(f);
  EXPECT_EQ(Count_Of(host_.Transcript(), "Schreibfehler !!!"), 1) << host_.Transcript();
}

TEST_F(StairsFileTest, SaveReplacesTheFileOnlyWhenWhollyWritten) {
  const std::string dir = Path("save");
  ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
  const std::string path = dir + "/STAIR_01.INP";
  std::ofstream(path) << "old input\n";

  // A good save: the new text, the old file's permissions, no leftovers.
  chmod(path.c_str(), 0640);
  ASSERT_EQ(Save_Stairs_Input(path.c_str(), &a_), 0);
  const std::string written = Path("direct.inp");
  ASSERT_EQ(Write(written, &a_), 0);
  EXPECT_EQ(Slurp(path), Slurp(written));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  std::ofstream(path) << "old input\n";

  auto leftovers = [&] {
    int n = 0;
    std::string cmd = "ls -A '" + dir + "' | wc -l";
    if (FILE* p = popen(cmd.c_str(), "r")) {
      if (std::fscanf(p, "%d", &n) != 1) n = -1;
      pclose(p);
    }
    return n - 1;  // besides the input itself
  };

  // A read-only folder (root writes there anyway: then nothing to show).
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  const bool writable = access(dir.c_str(), W_OK) == 0;
  if (!writable) {
    host_.Use_Script("");
    EXPECT_EQ(Save_Stairs_Input(path.c_str(), &a_), 1);
    EXPECT_EQ(Slurp(path), "old input\n");
    EXPECT_EQ(Count_Of(host_.Transcript(), "Schreibfehler !!!"), 1);
  }
  ASSERT_EQ(chmod(dir.c_str(), 0755), 0);

  // A write that fails half-way (the file size limit stops it).
  host_.Use_Script("");
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old_limit {};
  getrlimit(RLIMIT_FSIZE, &old_limit);
  rlimit small = old_limit;
  small.rlim_cur = 200;
  setrlimit(RLIMIT_FSIZE, &small);
  const int rc = Save_Stairs_Input(path.c_str(), &a_);
  setrlimit(RLIMIT_FSIZE, &old_limit);
  sigaction(SIGXFSZ, &previous, nullptr);
  EXPECT_EQ(rc, 1);
  EXPECT_EQ(Slurp(path), "old input\n");
  EXPECT_EQ(leftovers(), 0);
  const std::string t = host_.Transcript();
  EXPECT_EQ(Count_Of(t, "Schreibfehler !!!"), 1) << t;
  // The box names the file and the cause.
  EXPECT_NE(t.find("| Datei: " + path + "\n"), std::string::npos) << t;
  EXPECT_NE(t.find("| Ursache: Datei zu groß"), std::string::npos) << t;
}

}  // namespace
