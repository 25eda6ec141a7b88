#pragma once


#include "veru/string/string.h"
#include "veru/user/interaction/enum_display.h"


// The value's own name, for traces; "unknown e_display %d" for a value without one.
::string display_name(::enum_display edisplay);
