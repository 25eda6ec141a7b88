#pragma once


#include "veru/string/string_fwd.h"


// The leading decimal number of the text once every blank (tab, line feed, carriage return,
// space) is removed; it must start with a digit, or a sign and a digit. False stores nothing.
bool parse_double(::string str, double & d);
