#pragma once


#include "veru/string/string.h"


// Numbers typed into the tool windows are arithmetic expressions; a text that is not one
// counts as 0.

// Cut toward zero to 64 bits; a result beyond them (1e30, an infinity) stops at their end.
long long parse_integer_text(const ::scoped_string & scopedstr);
// parse_integer_text stopped at the ends of a signed 32-bit field.
int parse_integer_field(const ::scoped_string & scopedstr);
// Millimetres: rounded to float, at least 0 and at most the largest float.
float parse_measure_text(const ::scoped_string & scopedstr);
// "%0.1f".
::string measure_text(float f);
// A size: cut toward zero into 0 to the largest 32-bit int; no number and negatives give
// 0, larger numbers (infinity too) that largest int.
int parse_size_text(const ::scoped_string & scopedstr);
