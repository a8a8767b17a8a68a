#pragma once
// Input listing of the staircase result document and the design basis block
// of its result body.
//
// Write_Input_Listing is the listing callback of the document head: the head
// calls it with a table block open and closes that block after it returns,
// so the listing also leaves one table block open.
//
// Write_Design_Basis writes the block " Stahlbetonbemessung" that names the
// material laws of the design; the result body calls it when the flight or
// landing results and the check results are asked for. It writes its own
// complete table block and moves the y-position after it.

#include <cstdio>

struct Stairs_Record;
struct NA_EC2_Block;

// Writes the input listing of the record. No result; nothing for a null
// document or record.
void Write_Input_Listing(FILE* document, Stairs_Record* record);

// The exposure-class line of the building materials: " Expositionsklasse"
// with the class name of the annex block and, with_cover nonzero, the
// minimum concrete class and the concrete cover (mm). eurocode nonzero
// applies the rules of EN 1992-1-1 (c_min at least 10 mm), else those of
// DIN 1045-1. bar_diameter (mm) above 0: c_min is the larger of the bond
// condition c_min,b = d_s and the durability value, and a second line says
// which governs. Nothing for an index of 0 or below, an index beyond the
// block's 12 exposure classes or a null block.
void Write_Exposure_Class_Line(FILE* document, int exposure_index, const NA_EC2_Block* block,
                               int eurocode, int with_cover, double bar_diameter = 0.0);

// Writes the design basis block of the record. No result; nothing for a
// null document or record, and nothing unless the print control asks for
// the flight or the landing results ("Treppenlauf" or "Podeste") and for
// the check results ("Nachweisergebnisse").
void Write_Design_Basis(FILE* document, const Stairs_Record* record);

// Line count of the design basis block after its heading line (the third
// number of its "#SHOWTABLE" head).
int Design_Basis_Line_Count(const Stairs_Record* record);
