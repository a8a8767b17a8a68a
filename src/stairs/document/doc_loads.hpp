#pragma once
// Result body: the load summary ("Lastzusammenstellung"). Per printed
// flight type its heading, the loads and span, the graphics of the
// characteristic internal forces per load group, then the tables of the
// internal forces, support forces and connection forces with their
// extremes.
//
// A flight type without analysis points gets no graphic and no point table;
// a graphic or table whose memory cannot be had is left out. Each says so
// with one line in its place.

#include <cstdio>

struct Stairs_Record;

// The whole load summary: its heading and every printed flight type.
// cos_slope is the cosine of the flight slope. Nothing for a null document
// or record.
void Write_Load_Summary(FILE* document, const Stairs_Record* record, double cos_slope);

// The tables of one flight type; foot_connection and head_connection are the
// connection kinds of its ends (1 rigid).
void Write_Load_Summary_Tables(FILE* document, const Stairs_Record* record, int flight_type,
                               int foot_connection, int head_connection);
