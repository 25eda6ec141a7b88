#pragma once


#include "veru/string/string_fwd.h"
#include "veru/string_array/string_array.h"


// The base followed by the first of start + 1 ... 999 that no name holds (letter case
// aside); the last one tried when all are taken, "" when start is 999 or more.
::string next_free_name(const ::scoped_string & scopedstrBase, int iStart, const ::string_array & straNames);

// Counts up the proposed name's trailing number; a name of digits only counts up after the
// default base.
::string unique_name(const ::scoped_string & scopedstrProposed, const ::scoped_string & scopedstrDefaultBase, const ::string_array & straNames);
