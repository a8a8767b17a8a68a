/*
 * Connects the line-based section analysis, done by an exchangeable client, to elements and to the
 * report. Calc_TSV_EX presets the result, asks the client for a handle for the material, completes
 * the options from the current profile record and passes everything on; without a handle it
 * returns 0. The client can hand back a list of line records, which the caller owns and releases
 * with Free_TSV_EX_Lines. Since geometry and stiffnesses come from the shared record, the matching
 * profile has to be read before a calculation.
 */
#include "steel/tsv_ex.hpp"

#include <algorithm>
#include <cstring>

#include "common/memory.hpp"
#include "common/text/cp850.hpp"
#include "common/text/symbols.hpp"
#include "steel/member_data.hpp"
#include "steel/profile_catalogue.hpp"
#include "steel/tsv_ex_client.hpp"
#include "thickwall/profile_record.hpp"

namespace {

// These stand in when no real client is wanted: the null handle makes Calc_TSV_EX return 0 before
// any calculation, with the result at its preset.
void* No_Handle(const double*, void*) { return nullptr; }
int No_Result(void*, void*, void*, void*, void*, void*, void*) { return 0; }
void No_Release(void*, void*) {}

constexpr double kReferenceLength = 100.0;

TSV_EX_Options Profile_Options(std::uint32_t flags) {
  const Profile_Record& p = Current_Profile();
  TSV_EX_Options o{};
  o.flags = flags;
  o.alpha = p.alpha;
  o.y_S = p.y_s, o.z_S = p.z_s;
  o.y_M = p.y_m, o.z_M = p.z_m;
  o.L = kReferenceLength;
  return o;
}

// The warping equilibrium is left out where the warping stiffness is small
// against the torsion stiffness over the reference length.
void Apply_Warping_Criterion(TSV_EX_Options& o) {
  // An explicit choice by the caller, either way, takes precedence over the stiffness test.
  if (o.flags & (kTsvExNoWarping | kTsvExWithWarping)) return;
  const Profile_Record& p = Current_Profile();
  // With L = 100 the limit is I_T / 240, so I_T = 240 drops the warping equilibrium for I_w up to
  // and including 1.
  if (4.1666666666666667e-7 * o.L * o.L * p.I_T >= p.I_w) o.flags |= kTsvExNoWarping;
}

void Preset(TSV_EX_Result* r) {
  std::memset(r, 0, sizeof *r);
  // A negative utilisation lets a caller tell "not computed" from a real 0.
  r->U_pl = -1.0;
}

// Catalogue profiles are judged by the family of their name, others by their type number, as in
// Is_TSV_Applicable.
bool Bar(const Profile_Description* d, const char* name) {
  int type = d->type();
  if (d->source() > 0) type = Get_Profile_Family(std::strlen(name) >= 4 ? name + 4 : "");
  return type == PROFILE_FLAT || type == PROFILE_ROUND;
}

void Label(std::FILE* f, const char* lead, const char* p, const TSV_EX_Line& l) {
  if (l.piece >= 0)
    std::fprintf(f, "%s%s%3d%c:  ", lead, p, l.id, static_cast<char>('a' + l.piece));
  else
    std::fprintf(f, "%s%s%3d:   ", lead, p, l.id);
}

using cp850::symbols::kAlpha;
using cp850::symbols::kCapitalDelta;
using cp850::symbols::kSigma;
using cp850::symbols::kTau;

}  // namespace

const DWQB_Client Null_DWQB_Client{No_Handle, No_Result, No_Release, nullptr};

namespace {
// The model's state is constant-initialised, so the client that computes
// the method is registered as the steel library starts.
[[maybe_unused]] const bool g_client_installed = (Install_TSV_EX_Client(), true);
}  // namespace

// Polygons are accepted here, though Is_TSV_Applicable refuses them; flat and round bars are
// excluded.
int Is_TSV_EX_Applicable(const Profile_Description* description, const Profile_Element* element, const char* name) {
  if (!Get_DWQB_Force_Thick_Walled() || !description || !element || !name) return 0;
  if (description->type() == PROFILE_POLYGON) return 1;
  return Bar(description, name) ? 0 : 1;
}

int Init_TSV_EX_Model(const std::int32_t* options, const Profile_Description* description, Profile_Element* element,
                      const char* name) {
  if (!element) return 2;
  float* d = element->method_data();
  d[0] = d[1] = 0.0f;
  if (!Is_TSV_EX_Applicable(description, element, name)) return 2;
  d[0] = d[1] = 1.0f;
  // Only the low 20 option bits are kept, and Calc_TSV_EX_Element later reads this code back as
  // its option flags.
  element->set_method_code(((options ? *options : 0) & 0xFFFFF) | 0x1000000);
  return 5;
}

// Grows the list but never shrinks it, and leaves count alone. The caller must go on with the
// returned pointer; after a null return a list passed in is still valid and still the caller's.
TSV_EX_Lines* Resize_TSV_EX_Lines(TSV_EX_Lines* lines, std::int32_t n) {
  bool made = false;
  if (!lines) {
    lines = static_cast<TSV_EX_Lines*>(MEM_CALLOC(1, sizeof(TSV_EX_Lines)));
    if (!lines) return nullptr;
    made = true;
  }
  if (n <= lines->capacity) return lines;
  void* grown = MEM_REALLOC(lines->records, static_cast<std::size_t>(n) * sizeof(TSV_EX_Line));
  if (!grown) {
    // Only a header made in this call is freed; one passed in keeps its records and capacity.
    if (made) MEM_FREE(lines);
    return nullptr;
  }
  lines->records = static_cast<TSV_EX_Line*>(grown);
  // The new tail has undefined contents after the reallocation: growing from 4 to 10 clears
  // records 4 to 9.
  std::memset(lines->records + lines->capacity, 0,
              static_cast<std::size_t>(n - lines->capacity) * sizeof(TSV_EX_Line));
  lines->capacity = n;
  return lines;
}

void Free_TSV_EX_Lines(TSV_EX_Lines* lines) {
  if (!lines) return;
  if (lines->records) MEM_FREE(lines->records);
  MEM_FREE(lines);
}

// Gives the first match when several pieces share an id. The pointer holds only until the next
// resize, which may move the records.
TSV_EX_Line* Find_TSV_EX_Line(TSV_EX_Lines* lines, std::int32_t id) {
  if (!lines || lines->count < 1 || !lines->records) return nullptr;
  for (std::int32_t i = 0; i < lines->count && i < lines->capacity; ++i)
    if (lines->records[i].id == id) return &lines->records[i];
  return nullptr;
}

int Calc_TSV_EX(const double* forces, const double* material, const TSV_EX_Options* options, TSV_EX_Result* result,
                TSV_EX_Lines** lines) {
  // Comes before the argument checks, so a failed call also leaves a defined result.
  if (result) Preset(result);
  if (!forces || !material) return 0;
  void* handle = Get_DWQB_Client_Handle(&material[1]);
  if (!handle) return 0;
  // Write_TSV_EX_Result prints the line tables only with this flag.
  if (result) result->flags |= kTsvExHandle;
  TSV_EX_Options o = options ? *options : Profile_Options(0);
  Apply_Warping_Criterion(o);
  return Call_DWQB_Client(handle, &o, const_cast<double*>(forces), const_cast<double*>(material), result, lines);
}

int Calc_TSV_EX_Element(const double* forces, const double* material, const Profile_Description*,
                        const Profile_Element* element, const char*, TSV_EX_Result* result, TSV_EX_Lines** lines) {
  TSV_EX_Options o = Profile_Options(element ? static_cast<std::uint32_t>(element->method_code()) : 0u);
  // Calc_TSV_EX applies the criterion again, with the same length and record, so the outcome does
  // not change.
  Apply_Warping_Criterion(o);
  return Calc_TSV_EX(forces, material, &o, result, lines);
}

int Write_TSV_EX_Section_Lines(std::FILE* f, int, const char* prefix) {
  const char* p = prefix ? prefix : "";
  const double material[2] = {23.5, 23.5};
  // A trial run under a normal force of 100 kN alone, just to obtain the lines; only their
  // geometry is printed and the computed utilisations are dropped.
  double forces[8] = {100.0};
  TSV_EX_Options o = Profile_Options(0);
  Apply_Warping_Criterion(o);
  TSV_EX_Result r{};
  Preset(&r);
  TSV_EX_Lines* lines = nullptr;
  void* handle = Get_DWQB_Client_Handle(&material[1]);
  int written = 0;
  if (handle) {
    r.flags |= kTsvExHandle;
    const int ok = Call_DWQB_Client(handle, &o, forces, const_cast<double*>(material), &r, &lines);
    if (ok && lines && f) {
      std::fprintf(f, " %sLinien des Querschnitts:\n", p);
      for (std::int32_t i = 0; i < lines->count && i < lines->capacity; ++i) {
        const TSV_EX_Line& l = lines->records[i];
        Label(f, " ", p, l);
        std::fprintf(f,
                     "y╬\\s╬r = %.2f cm,  z╬\\s╬r = %.2f cm,  w╬\\s╬r = %.2f cm╬/2╬r,  t = %.2f cm,  b = %.2f cm,  %s = %.2f °\n"_cp,
                     l.y_s, l.z_s, l.w_s, l.t, l.b, kAlpha, l.angle * 57.29577951308232);
      }
      written = 1;
    }
  }
  // Reached on every path, also when the client filled the list but reported failure.
  Free_TSV_EX_Lines(lines);
  return written;
}

int Write_TSV_EX_Result(std::FILE* f, int, const char* prefix, const double* forces, const TSV_EX_Result* result,
                        const TSV_EX_Lines* lines) {
  if (!f || !result) return 0;
  const char* p = prefix ? prefix : "";
  const TSV_EX_Result& r = *result;
  if ((r.flags & kTsvExHandle) && lines) {
    std::fprintf(f, "%sSchnittgrößen bzgl. yz-Richtung in kN, m:  My = %.2f,  Mz = %.2f,  Vy = %.2f,  Vz = %.2f\n"_cp,
                 p, 0.01 * r.M_y, 0.01 * r.M_z, r.V_y, r.V_z);
    std::fprintf(f, "%sTeilschnittgrößen der Linien des Querschnitts in kN, m:\n"_cp, p);
    // A list without records counts as empty, and count is limited to the allocated capacity.
    const std::int32_t n = lines->records ? std::min(lines->count, lines->capacity) : 0;
    for (std::int32_t i = 0; i < n; ++i) {
      const TSV_EX_Line& l = lines->records[i];
      Label(f, "", p, l);
      // A line of kind 1 is a weld: it shows neither normal force nor moments here, and a single
      // utilisation below.
      if (l.kind == 1)
        std::fprintf(f, "Schweissnaht:");
      else
        std::fprintf(f, "N = %.2f,  My = %.2f,  Mz = %.2f,", l.N, 0.01 * l.M_y, 0.01 * l.M_z);
      std::fprintf(f, "  Vy = %.2f,  Vz = %.2f,  T = %.2f\n", l.V_y, l.V_z, 0.01 * l.T);
    }
    std::fprintf(f, "%sAusnutzungen der Linien des Querschnitts\n", p);
    for (std::int32_t i = 0; i < n; ++i) {
      const TSV_EX_Line& l = lines->records[i];
      Label(f, "", p, l);
      if (l.kind == 1)
        std::fprintf(f, "Schweissnaht:  U╬\\%s╬r = U = %.3f\n"_cp, kTau, l.U);
      else
        std::fprintf(f, "U╬\\%s╬r = %.3f,  U╬\\%s╬r = %.3f,  U = %.3f\n"_cp, kSigma, l.U_sigma, kTau, l.U_tau, l.U);
    }
  }
  if (r.flags & kTsvExValid) {
    std::fprintf(f, "%smax. Lastfaktor (plast.): f╬\\pl╬r = %.3f\n"_cp, p, r.f_pl);
    if (!(r.flags & kTsvExWithoutWarping)) {
      std::fprintf(f, "%sAusnutzung", p);
    } else {
      const double B = forces ? forces[7] : 0.0;
      // The applied bimoment at the limit load minus the one reached there, in kNm²: B = 10000
      // kNcm², f_pl = 1.5 and B_pl = 5000 give 1.000.
      std::fprintf(f, "%sVerwölbungsungleichgewicht im Grenzzustand:  %sB = %.3f kNm╬/2╬r\n"_cp, p, kCapitalDelta,
                   (B * r.f_pl - r.B_pl) * 0.0001);
      std::fprintf(f, "%sAusnutzung (ohne Verwölbungsgleichgewicht)"_cp, p);
    }
    // Completes the line begun in either branch above.
    std::fprintf(f, ":  U╬\\pl╬r = %.3f\n"_cp, r.U_pl);
  }
  return 1;
}
