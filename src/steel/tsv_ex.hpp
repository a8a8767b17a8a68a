#pragma once
// Extended partial internal forces method for line cross-sections of the
// thick-walled model.  The computation belongs to the client registered with
// the model (Set_DWQB_Client); this side decides when the method applies,
// marks it in the profile element, assembles the exchange records, applies
// the warping criterion, keeps the client's line list and writes the two
// reports.  The steel library registers the client of tsv_ex_client.hpp
// when it starts; without a client, or with Null_DWQB_Client, Calc_TSV_EX
// answers 0 and the member check keeps to its elastic checks.
//
// The exchange records are read by the client at fixed byte offsets (pinned
// below); they hold no pointers.  Units: kN, cm, kNcm, kNcm².

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "thickwall/dwqb_model.hpp"

struct Profile_Description;
struct Profile_Element;

// Option bits of TSV_EX_Options::flags.
inline constexpr std::uint32_t kTsvExNoWarping = 0x1;    // warping equilibrium left out
inline constexpr std::uint32_t kTsvExWithWarping = 0x4;  // kept regardless of the criterion

struct TSV_EX_Options {
  std::uint32_t flags;  // the element's method_code, or 0
  std::uint32_t reserved0;
  double alpha;     // principal angle (rad)
  double y_S, z_S;  // centroid
  double y_M, z_M;  // shear centre
  double L;         // reference length of the warping criterion, 100 cm
  double reserved1;
};

// Bits of TSV_EX_Result::flags.
inline constexpr std::uint32_t kTsvExHandle = 0x10;
inline constexpr std::uint32_t kTsvExWithoutWarping = 0x10000;
inline constexpr std::uint32_t kTsvExValid = 0x1000000;

struct TSV_EX_Result {
  std::uint32_t flags;
  std::uint32_t client0;
  double f_pl;  // largest plastic load factor
  double U_pl;  // plastic utilisation, preset -1
  double client1[4];
  double M_lim;  // limit moment (kNcm)
  double client2[2];
  double B_pl;  // bimoment in the limit state (kNcm²)
  double client3;
  double V_y, V_z;
  double client4;
  double M_y, M_z;
  double client5[2];
};

struct TSV_EX_Line {
  std::int32_t id;
  std::int32_t kind;  // 1 a weld seam
  double client0[3];
  double angle;
  double V_y, V_z;
  double T;
  double client1;
  double U_tau;
  double y_s, z_s;
  double w_s;  // unit warping at the centre (cm²)
  double t, b;
  double N;
  double M_y, M_z;
  double U_sigma;
  double U;
  double client2;
  std::int32_t piece;  // -1 a whole line, else 0, 1, 2 ... (a, b, c ...)
  std::int32_t client3;
};

static_assert(sizeof(TSV_EX_Options) == 64 && offsetof(TSV_EX_Options, alpha) == 8 &&
              offsetof(TSV_EX_Options, y_S) == 16 && offsetof(TSV_EX_Options, z_M) == 40 &&
              offsetof(TSV_EX_Options, L) == 48);
static_assert(sizeof(TSV_EX_Result) == 152 && offsetof(TSV_EX_Result, f_pl) == 8 &&
              offsetof(TSV_EX_Result, U_pl) == 16 && offsetof(TSV_EX_Result, M_lim) == 56 &&
              offsetof(TSV_EX_Result, B_pl) == 80 && offsetof(TSV_EX_Result, V_y) == 96 &&
              offsetof(TSV_EX_Result, V_z) == 104 && offsetof(TSV_EX_Result, M_y) == 120 &&
              offsetof(TSV_EX_Result, M_z) == 128);
static_assert(sizeof(TSV_EX_Line) == 176 && offsetof(TSV_EX_Line, kind) == 4 &&
              offsetof(TSV_EX_Line, angle) == 32 && offsetof(TSV_EX_Line, V_y) == 40 &&
              offsetof(TSV_EX_Line, T) == 56 && offsetof(TSV_EX_Line, U_tau) == 72 &&
              offsetof(TSV_EX_Line, y_s) == 80 && offsetof(TSV_EX_Line, w_s) == 96 &&
              offsetof(TSV_EX_Line, t) == 104 && offsetof(TSV_EX_Line, b) == 112 &&
              offsetof(TSV_EX_Line, N) == 120 && offsetof(TSV_EX_Line, M_y) == 128 &&
              offsetof(TSV_EX_Line, U_sigma) == 144 && offsetof(TSV_EX_Line, U) == 152 &&
              offsetof(TSV_EX_Line, piece) == 168);

struct TSV_EX_Lines {
  TSV_EX_Line* records;
  std::int32_t count;  // records in use
  std::int32_t capacity;
};

// The client table that computes nothing: no handle, compute 0.
extern const DWQB_Client Null_DWQB_Client;

// 0 while the thick-walled method is not forced or for a null argument; 1
// for a polygon profile; 0 for flat and round bars; 1 otherwise.
int Is_TSV_EX_Applicable(const Profile_Description* description, const Profile_Element* element, const char* name);
// 5 when marked (method data 0 and 1 = 1, method_code = (*options & 0xFFFFF)
// | 0x1000000), else 2 with data 0 and 1 cleared.
int Init_TSV_EX_Model(const std::int32_t* options, const Profile_Description* description, Profile_Element* element,
                      const char* name);

// Grown (never shrunk) to n records, count unchanged; a null list is made
// empty.  Null when memory runs out (the list stays as it was).
TSV_EX_Lines* Resize_TSV_EX_Lines(TSV_EX_Lines* lines, std::int32_t n);
void Free_TSV_EX_Lines(TSV_EX_Lines* lines);
TSV_EX_Line* Find_TSV_EX_Line(TSV_EX_Lines* lines, std::int32_t id);

// forces: N, V_y, V_z, T_p, M_y, M_z, T_s, B; material: {f, f_d} with f_d
// the key of the client's handle.  The client's answer (nonzero computed),
// 0 when the method cannot run.
int Calc_TSV_EX(const double* forces, const double* material, const TSV_EX_Options* options, TSV_EX_Result* result,
                TSV_EX_Lines** lines);
int Calc_TSV_EX_Element(const double* forces, const double* material, const Profile_Description* description,
                        const Profile_Element* element, const char* name, TSV_EX_Result* result,
                        TSV_EX_Lines** lines);

// The lines of the current section as the client lists them; 1 when written.
int Write_TSV_EX_Section_Lines(std::FILE* stream, int reserved, const char* prefix);
// The method's result; 0 for a null stream or result, else 1.
int Write_TSV_EX_Result(std::FILE* stream, int reserved, const char* prefix, const double* forces,
                        const TSV_EX_Result* result, const TSV_EX_Lines* lines);
