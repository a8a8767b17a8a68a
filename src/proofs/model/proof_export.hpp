#pragma once
// The export of the proofs to the analysis: the block "#NACHWEISE" of the
// analysis input, with every active proof's extremal rules, load
// collectives, the collectives generated from its generation rules and the
// objects it runs on.  Records end with " /", names stand between
// apostrophes, the block closes with " 0 /".

#include <cstdio>

struct Proof_Record;
struct Extremal_Rule_Record;
struct Load_Collective_Record;
struct Generation_Rule_Record;

// The writers of one extremal rule, load collective and generation rule,
// called with the proof and the flags of the record; their results are not
// used.  Timber proofs write theirs with the writers of timber_rules.hpp
// whatever the table says.
using Export_Rule_Writer = int (*)(std::FILE*, const Proof_Record*, const Extremal_Rule_Record*,
                                   int flags);
using Export_Collective_Writer = int (*)(std::FILE*, const Proof_Record*,
                                         const Load_Collective_Record*, int flags);
using Export_Generation_Writer = int (*)(std::FILE*, const Proof_Record*,
                                         const Generation_Rule_Record*, int flags);
struct Proof_Export_Writers {
  Export_Rule_Writer extremal_rule;
  Export_Collective_Writer collective;
  Export_Generation_Writer generation_rule;
};
extern const Proof_Export_Writers kDefault_Proof_Export_Writers;

int Export_Extremal_Rule(std::FILE* stream, const Proof_Record* proof,
                         const Extremal_Rule_Record* rule, int flags);
int Export_Load_Collective(std::FILE* stream, const Proof_Record* proof,
                           const Load_Collective_Record* collective, int flags);
// The rule line, then the collectives generated from the rule.
int Export_Generation_Rule_Header(std::FILE* stream, const Proof_Record* proof,
                                  const Generation_Rule_Record* rule, int flags);
// Runs the generation of the rule and writes " n /" and its n collectives
// (nothing when it yields none); the number written.  A generation over
// the limit or broken off writes nothing and refuses the export that runs
// it (Write_NACHWEISE_Export then writes nothing).
int Export_Generated_Collectives(std::FILE* stream, const Proof_Record* proof,
                                 const Generation_Rule_Record* rule);

// Flags of a record: 1 entries are actions, 16 DIN 18800, 256 accidental,
// 512 earthquake (a collective only the last two).
int Extremal_Rule_Export_Flags(const Extremal_Rule_Record* rule);
int Collective_Export_Flags(const Load_Collective_Record* collective);

// Brings factors and proofs up to date (national annex hand-over) and
// writes the block, assembled first so that it reaches the stream whole or
// not at all.  linear / nonlinear: whether proofs of a linear or nonlinear
// analysis are wanted.  The bytes written, or -1 when nothing was written
// (no stream, a refused generation, a write error).
int Write_NACHWEISE_Export(std::FILE* stream, int linear, int nonlinear,
                           const Proof_Export_Writers* writers);
int Write_NACHWEISE_Export_Default(std::FILE* stream, int linear, int nonlinear);
// " n /" and the collectives generated from the generation rule at the
// 0-based position among those of the proof at the 0-based position; the
// number of collectives, 0 without stream, proof or rule.
int Export_Generation_Rule(int proof_position, int rule_position, std::FILE* stream);
// The proofs of a linear (calculation 1 or 3) and of a nonlinear
// (calculation 2 or 3) analysis, active or not.
void Count_Proofs_By_Calculation(int* linear, int* nonlinear);
// Between a proof's option values (in the order of its type's option
// entries) and an array by option id (position id - 1); check boxes and
// radio buttons only.  To: the position of the last id found (0 when none
// or no type); From: the number of value places considered.
int Options_To_Indexed(int proof_type_id, const int* values, int value_count, int* indexed,
                       int indexed_count);
int Options_From_Indexed(int proof_type_id, const int* indexed, int indexed_count, int* values,
                         int value_count);
