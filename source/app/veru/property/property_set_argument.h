#pragma once


#include "veru/string/string_fwd.h"
#include "veru/string_array/string_array_fwd.h"


class property_set;
class payload;


// Each option followed by YES, TRUE, NO or FALSE (any case) becomes that boolean in the set;
// both arguments leave the vector.
void pair_boolean_options(::property_set & set, ::string_array & stra);


// An option ("--name", "-name", or a "=" before any quote) goes into the set; any other argument
// is appended to the payload (a text, then a text array).
void parse_argument(::property_set & set, const ::string & strArgument, ::payload & payloadExtra);
