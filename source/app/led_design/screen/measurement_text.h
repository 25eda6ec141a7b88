#pragma once


#include "veru/string/string.h"


// "A1" for column 0, row 0: letters for the column (the row when reversed), then the
// 1-based row (column). Letter index 26 is "AA", 27 "BB", 52 "AAA".
::string cabinet_name(int iColumn, int iRow, bool bReverse);

// "3' 6.00''": whole feet, then the rest in inches.
::string feet_text(float fFeet);

// The diagonal unit as every comparison reads it: lower case, without surrounding blanks.
::string normalized_diagonal_unit(const ::string & strUnit);
