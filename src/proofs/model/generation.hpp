#pragma once
// The load-collective generation: turns the work state of a generation
// rule (generation_settings.hpp) into de-duplicated, numbered collectives
// held by the hidden generation proof.
//
// Callers run, in this order: Build_Generation_Factor_Tables (after the
// load tables changed), Load_Generation_Rule, Load_Generation_Factors,
// Do_Generate_Lkoms or Regenerate_Lkoms; then they use the collectives of
// Generation_Proof and release them with Prepare_Generation_Proof.

#include <cstdint>

#include "proofs/model/proof_records.hpp"

// Never linked into the proof list; its collectives are those of the last
// run, in the order they were accepted.
extern Proof_Record Generation_Proof;
// The number of collectives of the last run (at most the generation limit
// + 1, which means more than the limit).
extern int32_t N_GENERATED_LKOMS_EXIST;
// How the last run ended: 0 complete (or at the limit), 1 by Esc, 2 at the
// case cap.  A rule stores an aborted run as more than the limit.
extern int32_t Generation_Aborted;
// The most cases one run visits (the host and the tests may change it).
extern long long Generation_Case_Cap;
// The cases the last run visited.
extern long long Generation_Cases_Visited;
// 1: the drivers walk every case of the full counter (Next_Generation_Case)
// instead of only the free load-case states of each choice of group members
// and imperfections; both give the same collectives.
extern int32_t Generation_Full_Enumeration;

// 1 while the main sheet of proof management is open: a run then shows a
// progress bar (advanced per accepted collective) and, every million
// visited cases, the progress text.
extern int32_t Proof_Main_Sheet_Open;
// The place of the progress that the generation sheet sets before a run
// (its bottom line); x below 1: the bar centred on the screen and the text
// below it.
extern int32_t Generation_Progress_X;
extern int32_t Generation_Progress_Y;
// The progress text the last run drew last ("" when it drew none).
const char* Generation_Progress_Text();

void Do_Generate_Lkoms();
// The same, keeping the selected flags of every action.
void Regenerate_Lkoms();
// Gives the generation proof the type of the proof at the settings'
// position (the first proof beyond the end) and frees its collectives.
void Prepare_Generation_Proof();
// Collective number k of the current case; null when none could be made.
Load_Collective_Record* Build_Generated_Collective(int k, int lead);
// The driver of the DIN 1055-100 and Eurocode rules: one pass per leading
// action.
void Generate_Leading_Combinations();
// The four factors of the load case at the position (zeros outside the
// table or for a row not in use).
void Get_Load_Case_Factors(int position, double* psi_dom, double* psi_sub, double* gamma_sup,
                           double* gamma_inf);
