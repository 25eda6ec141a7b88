#pragma once


#include "veru/string/string_fwd.h"


// The preset library that the program carries: nine common panel pitches, each a 5 by 3
// screen layer, in the presets text format.
::string builtin_presets_text();
