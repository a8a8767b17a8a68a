#pragma once
// The design situation a load collective implies: whether one of its load
// cases belongs to an accidental (type code 99) or an earthquake action
// (type code 100) of the proof load tables.

struct Load_Collective_Record;

// 1 when an entry names such a load case, else 0 (also for none, no
// entries or a count below 1).
int Has_Accidental_Load_Case(const Load_Collective_Record* collective);
int Has_Earthquake_Load_Case(const Load_Collective_Record* collective);
