// The staircase input file: writer, reader and the safe save by path.
#include "stairs/model/stairs_file.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "annex/na_input.hpp"
#include "annex/na_selection.hpp"
#include "baropts/bar_options.hpp"
#include "baropts/bar_options_normalise.hpp"
#include "baropts/bar_options_ranges.hpp"
#include "baropts/bar_options_text.hpp"
#include "common/errfile.hpp"
#include "common/stream_tokens.hpp"
#include "common/replacing_file.hpp"
#include "common/messages.hpp"
#include "common/text/cp850.hpp"
#include "stairs/model/grade_values.hpp"
#include "stairs/model/load_categories.hpp"
#include "stairs/model/stair_geometry.hpp"
#include "stairs/model/stairs_ranges.hpp"
#include "stairs/model/stairs_record.hpp"

namespace {

// Reads the file row by row: each row is one line with its count of
// values; the first row, value or count that fails stops every later read.
class Value_Reader {
 public:
  explicit Value_Reader(std::FILE* f) : f_(f) {}
  bool ok() const { return ok_; }
  // The reason when a row or a value was refused, else empty (a file that
  // ends before the first row).
  const char* refused() const { return refused_; }
  // The next line that holds values: it must hold count of them.
  void Row(int count) {
    if (!ok_) return;
    row_.clear();
    next_ = 0;
    if (!Stream_Next_Line_Tokens(f_, row_, &row_start_)) {
      ok_ = false;
      if (row_start_ == 0) return;  // an empty file
      std::snprintf(refused_, sizeof refused_, "Zeile %ld: %d Werte fehlen (Dateiende)",
                    Stream_Line_Of(f_, row_start_), count);
      return;
    }
    if (static_cast<int>(row_.size()) != count) {
      ok_ = false;
      std::snprintf(refused_, sizeof refused_, "Zeile %ld: %d Werte statt %d",
                    Stream_Line_Of(f_, row_start_), static_cast<int>(row_.size()), count);
    }
  }
  // Nothing but blank lines up to the end of the file.
  void End() {
    if (!ok_) return;
    long start = 0;
    std::vector<std::string> more;
    if (Stream_Next_Line_Tokens(f_, more, &start)) {
      ok_ = false;
      std::snprintf(refused_, sizeof refused_, "Zeile %ld: eine Zeile zu viel",
                    Stream_Line_Of(f_, start));
    }
  }
  // Whole numbers are read wide: a number too large for its field is not
  // taken modulo 2^32 but refused.
  void Int(int32_t& v) {
    long long x = 0;
    if (!Wide(x)) return;
    if (x >= INT32_MIN && x <= INT32_MAX) v = static_cast<int32_t>(x);
    else Fail_("ist zu groß"_cp);
  }
  // A count outside its range stops the reading with the reason, which
  // names the number as it was written.
  void Count(int32_t& v, const Stairs_Value_Range& range) {
    long long x = 0;
    if (!Wide(x)) return;
    if (x < range.low || x > range.high) {
      Format_Range_Violation_Text(refused_, sizeof refused_, range, written_.c_str());
      ok_ = false;
      return;
    }
    v = static_cast<int32_t>(x);
  }
  // A decimal number as the writer prints it: "nan", "inf" and hexadecimal
  // numbers read as numbers with "%lf", but no value of a staircase is one.
  // Such a text stops the reading with its line, the field's name (when it
  // has a range) and what was found.
  void Dbl(double& v, const Stairs_Value_Range* range = nullptr) {
    const std::string* token = Next_();
    if (!token) return;
    double x = 0;
    if (Stream_Decimal_Number(*token, &x)) {
      v = x;
      return;
    }
    ok_ = false;
    std::snprintf(refused_, sizeof refused_, "Zeile %ld: %s%s\"%.40s\" ist keine Dezimalzahl",
                  Stream_Line_Of(f_, row_start_), range ? range->name : "", range ? " = " : "",
                  token->c_str());
  }
  void Skip_Int() {
    int32_t dummy = 0;
    Int(dummy);
  }
  void Skip_Dbl() {
    double dummy = 0;
    Dbl(dummy);
  }

 private:
  const std::string* Next_() {
    if (!ok_ || next_ >= row_.size()) {
      ok_ = false;
      return nullptr;
    }
    return &row_[next_++];
  }
  void Fail_(const char* what) {
    ok_ = false;
    std::snprintf(refused_, sizeof refused_, "Zeile %ld: \"%.40s\" %s",
                  Stream_Line_Of(f_, row_start_), written_.c_str(), what);
  }
  // A sign and digits, the whole value; the number kept as written (its
  // first 64 characters).  One beyond long long reads as its nearest end.
  bool Wide(long long& x) {
    const std::string* token = Next_();
    if (!token) return false;
    written_ = token->substr(0, 64);
    std::size_t i = (*token)[0] == '+' || (*token)[0] == '-' ? 1 : 0;
    bool digits = i < token->size();
    for (std::size_t k = i; k < token->size(); ++k)
      if (!std::isdigit(static_cast<unsigned char>((*token)[k]))) digits = false;
    if (!digits) {
      Fail_("ist keine ganze Zahl");
      return false;
    }
    errno = 0;
    x = std::strtoll(token->c_str(), nullptr, 10);
    return true;
  }

  std::FILE* f_;
  bool ok_ = true;
  std::vector<std::string> row_;
  std::size_t next_ = 0;
  long row_start_ = 0;
  std::string written_;
  char refused_[256] = "";
};

// Where the design parameters end, the active annex's name follows on two
// lines of its own ("ACTIV_NADNAME" and the «name»); older files hold the
// block of a whole annex record instead ("ACTIV_NAD_EC2").  1 with the
// name's block, whose end *after receives; 2 with the older block; 0 when
// neither follows (reason set).
int Annex_Block_Follows(std::FILE* f, long* after, char* reason, std::size_t size) {
  std::vector<std::string> tokens;
  long start = 0;
  if (!Stream_Next_Line_Tokens(f, tokens, &start)) {
    std::snprintf(reason, size, "Zeile %ld: ACTIV_NADNAME fehlt (Dateiende)",
                  Stream_Line_Of(f, start));
    return 0;
  }
  if (tokens[0].rfind("ACTIV_NAD_EC2", 0) == 0) return 2;
  if (tokens[0].rfind("ACTIV_NADNAME", 0) != 0) {
    std::snprintf(reason, size, "Zeile %ld: ACTIV_NADNAME erwartet statt \"%.40s\"",
                  Stream_Line_Of(f, start), tokens[0].c_str());
    return 0;
  }
  // The name is one quoted text, blanks included.
  if (std::fseek(f, start, SEEK_SET) != 0) return 0;
  std::string line;
  int c;
  while ((c = std::fgetc(f)) != EOF && c != '\n') {}
  const long name_start = std::ftell(f);
  while ((c = std::fgetc(f)) != EOF && c != '\n')
    if (line.size() < 512) line += static_cast<char>(c);
  *after = std::ftell(f);
  const std::size_t open = line.find('\xAE');
  const std::size_t close = line.find('\xAF');
  const auto blank = [](const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](char x) { return std::isspace(static_cast<unsigned char>(x)) != 0; });
  };
  if (open == std::string::npos || close == std::string::npos || close < open ||
      !blank(line.substr(0, open)) || !blank(line.substr(close + 1))) {
    std::snprintf(reason, size, "Zeile %ld: \xAEName\xAF des nationalen Anhangs erwartet",
                  Stream_Line_Of(f, name_start));
    return 0;
  }
  return 1;
}

int Clamp_(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// Choice fields index fixed tables elsewhere (texts, pictures, factors):
// a file may hold anything there.
void Clamp_Choices(Stairs_Record* r) {
  r->foot_connection = Clamp_(r->foot_connection, 0, 2);
  r->head_connection = Clamp_(r->head_connection, 0, 2);
  r->intermediate_connection = Clamp_(r->intermediate_connection, 0, 2);
  r->lower_landing_support = Clamp_(r->lower_landing_support, 0, 2);
  r->upper_landing_support = Clamp_(r->upper_landing_support, 0, 2);
  r->intermediate_landing_support = Clamp_(r->intermediate_landing_support, 0, 2);
  if (!Load_Category_Valid(r->live_load_category)) {
    Message_Warning(-1, "Lastkategorie %d der Eingabedatei unzulässig, Kategorie 0 gesetzt"_cp,
                    r->live_load_category);
    r->live_load_category = 0;
  }
  r->input_variant = Clamp_(r->input_variant, 1, 2);
}

// Files before version 8 carry no material block of their own for
// Eurocode 2: it starts as a copy of the DIN 1045-1 values.
void Copy_Din_Materials_To_Ec2(Bar_Options_Record* o) {
  o->Ec2_Fck = o->Din_Fck;
  o->Ec2_Eps_C2 = o->Din_Eps_C2;
  o->Ec2_Eps_C2u = o->Din_Eps_C2u;
  o->Ec2_Exponent_N = o->Din_Exponent_N;
  o->Ec2_Ecm = o->Din_Ecm;
  o->Ec2_Fctm = o->Din_Fctm;
  o->Ec2_Rebar_Fyk = o->Din_Rebar_Fyk;
  o->Ec2_Rebar_Ftk = o->Din_Rebar_Ftk;
  o->Ec2_Rebar_Eps_Su = o->Din_Rebar_Eps_Su;
  o->Ec2_Rebar_Es = o->Din_Rebar_Es;
  o->Ec2_Stirrup_Steel_Fyk = o->Din_Stirrup_Steel_Fyk;
  o->Ec2_Stirrup_Steel_Ftk = o->Din_Stirrup_Steel_Ftk;
  o->Ec2_Stirrup_Steel_Eps_Su = o->Din_Stirrup_Steel_Eps_Su;
  o->Ec2_Stirrup_Steel_Es = o->Din_Stirrup_Steel_Es;
}

int Read_Failed() {
  Show_Read_Error();
  return 1;
}

// A file with a value outside its range: the box gives the reason.
int Refused(const char* reason) {
  Show_Read_Error_Because(reason);
  return 1;
}

int Write_Failed() {
  Show_Write_Error();
  return 1;
}

int Write_Rows_(std::FILE* f, Stairs_Record* r);

}  // namespace

// Writing ---------------------------------------------------------------------

int Write_Stairs_Input(std::FILE* f, Stairs_Record* r) {
  return Write_Rows_(f, r) == 0 ? 0 : Write_Failed();
}

namespace {

// The rows of the file; 1 at the first that fails (errno tells why).
int Write_Rows_(std::FILE* f, Stairs_Record* r) {
  if (!f || !r) return 1;
  bool ok = true;
  // One row per call; a row that fails stops the writing.
  auto row = [&](int result) {
    if (result < 0) ok = false;
    return ok;
  };

  if (!row(std::fprintf(f, " %d\n", STAIRS_INPUT_VERSION))) return 1;
  if (!row(std::fprintf(f, " %d %d %d %d %d %d %d %d\n", r->adjust_tread, r->adjust_riser,
                        r->compatibility_rules, r->rule_2s_plus_a, r->rule_a_minus_s,
                        r->rule_a_plus_s, r->step_rules_on, r->adjust_step_count)))
    return 1;
  if (!row(std::fprintf(f, " %lf %lf %lf %lf %lf\n", r->tread_max, r->riser_min,
                        r->rule_2s_plus_a_value, r->rule_a_minus_s_value,
                        r->rule_a_plus_s_value)))
    return 1;
  if (!row(std::fprintf(f, " %d %d %lf %lf %lf %lf %lf %lf %lf %lf %lf %d %d %d\n",
                        r->flight_count, r->steps_per_flight, r->flight_width, r->flight_length,
                        r->total_rise, r->slab_thickness, r->tread, r->riser, 0.0, 0.0, 0.0,
                        r->foot_connection, r->head_connection, r->intermediate_connection)))
    return 1;
  if (!row(std::fprintf(f, " %lf %lf %lf %lf %lf %lf %lf %lf %d  %d %d %d\n",
                        r->lower_landing_thickness, r->lower_landing_length,
                        r->upper_landing_thickness, r->upper_landing_length, r->stairwell_width,
                        r->intermediate_landing_thickness, r->foot_step_on_length,
                        r->head_step_on_length, r->lower_landing_support,
                        r->upper_landing_support, r->intermediate_landing_support,
                        r->plate_analysis_param)))
    return 1;
  if (!row(std::fprintf(
          f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n", r->lower_landing_cover_top,
          r->lower_landing_cover_bottom, r->upper_landing_cover_top,
          r->upper_landing_cover_bottom, r->intermediate_landing_cover_top,
          r->intermediate_landing_cover_bottom, r->lower_landing_base_reinf_top,
          r->lower_landing_base_reinf_bottom, r->upper_landing_base_reinf_top,
          r->upper_landing_base_reinf_bottom, r->intermediate_landing_base_reinf_top,
          r->intermediate_landing_base_reinf_bottom)))
    return 1;
  if (!row(std::fprintf(
          f, " %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf %lf\n",
          r->lower_console_thickness, r->upper_console_thickness,
          r->intermediate_console_thickness, r->lower_load_console_thickness,
          r->upper_load_console_thickness, r->intermediate_load_console_thickness,
          r->lower_console_length, r->upper_console_length, r->intermediate_console_length,
          r->lower_console_bearing_distance, r->upper_console_bearing_distance,
          r->intermediate_console_bearing_distance, r->lower_console_axis_distance,
          r->upper_console_axis_distance, r->intermediate_console_axis_distance)))
    return 1;
  if (!row(std::fprintf(f, " %lf %lf %d %lf %lf %lf %lf %lf %lf %lf %lf\n",
                        r->unit_weight_slab, r->unit_weight_steps, r->live_load_category,
                        r->lower_landing_live_load, r->flight_live_load,
                        r->upper_landing_live_load, r->intermediate_landing_live_load,
                        r->lower_landing_extra_dead_load, r->flight_extra_dead_load,
                        r->upper_landing_extra_dead_load,
                        r->intermediate_landing_extra_dead_load)))
    return 1;
  if (!row(std::fprintf(f, " %d\n", r->design_code))) return 1;

  // The embedded blocks report their failures only through the stream.
  Write_Bar_Options_Safe(r->bar_options, 0, f);
  if (std::ferror(f)) return 1;
  Write_NA_EC2_Name(f);
  if (std::ferror(f)) return 1;

  if (!row(std::fprintf(f, " %d %d %d %d %d %d\n", r->print_system_drawing,
                        r->print_drawing_scale, r->print_dimensions, r->print_material,
                        r->print_loads, r->print_design_parameters)))
    return 1;
  if (!row(std::fprintf(f, " %d %d %d\n", r->print_flight, r->print_consoles,
                        r->print_landings)))
    return 1;
  if (!row(std::fprintf(f, " %d %d\n", r->print_load_summary, r->print_design_values)))
    return 1;
  if (!row(std::fprintf(f, " %d %d %d %d %d\n", r->print_support_forces,
                        r->print_connection_forces, r->print_internal_forces,
                        r->print_reserved_752, r->print_check_results)))
    return 1;
  if (!row(std::fprintf(f, " %d %d %d %d %d %d %d %d\n", r->print_load_summary_graphic,
                        r->print_load_summary_table, r->print_design_flight_graphic,
                        r->print_design_landing_contour, r->print_design_table,
                        r->print_checks_flight_graphic, r->print_checks_landing_contour,
                        r->print_checks_table)))
    return 1;
  if (!row(std::fprintf(f, " %d %d %d %d %d %d %d %d\n", r->print_bending_design,
                        r->print_shear_design, r->print_crack_check, r->print_stress_check,
                        r->print_min_reinforcement, r->print_crack_width_limit,
                        r->print_stress_rebar, r->print_stress_concrete)))
    return 1;
  if (!row(std::fprintf(f, " %d %d %d %d %d %d\n", r->print_graphics_a, r->print_tables_a, 0,
                        r->print_contours_b, r->print_tables_b, r->print_max_reinforcement)))
    return 1;
  if (!row(std::fprintf(f, " %d %d %d\n", r->print_additional_info, r->print_selection_index,
                        r->print_check_summary)))
    return 1;
  if (!row(std::fprintf(f, " %d\n", r->print_extent_minimal))) return 1;
  if (!row(std::fprintf(f, " %d %d %d %d %d %d %d\n", r->print_flight_lower,
                        r->print_flight_upper, r->print_flight_intermediate,
                        r->print_landing_lower, r->print_landing_upper,
                        r->print_landing_intermediate, r->print_ndp_list)))
    return 1;
  if (!row(std::fprintf(f, " %d %d\n", r->print_elevation, r->print_plan)))
    return 1;
  if (!row(std::fprintf(f, " %lf %lf %lf\n", r->tread_min, r->riser_max, r->rule_tolerance)))
    return 1;
  if (!row(std::fprintf(f, " %lf %lf %lf\n", r->lower_console_strip_width,
                        r->upper_console_strip_width, r->intermediate_console_strip_width)))
    return 1;
  if (!row(std::fprintf(f, " %lf\n", r->foot_step_offset))) return 1;
  if (!row(std::fprintf(f, " %d %lf %lf %lf %lf", r->input_variant, r->variant2_foot_length,
                        r->variant2_head_length, r->variant2_foot_height,
                        r->variant2_head_height)))
    return 1;
  if (!row(std::fprintf(f, " %d\n", r->console_load_indirect))) return 1;
  if (!row(std::fprintf(f, " %d\n", r->deflection_check))) return 1;
  if (!row(std::fprintf(f, " %d\n", r->suppress_data_check))) return 1;

  // What is still buffered fails only now (a full disk, for one).
  if (std::fflush(f) != 0 || std::ferror(f)) return 1;
  return 0;
}

}  // namespace

// Reading ---------------------------------------------------------------------

int Read_Stairs_Input(std::FILE* f, Stairs_Record* r) {
  if (!f || !r) return Read_Failed();
  Value_Reader in(f);
  // A dimension, load or limit: a text that is no number is named by the
  // field's range.
  const auto dbl = [&in, r](double Stairs_Record::*field) {
    in.Dbl(r->*field, Stairs_Field_Range(field));
  };

  int32_t version = 0;
  in.Row(1);
  in.Int(version);
  if (*in.refused()) return Refused(in.refused());
  if (!in.ok()) return Read_Failed();
  // A newer program wrote this file: reading it as version 10 would let the
  // next save drop what the newer version added.  No version is negative.
  if (version < 0 || version > STAIRS_INPUT_VERSION) {
    char reason[128];
    std::snprintf(reason, sizeof reason,
                  version < 0 ? "Version %d der Eingabedatei unzulässig (0 bis %d)"_cp
                              : "Version %d der Eingabedatei neuer als die des Programms (%d)",
                  version, STAIRS_INPUT_VERSION);
    return Refused(reason);
  }

  in.Row(8);
  in.Int(r->adjust_tread);
  in.Int(r->adjust_riser);
  in.Int(r->compatibility_rules);
  in.Int(r->rule_2s_plus_a);
  in.Int(r->rule_a_minus_s);
  in.Int(r->rule_a_plus_s);
  in.Int(r->step_rules_on);
  in.Int(r->adjust_step_count);

  in.Row(5);
  dbl(&Stairs_Record::tread_max);
  dbl(&Stairs_Record::riser_min);
  dbl(&Stairs_Record::rule_2s_plus_a_value);
  dbl(&Stairs_Record::rule_a_minus_s_value);
  dbl(&Stairs_Record::rule_a_plus_s_value);

  in.Row(14);
  in.Count(r->flight_count, kRange_Flight_Count);
  in.Count(r->steps_per_flight, kRange_Steps_Per_Flight);
  dbl(&Stairs_Record::flight_width);
  dbl(&Stairs_Record::flight_length);
  dbl(&Stairs_Record::total_rise);
  dbl(&Stairs_Record::slab_thickness);
  dbl(&Stairs_Record::tread);
  dbl(&Stairs_Record::riser);
  in.Skip_Dbl();
  in.Skip_Dbl();
  in.Skip_Dbl();
  in.Int(r->foot_connection);
  in.Int(r->head_connection);
  in.Int(r->intermediate_connection);

  in.Row(12);
  dbl(&Stairs_Record::lower_landing_thickness);
  dbl(&Stairs_Record::lower_landing_length);
  dbl(&Stairs_Record::upper_landing_thickness);
  dbl(&Stairs_Record::upper_landing_length);
  dbl(&Stairs_Record::stairwell_width);
  dbl(&Stairs_Record::intermediate_landing_thickness);
  dbl(&Stairs_Record::foot_step_on_length);
  dbl(&Stairs_Record::head_step_on_length);
  in.Int(r->lower_landing_support);
  in.Int(r->upper_landing_support);
  in.Int(r->intermediate_landing_support);
  in.Int(r->plate_analysis_param);

  in.Row(12);
  dbl(&Stairs_Record::lower_landing_cover_top);
  dbl(&Stairs_Record::lower_landing_cover_bottom);
  dbl(&Stairs_Record::upper_landing_cover_top);
  dbl(&Stairs_Record::upper_landing_cover_bottom);
  dbl(&Stairs_Record::intermediate_landing_cover_top);
  dbl(&Stairs_Record::intermediate_landing_cover_bottom);
  dbl(&Stairs_Record::lower_landing_base_reinf_top);
  dbl(&Stairs_Record::lower_landing_base_reinf_bottom);
  dbl(&Stairs_Record::upper_landing_base_reinf_top);
  dbl(&Stairs_Record::upper_landing_base_reinf_bottom);
  dbl(&Stairs_Record::intermediate_landing_base_reinf_top);
  dbl(&Stairs_Record::intermediate_landing_base_reinf_bottom);

  in.Row(15);
  dbl(&Stairs_Record::lower_console_thickness);
  dbl(&Stairs_Record::upper_console_thickness);
  dbl(&Stairs_Record::intermediate_console_thickness);
  dbl(&Stairs_Record::lower_load_console_thickness);
  dbl(&Stairs_Record::upper_load_console_thickness);
  dbl(&Stairs_Record::intermediate_load_console_thickness);
  dbl(&Stairs_Record::lower_console_length);
  dbl(&Stairs_Record::upper_console_length);
  dbl(&Stairs_Record::intermediate_console_length);
  dbl(&Stairs_Record::lower_console_bearing_distance);
  dbl(&Stairs_Record::upper_console_bearing_distance);
  dbl(&Stairs_Record::intermediate_console_bearing_distance);
  dbl(&Stairs_Record::lower_console_axis_distance);
  dbl(&Stairs_Record::upper_console_axis_distance);
  dbl(&Stairs_Record::intermediate_console_axis_distance);

  in.Row(11);
  dbl(&Stairs_Record::unit_weight_slab);
  dbl(&Stairs_Record::unit_weight_steps);
  in.Int(r->live_load_category);
  dbl(&Stairs_Record::lower_landing_live_load);
  dbl(&Stairs_Record::flight_live_load);
  dbl(&Stairs_Record::upper_landing_live_load);
  dbl(&Stairs_Record::intermediate_landing_live_load);
  dbl(&Stairs_Record::lower_landing_extra_dead_load);
  dbl(&Stairs_Record::flight_extra_dead_load);
  dbl(&Stairs_Record::upper_landing_extra_dead_load);
  dbl(&Stairs_Record::intermediate_landing_extra_dead_load);

  in.Row(1);
  in.Int(r->design_code);
  if (*in.refused()) return Refused(in.refused());
  if (!in.ok()) return Read_Failed();

  // The design parameters.
  int number = 0;
  Bar_Options_Record* options = Read_Bar_Options(&number, f);
  if (!options) {
    const char* why = Bar_Options_Read_Failure();
    return *why ? Refused(why) : Read_Failed();
  }
  Bar_Options_Free(r->bar_options);
  r->bar_options = options;
  if (version < 8) {
    Copy_Din_Materials_To_Ec2(options);
    Bar_Options_Normalise(options, -1);
  }
  const double fc =
      Stairs_List_Concrete_Strength(options->Din_Concrete_Pos, options->Din_Fck, 1);
  const double fy = Stairs_List_Rebar_Fyk(options->Din_Rebar_Pos, options->Din_Rebar_Fyk, 1);
  r->concrete_stress_limit_factor = fc != 0 ? options->Din_Stress_Limit_Concrete / fc : 0;
  r->steel_stress_limit_factor = fy != 0 ? options->Din_Stress_Limit_Steel / fy : 0;

  // The national annex: the name of the active set, or in older files the
  // block of a whole annex record. Either follows the design parameters;
  // the print switches follow it.
  const long annex_start = std::ftell(f);
  long after_name = 0;
  char why[256] = "";
  const int annex = Annex_Block_Follows(f, &after_name, why, sizeof why);
  if (annex == 0) return *why ? Refused(why) : Read_Failed();
  std::fseek(f, annex_start, SEEK_SET);
  if (annex == 2 && Read_Legacy_NA_EC2(f)) {
    // The search leaves the stream behind the block.
    if (r->design_code == 2) Prepare_NA_EC2();
    Set_Active_NA_By_Name(Get_Legacy_NA_EC2_Name());
  } else {
    Read_Active_NA_Name(f);
    std::fseek(f, after_name, SEEK_SET);
  }

  in = Value_Reader(f);
  in.Row(6);
  in.Int(r->print_system_drawing);
  in.Int(r->print_drawing_scale);
  in.Int(r->print_dimensions);
  in.Int(r->print_material);
  in.Int(r->print_loads);
  in.Int(r->print_design_parameters);
  in.Row(3);
  in.Int(r->print_flight);
  in.Int(r->print_consoles);
  in.Int(r->print_landings);
  in.Row(2);
  in.Int(r->print_load_summary);
  in.Int(r->print_design_values);
  in.Row(5);
  in.Int(r->print_support_forces);
  in.Int(r->print_connection_forces);
  in.Int(r->print_internal_forces);
  in.Int(r->print_reserved_752);
  in.Int(r->print_check_results);
  in.Row(8);
  in.Int(r->print_load_summary_graphic);
  in.Int(r->print_load_summary_table);
  in.Int(r->print_design_flight_graphic);
  in.Int(r->print_design_landing_contour);
  in.Int(r->print_design_table);
  in.Int(r->print_checks_flight_graphic);
  in.Int(r->print_checks_landing_contour);
  in.Int(r->print_checks_table);
  in.Row(8);
  in.Int(r->print_bending_design);
  in.Int(r->print_shear_design);
  in.Int(r->print_crack_check);
  in.Int(r->print_stress_check);
  in.Int(r->print_min_reinforcement);
  in.Int(r->print_crack_width_limit);
  in.Int(r->print_stress_rebar);
  in.Int(r->print_stress_concrete);
  in.Row(6);
  in.Int(r->print_graphics_a);
  in.Int(r->print_tables_a);
  in.Skip_Int();
  in.Int(r->print_contours_b);
  in.Int(r->print_tables_b);
  in.Int(r->print_max_reinforcement);
  in.Row(3);
  in.Int(r->print_additional_info);
  in.Int(r->print_selection_index);
  in.Int(r->print_check_summary);
  in.Row(1);
  in.Int(r->print_extent_minimal);

  // The rows of the later versions, or their defaults.
  if (version >= 1) {
    in.Row(7);
    in.Int(r->print_flight_lower);
    in.Int(r->print_flight_upper);
    in.Int(r->print_flight_intermediate);
    in.Int(r->print_landing_lower);
    in.Int(r->print_landing_upper);
    in.Int(r->print_landing_intermediate);
    in.Int(r->print_ndp_list);
  } else {
    r->print_flight_lower = r->print_flight_upper = r->print_flight_intermediate = 1;
    r->print_landing_lower = r->print_landing_upper = r->print_landing_intermediate = 1;
    r->print_ndp_list = 1;
  }
  if (version >= 2) {
    in.Row(2);
    in.Int(r->print_elevation);
    in.Int(r->print_plan);
  } else {
    r->print_elevation = r->print_plan = 1;
  }
  if (version >= 3) {
    in.Row(3);
    dbl(&Stairs_Record::tread_min);
    dbl(&Stairs_Record::riser_max);
    dbl(&Stairs_Record::rule_tolerance);
    // New staircases were once saved with a largest riser of 0, below the
    // smallest: such a file gets the largest riser an older file gets.
    if (r->riser_max < r->riser_min) r->riser_max = std::max(r->riser_min, 20.0);
  } else {
    r->tread_min = std::min(r->tread_max, 22.0);
    r->riser_max = std::max(r->riser_min, 20.0);
    r->rule_tolerance = 1.5;
  }
  if (version >= 4) {
    in.Row(3);
    dbl(&Stairs_Record::lower_console_strip_width);
    dbl(&Stairs_Record::upper_console_strip_width);
    dbl(&Stairs_Record::intermediate_console_strip_width);
  } else {
    r->lower_console_strip_width = r->upper_console_strip_width =
        r->intermediate_console_strip_width = 0;
  }
  if (version >= 5) {
    in.Row(1);
    dbl(&Stairs_Record::foot_step_offset);
  } else {
    r->foot_step_offset = 0;
  }
  if (version >= 6) {
    // From version 7 the indirect console load ends the line.
    in.Row(version >= 7 ? 6 : 5);
    in.Int(r->input_variant);
    dbl(&Stairs_Record::variant2_foot_length);
    dbl(&Stairs_Record::variant2_head_length);
    dbl(&Stairs_Record::variant2_foot_height);
    dbl(&Stairs_Record::variant2_head_height);
  } else {
    r->input_variant = 1;
    r->variant2_foot_length = r->variant2_head_length = 0;
    r->variant2_foot_height = r->variant2_head_height = 0;
  }
  if (version >= 7) in.Int(r->console_load_indirect);
  else r->console_load_indirect = 1;
  if (version >= 9) {
    in.Row(1);
    in.Int(r->deflection_check);
  } else {
    r->deflection_check = 1;
  }
  if (version >= 10) {
    in.Row(1);
    in.Int(r->suppress_data_check);
  } else {
    r->suppress_data_check = 0;
  }
  in.End();
  if (*in.refused()) return Refused(in.refused());
  if (!in.ok()) return Read_Failed();

  // Counts and dimensions a staircase cannot have: the file is refused as
  // it stands.
  char reason[256];
  if (!Stairs_Record_In_Range(r, reason, sizeof reason)) {
    Show_Read_Error_Because(reason);
    return 1;
  }

  Clamp_Choices(r);
  Derive_Stairs_Geometry(r, 0, nullptr);
  Clear_Stairs_Results(r);
  return 0;
}

// Saving by path ----------------------------------------------------------------

int Prepare_Stairs_Input(const char* path, Stairs_Record* record, Replacing_File* file) {
  if (!file) return 1;
  if (!path || !*path || !record) return Write_Failed();
  if (!Replacing_File_Open(file, path)) {
    Show_Write_Error_Of(path, file->error);
    return 1;
  }
  if (Write_Rows_(file->stream, record) != 0) {
    const int error = errno;
    Replacing_File_Abandon(file);
    Show_Write_Error_Of(path, error);
    return 1;
  }
  if (!Replacing_File_Finish(file)) {
    Show_Write_Error_Of(path, file->error);
    return 1;
  }
  return 0;
}

int Save_Stairs_Input(const char* path, Stairs_Record* record) {
  Replacing_File file;
  if (Prepare_Stairs_Input(path, record, &file) != 0) return 1;
  if (!Replacing_File_Rename(&file)) {
    Show_Write_Error_Of(path, file.error);
    return 1;
  }
  return 0;
}

double Stored_Input_Value(double value) {
  // The writer's "%lf"; a value too large for the buffer is kept as it is.
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%lf", value);
  if (n <= 0 || n >= static_cast<int>(sizeof text)) return value;
  return std::strtod(text, nullptr);
}
