/*
 * Declares what is needed to write a FigScope plot. An opening function takes the stream, the page
 * rectangle, scale, rotation and title; the setters and the close function take no stream, so they
 * act on the plot opened before them. The colour and grey table writers both have the
 * FigScope_Table_Writer signature, so either can be passed to FigScope_Open as its last argument.
 */
#pragma once
// The vector plot file: a second file (FigScope format) into which the
// drawing primitives mirror their figures while it is open.

#include <cstdio>

#include "common/messages.hpp"  // STAIRS_PRINTF

using FigScope_Table_Writer = void (*)(FILE* stream, const char* title, double x_offset,
                                       double y_offset, double page_width, double page_height);

void FigScope_Open(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                   double rotation, const char* title, FigScope_Table_Writer tables);
// STAIRS_PRINTF(8, 9) counts parameters from 1; the numbers must follow a changed parameter list.
void FigScope_Open_Colour(FILE* stream, double x1, double y1, double x2, double y2,
                          double scale, double rotation, const char* format, ...)
    STAIRS_PRINTF(8, 9);
void FigScope_Open_Grey(FILE* stream, double x1, double y1, double x2, double y2, double scale,
                        double rotation, const char* format, ...) STAIRS_PRINTF(8, 9);
void FigScope_Write_Colour_Tables(FILE* stream, const char* title, double x_offset,
                                  double y_offset, double page_width, double page_height);
void FigScope_Write_Grey_Tables(FILE* stream, const char* title, double x_offset,
                                double y_offset, double page_width, double page_height);
void FigScope_Close();
void FigScope_Set_Pen(int i);
void FigScope_Set_Filling(int i);
void FigScope_Set_Line_Type(int i);
void FigScope_Set_Font(int i);
void FigScope_Set_Layer(int i);
